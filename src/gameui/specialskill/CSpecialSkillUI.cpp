#include "gameui/specialskill/CSpecialSkillUI.h"

#include "common/util/Singleton.h"

CSpecialSkillUI* CSpecialSkillUI::instance() { return &Singleton<CSpecialSkillUI>::instance(); }

void CSpecialSkillUI::Update()
{
    // TODO: filled in with the special-skill bar.
}

void CSpecialSkillUI::unInit()
{
    // TODO: filled in with the special-skill bar.
}

void CSpecialSkillUI::setNowMapSpecialSkillCfg(int)
{
    // TODO: filled in with the special skills: the skills whose map list holds -1 or the map.
}

void CSpecialSkillUI::Show()
{
    // TODO: filled in with the special skills: show the bar when a slot is filled.
}

void CSpecialSkillUI::addUseCount(int, int)
{
    // TODO: filled in with the special skill bar: the remaining uses and the redraw.
}
