// The ladder rewards (table "Sheet1" of group "god"): one record per rank
// range, in table order.
#pragma once

#include <memory>
#include <vector>

struct SLadderReward {
    int Grade = 0;
    int RankingA = 0;  // the inclusive rank range
    int RankingB = 0;
    int Reward1 = 0;
    int Reward2 = 0;
    int Reward3 = 0;
    int number = 0;
    int Dekaron = 0;
};

class CLadderCfg {
public:
    // The table, loaded by the first call.
    static CLadderCfg* instance();

    // Reads table "Sheet1" of a private group "god"; a missing table leaves
    // it empty.
    CLadderCfg();

    // The first record (table order) with RankingA <= rank <= RankingB, or null.
    SLadderReward* getReward(int rank) const;

private:
    std::vector<std::unique_ptr<SLadderReward>> m_rewards;
};
