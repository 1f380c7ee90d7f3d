/*
 * Checks the marriage reader against compiled fixture tables: keyed look-ups for love levels,
 * wedding models and rings, and a gift list handed out whole. The resource root must be chosen
 * before a CLoverConfig is built, since that root decides what the object holds. Look-ups without
 * a match return null, so a pointer is asserted before its fields are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CfgTestSupport.h"
#include "gameui/marriage/CLoverConfig.h"

namespace {
// The base SetUp opens the log first, and its TearDown forgets tables loaded through instance(). A
// test needing another set switches the root itself before building its reader.
class MarriageTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }
};
}  // namespace

TEST_F(MarriageTables, FourTablesInRowOrderFirstMatchFound)
{
    CLoverConfig cfg;
    const SLoveLevelInfo* love = cfg.getLoverLevelInfo(1);
    ASSERT_NE(love, nullptr);
    EXPECT_EQ(love->experience, 100);
    // The columns hold distinct values, so two swapped ones show up: exchanging p1_fix and
    // p1_value would give 1, 3, 2.
    EXPECT_EQ((std::vector<int>{love->p1_type, love->p1_fix, love->p1_value, love->p2_type, love->p2_fix,
                                love->p2_value, love->aura}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(love->describe, "Sweet");
    EXPECT_EQ(cfg.getLoverLevelInfo(3), nullptr);

    const SWeddingModelInfo* model = cfg.getWeddingModelInfo(2);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ((std::vector<int>{model->consume, model->loveLV, model->weddingring, model->effect}),
              (std::vector<int>{1314, 2, 12, 22}));
    EXPECT_EQ(cfg.getWeddingModelInfo(3), nullptr);

    // Two rings of level 3: the earlier one.
    const SWeddingRingInfo* ring = cfg.getWeddingRingInfo(3);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->experience, 300);
    EXPECT_EQ((std::vector<int>{ring->p1_type, ring->p1_fix, ring->p1_value, ring->p2_type, ring->p2_fix,
                                ring->p2_value, ring->icon}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 31}));
    EXPECT_EQ(ring->name, "Gold");
    EXPECT_EQ(ring->describe, "Shiny");
    EXPECT_EQ(ring->skill_icon_1, 41);
    EXPECT_EQ(ring->describe_skill_1, "Skill one");
    EXPECT_EQ(ring->skill_icon_2, 42);
    EXPECT_EQ(ring->describe_skill_2, "Skill two");
    ASSERT_NE(cfg.getWeddingRingInfo(4), nullptr);
    EXPECT_EQ(cfg.getWeddingRingInfo(4)->name, "Jade");

    const std::vector<SSpouseGiftInfo>& gifts = cfg.getSpouseGiftsInfo();
    ASSERT_EQ(gifts.size(), 3u);
    std::vector<int> got;
    for (const SSpouseGiftInfo& g : gifts) {
        // Each gift adds six numbers, so the second gift starts at index 6 and three gifts give
        // eighteen. One comparison covers both row order and column mapping.
        for (int v : {g.ID, g.price, g.Love_values, g.effect, g.moneyOrGold, g.icon})
            got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<int>{1, 99, 10, 5, 0, 40001, 2, 199, 20, 6, 1, 40002, 3, 299, 30, 7, 1, 40003}));
}

TEST_F(MarriageTables, MissingTablesLeaveTheOthers)
{
    cfgtest::UseFixtures("common_cfg_partial");  // no "love_ring"; gifts lack "Love values"
    CLoverConfig cfg;
    EXPECT_EQ(cfg.getWeddingRingInfo(3), nullptr);
    ASSERT_NE(cfg.getLoverLevelInfo(5), nullptr);
    EXPECT_EQ(cfg.getLoverLevelInfo(5)->describe, "Five");
    ASSERT_NE(cfg.getWeddingModelInfo(9), nullptr);
    EXPECT_EQ(cfg.getWeddingModelInfo(9)->consume, 90);
    ASSERT_EQ(cfg.getSpouseGiftsInfo().size(), 2u);
    // A missing column reads as 0 and does not drop the row.
    for (const SSpouseGiftInfo& g : cfg.getSpouseGiftsInfo())
        EXPECT_EQ(g.Love_values, 0) << g.ID;
    EXPECT_EQ(cfg.getSpouseGiftsInfo()[1].price, 199);

    // A new object is needed here, as cfg keeps what it has read.
    cfgtest::UseEmptyRoot();
    CLoverConfig none;
    EXPECT_EQ(none.getLoverLevelInfo(1), nullptr);
    EXPECT_TRUE(none.getSpouseGiftsInfo().empty());
}

TEST_F(MarriageTables, InstanceLoadsOnce)
{
    // The predicate looks at two tables, the gifts and the rings, so loading just one of them
    // would fail it.
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return CLoverConfig::instance(); },
        [](CLoverConfig* cfg) { return cfg->getSpouseGiftsInfo().size() == 3 && cfg->getWeddingRingInfo(4); });
}
