// Chooses the hero's next skill in automatic fighting: the skills the player
// queued by tapping a shortcut first, then the candidates of the current
// target in turn, else the common attack.
#pragma once

#include <vector>

class SkillFilterModule {
public:
    // The one SkillFilterModule, created on first use.
    static SkillFilterModule* instance();

    // Stores the target; when it is in view and a list is given, the list
    // becomes the candidates.
    void FilterStart(long long targetID, const std::vector<int>* skills);
    // Drops the candidates and the target; the queue and the last choice stay.
    void FilterFinish();
    // Empties everything.
    void Uninitialize();
    // Chooses the next skill and remembers it; 0 when none can be used now.
    int getCurUseSkillID();
    // Queues a skill the player asked for.
    void pushToBeUsingSkills(int skillID);
    // Takes a used skill off the queue.
    void skillHasBeenUsed(int skillID);
    long long getTarget() const { return filterTargetID; }
    const std::vector<int>& getToBeUsingSkills() const { return toBeUsingSkills; }
    void cleanToBeUsingSkills() { toBeUsingSkills.clear(); }

    const std::vector<int>& getCandidateSkills() const { return candidateSkills; }
    int getLastSkillID() const { return curSkillID; }

private:
    std::vector<int> candidateSkills;
    int curSkillID = 0;
    long long filterTargetID = 0;
    std::vector<int> toBeUsingSkills;
};
