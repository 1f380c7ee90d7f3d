/*
 * Checks the four readers of mount tables against fixture groups. Each test makes a reader, loads
 * a group by name with init and looks rows up by key, where a null pointer means that there is no
 * such row. Mount kinds and level rows share a long list of properties, read by index through
 * MountPropertyFields, so a single loop can compare every column. The last test uses the shared
 * instances instead of local readers and checks how they load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "common/CfgTestSupport.h"
#include "gameui/mount/MountCfg.h"

using namespace cfgtest;

using MountCfgTest = GameCfgTest;

TEST_F(MountCfgTest, MountKindsWithTheirPropertiesInColumnOrder)
{
    MountCfg cfg;
    ASSERT_TRUE(cfg.init("mount"));
    const MountData* horse = cfg.getMountCfgData(1);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->MountName, "Horse");
    EXPECT_EQ(horse->MountModelID, 11);
    EXPECT_EQ(horse->MountHeadIco, 12);
    EXPECT_EQ(horse->Point_factor, 13);
    EXPECT_EQ(horse->Player_layer, 14);
    EXPECT_EQ(horse->MountHeight, 15);
    std::set<std::string> names;
    // The expected values run on from 101 in column order, so index 0 must read 101 and index 35
    // must read 136. A column that is dropped, added or swapped shifts a value, and the failure
    // message names the column concerned.
    for (int i = 0; i < MountPropertyFields::kCount; ++i) {
        EXPECT_EQ(horse->property(i), 101 + i) << MountPropertyFields::propertyColumn(i);
        names.insert(MountPropertyFields::propertyColumn(i));
    }
    // The set drops repeats, so this count fails as soon as two indexes share a column name.
    EXPECT_EQ(names.size(), 36u);
    // Ties the named fields to the indexed view: attack is 116 and so sits at index 15 (101 + 15),
    // and treat_rate_been is the last property at index 35.
    EXPECT_EQ(horse->life_recover_MaxLife, 101);
    EXPECT_EQ(horse->attack, 116);
    EXPECT_EQ(horse->treat_rate_been, 136);
    // No reading outside the properties.
    for (int i : {-1, 36, 1000})
        EXPECT_EQ(horse->property(i), 0) << i;
    // Past either end the column name is null while property() gives 0, so a caller must test the
    // name before making a string of it.
    EXPECT_EQ(MountPropertyFields::propertyColumn(36), nullptr);
    EXPECT_EQ(MountPropertyFields::propertyColumn(-1), nullptr);

    // The later row of a repeated key replaces the earlier.
    ASSERT_NE(cfg.getMountCfgData(2), nullptr);
    EXPECT_EQ(cfg.getMountCfgData(2)->MountName, "White tiger");
    EXPECT_EQ(cfg.getMountCfgData(3), nullptr);
}

TEST_F(MountCfgTest, LevelEnhanceAndFusionTables)
{
    MountLevelPropertyCfg levels;
    ASSERT_TRUE(levels.init("mountLevelProperty"));
    // The level reader's lookup has the same name as the enhance reader's, but it returns another
    // record type and its key is a row of the level table.
    const MountLevelPropertyData* one = levels.getMountEnhanceCfgData(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Base_point, 500);
    for (int i = 0; i < MountPropertyFields::kCount; ++i)
        EXPECT_EQ(one->property(i), 101 + i) << MountPropertyFields::propertyColumn(i);
    EXPECT_EQ(levels.getMountEnhanceCfgData(2)->Base_point, 900);
    EXPECT_EQ(levels.getMountEnhanceCfgData(3), nullptr);

    MountEnhanceCfg enhance;
    ASSERT_TRUE(enhance.init("mountenhance"));
    const MountEnhanceData* e = enhance.getMountEnhanceCfgData(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EnhanceCost, 200);
    EXPECT_EQ(e->itemid, 5001);
    EXPECT_EQ(e->itemnumber, 4);
    EXPECT_EQ(e->EnhanceRate, 60);
    EXPECT_EQ(e->times, 5);
    EXPECT_EQ(e->benison_Max, 80);
    EXPECT_EQ(enhance.getMountEnhanceCfgData(0), nullptr);

    MountFuseCfg fuse;
    ASSERT_TRUE(fuse.init("FusionMounts"));
    ASSERT_NE(fuse.getMountFuseCfgData(1), nullptr);
    EXPECT_EQ(fuse.getMountFuseCfgData(1)->money, 2500);  // the later row
    // Key 0 is an ordinary row in the fusion table, whereas the enhance table above has none.
    EXPECT_EQ(fuse.getMountFuseCfgData(0)->money, 1000);
    EXPECT_EQ(fuse.getMountFuseCfgData(2), nullptr);
}

TEST_F(MountCfgTest, EachReaderAsksForItsOwnTable)
{
    // Three groups keep their table as "mount"; the fusion reader wants
    // "FusionMounts" and none of them reads a table named like its group.
    struct Case {
        const char* group;
        bool mount, enhance, level, fuse;
    };
    const Case cases[] = {
        {"mount", true, true, true, false},
        {"FusionMounts", false, false, false, true},
        {"mountEnhanceAsOwnName", false, false, false, false},
        {"noMounts", false, false, false, false},
    };
    // New readers for each group keep the rows of one case out of the next.
    for (const Case& c : cases) {
        MountCfg mount;
        MountEnhanceCfg enhance;
        MountLevelPropertyCfg level;
        MountFuseCfg fuse;
        EXPECT_EQ(mount.init(c.group), c.mount) << c.group;
        EXPECT_EQ(enhance.init(c.group), c.enhance) << c.group;
        EXPECT_EQ(level.init(c.group), c.level) << c.group;
        EXPECT_EQ(fuse.init(c.group), c.fuse) << c.group;
    }
    MountCfg mount;
    ASSERT_TRUE(mount.init("mount"));
    // The two failures differ in what they leave behind: a null name keeps the loaded rows, a
    // group without the wanted table empties the reader. The null case has to come first, while
    // there is still a row to keep.
    EXPECT_FALSE(mount.init(nullptr));
    EXPECT_NE(mount.getMountCfgData(1), nullptr);  // nothing changes
    EXPECT_FALSE(mount.init("FusionMounts"));
    EXPECT_EQ(mount.getMountCfgData(1), nullptr);  // emptied
    // Neither failure writes a "Cfg" line to the log, so a caller has to look at the return value.
    EXPECT_FALSE(logged("Cfg"));
}

TEST_F(MountCfgTest, InstancesLoadOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return MountCfg::instance(); },
        [](MountCfg* c) { return c->getMountCfgData(1) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return MountEnhanceCfg::instance(); },
        [](MountEnhanceCfg* c) { return c->getMountEnhanceCfgData(2) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return MountLevelPropertyCfg::instance(); },
        [](MountLevelPropertyCfg* c) { return c->getMountEnhanceCfgData(2) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return MountFuseCfg::instance(); },
        [](MountFuseCfg* c) { return c->getMountFuseCfgData(1) != nullptr; });
}
