/*
 * Checks the cue table's loading: lookups give null until initJinYinDaoCfg has read the file, a
 * second load keeps the content, and a load without the file leaves the earlier cues in place.
 */
#include <gtest/gtest.h>

#include "CfgTestSupport.h"
#include "common/tables/JinYinDaoCfg.h"

using namespace cfgtest;

TEST(JinYinDaoCfg, CuesByIdLaterRowWinsAndReloadsKeepTheContent)
{
    JinYinDaoCfg cfg;
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(1), nullptr);
    UseFixtures("readers1_common");
    cfg.initJinYinDaoCfg();
    ASSERT_NE(cfg.getJinYinDaoDataOfID(1), nullptr);
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(1)->cue, "Gold rain ends");
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(2)->cue, "Silver rain");
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(3), nullptr);

    cfg.initJinYinDaoCfg();  // the HUD loads it again each time it loads
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(1)->cue, "Gold rain ends");

    UseEmptyRoot();  // a missing table leaves the cues as they are
    cfg.initJinYinDaoCfg();
    EXPECT_EQ(cfg.getJinYinDaoDataOfID(2)->cue, "Silver rain");
}

TEST(JinYinDaoCfg, InstanceOnlyCreates)
{
    UseFixtures("readers1_common");
    JinYinDaoCfg* cfg = JinYinDaoCfg::Instance();
    EXPECT_EQ(JinYinDaoCfg::Instance(), cfg);
    // Instance() reads no table, so this lookup finds nothing until the load below; it also relies
    // on no earlier test having loaded the shared instance.
    EXPECT_EQ(cfg->getJinYinDaoDataOfID(2), nullptr);
    cfg->initJinYinDaoCfg();
    EXPECT_NE(cfg->getJinYinDaoDataOfID(2), nullptr);
}
