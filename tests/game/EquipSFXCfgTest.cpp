/*
 * Checks the lookup from equipment level to effect id. Levels 0 to 24 are in range: one without a
 * row gives 0, while a level outside gives -1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/CfgTestSupport.h"
#include "game/sfx/EquipSFXCfg.h"

namespace {
// Sets the fixture files after the base set-up, so each test starts from the same tables.
class EquipEffects : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("game_cfg");
    }
};
}  // namespace

TEST_F(EquipEffects, EffectByEquipmentLevel)
{
    EquipSFXCfg cfg;
    cfg.init();
    struct Case {
        int level, effect;
    };
    // The extreme integers show that the range is checked on both sides before the level is used
    // as an index.
    for (Case c : std::vector<Case>{{0, 11},
                                    {5, 56},  // the later row of level 5
                                    {24, 240},
                                    {3, 0},  // no row
                                    {25, -1},
                                    {-1, -1},
                                    {INT_MAX, -1},
                                    {INT_MIN, -1}})
        EXPECT_EQ(cfg.getEquipSFXIdByLevel(c.level), c.effect) << c.level;
    // The rows of levels 25 and -1 are refused.
    EXPECT_EQ(countLogged("EquipSFXCfg::init skip row"), 2);
    EXPECT_EQ(countLogged("EquipAllLevel[25]"), 1);
}

TEST_F(EquipEffects, MissingTableLeavesZerosAndIsNotRetried)
{
    cfgtest::UseEmptyRoot();
    EquipSFXCfg cfg;
    cfg.init();
    // A missing table looks the same as a table without rows: 0 for each valid level, not -1.
    for (int level = 0; level < MaxEquipLevel; ++level)
        EXPECT_EQ(cfg.getEquipSFXIdByLevel(level), 0) << level;

    cfgtest::ExpectLoadedOnce(
        "game_cfg", [] { return EquipSFXCfg::Instance(); },
        [](EquipSFXCfg* cfg) { return cfg->getEquipSFXIdByLevel(0) == 11; });
}
