/*
 * Checks a colour table whose records are found by id, by a grade that is offset from the id, and
 * through three colours cached at load. The tests load named tables into a local ColorCfg and
 * compare the pointers it hands out, which shows that the look-ups lead to the same records.
 * Repeated ids, out-of-range cells, missing records and failed loads are covered, and the last
 * test checks the shared instance.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CfgTestSupport.h"
#include "common/tables/ColorCfg.h"

using namespace cfgtest;

using ColorCfgTest = CommonCfgTest;

TEST_F(ColorCfgTest, BytesGradesAndCachedColours)
{
    ColorCfg cfg;
    ASSERT_TRUE(cfg.init("color"));
    const ColorData* one = cfg.getColorCfgData(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->red, 10);
    EXPECT_EQ(one->green, 20);
    EXPECT_EQ(one->blue, 30);

    // Id 5 repeats: the later row replaces the earlier (300 would give 44).
    const ColorData* five = cfg.getColorCfgData(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->red, 255);
    EXPECT_EQ(five->green, 128);

    // Quality and property grades are records grade + 3.
    struct Case {
        int grade;
        int id;
    };
    // An id of 0 marks a row that expects no record. Grade 2 is record 5 and -2 is record 1.
    // INT_MAX + 3 does not fit in an int, so that grade must come back as null and not wrap round
    // to some id.
    for (Case c : {Case{2, 5}, Case{6, 9}, Case{-2, 1}, Case{17, 20}, Case{0, 0}, Case{1, 0}, Case{INT_MAX, 0}}) {
        const ColorData* q = cfg.getQualityColorCfgData(c.grade);
        const ColorData* p = cfg.getEqyipPropertyColorCfgData(c.grade);
        EXPECT_EQ(q, p) << c.grade;
        if (c.id == 0)
            EXPECT_EQ(q, nullptr) << c.grade;
        else
            EXPECT_EQ(q, cfg.getColorCfgData(c.id)) << c.grade;
    }

    EXPECT_EQ(cfg.getHeroDeadColor(), cfg.getColorCfgData(9));
    EXPECT_EQ(cfg.getCanAttackColor(), cfg.getColorCfgData(1));
    EXPECT_EQ(cfg.getCanNotAttackColor(), cfg.getColorCfgData(20));
    EXPECT_EQ(cfg.getHeroDeadColor()->blue, 3);
}

TEST_F(ColorCfgTest, CellsKeepTheirLowByte)
{
    ColorCfg cfg;
    ASSERT_TRUE(cfg.init("colorBytes"));
    const ColorData* d = cfg.getColorCfgData(5);
    ASSERT_NE(d, nullptr);
    // 300 - 256 = 44, and -1 has all its low eight bits set, which reads as 255.
    EXPECT_EQ(d->red, 44);     // 300
    EXPECT_EQ(d->green, 255);  // -1
    EXPECT_EQ(d->blue, 0);     // 256
}

TEST_F(ColorCfgTest, MissingRecordsAndFailedLoads)
{
    ColorCfg cfg;
    ASSERT_TRUE(cfg.init("colorFew"));
    EXPECT_EQ(cfg.getHeroDeadColor(), nullptr);
    EXPECT_EQ(cfg.getCanAttackColor(), nullptr);
    EXPECT_EQ(cfg.getCanNotAttackColor(), nullptr);
    ASSERT_NE(cfg.getQualityColorCfgData(1), nullptr);
    EXPECT_EQ(cfg.getQualityColorCfgData(1)->red, 7);
    EXPECT_EQ(cfg.getQualityColorCfgData(1)->green, 0);  // column missing

    ASSERT_TRUE(cfg.init("color"));
    // A null name is refused before the loaded table is touched, unlike the failed load below.
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getCanAttackColor(), nullptr);
    // A failed load empties the table, and the cached colours go with it.
    EXPECT_FALSE(cfg.init("noColours"));
    EXPECT_EQ(cfg.getColorCfgData(1), nullptr);
    // The cached colours point into the table, so keeping them after it was emptied would leave
    // them dangling.
    EXPECT_EQ(cfg.getCanAttackColor(), nullptr);
    EXPECT_EQ(cfg.getHeroDeadColor(), nullptr);
    EXPECT_EQ(cfg.getCanNotAttackColor(), nullptr);
}

TEST_F(ColorCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_common", [] { return ColorCfg::instance(); },
        [](ColorCfg* c) { return c->getCanAttackColor() != nullptr; });
}
