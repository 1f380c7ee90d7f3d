/*
 * Tests the object reader, whose loads add up instead of replacing each other. The first record of
 * an id stays, and a repeated id is logged and skipped while init still returns true. Failed loads
 * are logged too and leave the records alone, so loading another group never removes an object.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "game/actor/ObjectCfg.h"

using namespace cfgtest;

using ObjectCfgTest = GameCfgTest;

TEST_F(ObjectCfgTest, FirstRecordOfAnIdStays)
{
    ObjectCfg cfg;
    ASSERT_TRUE(cfg.init("object"));
    const ObjectData* chest = cfg.findObjectDataByID(7);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->name, "Chest");
    EXPECT_EQ(chest->type, 1);
    EXPECT_EQ(chest->animation, 2);
    EXPECT_EQ(chest->icon, 3);
    EXPECT_EQ(chest->param1, 4);
    EXPECT_EQ(chest->param2, 5);
    EXPECT_EQ(chest->param3, 6);
    EXPECT_EQ(chest->param4, -7);
    // The first count pins the whole message and the second its common part, so together they show
    // id 7 as the single repeat in this group.
    EXPECT_EQ(countLogged("ObjectCfg::init false exist id[7] pszItemCfgName[object]"), 1);
    EXPECT_EQ(countLogged("exist id["), 1);

    // A second load adds to the records and keeps the ones there.
    ASSERT_TRUE(cfg.init("objectMore"));
    EXPECT_EQ(cfg.findObjectDataByID(9)->name, "Well");
    EXPECT_TRUE(logged("ObjectCfg::init false exist id[9] pszItemCfgName[objectMore]"));
    ASSERT_NE(cfg.findObjectDataByID(10), nullptr);
    EXPECT_EQ(cfg.findObjectDataByID(10)->type, 0);  // column missing
    EXPECT_NE(cfg.findObjectDataByID(7), nullptr);
    EXPECT_EQ(cfg.findObjectDataByID(8), nullptr);
}

TEST_F(ObjectCfgTest, FailedLoadsAreLoggedAndKeepTheRecords)
{
    ObjectCfg cfg;
    ASSERT_TRUE(cfg.init("object"));
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_TRUE(logged("ObjectCfg::init false pszItemCfgName=NULL"));
    EXPECT_FALSE(cfg.init("noObjects"));
    EXPECT_TRUE(logged("ObjectCfg::init false GetTable pszItemCfgName[noObjects]"));
    EXPECT_NE(cfg.findObjectDataByID(7), nullptr);
}

TEST_F(ObjectCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return ObjectCfg::instance(); },
        [](ObjectCfg* c) { return c->findObjectDataByID(9) != nullptr; });
    // Both ways to the shared reader must give the same object, or their callers would work on
    // separate sets of records.
    ObjectCfg& single = Singleton<ObjectCfg, Tag_Singleton_Auto>::instance();
    EXPECT_EQ(ObjectCfg::instance(), &single);
}
