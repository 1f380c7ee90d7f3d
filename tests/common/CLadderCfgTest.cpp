/*
 * Checks how a ladder rank is turned into a reward row, with a fixture table and without one. The
 * data root has to be chosen before a configuration first reads its table. Once the shared
 * instance has loaded, it keeps its rows even when the root changes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CfgTestSupport.h"
#include "gameui/ladder/CLadderCfg.h"

using namespace cfgtest;

TEST(CLadderCfg, RewardOfARankIsTheFirstRangeHoldingIt)
{
    UseFixtures("readers1_common");
    CLadderCfg cfg;
    struct Case {
        int rank;
        int grade;
    };  // grade 0: no reward
    // Rank 3 also lies in the second range, 3 to 10, but gets grade 1 because the earlier range
    // wins. Rank 11 falls into a gap.
    for (Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{10, 2}, Case{11, 0}, Case{20, 3}, Case{0, 0}, Case{-5, 0},
                   Case{INT_MAX, 0}}) {
        const SLadderReward* r = cfg.getReward(c.rank);
        if (c.grade == 0) {
            EXPECT_EQ(r, nullptr) << c.rank;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.rank;
        EXPECT_EQ(r->Grade, c.grade) << c.rank;
    }
    const SLadderReward* second = cfg.getReward(5);
    EXPECT_EQ(second->RankingA, 3);
    EXPECT_EQ(second->RankingB, 10);
    EXPECT_EQ(second->Reward1, 7011);
    EXPECT_EQ(second->Reward2, 7012);
    EXPECT_EQ(second->Reward3, 7013);
    EXPECT_EQ(second->number, 3);
    EXPECT_EQ(second->Dekaron, 50);
}

TEST(CLadderCfg, MissingTableAndTheInstance)
{
    UseEmptyRoot();
    CLadderCfg empty;
    EXPECT_EQ(empty.getReward(1), nullptr);

    UseFixtures("readers1_common");
    CLadderCfg* cfg = CLadderCfg::instance();
    ASSERT_NE(cfg->getReward(1), nullptr);
    UseEmptyRoot();
    EXPECT_EQ(CLadderCfg::instance(), cfg);
    EXPECT_NE(cfg->getReward(1), nullptr);
}
