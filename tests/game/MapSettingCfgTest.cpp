/*
 * Loads map setting tables from fixture files and checks the plain columns, the fields the reader
 * derives, and what is left after a failed load. Records are kept in a table ordered by map id,
 * where a later row replaces an earlier one with the same id. The reader reports failure through
 * its return value and logs nothing.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "game/map/MapSettingCfg.h"

using namespace cfgtest;

using MapSettingCfgTest = GameCfgTest;

TEST_F(MapSettingCfgTest, RecordsByIdWithDerivedFields)
{
    MapSettingCfg cfg;
    ASSERT_TRUE(cfg.init("mapsetting"));
    const MapSettingData* d = cfg.getMapSettingCfgData(101);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, 1);
    EXPECT_EQ(d->name, "Town");
    EXPECT_EQ(d->descript, "First town");
    EXPECT_EQ(d->res, "town");
    EXPECT_EQ(d->MiniMap, "townMini");
    // Both file names are built from a number in the row, not from the map id: map 101 has the
    // number 7, which gives "Map7.scn" and, with the suffix, "Map7_Water.scn".
    EXPECT_EQ(d->scnFile, "Map7.scn");
    EXPECT_EQ(d->waterScnFile, "Map7_Water.scn");
    EXPECT_EQ(d->initPosX, 10);
    EXPECT_EQ(d->initPosY, 11);
    EXPECT_EQ(d->PlayerEnter_MinLevel, 12);
    EXPECT_EQ(d->PlayerEnter_Times, 16);
    EXPECT_EQ(d->DropItem1, 21);
    EXPECT_EQ(d->DropItem8, 28);
    EXPECT_EQ(d->QuitMapID, 30);
    EXPECT_EQ(d->QuitMapPosY, 32);
    EXPECT_EQ(d->AutoFightInCopyMapRoutPosX, 40);
    EXPECT_EQ(d->MapFaction, 42);
    EXPECT_EQ(d->Music, "calm");
    EXPECT_EQ(d->laminate_Minlevel, 50);
    EXPECT_EQ(d->laminate_drop_out, 52);
    EXPECT_EQ(d->daliy, 60);
    EXPECT_EQ(d->rangeHangUp, 61);
    EXPECT_EQ(d->canAutoLoopCopyMap, 62);
    EXPECT_EQ(d->Guild, 63);

    // Pk flags: any cell but 0 is true.
    struct Case {
        int map;
        bool camp, kill, qieCuo;
    };
    for (Case c : {Case{101, true, true, false}, Case{102, false, false, false}}) {
        const MapSettingData* m = cfg.getMapSettingCfgData(c.map);
        ASSERT_NE(m, nullptr) << c.map;
        EXPECT_EQ(m->pkFlag_Camp, c.camp) << c.map;
        EXPECT_EQ(m->pkFlag_Kill, c.kill) << c.map;
        EXPECT_EQ(m->pkFlag_QieCuo, c.qieCuo) << c.map;
    }

    // The later row of a repeated id replaces the earlier; the all-zero row
    // is the record of id 0.
    const MapSettingData* cave = cfg.getMapSettingCfgData(102);
    EXPECT_EQ(cave->name, "Cave again");
    EXPECT_EQ(cave->scnFile, "Map8.scn");
    ASSERT_NE(cfg.getMapSettingCfgData(0), nullptr);
    EXPECT_EQ(cfg.getMapSettingCfgData(0)->scnFile, "Map0.scn");
    // The ids are 0, 101 and 102; the repeated 102 counts once. The table is sorted, so the record
    // of id 0 comes first.
    EXPECT_EQ(cfg.getMapSettingCfgTable().size(), 3u);
    EXPECT_EQ(cfg.getMapSettingCfgTable().begin()->first, 0);
    EXPECT_EQ(cfg.getMapSettingCfgData(103), nullptr);
    EXPECT_EQ(cfg.getMapSettingCfgData(-1), nullptr);
}

TEST_F(MapSettingCfgTest, MissingColumnsReadAsZeroAndEmpty)
{
    MapSettingCfg cfg;
    ASSERT_TRUE(cfg.init("mapNoScn"));
    // With no column for the scene number it reads as 0, so both maps get the names of map 0
    // instead of empty ones.
    for (int id : {5, 6}) {
        const MapSettingData* d = cfg.getMapSettingCfgData(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->scnFile, "Map0.scn");
        EXPECT_EQ(d->waterScnFile, "Map0_Water.scn");
        EXPECT_EQ(d->type, 0);
        EXPECT_EQ(d->Music, "");
        EXPECT_FALSE(d->pkFlag_Kill);
    }
    EXPECT_EQ(cfg.getMapSettingCfgData(6)->name, "Lake");
}

TEST_F(MapSettingCfgTest, FailedLoads)
{
    MapSettingCfg cfg;
    ASSERT_TRUE(cfg.init("mapsetting"));
    EXPECT_FALSE(cfg.init(nullptr));  // nothing changes
    EXPECT_NE(cfg.getMapSettingCfgData(101), nullptr);
    for (const char* group : {"mapWrongTable", "noSuchGroup"}) {
        // Loaded again for each group, because a failed load empties the table and the next round
        // would otherwise start from an empty one.
        ASSERT_TRUE(cfg.init("mapsetting"));
        EXPECT_FALSE(cfg.init(group)) << group;
        EXPECT_TRUE(cfg.getMapSettingCfgTable().empty()) << group;
    }
    EXPECT_FALSE(logged("MapSettingCfg"));  // this reader logs nothing
}

TEST_F(MapSettingCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return MapSettingCfg::instance(); },
        [](MapSettingCfg* c) { return c->getMapSettingCfgData(101) != nullptr; });
}
