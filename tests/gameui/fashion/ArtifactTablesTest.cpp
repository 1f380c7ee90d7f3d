// The artifact and fashion readers over fixtures/artifact_cases.tbl, and the
// attribute transfer's line numbers and grades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MagicSystem/CEquipTransferAttrUI.h"
#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "app/Variant.h"
#include "common/CfgTestSupport.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"

namespace {

// Loads fixture tables into three config singletons before a table case and puts their default
// tables back after it. The cases then read records back through the lookups, and the fashion case
// also drives the defence sum through a player variable and an activated list. Since the
// singletons outlive a case, the table set has to be switched before each round of init calls. The
// fashion table uses a local reader instead, and the transfer tests call free functions on values
// they build themselves.
class ArtifactTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("artifact_tables");
        CMagicWeaponConfig::instance()->init("fabao_cases");
        CMagicCardConfig::instance()->init("cards_cases", "recast_cases");
        CMagicFashionConfig::instance()->init("looks_cases");
        // Variable 48 holds the id of the worn fashion, and 0 means none is worn, so a case starts
        // without a defence bonus.
        Variant::instance().setPlayerVariant(48, 0);
    }
    void TearDown() override
    {
        // Drops the activated ids, which are kept apart from the records that the init call below
        // reloads.
        CMagicFashionConfig::instance()->clear();
        Variant::instance().setPlayerVariant(48, 0);
        cfgtest::UseEmptyRoot();
        CMagicWeaponConfig::instance()->init();
        CMagicCardConfig::instance()->init();
        CMagicFashionConfig::instance()->init();
        CfgTest::TearDown();
    }
};

TEST_F(ArtifactTables, LevelRowsAreFoundByLevelAndByRowNumber)
{
    CMagicWeaponConfig* levels = CMagicWeaponConfig::instance();
    ASSERT_EQ(3u, levels->getDatas().size());
    // Level 3 appears twice and level 5 once. The row count and the last row's level are both 3,
    // so 5 can only come from comparing the levels.
    EXPECT_EQ(5, levels->getMaxLevel()) << "the largest level, not the last row's";
    ASSERT_NE(nullptr, levels->getDataByLevel(3));
    EXPECT_EQ("First three", levels->getDataByLevel(3)->name) << "the earlier of two rows of a level";
    ASSERT_NE(nullptr, levels->getDataByID(3));
    EXPECT_EQ("Second three", levels->getDataByID(3)->name) << "the third row, whatever its level";
    EXPECT_EQ(3, levels->getDataByID(3)->id);
    // Level 4 lies between the loaded levels 3 and 5, and the lookup doesn't fall back to a
    // neighbour.
    EXPECT_EQ(nullptr, levels->getDataByLevel(4));
    // Empty slots stay in place as 0 instead of being closed up: 41 remains in slot 5 although
    // slots 3 and 4 are empty.
    const int expected[8] = {11, 21, 0, 0, 41, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], levels->getDataByLevel(3)->passiveSkills[i]) << "slot " << i + 1;
    EXPECT_EQ(31, levels->getDataByLevel(3)->nextLevel);
}

TEST_F(ArtifactTables, CardsAndTheRecastConfiguration)
{
    CMagicCardConfig* cards = CMagicCardConfig::instance();
    ASSERT_EQ(3u, cards->getDatas().size());
    ASSERT_NE(nullptr, cards->getDataByID(7));
    EXPECT_EQ("Seven", cards->getDataByID(7)->name) << "the first card of an id";
    EXPECT_EQ(10, cards->getDataByID(7)->goUp);
    EXPECT_EQ(4, cards->getDataByID(7)->levelUp);
    EXPECT_EQ("Gold", cards->getDataByID(7)->describeGold);
    EXPECT_EQ(0, cards->getDataByID(7)->passiveSkill) << "a missing column reads 0";
    const SMagicRecastConfig* recast = cards->getRecastConfig();
    ASSERT_NE(nullptr, recast);
    EXPECT_EQ(100, recast->blessing[9]);
    EXPECT_EQ(10, recast->blessing[0]);
    EXPECT_EQ(0, recast->blessing[1]);
    EXPECT_EQ(3, recast->dropOut[2]);
    EXPECT_EQ(8999, recast->costItem);
    EXPECT_EQ(5, recast->addBlessValue);

    // A second init starts the recast record afresh: blessing[9] was 100 above and reads 0
    // afterwards, so no old value is carried over.
    cards->init("cards_cases", "no_such_recast");
    ASSERT_NE(nullptr, cards->getRecastConfig()) << "made even without its table";
    EXPECT_EQ(0, cards->getRecastConfig()->blessing[9]);
}

TEST_F(ArtifactTables, FashionDefenceCountsEachWornOrActivatedFashionOnce)
{
    CMagicFashionConfig* looks = CMagicFashionConfig::instance();
    ASSERT_EQ(3u, looks->getDatas().size());
    EXPECT_EQ(0, looks->getAllDefinece()) << "nothing worn, nothing activated";
    struct Case {
        int worn;
        std::vector<int> activated;
        // The rows give 30 for id 7, 40 for id 8 and 50 for id 9, so all three together make 120.
        int total;
    } cases[] = {
        {7, {7}, 30},      // worn and activated: once
        {0, {8, 8}, 40},   // twice in the list: once
        {7, {8, 9}, 120},  // all three
        {9, {}, 50},       // worn only
        {0, {4}, 0},       // an id without a row
    };
    for (Case& c : cases) {
        Variant::instance().setPlayerVariant(48, c.worn);
        // The call replaces the earlier list rather than adding to it: the second case gives 40,
        // not 70, although the first had activated 7.
        looks->setActivedList(c.activated);
        EXPECT_EQ(c.total, looks->getAllDefinece()) << "worn " << c.worn;
        EXPECT_EQ(c.total, looks->getTotal());
    }
    // Id 4 has no record, yet it counts as activated, because the question is answered from the
    // list alone.
    EXPECT_TRUE(looks->isActived(4));
    looks->clear();
    EXPECT_FALSE(looks->isActived(4));
    EXPECT_NE(nullptr, looks->getDataByID(8)) << "clear keeps the records";

    looks->init("looks_sheet_only");
    EXPECT_TRUE(looks->getDatas().empty()) << "a group with only Sheet1 has no fashions";
    EXPECT_EQ(0, looks->getAllDefinece());
}

TEST_F(ArtifactTables, TheFashionTableAndItsBonus)
{
    FashionCfg fashions;
    fashions.init("fashion_cases");
    fashions.InitFashionAttribute("fashionbonus_cases");
    // The map holds one entry per id, so the repeated row of id 1 overwrites the earlier one and
    // doesn't raise the count.
    ASSERT_EQ(2u, fashions.getFashionCfgTable().size());
    ASSERT_NE(nullptr, fashions.getFashionData(1));
    EXPECT_EQ("One again", fashions.getFashionData(1)->name) << "the later row of an id";
    EXPECT_EQ(35, fashions.getFashionData(1)->sy);
    EXPECT_EQ(nullptr, fashions.getFashionData(0));
    EXPECT_EQ(nullptr, fashions.FindFashionAttr(-5));
    EXPECT_EQ(nullptr, fashions.FindFashionAttr(50)) << "between two levels: no bonus";
    ASSERT_NE(nullptr, fashions.FindFashionAttr(70));
    EXPECT_EQ(7, fashions.FindFashionAttr(70)->p1_value);
    // Neither a null name nor an unknown group empties this reader, unlike the fashion singleton
    // above, whose init left no records when the sheet was absent.
    fashions.init(nullptr);
    fashions.init("no_such_group");
    EXPECT_EQ(2u, fashions.getFashionCfgTable().size()) << "a missing table leaves the map";
}

TEST(ArtifactTransfer, LineNumbers)
{
    const struct {
        int type, percent, value;
        const char* text;
    } cases[] = {
        {1, 1, 1234, "+12.34%"}, {5, 0, 37, "+37"},    {30, 0, 250, "+2.50%"}, {10, 0, 5, "+0.05%"},
        {53, 0, 100, "+1.00%"},  {49, 0, 100, "+100"}, {5, 0, -3, "-3"},       {1, 1, -50, "-0.50%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, transfer::number(c.type, c.percent, c.value)) << c.type << "/" << c.percent;
}

TEST(ArtifactTransfer, GradesWithinTheRange)
{
    SEquipmentPropertyValueSize size{};
    SEquipmentQualityUPPropertyUP up{};
    // A type takes two slots in the arrays, so type 5 with the percent flag at 0 reads slot 10.
    const int i = 5 * 2;
    size.minValue[i] = 0;
    size.maxVale[i] = 100;
    // A factor of 10000 leaves the range at 0 to 100. The grades below fit steps of a fifth,
    // rounded down: 50 gives 2.5 and so 2, 99 gives 4.95 and so 4, and only the full 100 reaches
    // 5.
    up.AbsoluteValue[i] = 10000;
    EXPECT_EQ(2, transfer::grade(5, 0, 50, &size, &up)) << "halfway";
    EXPECT_EQ(0, transfer::grade(5, 0, 10, &size, &up));
    EXPECT_EQ(4, transfer::grade(5, 0, 99, &size, &up));
    EXPECT_EQ(5, transfer::grade(5, 0, 100, &size, &up));
    EXPECT_EQ(2, transfer::grade(5, 0, -40, &size, &up)) << "the absolute value";
    up.AbsoluteValue[i] = 5000;
    EXPECT_EQ(5, transfer::grade(5, 0, 50, &size, &up)) << "the factor halves the range";
    // A range without width can't place a value, so the grade is 0 even for 99, far above the
    // limit of 20.
    size.maxVale[i] = size.minValue[i] = 20;
    EXPECT_EQ(0, transfer::grade(5, 0, 99, &size, &up)) << "max equal to min";
    EXPECT_EQ(0, transfer::grade(5, 0, 50, nullptr, &up)) << "no range row";
}

}  // namespace
