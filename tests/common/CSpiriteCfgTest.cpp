/*
 * Checks the spirit reader's three tables, their next-level look-ups and the name a soul record
 * builds from the text table. Table tests choose a resource root and then build a reader. Name
 * tests instead fill the process-wide CText from memory, which is why the fixture clears it after
 * each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CfgTestSupport.h"
#include "common/tables/CText.h"
#include "gameui/spirit/CSpiriteCfg.h"

namespace {
class SpiritTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }
    // CText outlives the test, so its entries are dropped here, before the base class closes down.
    void TearDown() override
    {
        CText::Instance()->Uninit();
        CfgTest::TearDown();
    }
    // A text table whose entry 1717 is `text`.
    static void soulNameText(const std::string& text)
    {
        // Each entry ends with a caret. The 1717 blank ones take indexes 0 to 1716, which puts the
        // text at 1717.
        std::string file;
        for (int i = 0; i < 1717; ++i)
            file += " ^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(file + text + "^");
    }
};
}  // namespace

TEST_F(SpiritTables, ThreeTablesByKey)
{
    CSpiriteCfg cfg;
    const SSoulMonster* wolf = cfg.getSoulMonster(1);  // the later row of id 1
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->monster, 5003);
    EXPECT_EQ(wolf->Probability, 50);
    EXPECT_EQ(wolf->map, 14);
    EXPECT_EQ(wolf->map_X, 60);
    EXPECT_EQ(wolf->map_Y, 61);
    EXPECT_EQ(wolf->NPC, 802);
    EXPECT_EQ(wolf->name, "Wolf");
    EXPECT_EQ(cfg.getSoulMonster(3), nullptr);

    const SSoulData* soul = cfg.getSoulData(2);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->material, 7002);
    EXPECT_EQ(soul->chance, 80);
    EXPECT_EQ(soul->AtkPower_Factor, 11);
    EXPECT_EQ(soul->DefClass_Factor, 12);
    EXPECT_EQ(soul->MaxHP_Factor, 13);
    EXPECT_EQ(soul->ALLRes_Factor, 14);
    EXPECT_EQ(soul->PenetrateRate_Factor, 15);
    EXPECT_EQ(soul->CriDam_Factor, 16);
    EXPECT_EQ(soul->MoveSpeed_Factor, 17);
    EXPECT_EQ(soul->Blessing_min, 30);
    EXPECT_EQ(soul->Blessing_max, 40);
    // The same record is expected, not just an equal one: level 1 leads to level 2, already
    // fetched as soul.
    EXPECT_EQ(cfg.getNextLevelSoulData(1), soul);
    EXPECT_EQ(cfg.getNextLevelSoulData(2), nullptr);  // the top level
    // One above INT_MAX does not fit an int, so the largest level must give null without relying
    // on that sum.
    EXPECT_EQ(cfg.getNextLevelSoulData(INT_MAX), nullptr);

    const SSpiritData* spirit = cfg.getSpiriteData(1);
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->material, 6001);
    EXPECT_EQ(spirit->soul3, 3);
    EXPECT_EQ(spirit->soul4_number, 40);
    EXPECT_EQ(spirit->Title, "Novice");
    // Entry [camp][slot] comes from column number camp * 6 + slot + 1.
    struct Case {
        int camp, slot, type;
    };
    // For camp 2, slot 1 the column is 2 * 6 + 1 + 1 = 14, hence type 114. Camp 3, slot 4 gives
    // column 23, which reads as 0 like column 13.
    for (Case c : {Case{0, 0, 101}, Case{0, 1, 102}, Case{0, 5, 106}, Case{1, 0, 107}, Case{1, 5, 112},
                   Case{2, 0, 0} /* no Atttype13 */, Case{2, 1, 114}, Case{3, 5, 124}, Case{3, 4, 0}})
        EXPECT_EQ(spirit->Atttype[c.camp][c.slot], c.type) << c.camp << "/" << c.slot;
    EXPECT_EQ(spirit->Attfix[0][0], 201);
    // Column 13 has a fix and a value though its type is missing, so a gap in one group of columns
    // leaves the others alone.
    EXPECT_EQ(spirit->Attfix[2][0], 213);
    EXPECT_EQ(spirit->Attfix[3][5], 224);
    EXPECT_EQ(spirit->Attalue[0][0], 301);
    EXPECT_EQ(spirit->Attalue[2][0], 313);
    EXPECT_EQ(spirit->Attalue[3][5], 324);
    ASSERT_NE(cfg.getNextLevelSpiriteData(1), nullptr);
    EXPECT_EQ(cfg.getNextLevelSpiriteData(1)->Title, "Adept");
    EXPECT_EQ(cfg.getNextLevelSpiriteData(2), nullptr);
}

TEST_F(SpiritTables, MissingTableLeavesTheOthers)
{
    cfgtest::UseFixtures("common_cfg_partial");  // no "Promote" group
    CSpiriteCfg cfg;
    EXPECT_EQ(cfg.getSoulData(1), nullptr);
    // Id 3 is absent from the full set, so finding it proves that the partial set was read.
    ASSERT_NE(cfg.getSoulMonster(3), nullptr);
    EXPECT_EQ(cfg.getSoulMonster(3)->name, "Bat");
    ASSERT_NE(cfg.getSpiriteData(1), nullptr);
    EXPECT_EQ(cfg.getSpiriteData(1)->Title, "Novice");

    cfgtest::UseEmptyRoot();
    CSpiriteCfg none;
    EXPECT_EQ(none.getSoulMonster(1), nullptr);
    EXPECT_EQ(none.getSpiriteData(1), nullptr);
    EXPECT_EQ(none.getSoulData(1), nullptr);
}

TEST_F(SpiritTables, SoulNameFillsTextWithTheLevel)
{
    // No reader is needed: the name depends on the record's level and the text entry alone.
    SSoulData soul;
    soul.level = 12;
    soulNameText("Soul Lv.%s");
    EXPECT_EQ(soul.getName(), "Soul Lv.12");
    soul.level = -3;
    EXPECT_EQ(soul.getName(), "Soul Lv.-3");
    // The level goes to both places of a text that names it twice.
    soulNameText("Soul %s, rank %s");
    EXPECT_EQ(soul.getName(), "Soul -3, rank -3");
    // A text whose conversions do not match is shown as it stands.
    soulNameText("Soul %d%s");
    EXPECT_EQ(soul.getName(), "Soul %d%s");
    // The rejected text also has to appear in the log.
    EXPECT_NE(contents().find("Soul %d%s"), std::string::npos);
    // The name stays within its 256-byte buffer.
    soulNameText(std::string(300, 'x') + "%s");
    // 255 characters and the terminator fill the buffer, so the level after the 300 x's is cut
    // off.
    EXPECT_EQ(soul.getName(), std::string(255, 'x'));
}

TEST_F(SpiritTables, InstanceLoadsOnce)
{
    // One record from each of the three tables must be present for the load to count.
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return CSpiriteCfg::instance(); },
        [](CSpiriteCfg* cfg) { return cfg->getSoulMonster(1) && cfg->getSoulData(1) && cfg->getSpiriteData(1); });
}
