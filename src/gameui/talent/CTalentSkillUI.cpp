#include "gameui/talent/CTalentSkillUI.h"

#include "common/util/Singleton.h"

CTalentSkillUI* CTalentSkillUI::instance() { return &Singleton<CTalentSkillUI>::instance(); }

void CTalentSkillUI::open()
{
    // TODO: filled in with the talent window.
}
