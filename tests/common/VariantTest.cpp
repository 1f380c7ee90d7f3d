/*
 * Exercises the one shared store of player and world variants: which numbers it takes, what its
 * flag getters give back and what a reset clears. Since the cases all write to the same instance,
 * the fixture resets it before and after each test, so no value leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include "app/Variant.h"

namespace {

class VariantTest : public ::testing::Test {
protected:
    void SetUp() override { Variant::instance().Uninitialize(); }
    void TearDown() override { Variant::instance().Uninitialize(); }
    Variant& v = Variant::instance();
};

TEST_F(VariantTest, NumbersOutsideOneToNinetyNineAreIgnoredAndReadAsZero)
{
    for (int n : {-1, 0, 100, 1000}) {
        v.setPlayerVariant(n, 5);
        v.setWorldVariant(n, 5);
        EXPECT_EQ(v.getPlayerVariant(n), 0) << n;
        EXPECT_EQ(v.getWorldVariant(n), 0) << n;
        EXPECT_EQ(v.getPlayerVariantFlag(n, 0), 0) << n;
    }
    // Both ends of the accepted range, 1 and 99, hold a value, and a negative value comes back
    // unchanged.
    v.setPlayerVariant(99, 5);
    v.setPlayerVariant(1, -7);
    v.setWorldVariant(99, 6);
    EXPECT_EQ(v.getPlayerVariant(99), 5);
    EXPECT_EQ(v.getPlayerVariant(1), -7);
    EXPECT_EQ(v.getWorldVariant(99), 6);
    // The two sets are apart, and nothing spilled into neighbours.
    EXPECT_EQ(v.getWorldVariant(1), 0);
    EXPECT_EQ(v.getPlayerVariant(98), 0);
}

TEST_F(VariantTest, FlagGettersReturnTheMaskedWord)
{
    // 0x22 has bits 1 and 5 set. The getter leaves a bit in its place, so bit 5 reads 0x20 and not
    // 1; a clear bit and the indexes 32 and -1 read 0.
    v.setPlayerVariant(3, 0x20 | 0x2);
    v.setWorldVariant(1, static_cast<int>(0x80000000u));
    EXPECT_EQ(v.getPlayerVariantFlag(3, 5), 0x20);
    EXPECT_EQ(v.getPlayerVariantFlag(3, 1), 0x2);
    EXPECT_EQ(v.getPlayerVariantFlag(3, 0), 0);
    EXPECT_EQ(v.getPlayerVariantFlag(3, 32), 0);
    EXPECT_EQ(v.getPlayerVariantFlag(3, -1), 0);
    // Bit 31 is the sign bit, so a set flag can be a negative int: callers must compare with 0 and
    // not test for greater.
    EXPECT_EQ(v.getWorldVariantFlag(1, 31), static_cast<int>(0x80000000u));
    EXPECT_EQ(v.getWorldVariantFlag(3, 5), 0);
}

TEST_F(VariantTest, UninitializeZeroesEverything)
{
    v.setPlayerVariant(22, 1234);
    v.setWorldVariant(4, 1);
    v.Uninitialize();
    EXPECT_EQ(v.getPlayerVariant(22), 0);
    EXPECT_EQ(v.getWorldVariant(4), 0);
}

}  // namespace
