/*
 * Tests the pet readers: kinds, assist values, level costs and soul steps. Each test loads a group
 * with init, fetches a record by key and compares its fields with the fixture row, mostly through
 * two parallel arrays whose index then identifies a wrong field. Loading again replaces the
 * earlier rows, and a load that finds no table leaves the reader empty. The shared instances are
 * checked last, each through a key that its table in readers1_game must hold.
 */
#include <gtest/gtest.h>

#include "common/CfgTestSupport.h"
#include "gameui/pet/PetCfg.h"

using namespace cfgtest;

using PetCfgTest = GameCfgTest;

TEST_F(PetCfgTest, PetKindsAndLaterRowWins)
{
    PetCfg cfg;
    ASSERT_TRUE(cfg.init("pet"));
    const PetData* cat = cfg.getPetCfgData(1);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->PetName, "Cat");
    // The order must match that of got below. Since the values are all different, a swapped pair
    // of columns fails at both indexes; index 11, for example, is ModelScale with 12000.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12000};
    const int got[] = {cat->PetModelID,      cat->PetHeadIco,      cat->BaseAtk_Delay,  cat->AtkPower_MaxGUR,
                       cat->DefClass_MaxGUR, cat->HP_MaxGUR,       cat->point_factor,   cat->BaseSkill_ID,
                       cat->maxAddAtkGrowUP, cat->maxAddDefGrowUP, cat->maxAddHPGrowUP, cat->ModelScale};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    ASSERT_NE(cfg.getPetCfgData(2), nullptr);
    EXPECT_EQ(cfg.getPetCfgData(2)->PetName, "Big dog");
    EXPECT_EQ(cfg.getPetCfgData(2)->PetModelID, 21);
    EXPECT_EQ(cfg.getPetCfgData(3), nullptr);
}

TEST_F(PetCfgTest, AssistTriplesAndMissingColumns)
{
    PetHuFaCfg cfg;
    ASSERT_TRUE(cfg.init("petassist"));
    const PetHuFaData* one = cfg.getPetHuFaCfgData(1);
    ASSERT_NE(one, nullptr);
    // The values count up through the triples, so triple n holds 3n - 2, 3n - 1 and 3n as type,
    // fix and value: triple 1 is 1, 2, 3 and triple 6 is 16, 17, 18.
    const int got[] = {one->p1_type, one->p1_fix, one->p1_value, one->p2_type, one->p2_fix, one->p2_value,
                       one->p3_type, one->p3_fix, one->p3_value, one->p4_type, one->p4_fix, one->p4_value,
                       one->p5_type, one->p5_fix, one->p5_value, one->p6_type, one->p6_fix, one->p6_value};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(got[i], i + 1) << i;

    // A table without triple 6 gives 0 for its three fields in every record.
    ASSERT_TRUE(cfg.init("petassistShort"));
    // Level 1 came from the first group and is gone, because this reader replaces its rows on a
    // new load.
    EXPECT_EQ(cfg.getPetHuFaCfgData(1), nullptr);
    for (int level : {3, 4}) {
        const PetHuFaData* d = cfg.getPetHuFaCfgData(level);
        ASSERT_NE(d, nullptr) << level;
        EXPECT_EQ(d->p6_type, 0);
        EXPECT_EQ(d->p6_fix, 0);
        EXPECT_EQ(d->p6_value, 0);
    }
    // Triple 5 still ends in 15 (3 * 5), so the absent columns do not disturb the ones before
    // them.
    EXPECT_EQ(cfg.getPetHuFaCfgData(3)->p5_value, 15);
}

TEST_F(PetCfgTest, LevelAndSoulTables)
{
    PetLevelPropetryCfg levels;
    ASSERT_TRUE(levels.init("petLevelProperty"));
    const PetLevelPropetryData* two = levels.getPetLevelCfgData(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Exp, 250);
    EXPECT_EQ(two->FuseNeedMoney, 20);
    EXPECT_EQ(two->Base_Point, 9);
    EXPECT_EQ(levels.getPetLevelCfgData(3), nullptr);
    // The level reader wants table "petlevel", whatever its group is called.
    EXPECT_FALSE(levels.init("petLevelNamedLikeGroup"));
    // Row 1 checks that the refused load also emptied the reader and left nothing of the first
    // group.
    EXPECT_EQ(levels.getPetLevelCfgData(1), nullptr);

    PetSoulCfg souls;
    ASSERT_TRUE(souls.init("petSoul"));
    const PetSoulData* s = souls.getPetSoulCfgData(1);
    ASSERT_NE(s, nullptr);
    // Listed in the order of got, so an entry added to one array needs its partner at the same
    // place in the other.
    const int expected[] = {1, 90, 1000, 11000, 12000, 13000, 50, 100};
    const int got[] = {s->Soule_Step,         s->Soul_Rate,       s->Soul_Money,   s->SoulAtkPower_Multi,
                       s->SoulDefClass_Multi, s->SoulMaxHp_Multi, s->point_factor, s->benison_Max};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    // The null name must be tried before the group without the table: the second failure empties
    // the reader, and after it there would be no row left to show that null keeps them.
    EXPECT_FALSE(souls.init(nullptr));
    EXPECT_NE(souls.getPetSoulCfgData(1), nullptr);
    EXPECT_FALSE(souls.init("pet"));
    EXPECT_EQ(souls.getPetSoulCfgData(1), nullptr);
}

TEST_F(PetCfgTest, InstancesLoadOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return PetCfg::instance(); }, [](PetCfg* c) { return c->getPetCfgData(1) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return PetHuFaCfg::instance(); },
        [](PetHuFaCfg* c) { return c->getPetHuFaCfgData(1) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return PetLevelPropetryCfg::instance(); },
        [](PetLevelPropetryCfg* c) { return c->getPetLevelCfgData(1) != nullptr; });
    ExpectLoadedOnce(
        "readers1_game", [] { return PetSoulCfg::instance(); },
        [](PetSoulCfg* c) { return c->getPetSoulCfgData(1) != nullptr; });
}
