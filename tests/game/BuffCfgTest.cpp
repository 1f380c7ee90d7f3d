/*
 * Loads buff tables from fixture files and checks the records, the log lines for bad property
 * types and the sound index per group. A property type out of range is logged but kept in the
 * record.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "game/actor/BuffCfg.h"

using namespace cfgtest;

using BuffCfgTest = GameCfgTest;

TEST_F(BuffCfgTest, RecordsAndPropertyChanges)
{
    BuffCfg cfg;
    ASSERT_TRUE(cfg.init("buff"));
    // Id 1 repeats in row 3, which replaces row 1.
    const BuffData* again = cfg.getBuffCfgData(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->BuffName, "Shield II");
    EXPECT_EQ(again->BUFF_ICON, 0);

    const BuffData* curse = cfg.getBuffCfgData(2);
    ASSERT_NE(curse, nullptr);
    // The three arrays run in parallel: entry 2 is type 57 with value 7 and the percent flag 1.
    const int types[] = {3, 4, 57, -2, 0};
    const int values[] = {5, 6, 7, 8, 0};
    const int fixOrPercent[] = {0, 0, 1, 0, 0};
    for (int n = 0; n < BuffData::kPropertyCount; ++n) {
        EXPECT_EQ(curse->PropertyType[n], types[n]) << n;  // kept as read
        EXPECT_EQ(curse->PropertyValue[n], values[n]) << n;
        EXPECT_EQ(curse->PropertyFixOrPercent[n], fixOrPercent[n]) << n;
    }
    EXPECT_EQ(cfg.getBuffCfgData(3), nullptr);
}

TEST_F(BuffCfgTest, PropertyTypesOutsideTheRangeAreLogged)
{
    BuffCfg cfg;
    ASSERT_TRUE(cfg.init("buff"));
    // Row 1 holds -1 and 56, the bounds; row 2 holds 57 and -2.
    EXPECT_EQ(countLogged("effect type["), 2);
    EXPECT_TRUE(logged("buff[2] effect type[57] error "));
    EXPECT_TRUE(logged("buff[2] effect type[-2] error "));
    EXPECT_FALSE(logged("buff[1] effect type"));
    EXPECT_TRUE(logged("[E]"));
}

TEST_F(BuffCfgTest, SfxIndexAndFailedLoads)
{
    struct Case {
        int group, index;
    };
    // Group 1 has its own index, 19; the other groups tried, a negative one included, share 6.
    for (Case c : {Case{1, 19}, Case{0, 6}, Case{2, 6}, Case{-1, 6}})
        EXPECT_EQ(BuffCfg::getSFXIndex(c.group), c.index) << c.group;

    BuffCfg cfg;
    ASSERT_TRUE(cfg.init("buff"));
    // A null name is refused before the records are touched, whereas a group that cannot be found
    // leaves the reader empty.
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getBuffCfgData(2), nullptr);
    EXPECT_FALSE(cfg.init("noBuffs"));
    EXPECT_EQ(cfg.getBuffCfgData(2), nullptr);
    EXPECT_FALSE(logged("BuffCfg"));
}

TEST_F(BuffCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return BuffCfg::instance(); },
        [](BuffCfg* c) { return c->getBuffCfgData(2) != nullptr; });
}
