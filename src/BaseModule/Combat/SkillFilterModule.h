// The skill filter of the next-skill chooser.
#pragma once

#include <vector>

class SkillFilterModule {
public:
    // The one SkillFilterModule, created on first use.
    static SkillFilterModule* instance();

    // Drops the filter state of this stay in the world.
    void unInit();

    // Clears the candidates and the chosen target.
    void FilterFinish();
    // Stores the target; a target in the registry takes a copy of the list.
    void FilterStart(long long targetID, std::vector<int>* skills);
    // The next skill to use, 0 when none can be used now.
    int getCurUseSkillID();
    void pushToBeUsingSkills(int skillID);
    // Takes a used skill off the queue.
    void skillHasBeenUsed(int skillID);
    void cleanToBeUsingSkills() { m_toBeUsingSkills.clear(); }
    long long getTarget() const { return m_filterTargetID; }
    const std::vector<int>& getToBeUsingSkills() const { return m_toBeUsingSkills; }
    const std::vector<int>& getCandidateSkills() const { return m_candidateSkills; }

private:
    std::vector<int> m_candidateSkills;
    std::vector<int> m_toBeUsingSkills;
    long long m_filterTargetID = 0;
};
