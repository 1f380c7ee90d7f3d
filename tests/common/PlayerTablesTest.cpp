/*
 * Runs four table readers against compiled tables: player classes, experience per level, base
 * points per level and camp, and faction relations. The fixture selects the common_cfg tables for
 * each test, and the experience tests also compile tables of their own, because there the number
 * of rows decides the result. A test loads a local reader by group name, queries it by key, and
 * then probes what a null or unknown name does to the data already held. Failed loads are observed
 * through the log lines they leave, so the exact wording of those lines is part of what is checked
 * here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CfgTestSupport.h"
#include "TableTestUtil.h"
#include "common/tables/FactionCfg.h"
#include "common/tables/PlayerBaseCfg.h"
#include "common/tables/PlayerClassCfg.h"
#include "common/tables/PlayerLevelEXPCfg.h"

namespace {

class PlayerTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }

    // A level table of `rows` rows, row r needing r * 100 experience,
    // compiled into a fresh root.
    static void levelTable(const std::string& group, int rows)
    {
        // The source is three header lines followed by one row per level. With 60 rows the last
        // one reads 6000, which is the value the tests expect back for level 60.
        const std::string root = tabletest::FreshRoot();
        std::string src = "group " + group + "\ntable PlayerClass\ncolumns exp\n";
        for (int r = 1; r <= rows; ++r)
            src += "row " + std::to_string(r * 100) + "\n";
        tabletest::writeFile(root + "/exp.tbl", src);
        std::string errors;
        // A failed ASSERT leaves only this helper, not the test that called it. The caller then
        // carries on and fails again at its own init, so the compiler errors printed here are the
        // ones to read first.
        ASSERT_EQ(tabletest::Compile(root, {root + "/exp.tbl"}, &errors), 0) << errors;
    }
};

}  // namespace

TEST_F(PlayerTables, ClassRowsByIdLaterRowWins)
{
    PlayerClassCfg cfg;
    ASSERT_TRUE(cfg.init("player_class_t"));
    const PlayerClassData* mage = cfg.findClassDataByID(2);
    // The pointer is dereferenced from here on, so a missing record has to end the test instead of
    // crashing it.
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(mage->name, "Mage");
    EXPECT_EQ(mage->desc, "Spells");
    // The picture names all carry a 3, so a record mixing the columns of two rows would show in
    // one of these lines.
    EXPECT_EQ(mage->smallIconW, "s3w");
    EXPECT_EQ(mage->smallIconM, "s3m");
    EXPECT_EQ(mage->bigIconW, "b3w");
    EXPECT_EQ(mage->bigIconM, "b3m");
    EXPECT_EQ(mage->moveW, "");  // the table has no such column
    EXPECT_EQ(mage->moveM, "m3m");
    EXPECT_EQ(mage->selectIconW, "sel3w");
    EXPECT_EQ(mage->selectIconM, "sel3m");
    ASSERT_NE(cfg.findClassDataByID(1), nullptr);
    EXPECT_EQ(cfg.findClassDataByID(1)->name, "Blade");
    EXPECT_EQ(cfg.findClassDataByID(3), nullptr);
    EXPECT_EQ(cfg.findClassDataByID(-1), nullptr);
}

TEST_F(PlayerTables, ClassLoadFailuresAreLogged)
{
    PlayerClassCfg cfg;
    // Three loads fail in a row on one reader: first without a name, then with two names that both
    // end at the table lookup. Each must return false and leave exactly one line of its own.
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("player_class_other"));
    EXPECT_FALSE(cfg.init("player_class_none"));
    EXPECT_EQ(countLogged("PlayerClassCfg::init false pszPlayerClassCfgName=NULL"), 1);
    EXPECT_EQ(countLogged("PlayerClassCfg::init false GetTable pszPlayerClassCfgName[player_class_other]"), 1);
    EXPECT_EQ(countLogged("PlayerClassCfg::init false GetTable pszPlayerClassCfgName[player_class_none]"), 1);
    // A reader that has never loaded anything can still be queried and answers null.
    EXPECT_EQ(cfg.findClassDataByID(1), nullptr);
}

TEST_F(PlayerTables, ClassInstanceLoadsOnce)
{
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return PlayerClassCfg::instance(); },
        [](PlayerClassCfg* cfg) { return cfg->findClassDataByID(1) != nullptr; });
    // The child's failed load wrote its line.
    EXPECT_EQ(countLogged("PlayerClassCfg::init false GetTable pszPlayerClassCfgName[player_class]"), 1);
}

TEST_F(PlayerTables, LevelExperienceByRowNumber)
{
    struct Case {
        int rows;
        bool loads;
        std::vector<std::pair<int, int>> levels;  // level, experience
    };
    // Levels 1 to 99 read the table, and those past its last row give 0; any level outside that
    // range gives 1. So with 60 rows level 61 gives 0 but level 100 gives 1, and with 100 rows the
    // last row, 10000, loads but is not what level 100 returns. One row more and the whole table
    // is refused: level 1 then gives 0, not 100.
    const std::vector<Case> cases = {
        {60, true, {{1, 100}, {60, 6000}, {61, 0}, {99, 0}, {100, 1}, {0, 1}, {-5, 1}, {INT_MAX, 1}, {INT_MIN, 1}}},
        {100, true, {{1, 100}, {99, 9900}, {100, 1}, {101, 1}}},
        {101, false, {{1, 0}, {50, 0}, {99, 0}, {100, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        const std::string group = "exp" + std::to_string(c.rows);
        levelTable(group, c.rows);
        // A new reader for each case keeps the experience of an earlier table from passing for
        // that of a refused one.
        PlayerLevelEXPCfg cfg;
        EXPECT_EQ(cfg.init(group.c_str()), c.loads) << c.rows;
        for (auto [level, exp] : c.levels)
            EXPECT_EQ(cfg.getPlayerLevelEXP(level), exp) << c.rows << " rows, level " << level;
    }
    EXPECT_EQ(countLogged("PlayerLevelEXPCfg::init false rowCount[101] > Max_Player_Level[100]"), 1);
    // Counts cannot be negative, so a sum of 0 means that neither accepted size was logged.
    EXPECT_EQ(countLogged("rowCount[60]") + countLogged("rowCount[100]"), 0);
}

TEST_F(PlayerTables, LevelFailuresLeaveZerosAndAreLogged)
{
    levelTable("exp10", 10);
    PlayerLevelEXPCfg cfg;
    ASSERT_TRUE(cfg.init("exp10"));
    EXPECT_EQ(cfg.getPlayerLevelEXP(10), 1000);
    // A failed load of a missing table keeps what was read.
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("exp_missing"));
    // Row 10 holds 10 * 100. Finding 1000 again after two failed loads shows that neither the null
    // name nor the unknown one cleared the levels.
    EXPECT_EQ(cfg.getPlayerLevelEXP(10), 1000);
    EXPECT_EQ(countLogged("PlayerLevelEXPCfg::init false pszPlayerLevelEXPCfgName=NULL"), 1);
    EXPECT_EQ(countLogged("PlayerLevelEXPCfg::init false GetTable pszPlayerLevelEXPCfgName[exp_missing]"), 1);
}

TEST_F(PlayerTables, LevelInstanceLoadsOnce)
{
    // The fixture gives level 3 the value 600, while a table from levelTable would give 300, so
    // this value can only come from common_cfg.
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return PlayerLevelEXPCfg::instance(); },
        [](PlayerLevelEXPCfg* cfg) { return cfg->getPlayerLevelEXP(3) == 600; });
    EXPECT_EQ(countLogged("PlayerLevelEXPCfg::init false GetTable pszPlayerLevelEXPCfgName[player_exp]"), 1);
}

TEST_F(PlayerTables, BasePointsPerCampAndLevel)
{
    PlayerBaseCfg cfg;
    cfg.init("player_base_t");
    struct Case {
        int level, camp, basePoint;  // -1: no record
    };
    // A record is found by the pair, not by either half: level 20 exists for camp 1 and camp 0
    // exists for level 10, yet 20 with camp 0 has no record. The INT_MIN and INT_MAX rows check
    // that extreme keys are simply not found.
    for (Case c : std::vector<Case>{{10, 0, 100},
                                    {10, 1, 111},  // the later of two rows
                                    {20, 1, 220},
                                    {30, 3, 330},
                                    {20, 0, -1},
                                    {10, 2, -1},
                                    {10, 4, -1},  // camp 4 and -1 rows are skipped
                                    {10, -1, -1},
                                    {10, INT_MAX, -1},
                                    {10, INT_MIN, -1},
                                    {INT_MIN, 0, -1}}) {
        const PlayerBaseData* d = cfg.getPlayerBaseData(c.level, c.camp);
        // A negative basePoint marks a pair without a record, so the loop must move on before the
        // pointer is used.
        if (c.basePoint < 0) {
            EXPECT_EQ(d, nullptr) << c.level << "/" << c.camp;
            continue;
        }
        ASSERT_NE(d, nullptr) << c.level << "/" << c.camp;
        EXPECT_EQ(d->base_point, c.basePoint);
        EXPECT_EQ(d->level, c.level);
        EXPECT_EQ(d->camp, c.camp);
    }
    cfg.init(nullptr);  // nothing changes
    EXPECT_NE(cfg.getPlayerBaseData(10, 0), nullptr);
    cfg.init("player_base_none");  // emptied, then nothing to read
    EXPECT_EQ(cfg.getPlayerBaseData(10, 0), nullptr);

    // The shared reader loads nothing.
    EXPECT_EQ(PlayerBaseCfg::instance()->getPlayerBaseData(10, 0), nullptr);
}

TEST_F(PlayerTables, FactionRelationsByRowAndColumn)
{
    FactionCfg cfg;
    ASSERT_TRUE(cfg.init("faction"));
    struct Case {
        int faction, other, nexus;
    };
    // The first index picks the row and the second the column: 0 to 3 gives 1, while 1 to 3 gives
    // 4. Indexes outside the two rows and six columns give 0, the same answer as the real entry
    // for 0 to 0, so a caller cannot tell the two apart.
    for (Case c : std::vector<Case>{{0, 0, 0},
                                    {0, 1, -1},
                                    {0, 3, 1},
                                    {0, 5, 3},
                                    {1, 0, -1},
                                    {1, 3, 4},
                                    {1, 5, 6},
                                    {2, 0, 0},  // no third row
                                    {0, 6, 0},
                                    {0, 7, 0},
                                    {-1, 0, 0},
                                    {0, -1, 0},
                                    {INT_MIN, INT_MAX, 0}}) {
        EXPECT_EQ(cfg.getFactionNexus(c.faction, c.other), c.nexus) << c.faction << "->" << c.other;
    }
    EXPECT_FALSE(cfg.init("faction_none"));
    // This relation was -1 before the failed load. The 0 shows that an unknown name empties this
    // reader, whereas the level reader keeps its data in the same situation.
    EXPECT_EQ(cfg.getFactionNexus(0, 1), 0);
    EXPECT_FALSE(cfg.init(nullptr));

    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return FactionCfg::instance(); },
        [](FactionCfg* cfg) { return cfg->getFactionNexus(1, 5) == 6; });
}
