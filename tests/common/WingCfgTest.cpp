/*
 * Checks the wing level table: the columns of a row, the limits of the level range, and that a
 * failed init keeps the rows read before. Local readers are used for the contents, and the shared
 * instance only for the check that it loads once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CfgTestSupport.h"
#include "common/tables/WingCfg.h"

namespace {
class WingLevels : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }
};
}  // namespace

TEST_F(WingLevels, RowsByLevelLaterRowWins)
{
    WingCfg cfg;
    ASSERT_TRUE(cfg.init("wing"));
    const WingData* w = cfg.getWingCfgData(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->exp, 100);
    EXPECT_EQ(w->model_id, 7);
    // Six bonuses of type, fix and value, in column order. The expected values run from 1 to 18,
    // so p3_value must be 9, and any two columns swapped break the comparison.
    const std::vector<int> bonuses = {w->p1_type, w->p1_fix, w->p1_value, w->p2_type, w->p2_fix, w->p2_value,
                                      w->p3_type, w->p3_fix, w->p3_value, w->p4_type, w->p4_fix, w->p4_value,
                                      w->p5_type, w->p5_fix, w->p5_value, w->p6_type, w->p6_fix, w->p6_value};
    std::vector<int> expected;
    for (int i = 1; i <= 18; ++i)
        expected.push_back(i);
    EXPECT_EQ(bonuses, expected);
    EXPECT_EQ(w->skill_1, 501);
    EXPECT_EQ(w->skill_2, 502);
    EXPECT_EQ(w->useitemid, 9001);
    EXPECT_EQ(w->base_point, 40);
    EXPECT_EQ(w->equip_icon_id, 0);  // no such column

    const WingData* top = cfg.getWingCfgData(2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->exp, 300);
    EXPECT_EQ(top->p1_fix, 150);
    // Levels count from 1, so with two levels both 0 and 3 lie just outside and give null.
    EXPECT_EQ(cfg.getWingCfgData(3), nullptr);  // past the top level
    EXPECT_EQ(cfg.getWingCfgData(0), nullptr);

    // A missing table or a null name leaves the levels as they were.
    EXPECT_FALSE(cfg.init("wing_none"));
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getWingCfgData(1), nullptr);
}

TEST_F(WingLevels, InstanceLoadsOnce)
{
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return WingCfg::instance(); },
        [](WingCfg* cfg) { return cfg->getWingCfgData(1) != nullptr; });
}
