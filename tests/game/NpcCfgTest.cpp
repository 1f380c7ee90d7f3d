/*
 * Tests the reader of NPC records and the time-limit reader that decides whether an NPC is shown.
 * The limit reader goes by the mere presence of a row for the id, so with nothing loaded an NPC
 * counts as shown. In both readers a null name keeps the rows and a missing table clears them.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "game/actor/NpcCfg.h"

using namespace cfgtest;

using NpcCfgTest = GameCfgTest;

TEST_F(NpcCfgTest, RecordsAndLaterRowWins)
{
    NpcCfg cfg;
    ASSERT_TRUE(cfg.init("npc"));
    const NpcData* guard = cfg.getNpcCfgData(8);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->name, "Guard");
    EXPECT_EQ(guard->type, "");
    const NpcData* smith = cfg.getNpcCfgData(7);
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->name, "Smith's son");
    EXPECT_EQ(smith->shopid, 0);
    EXPECT_EQ(cfg.getNpcCfgData(9), nullptr);

    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getNpcCfgData(8), nullptr);
    EXPECT_FALSE(cfg.init("npcLimit"));  // no table "npc" there
    EXPECT_EQ(cfg.getNpcCfgData(8), nullptr);
}

TEST_F(NpcCfgTest, EveryColumnLandsInItsField)
{
    NpcCfg cfg;
    // The numbers differ from field to field, so two columns read into each other's fields would
    // fail. They skip 7, which is the id of the row.
    ASSERT_TRUE(cfg.init("npcOnce"));
    const NpcData* d = cfg.getNpcCfgData(7);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "Smith");
    EXPECT_EQ(d->type, "shop");
    EXPECT_EQ(d->mo_type, 1);
    EXPECT_EQ(d->animation, 2);
    EXPECT_EQ(d->npcico, 3);
    EXPECT_EQ(d->commonTalk, "Hello");
    EXPECT_EQ(d->collectTime, 4);
    EXPECT_EQ(d->cdTime, 5);
    EXPECT_EQ(d->ncphead, 6);
    EXPECT_EQ(d->shopid, 8);
    EXPECT_EQ(d->title, "Master");
    EXPECT_EQ(d->npctalk, 9);
}

TEST_F(NpcCfgTest, TimeLimitsHideNpcsWithAnyRow)
{
    NpcLimitCfg limits;
    EXPECT_TRUE(limits.isShowNPC(5));  // nothing loaded
    ASSERT_TRUE(limits.init("npcLimit"));
    struct Case {
        int npc;
        bool shown;
    };
    // Ids 5 and 6 have limit rows and are hidden; 7 and 0 have none and stay visible.
    for (Case c : {Case{5, false}, Case{6, false}, Case{7, true}, Case{0, true}})
        EXPECT_EQ(limits.isShowNPC(c.npc), c.shown) << c.npc;
    // The null name keeps the limits, so NPC 5 stays hidden until the next failed load clears
    // them.
    EXPECT_FALSE(limits.init(nullptr));
    EXPECT_FALSE(limits.isShowNPC(5));
    EXPECT_FALSE(limits.init("npc"));  // emptied, then no table "NPCTimeLimit"
    EXPECT_TRUE(limits.isShowNPC(5));
}

TEST_F(NpcCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return NpcCfg::instance(); }, [](NpcCfg* c) { return c->getNpcCfgData(8) != nullptr; });
}
