#include "BaseModule/Combat/SkillFilterModule.h"

SkillFilterModule* SkillFilterModule::instance()
{
    static SkillFilterModule object;
    return &object;
}

void SkillFilterModule::FilterStart(long long targetID, const std::vector<int>*)
{
    // TODO: filled in with the skill chooser.
    filterTargetID = targetID;
}

void SkillFilterModule::FilterFinish()
{
    candidateSkills.clear();
    filterTargetID = 0;
}

void SkillFilterModule::Uninitialize()
{
    candidateSkills.clear();
    toBeUsingSkills.clear();
    curSkillID = 0;
    filterTargetID = 0;
}

int SkillFilterModule::getCurUseSkillID()
{
    // TODO: filled in with the skill chooser.
    return 0;
}

void SkillFilterModule::pushToBeUsingSkills(int)
{
    // TODO: filled in with the skill chooser.
}

void SkillFilterModule::skillHasBeenUsed(int)
{
    // TODO: filled in with the skill chooser.
}
