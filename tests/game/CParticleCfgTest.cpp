/*
 * Checks how the particle reader treats repeated ids, failed loads and missing columns, and that
 * its shared instance loads once.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "game/sfx/CParticleCfg.h"

using namespace cfgtest;

using CParticleCfgTest = GameCfgTest;

TEST_F(CParticleCfgTest, LaterRowWinsAndFailedLoadsKeepTheRecords)
{
    CParticleCfg cfg;
    cfg.init("Particle");
    const ParticleCfgData* spark = cfg.getParticleCfgData(3);
    ASSERT_NE(spark, nullptr);
    // Id 3 occurs in more than one row, and the values of the last one are kept.
    EXPECT_EQ(spark->ParticleName, "spark2");
    EXPECT_EQ(spark->alignX, 1);
    EXPECT_EQ(spark->alignY, 2);
    ASSERT_NE(cfg.getParticleCfgData(4), nullptr);
    EXPECT_EQ(cfg.getParticleCfgData(4)->ParticleName, "smoke");

    // A null name or a missing table changes nothing.
    cfg.init(nullptr);
    // init returns nothing here, so success has to be judged by the records that remain.
    cfg.init("noParticles");
    EXPECT_NE(cfg.getParticleCfgData(4), nullptr);

    // A table that is found replaces the records.
    cfg.init("particleOther");
    // The new table replaces the old one as a whole; ids it lacks are gone, not merged.
    EXPECT_EQ(cfg.getParticleCfgData(4), nullptr);
    ASSERT_NE(cfg.getParticleCfgData(20), nullptr);
    EXPECT_EQ(cfg.getParticleCfgData(20)->alignX, 0);  // column missing
}

TEST_F(CParticleCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return CParticleCfg::instance(); },
        [](CParticleCfg* c) { return c->getParticleCfgData(4) != nullptr; });
}
