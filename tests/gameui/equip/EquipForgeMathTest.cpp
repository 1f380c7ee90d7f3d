// The arithmetic of the equipment tooltip and the forge panels, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/GlobalSetup.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipChangePropertyUI.h"
#include "gameui/equip/EquipStrengthenUI.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"

// Both factors are parts of 10000 and each bonus has a minimum. In the first case 10 * 100 / 10000
// truncates to 0, so the quality 3 is added instead, giving 13; 13 * 500 / 10000 is 0 too, so the
// level 2 stands after the plus. With large factors the product wins: 100 * 1000 / 10000 makes
// 110, and 110 * 2000 / 10000 is 22 even at level 0. A factor of 0 turns its bonus off, minimum
// included.
TEST(EquipTipsMath, BaseValueWithQualityAndEnhanceBonus)
{
    struct Case {
        int base, qualityFactor, quality, enhanceFactor, level;
        const char* text;
    } cases[] = {
        {10, 100, 3, 500, 2, "13+2\n"},                // bonuses floored at the quality and the level
        {10, 100, 3, 0, 2, "13\n"},                    // no enhance factor: no "+"
        {10, 0, 3, 0, 2, "10\n"},                      // no factors: the base alone
        {100, 1000, 1, 2000, 0, "110+22\n"},           // the enhance bonus counts the quality bonus in
        {2000000000, 10000, 1, 0, 0, "4000000000\n"},  // past int32 without wrapping
    };
    for (const Case& c : cases)
        EXPECT_EQ(equiptips::baseValueText(c.base, c.qualityFactor, c.quality, c.enhanceFactor, c.level), c.text)
            << c.base << " " << c.qualityFactor << " " << c.enhanceFactor;
}

// The grade is the distance from the minimum in fifths of the range, truncated and held at 5. For
// 79 in 50 to 100 that is 29 * 5 / 50 = 2.9, so 2. Below the minimum the distance counts without
// its sign: 10 is 40 away, and 40 * 5 / 50 = 4. Equal bounds leave no range to divide by and give
// 0.
TEST(EquipTipsMath, GradeOfAValueInItsRange)
{
    struct Case {
        int value, minimum, maximum, grade;
    } cases[] = {
        {50, 50, 100, 0},   {79, 50, 100, 2}, {100, 50, 100, 5}, {130, 50, 100, 5},  // past max: clamped
        {10, 50, 100, 4},                                                            // below min: its distance
        {-500, 50, 100, 5}, {70, 70, 70, 0},                                         // equal bounds: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(equiptips::propertyGrade(c.value, c.minimum, c.maximum), c.grade)
            << c.value << " in " << c.minimum << ".." << c.maximum;
}

// Both ends are scaled by the quality's AbsoluteValue over 10000, so 100 * 12000 / 10000 = 120 and
// 500 becomes 600. At index 107 the product 2000000 * 20000 is 40000000000, which needs 64 bits
// until the division brings it back to 4000000.
TEST(EquipTipsMath, RangeOfALineAtAQuality)
{
    SEquipmentPropertyValueSize sizes;
    SEquipmentQualityUPPropertyUP factors;
    sizes.minValue[1] = 100;
    sizes.maxVale[1] = 500;
    factors.AbsoluteValue[1] = 12000;
    sizes.maxVale[107] = 2000000;  // the product passes int32
    sizes.minValue[107] = 1000000;
    factors.AbsoluteValue[107] = 20000;
    int minimum = 0, maximum = 0;
    ASSERT_TRUE(equiptips::propertyRange(&sizes, &factors, 1, minimum, maximum));
    EXPECT_EQ(minimum, 120);
    EXPECT_EQ(maximum, 600);
    ASSERT_TRUE(equiptips::propertyRange(&sizes, &factors, 107, minimum, maximum));
    EXPECT_EQ(maximum, 4000000);
    EXPECT_EQ(minimum, 2000000);
    // Index 107 is the last one accepted. For a bad index or a null table the result is false, so
    // a caller must test it before using the range.
    for (int bad : {-1, 108, 200})
        EXPECT_FALSE(equiptips::propertyRange(&sizes, &factors, bad, minimum, maximum)) << bad;
    EXPECT_FALSE(equiptips::propertyRange(nullptr, &factors, 1, minimum, maximum));
    EXPECT_FALSE(equiptips::propertyRange(&sizes, nullptr, 1, minimum, maximum));
}

// Lines of form 1, and kinds 10, 22 and 53 even with form 0, hold hundredths of a percent: 250 is
// 2.50%. The maximum is passed in positive but printed with the sign of the value, so -250 of 500
// reads -2.50% (-5.00%).
TEST(EquipTipsMath, LineValueTexts)
{
    struct Case {
        int kind, fixOrPercent, value, maximum;
        const char* text;
    } cases[] = {
        {3, 1, -250, 500, "-2.50% (-5.00%)"},
        {10, 0, 150, 300, "+1.50% (3.00%)"},  // kind 10 holds hundredths of a percent
        {22, 0, 250, 900, "+2.50% (9.00%)"},
        {53, 0, 1, 100, "+0.01% (1.00%)"},
        {5, 0, 12, 30, "+12 (30)"},
        {49, 0, 7, 20, "+7 (20)"},  // 49 and 50 are plain numbers
        {3, 1, 300, 500, "+3.00% (5.00%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equiptips::propertyValueText(c.kind, c.fixOrPercent, c.value, c.value, c.maximum), c.text)
            << c.kind << " " << c.value;
}

// The value is rescaled by nextFactor / presentFactor: 300 * 12000 / 10000 = 360, shown as 3.60%.
// Fractions are cut, so 12 becomes 14 and not 14.4. Negative lines scale alike, -250 to -300.
TEST(EquipTipsMath, NextQualityRescale)
{
    struct Case {
        int kind, fixOrPercent, value, presentFactor, nextFactor, presentMax, nextMax;
        const char* text;
    } cases[] = {
        {3, 1, 300, 10000, 12000, 500, 600, "+3.60% (6.00%)"},
        {3, 1, 500, 10000, 12000, 500, 600, "+6.00% (6.00%)"},  // at the top it stays at the top
        {3, 1, 333, 10000, 15000, 500, 750, "+4.99% (7.50%)"},  // 499.5 truncated
        {5, 0, 12, 10000, 12000, 30, 36, "+14 (36)"},
        {3, 1, -250, 10000, 12000, 500, 600, "-3.00% (-6.00%)"},
    };
    for (const Case& c : cases) {
        const int next = equiptips::nextQualityValue(c.value, c.presentFactor, c.nextFactor, c.presentMax, c.nextMax);
        EXPECT_EQ(equiptips::propertyValueText(c.kind, c.fixOrPercent, c.value, next, c.nextMax), c.text) << c.value;
    }
    EXPECT_EQ(equiptips::nextQualityValue(120, 0, 12000, 500, 600), 0) << "a present factor of 0 gives 0";
}

// The anchor moves x only; y stays at 320, half of the 640 height. The cases at 400 and 381 pin
// the edge: a sum equal to the width of 960 still fits.
TEST(EquipTipsMath, PlacementBesideTheAnchor)
{
    struct Case {
        bool anchored;
        float x, width, wantX;
    } cases[] = {
        {false, 0, 0, 480},    // centred
        {true, 100, 84, 349},  // right of it: 100 + 84 + 165
        {true, 400, 84, 235},  // 400 + 84 + 495 = 979 passes 960: left of it, 400 - 165
        {true, 381, 84, 630},  // 381 + 84 + 495 = 960 does not: still right of it
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        equiptips::placement(c.anchored, c.x, c.width, 960, 640, x, y);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(y, 320);
    }
}

TEST(EquipTipsMath, SpecialDescriptions)
{
    struct Case {
        int id, text;
    } cases[] = {{32, 1974}, {10, 1977}, {207, 1978}, {270, 1978}, {1662, 1985}, {11, 0}, {0, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(equiptips::specialDescription(c.id), c.text) << c.id;
}

// The cost is factor * base / 10000, cut and not rounded: 3 * 5000 / 10000 is 1.5 and costs 1,
// 15000 * 3 / 10000 is 4.5 and costs 4.
TEST(EquipForgeMath, QualityCostFactorsTruncate)
{
    struct Case {
        int factor, base, cost;
    } cases[] = {{3, 5000, 1}, {10000, 123, 123}, {15000, 3, 4}, {0, 5000, 0}, {5000, 0, 0}, {20000, 9999, 19998}};
    for (const Case& c : cases)
        EXPECT_EQ(EquipUpQualityUI::costOf(c.factor, c.base), c.cost) << c.factor << " x " << c.base;
}

// The locked count picks the factor, which is 1 when nothing is locked. Three locked lines give
// 100 * 7 = 700 money and 2 * 6 = 12 items. Counts outside 0 to 4 give 0 for both.
TEST(EquipForgeMath, RerollLockFactors)
{
    GlobalSetup setup;
    setup.changeProperty_itemNum = 2;
    setup.propertyLock_Money1 = 3;
    setup.propertyLock_Money2 = 5;
    setup.propertyLock_Money3 = 7;
    setup.propertyLock_Money4 = 9;
    setup.propertyLock_itemNum1 = 2;
    setup.propertyLock_itemNum2 = 4;
    setup.propertyLock_itemNum3 = 6;
    setup.propertyLock_itemNum4 = 8;
    struct Case {
        int locked, money, items;
    } cases[] = {{0, 100, 2}, {1, 300, 4}, {2, 500, 8}, {3, 700, 12}, {4, 900, 16}, {5, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        // Starting at -1 shows that both outputs are written even where the cost is 0.
        int money = -1, items = -1;
        EquipChangePropertyUI::rerollCost(setup, 100, c.locked, money, items);
        EXPECT_EQ(money, c.money) << c.locked;
        EXPECT_EQ(items, c.items) << c.locked;
    }
}

// Kind 3 is a percent only with form 1, so 1234 reads +12.34% while -50 with form 0 stays a plain
// number; kinds 10 and 48 are percents with form 0 as well. The last three arguments are the
// colour's parts.
TEST(EquipForgeMath, RerollValueTexts)
{
    struct Case {
        int kind, fixOrPercent, value;
        const char* text;
    } cases[] = {
        {3, 1, 1234, "<C=1,2,3>+12.34%</C>"}, {3, 0, -50, "<C=1,2,3>-50</C>"}, {10, 0, 250, "<C=1,2,3>+2.50%</C>"},
        {48, 0, -125, "<C=1,2,3>-1.25%</C>"}, {0, 0, 40, "<C=1,2,3>+40</C>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EquipChangePropertyUI::valueText(c.kind, c.fixOrPercent, c.value, 1, 2, 3), c.text) << c.value;
}

// The width is the full width times the count over extra_times: 390 * 5 / 10 = 195. A count of 12
// would give 468 and is held at 390.
TEST(EquipForgeMath, EnhanceBarsAndBless)
{
    EXPECT_FLOAT_EQ(EquipStrengthenUI::blessWidth(390, 5, 10), 195.f);
    EXPECT_FLOAT_EQ(EquipStrengthenUI::blessWidth(390, 0, 10), 0.f);
    EXPECT_FLOAT_EQ(EquipStrengthenUI::blessWidth(390, 12, 10), 390.f) << "never past the bar";
    EXPECT_FLOAT_EQ(EquipStrengthenUI::blessWidth(390, 5, 0), 0.f) << "an empty bar for extra_times 0";
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(EquipStrengthenUI::slotShown(k, 3), k <= 3) << k;
}
