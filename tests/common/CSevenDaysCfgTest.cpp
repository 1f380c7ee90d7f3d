/*
 * Checks the seven-day reward reader: the rows stay in table order, and a look-up by ID gives the
 * first match or null. A missing table gives an empty list, and a missing number cell reads as 0.
 */
#include <gtest/gtest.h>

#include "CfgTestSupport.h"
#include "gameui/welfare/CSevenDaysCfg.h"

using namespace cfgtest;

TEST(CSevenDaysCfg, DaysInTableOrder)
{
    UseFixtures("readers1_common");
    CSevenDaysCfg cfg;
    ASSERT_EQ(cfg.getRewards().size(), 3u);
    const SSevenDaysReward* two = cfg.getRewards()[0].get();
    EXPECT_EQ(two->ID, 2);
    EXPECT_EQ(two->name, "Day two");
    for (int k = 0; k < SSevenDaysReward::kItemCount; ++k)
        EXPECT_EQ(two->item[k], 201 + k) << k;
    const int counts[] = {1, 2, 3, 4, 0};  // "number_5" is missing
    for (int k = 0; k < SSevenDaysReward::kItemCount; ++k)
        EXPECT_EQ(two->number[k], counts[k]) << k;
    // A "name" cell of 0 is the empty name; a repeated ID keeps both rows and
    // the look-up finds the first.
    EXPECT_EQ(cfg.getRewards()[1]->name, "");
    EXPECT_EQ(cfg.getRewards()[2]->name, "Day two again");
    EXPECT_EQ(cfg.getReward(2), two);
    EXPECT_EQ(cfg.getReward(1)->number[0], 10);
    EXPECT_EQ(cfg.getReward(3), nullptr);
}

// The empty reader is a local object, so it leaves the shared one alone. The first instance() call
// must come after UseFixtures, because later calls return that object with its three rows even
// when the root is empty.
TEST(CSevenDaysCfg, MissingTableAndTheInstance)
{
    UseEmptyRoot();
    CSevenDaysCfg empty;
    EXPECT_TRUE(empty.getRewards().empty());
    EXPECT_EQ(empty.getReward(1), nullptr);

    UseFixtures("readers1_common");
    CSevenDaysCfg* cfg = CSevenDaysCfg::instance();
    ASSERT_EQ(cfg->getRewards().size(), 3u);
    UseEmptyRoot();
    EXPECT_EQ(CSevenDaysCfg::instance(), cfg);
    EXPECT_EQ(cfg->getRewards().size(), 3u);
}
