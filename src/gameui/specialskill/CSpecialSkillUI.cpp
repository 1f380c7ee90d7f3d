#include "gameui/specialskill/CSpecialSkillUI.h"

CSpecialSkillUI* CSpecialSkillUI::instance()
{
    static CSpecialSkillUI object;
    return &object;
}

void CSpecialSkillUI::Update()
{
    // TODO: filled in with the special-skill bar.
}

void CSpecialSkillUI::unInit()
{
    // TODO: filled in with the special-skill bar.
}
