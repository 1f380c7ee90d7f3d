#include "BaseModule/Combat/SkillFilterModule.h"

SkillFilterModule* SkillFilterModule::instance()
{
    static SkillFilterModule object;
    return &object;
}

void SkillFilterModule::unInit()
{
    // TODO: filled in with combat.
}
