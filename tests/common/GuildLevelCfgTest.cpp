#include <gtest/gtest.h>

#include <climits>

#include "CfgTestSupport.h"
#include "gameui/guild/GuildLevelCfg.h"

using namespace cfgtest;

using GuildLevelCfgTest = CommonCfgTest;

TEST_F(GuildLevelCfgTest, LevelsOneToTwelve)
{
    GuildLevelCfg cfg;
    ASSERT_TRUE(cfg.init("guildLevels"));
    struct Case {
        int level;
        int index, maxMember, buffID, exp, vice, elder, addExp;
    };
    const Case cases[] = {
        {1, 0, 20, 301, 1000, 1, 2, 5},
        {2, 1, 30, 303, 2500, 2, 4, 7},  // the later row of level 2
        {5, 0, 0, 0, 0, 0, 0, 0},        // no row: zeros, level index included
        {12, 11, 80, 312, 90000, 4, 8, 20},
    };
    for (const Case& c : cases) {
        const GuildLevelData* d = cfg.getGuildLevelData(c.level);
        ASSERT_NE(d, nullptr) << c.level;
        EXPECT_EQ(d->level, c.index) << c.level;
        EXPECT_EQ(d->maxMember, c.maxMember) << c.level;
        EXPECT_EQ(d->buffID, c.buffID) << c.level;
        EXPECT_EQ(d->exp, c.exp) << c.level;
        EXPECT_EQ(d->viceChairmanCount, c.vice) << c.level;
        EXPECT_EQ(d->elderCount, c.elder) << c.level;
        EXPECT_EQ(d->addExp_Percent, c.addExp) << c.level;
    }
    // Rows of level 0 and 13 are ignored; those levels have no record.
    for (int level : {0, 13, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(cfg.getGuildLevelData(level), nullptr) << level;
}

TEST_F(GuildLevelCfgTest, FailedLoadsAreLoggedAndLeaveZeros)
{
    GuildLevelCfg cfg;
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_TRUE(logged("GuildLevelCfg::init false pszGuildLevelCfgName=NULL"));
    EXPECT_FALSE(cfg.init("guildSkills"));  // a group without table "PlayerClass"
    EXPECT_TRUE(logged("GuildLevelCfg::init false GetTable pszItemCfgName[guildSkills]"));
    ASSERT_NE(cfg.getGuildLevelData(1), nullptr);
    EXPECT_EQ(cfg.getGuildLevelData(1)->maxMember, 0);
}

TEST_F(GuildLevelCfgTest, SkillListsAppend)
{
    GuildSkillCfg cfg;
    ASSERT_NE(cfg.getGuildSkills(1), nullptr);
    EXPECT_TRUE(cfg.getGuildSkills(1)->empty());
    ASSERT_TRUE(cfg.init("guildSkills"));
    const std::vector<GuildSkillData>* one = cfg.getGuildSkills(1);
    ASSERT_EQ(one->size(), 2u);
    EXPECT_EQ((*one)[0].level, 0);
    EXPECT_EQ((*one)[0].skillGroupID, 11);
    EXPECT_EQ((*one)[0].contribute, 100);
    EXPECT_EQ((*one)[1].skillGroupID, 12);
    ASSERT_EQ(cfg.getGuildSkills(12)->size(), 1u);
    EXPECT_EQ((*cfg.getGuildSkills(12))[0].level, 11);
    for (int level : {0, 13, -3})
        EXPECT_EQ(cfg.getGuildSkills(level), nullptr) << level;
    // A second load appends again.
    ASSERT_TRUE(cfg.init("guildSkills"));
    EXPECT_EQ(cfg.getGuildSkills(1)->size(), 4u);

    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_TRUE(logged("GuildSkillCfg::init false pszGuildSkillCfgName=NULL"));
    EXPECT_FALSE(cfg.init("guildLevels"));
    EXPECT_TRUE(logged("GuildSkillCfg::init false GetTable pszGuildSkillCfgName[guildLevels]"));
    EXPECT_EQ(cfg.getGuildSkills(1)->size(), 4u);
}

TEST_F(GuildLevelCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_common", [] { return GuildLevelCfg::instance(); },
        [](GuildLevelCfg* c) { return c->getGuildLevelData(3)->maxMember == 40; });
}
