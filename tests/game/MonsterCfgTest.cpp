/*
 * Loads monster tables from fixture files and checks that each column reaches its own field, that
 * the two scale columns are divided, and what remains after failed loads. The last test covers the
 * decoding of a packed look, in which one decimal number holds camp, sex, body, weapon, wing and
 * effect. Monsters and item costumes divide the digits differently, so each has its own decoder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/CfgTestSupport.h"
#include "game/actor/MonsterCfg.h"

using namespace cfgtest;

using MonsterCfgTest = GameCfgTest;

TEST_F(MonsterCfgTest, RecordsWithScalesAndLaterRowWins)
{
    MonsterCfg cfg;
    ASSERT_TRUE(cfg.init("monsterMain"));
    const MonsterData* wolf = cfg.getMonsterCfgData(11);
    ASSERT_NE(wolf, nullptr);
    // Row 3 repeats id 11 and replaces row 1.
    EXPECT_EQ(wolf->name, "Old wolf");
    EXPECT_EQ(wolf->level, 99);
    // Both are stored as whole numbers with different divisors, 10000 for modelscal and 10 for
    // wildFigure, so the same 0.5 stands for 5000 in one column and 5 in the other.
    EXPECT_FLOAT_EQ(wolf->modelscal, 0.5f);
    EXPECT_FLOAT_EQ(wolf->wildFigure, 0.5f);

    const MonsterData* bear = cfg.getMonsterCfgData(12);
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->level, 30);
    EXPECT_FLOAT_EQ(bear->modelscal, 1.0f);
    EXPECT_FLOAT_EQ(bear->wildFigure, 1.0f);
    EXPECT_EQ(cfg.getMonsterCfgData(13), nullptr);
}

TEST_F(MonsterCfgTest, EveryColumnLandsInItsField)
{
    // The one row of "monsterOnce" holds 1, 2, ... 31 in the columns from
    // "mo_type" to "attack_mode".
    struct Field {
        const char* column;
        // A pointer to member lets one loop read each field from the record by its place in the
        // list.
        int MonsterData::*member;
    };
    // The order has to follow the numbers in the fixture row: the first entry is expected to hold
    // 1, the next 2, and so on. An entry added or moved here needs the same change in the row.
    const Field fields[] = {
        {"mo_type", &MonsterData::mo_type},
        {"animation", &MonsterData::animation},
        {"mobhead", &MonsterData::mobhead},
        {"level", &MonsterData::level},
        {"exp", &MonsterData::exp},
        {"attackSpeed", &MonsterData::attackSpeed},
        {"attack", &MonsterData::attack},
        {"defence", &MonsterData::defence},
        {"max_life", &MonsterData::max_life},
        {"ph_def", &MonsterData::ph_def},
        {"fire_def", &MonsterData::fire_def},
        {"ice_def", &MonsterData::ice_def},
        {"elec_def", &MonsterData::elec_def},
        {"poison_def", &MonsterData::poison_def},
        {"hit_rate_rate", &MonsterData::hit_rate_rate},
        {"dodge_rate", &MonsterData::dodge_rate},
        {"block_rate", &MonsterData::block_rate},
        {"crit_rate", &MonsterData::crit_rate},
        {"coma_def_rate", &MonsterData::coma_def_rate},
        {"hold_def_rate", &MonsterData::hold_def_rate},
        {"silent_def_rate", &MonsterData::silent_def_rate},
        {"move_def_rate", &MonsterData::move_def_rate},
        {"BaseSkill_ID", &MonsterData::BaseSkill_ID},
        {"monsterCd", &MonsterData::monsterCd},
        {"PatrolRadius", &MonsterData::PatrolRadius},
        {"WatchRadius", &MonsterData::WatchRadius},
        {"FollowRadius", &MonsterData::FollowRadius},
        {"Active", &MonsterData::Active},
        {"droplist", &MonsterData::droplist},
        {"faction", &MonsterData::faction},
        {"attack_mode", &MonsterData::attack_mode},
    };
    MonsterCfg cfg;
    ASSERT_TRUE(cfg.init("monsterOnce"));
    const MonsterData* wolf = cfg.getMonsterCfgData(11);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name, "Wolf");
    int expected = 1;
    // As the values all differ, two swapped columns show up as two failures, each with its column
    // name.
    for (const Field& f : fields)
        EXPECT_EQ(wolf->*f.member, expected++) << f.column;
    EXPECT_FLOAT_EQ(wolf->modelscal, 1.5f);   // 15000 / 10000
    EXPECT_FLOAT_EQ(wolf->wildFigure, 1.2f);  // 12 / 10
}

TEST_F(MonsterCfgTest, MissingColumnsAndFailedLoads)
{
    MonsterCfg cfg;
    ASSERT_TRUE(cfg.init("monsterPlain"));
    const MonsterData* rat = cfg.getMonsterCfgData(3);
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->level, 1);
    EXPECT_EQ(rat->attack, 0);
    // A missing scale column gives 0, not a neutral 1.
    EXPECT_FLOAT_EQ(rat->modelscal, 0.0f);

    // A null name leaves the loaded records in place.
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getMonsterCfgData(3), nullptr);
    // A group the files lack: the cache keeps an empty group, the reader ends empty.
    EXPECT_FALSE(cfg.init("noMonsters"));
    EXPECT_EQ(cfg.getMonsterCfgData(3), nullptr);
    EXPECT_FALSE(logged("MonsterCfg"));
}

TEST_F(MonsterCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_game", [] { return MonsterCfg::instance(); },
        [](MonsterCfg* c) { return c->getMonsterCfgData(1) != nullptr; });
}

// A look from player layers: nine digits for NPCs and monsters, ten for an
// item costume, every digit taken as it stands.
TEST(PackedLooks, NineDigitsForNpcsAndMonstersTenForCostumes)
{
    struct Case {
        bool costume;
        int animation;
        MonsterLook expected;
    };
    // For a monster, 123456789 splits as 1 2 34 56 7 89. A costume has two digits for the wing, so
    // the same number is read as 01 23 45 67 89: camp 0, sex 1. In the monster form the camp takes
    // whatever stands above the eighth digit, which is why 2147483647 gives camp 21.
    const Case cases[] = {
        {false, 123456789, {1, 2, 34, 56, 7, 89}},  {false, 0, {0, 0, 0, 0, 0, 0}},
        {false, 901020304, {9, 0, 10, 20, 3, 4}},   {false, 2147483647, {21, 4, 74, 83, 6, 47}},
        {true, 1203040506, {1, 2, 3, 4, 5, 6}},     {true, 123456789, {0, 1, 23, 45, 67, 89}},
        {true, 2147483647, {2, 1, 47, 48, 36, 47}}, {true, 1000000000, {1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MonsterLook look;
        ASSERT_TRUE(c.costume ? DecodeCostumeLook(c.animation, look) : DecodeMonsterLook(c.animation, look))
            << c.animation;
        // Turned into a vector so that a mismatch prints all six values at once.
        const auto fields = [](const MonsterLook& l) {
            return std::vector<int>{l.camp, l.sex, l.bodyVariant, l.weaponVariant, l.wing, l.effect};
        };
        EXPECT_EQ(fields(c.expected), fields(look)) << (c.costume ? "costume " : "") << c.animation;
    }
    // Starts from values other than zero, so a decoder that wrote before refusing a negative
    // number would be noticed in the camp.
    MonsterLook kept{3, 1, 2, 2, 0, 0};
    EXPECT_FALSE(DecodeMonsterLook(-1, kept));
    EXPECT_FALSE(DecodeCostumeLook(-1203040506, kept));
    EXPECT_EQ(3, kept.camp) << "a refused number leaves the look as it was";
}
