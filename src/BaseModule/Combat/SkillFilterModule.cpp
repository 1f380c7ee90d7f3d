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

void SkillFilterModule::FilterFinish()
{
    // TODO: filled in with the combat module: clear the candidate list and the chosen target.
}
