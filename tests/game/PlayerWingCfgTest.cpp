/*
 * Tests the reader that gives the offset of a wing for a wing, mount, camp and sex. A lookup
 * without a matching row, or with a camp or sex out of range, gives the default point, so callers
 * cannot tell it from a stored zero offset. Failed loads are logged, and the last test counts
 * those lines to show that the shared instance does not try again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/CfgTestSupport.h"
#include "game/actor/PlayerWingCfg.h"

namespace {
class WingPositions : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("game_cfg");
    }
};
}  // namespace

TEST_F(WingPositions, OffsetByWingMountCampAndSex)
{
    PlayerWingCfg cfg;
    ASSERT_TRUE(cfg.init("playerwing_t"));
    // Position camp * 2 + sex comes from posx_/posy_ of that number + 1; the
    // later row of wing 1 mount 12 holds 10 * k and 10 * k + 1.
    for (int camp = 0; camp < 4; ++camp) {
        for (int sex = 0; sex < 2; ++sex) {
            // Camp 3 with sex 1 gives k = 3 * 2 + 1 + 1 = 8 and so the point (80, 81). Such small
            // whole numbers are exact in a float, which allows the comparison with ==.
            const float k = static_cast<float>(camp * 2 + sex + 1);
            EXPECT_EQ(cfg.getWingPos(1, 12, camp, sex), eng::Point(10 * k, 10 * k + 1)) << camp << "/" << sex;
        }
    }
    struct Case {
        int wing, mount, camp, sex;
        eng::Point pos;
    };
    // Wing 1 has a row for mount 0, yet mount 5 gives the default point: an unknown mount does not
    // fall back to mount 0.
    for (const Case& c : std::vector<Case>{{2, 0, 0, 0, {-15.f, 7.f}},
                                           {1, 0, 0, 0, {1.f, 1.f}},
                                           {1, 5, 0, 0, {}},  // no row for mount 5
                                           {3, 0, 0, 0, {}},
                                           {1, 12, 4, 0, {}},
                                           {1, 12, -1, 0, {}},
                                           {1, 12, 0, 2, {}},
                                           {1, 12, 0, -1, {}},
                                           {1, 12, INT_MAX, INT_MIN, {}}})
        EXPECT_EQ(cfg.getWingPos(c.wing, c.mount, c.camp, c.sex), c.pos)
            << c.wing << " " << c.mount << " " << c.camp << " " << c.sex;
}

TEST_F(WingPositions, FailedLoadsAreLoggedAndNotRetried)
{
    PlayerWingCfg cfg;
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("playerwing_other"));
    EXPECT_EQ(cfg.getWingPos(1, 0, 0, 0), eng::Point());
    EXPECT_EQ(countLogged("PlayerWingCfg::init false pszPlayerWingCfgName=NULL"), 1);
    EXPECT_EQ(countLogged("PlayerWingCfg::init false GetTable pszPlayerWingCfgName[playerwing_other]"), 1);

    // Expects (3, 4) from the instance's own table, where playerwing_t has (1, 1) for the same
    // wing and mount.
    cfgtest::ExpectLoadedOnce(
        "game_cfg", [] { return PlayerWingCfg::instance(); },
        [](PlayerWingCfg* cfg) { return cfg->getWingPos(1, 0, 0, 0) == eng::Point(3, 4); });
    // A single line for this table means that the failed load was not repeated on a later call.
    EXPECT_EQ(countLogged("PlayerWingCfg::init false GetTable pszPlayerWingCfgName[playerwing]"), 1);
}
