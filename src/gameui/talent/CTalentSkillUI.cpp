#include "gameui/talent/CTalentSkillUI.h"

CTalentSkillUI* CTalentSkillUI::instance()
{
    static CTalentSkillUI object;
    return &object;
}

void CTalentSkillUI::open()
{
    // TODO: filled in with the talent window.
}
