#include <gtest/gtest.h>

#include "CfgTestSupport.h"
#include "gameui/welfare/GrowUpCfg.h"
#include "protocol/pk_player_welfare.h"

using namespace cfgtest;

using GrowUpCfgTest = CommonCfgTest;

TEST_F(GrowUpCfgTest, EntriesGroupedByBigLabel)
{
    GrowUpCfg cfg;
    ASSERT_TRUE(cfg.init("growth"));
    const GrowUpItemGroup* one = cfg.getGrowUpGroup(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->bigLabel, 1);
    ASSERT_EQ(one->items.size(), 3u);
    EXPECT_EQ(one->items[0]->ID, 11);
    EXPECT_EQ(one->items[1]->ID, 12);
    EXPECT_EQ(one->items[2]->ID, 13);
    ASSERT_NE(cfg.getGrowUpGroup(2), nullptr);
    EXPECT_EQ(cfg.getGrowUpGroup(2)->items.size(), 1u);
    EXPECT_EQ(cfg.getGrowUpGroup(3), nullptr);

    const GrowUpItem* level = cfg.getGrowUpItem(11);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->small_label_name, "Level 10");
    EXPECT_EQ(level->text_ID, "Reach level 10");
    EXPECT_EQ(level->Task_name, "Grow");
    EXPECT_EQ(level->Task_description, "Gain levels");
    EXPECT_EQ(level->reward[0].itemId, 501);
    EXPECT_EQ(level->reward[0].count, 2);
    EXPECT_EQ(level->reward[1].itemId, 502);
    EXPECT_EQ(level->reward[1].count, 3);
    EXPECT_EQ(level->Figure, 7);
    EXPECT_EQ(level->state, 0);
    EXPECT_EQ(level->TextOrImage, 0);
    EXPECT_EQ(cfg.getGrowUpItem(2, 0)->ImageName, "petGuide");
    EXPECT_EQ(cfg.getGrowUpItem(2, 0)->TextOrImage, 1);

    // ID 12 stands under both labels; the look-up by ID finds the first.
    EXPECT_EQ(cfg.getGrowUpItem(12), cfg.getGrowUpItem(2, 0));
    EXPECT_NE(cfg.getGrowUpItem(1, 1), cfg.getGrowUpItem(12));
    EXPECT_EQ(cfg.getGrowUpItem(1, 1)->small_label_name, "Mount");
    EXPECT_EQ(cfg.getGrowUpItem(14), nullptr);
}

TEST_F(GrowUpCfgTest, IndexesOutsideAGroupGiveNull)
{
    GrowUpCfg cfg;
    ASSERT_TRUE(cfg.init("growth"));
    struct Case {
        int label, index;
        bool found;
    };
    for (Case c : {Case{1, 0, true}, Case{1, 2, true}, Case{1, 3, false}, Case{1, -1, false}, Case{2, 1, false},
                   Case{3, 0, false}, Case{1, 1 << 30, false}})
        EXPECT_EQ(cfg.getGrowUpItem(c.label, c.index) != nullptr, c.found) << c.label << "," << c.index;
}

TEST_F(GrowUpCfgTest, LoadsReplaceTheGuide)
{
    GrowUpCfg cfg;
    EXPECT_EQ(cfg.getGrowUpItem(11), nullptr);  // empty until init
    ASSERT_TRUE(cfg.init("growth"));
    cfg.getGrowUpItem(11)->state = 2;
    // A further init replaces everything and starts every state at 0.
    ASSERT_TRUE(cfg.init("growth"));
    EXPECT_EQ(cfg.getGrowUpItem(11)->state, 0);
    EXPECT_EQ(cfg.getGrowUpGroup(1)->items.size(), 3u);

    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getGrowUpItem(11), nullptr);
    ASSERT_TRUE(cfg.init("growthSmall"));
    EXPECT_EQ(cfg.getGrowUpItem(11), nullptr);
    EXPECT_EQ(cfg.getGrowUpGroup(1), nullptr);
    ASSERT_NE(cfg.getGrowUpItem(40), nullptr);
    EXPECT_EQ(cfg.getGrowUpItem(40)->reward[1].count, 0);  // columns missing

    EXPECT_FALSE(cfg.init("noGrowth"));
    EXPECT_EQ(cfg.getGrowUpItem(40), nullptr);
    EXPECT_EQ(cfg.getGrowUpGroup(4), nullptr);

    ASSERT_TRUE(cfg.init("growth"));
    cfg.uninit();
    EXPECT_EQ(cfg.getGrowUpItem(11), nullptr);
    EXPECT_EQ(cfg.getGrowUpGroup(1), nullptr);
}

TEST_F(GrowUpCfgTest, ProgressListSetsStates)
{
    GrowUpCfg cfg;
    ASSERT_TRUE(cfg.init("growth"));
    cfg.getGrowUpItem(13)->state = 1;
    auto way = [](int id, int reached, int claimed) {
        pk::GrowUpWayData d{};
        d.goalId = id;
        d.reached = static_cast<std::int8_t>(reached);
        d.claimed = static_cast<std::int8_t>(claimed);
        d.unused4 = 77;
        return d;
    };
    // Id 12 twice: the entries apply in order. Id 99 has no entry.
    std::vector<pk::GrowUpWayData> list = {way(11, 1, 0), way(12, 1, 1), way(99, 1, 1), way(13, 0, 0), way(12, -1, 0)};
    cfg.UpdateGrowUpItemState(list);
    struct Case {
        int label, index, state;
    };
    for (Case c : {Case{1, 0, 1}, Case{2, 0, 1}, Case{1, 1, 0}, Case{1, 2, 1}})
        EXPECT_EQ(cfg.getGrowUpItem(c.label, c.index)->state, c.state) << c.label << "," << c.index;

    std::vector<pk::GrowUpWayData> claim = {way(11, 0, 1)};
    cfg.UpdateGrowUpItemState(claim);
    EXPECT_EQ(cfg.getGrowUpItem(11)->state, 2);
    std::vector<pk::GrowUpWayData> none;
    cfg.UpdateGrowUpItemState(none);
    EXPECT_EQ(cfg.getGrowUpItem(11)->state, 2);
}

TEST_F(GrowUpCfgTest, InstanceStartsEmpty)
{
    GrowUpCfg* cfg = GrowUpCfg::instance();
    EXPECT_EQ(GrowUpCfg::instance(), cfg);
    EXPECT_EQ(cfg->getGrowUpItem(11), nullptr);
    ASSERT_TRUE(cfg->init("growth"));
    EXPECT_NE(GrowUpCfg::instance()->getGrowUpItem(11), nullptr);
    cfg->uninit();
}
