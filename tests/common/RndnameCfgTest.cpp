/*
 * Tests the reader that suggests random player names by joining a first name from one drawn row
 * with a boy's or girl's name from another. Seeding the C library's generator makes the draws
 * repeatable, so a test can collect many suggestions and compare the whole set. The remaining
 * tests cover duplicate ids, failed loads and the shared instance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "CfgTestSupport.h"
#include "game/login/RndnameCfg.h"

namespace {
class RandomNames : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }

    // Every suggestion of many draws.
    static std::set<std::string> suggestions(const RndnameCfg& cfg, int sex)
    {
        // The fixed seed makes each run draw the same sequence. Two draws from three ids give nine
        // pairs, so 400 rounds leave practically no chance of missing one, and the set can be
        // compared for equality.
        srand48(12345);
        std::set<std::string> out;
        for (int i = 0; i < 400; ++i)
            out.insert(cfg.getRandName(sex));
        return out;
    }
};
}  // namespace

TEST_F(RandomNames, SuggestionsJoinTwoDrawnRows)
{
    RndnameCfg cfg;
    ASSERT_TRUE(cfg.init("rndname"));  // ids 1, 2 and 4
    EXPECT_EQ(cfg.getRndnameCfgMap().size(), 3u);
    ASSERT_NE(cfg.findRndnameDataByID(4), nullptr);
    EXPECT_EQ(cfg.findRndnameDataByID(4)->girlname, "Hua");
    EXPECT_EQ(cfg.findRndnameDataByID(3), nullptr);
    // Ids are drawn from 1 to 3: a draw of 3 gives the empty text and row 4
    // is never drawn.
    EXPECT_EQ(suggestions(cfg, 0), (std::set<std::string>{"", "LiWei", "LiJun", "WangWei", "WangJun"}));
    EXPECT_EQ(suggestions(cfg, 1), (std::set<std::string>{"", "LiMei", "LiLan", "WangMei", "WangLan"}));
    // Only 0 and 1 select a name column; any other value gives the empty text.
    EXPECT_EQ(suggestions(cfg, 2), (std::set<std::string>{""}));
    EXPECT_EQ(suggestions(cfg, -1), (std::set<std::string>{""}));

    RndnameCfg one;
    ASSERT_TRUE(one.init("rndname_one"));
    EXPECT_EQ(suggestions(one, 0), (std::set<std::string>{"SunQuan"}));
    EXPECT_EQ(suggestions(one, 1), (std::set<std::string>{"SunXiang"}));

    // An empty table suggests nothing and draws nothing.
    RndnameCfg empty;
    ASSERT_TRUE(empty.init("rndname_empty"));
    srand48(7);
    // Notes the first number after seed 7. Seeding again and asking the empty table for a name
    // must leave that number next in line; a single hidden draw would shift the sequence.
    const long expected = lrand48();
    srand48(7);
    EXPECT_EQ(empty.getRandName(0), "");
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(RandomNames, FirstRowOfAnIdStaysAndLaterOnesAreLogged)
{
    RndnameCfg cfg;
    // A repeated id does not fail the load: init returns true although the logged line says "init
    // false".
    ASSERT_TRUE(cfg.init("rndname_dup"));
    ASSERT_EQ(cfg.getRndnameCfgMap().size(), 1u);
    EXPECT_EQ(cfg.findRndnameDataByID(7)->firstname, "First");
    EXPECT_EQ(cfg.findRndnameDataByID(7)->boyname, "B");
    EXPECT_EQ(countLogged("RndnameCfg::init false exist id[7] pszItemCfgName[rndname_dup]"), 1);

    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("rndname_none"));
    EXPECT_EQ(countLogged("RndnameCfg::init false pszItemCfgName=NULL"), 1);
    EXPECT_EQ(countLogged("RndnameCfg::init false GetTable pszItemCfgName[rndname_none]"), 1);
    // Both failed loads leave the map as it was, still holding the one row from the earlier table.
    EXPECT_EQ(cfg.getRndnameCfgMap().size(), 1u);
}

TEST_F(RandomNames, InstanceLoadsOnce)
{
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return RndnameCfg::instance(); },
        [](RndnameCfg* cfg) { return cfg->getRndnameCfgMap().size() == 3; });
    EXPECT_EQ(countLogged("RndnameCfg::init false GetTable pszItemCfgName[rndname]"), 1);
}
