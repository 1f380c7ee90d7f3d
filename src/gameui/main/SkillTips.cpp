#include "gameui/main/SkillTips.h"

SkillTips* SkillTips::instance()
{
    static SkillTips object;
    return &object;
}

void SkillTips::unInit()
{
    // TODO: filled in with the main screen.
}
