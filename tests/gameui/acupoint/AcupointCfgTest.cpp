// The acupoint and jewel compose tables on a fixture: the "#" lists, later
// rows replacing earlier ones, the lowest level of a jewel, rows without an
// acupoint, and a missing acupoint table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CfgTestSupport.h"
#include "common/tables/TableReader.h"
#include "gameui/acupoint/CAcupointCfg.h"

namespace {

class AcupointTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("acupoint_tables");
    }
};

}  // namespace

TEST(AcupointNumberList, SplitsAtEachHash)
{
    struct Case {
        const char* cell;
        std::vector<int32_t> list;
    };
    const Case cases[] = {
        {"3#5#", {3, 5, 0}}, {"", {0}},          {"7", {7}},           {"#", {0, 0}},
        {"x#12", {0, 12}},   {"-4#+2", {-4, 2}}, {"99999999999", {0}}, {"12ab#3", {12, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list, splitNumberList(c.cell)) << '"' << c.cell << '"';
}

TEST_F(AcupointTables, LevelsByAcupointAndByJewel)
{
    CAcupointCfg cfg;
    cfg.init("PointLevel", "PointValue");
    const AcupointData* crown = cfg.getAcupointData(1);
    ASSERT_NE(nullptr, crown);
    EXPECT_EQ("Crown again", crown->name);  // the later row of the point wins
    EXPECT_EQ(6, crown->level);
    ASSERT_NE(nullptr, cfg.getAcupointData(2));
    EXPECT_EQ(nullptr, cfg.getAcupointData(77));
    EXPECT_TRUE(cfg.getAcupointData(2)->levels.empty());

    const AcupointLevelData* one = cfg.getAcupointLevelDataByLevel(1, 1);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ((std::vector<int32_t>{3, 5, 0}), one->affectSkill);
    EXPECT_EQ(100, one->p1_value);
    EXPECT_EQ(3, one->p2_type);
    const AcupointLevelData* two = cfg.getAcupointLevelDataByLevel(1, 2);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ("new", two->skillinfo);
    EXPECT_EQ((std::vector<int32_t>{7}), two->affectSkill);
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByLevel(1, 0));
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByLevel(2, 1));
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByLevel(77, 1));

    // Levels 3 and 4 both take jewel 9001: the lower level answers.
    const AcupointLevelData* byItem = cfg.getAcupointLevelDataByItem(1, 9001);
    ASSERT_NE(nullptr, byItem);
    EXPECT_EQ(3, byItem->level);
    EXPECT_EQ(1, cfg.getAcupointLevelDataByItem(1, 9000)->level);
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByItem(1, 9008));  // replaced by the later level-2 row
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByItem(2, 9000));
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByItem(5, 9000));
}

TEST_F(AcupointTables, WithoutTheAcupointTableNothingLoadsAndNothingIsRetried)
{
    CAcupointCfg cfg;
    cfg.init("PointNone", "PointValue");
    EXPECT_EQ(nullptr, cfg.getAcupointData(1));
    EXPECT_EQ(nullptr, cfg.getAcupointLevelDataByLevel(1, 1));
    // A table that is there keeps what it holds when a later load finds none.
    cfg.init("PointLevel", "PointValue");
    ASSERT_NE(nullptr, cfg.getAcupointData(1));
    cfg.init("PointNone", "PointValue");
    EXPECT_NE(nullptr, cfg.getAcupointData(1));
    // Without the level group the acupoints keep empty level maps.
    CAcupointCfg bare;
    bare.init("PointLevel", "NoSuchGroup");
    ASSERT_NE(nullptr, bare.getAcupointData(1));
    EXPECT_TRUE(bare.getAcupointData(1)->levels.empty());

    // The shared reader loads once: a missing table is not read again.
    cfgtest::UseEmptyRoot();
    forgetLoadedCfgs();
    EXPECT_EQ(nullptr, CAcupointCfg::instance()->getAcupointData(1));
    cfgtest::UseFixtures("acupoint_tables");
    EXPECT_EQ(nullptr, CAcupointCfg::instance()->getAcupointData(1));
    forgetLoadedCfgs();
    EXPECT_NE(nullptr, CAcupointCfg::instance()->getAcupointData(1));
    forgetLoadedCfgs();
}

TEST_F(AcupointTables, RecipesByJewelTheLaterRowWinning)
{
    CJewelComposeCfg cfg;
    cfg.init("PointCompose");
    const JewelComposeData* r = cfg.getJewelComposeData(9000);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(9002, r->targetid);
    EXPECT_EQ(3000, r->succ_rate);
    EXPECT_EQ(9100, r->perfect_item);
    EXPECT_EQ(nullptr, cfg.getJewelComposeData(9002));
    cfg.init("PointNone");  // no recipe table: the recipes stay
    EXPECT_NE(nullptr, cfg.getJewelComposeData(9001));
}
