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
    m_candidateSkills.clear();
    m_filterTargetID = 0;
}

void SkillFilterModule::FilterStart(long long targetID, std::vector<int>* skills)
{
    // TODO: filled in with the combat module (only for a target in the registry).
    m_filterTargetID = targetID;
    if (skills)
        m_candidateSkills = *skills;
}

int SkillFilterModule::getCurUseSkillID()
{
    // TODO: filled in with the combat module: the queue, then the candidates in turn.
    if (!m_toBeUsingSkills.empty())
        return m_toBeUsingSkills.front();
    return m_candidateSkills.empty() ? 0 : m_candidateSkills.front();
}

void SkillFilterModule::pushToBeUsingSkills(int skillID)
{
    // TODO: filled in with the combat module.
    m_toBeUsingSkills.push_back(skillID);
}

void SkillFilterModule::skillHasBeenUsed(int skillID)
{
    // TODO: filled in with the combat module.
    for (auto it = m_toBeUsingSkills.begin(); it != m_toBeUsingSkills.end(); ++it)
        if (*it == skillID) {
            m_toBeUsingSkills.erase(it);
            return;
        }
}
