/*
 * Checks JigsawCfg's random picks against the C library's 48-bit generator: the tests work out the
 * expected id from the first lrand48 value of a seed, seed again, and then let the config draw.
 * Lookups without candidates must leave that generator untouched. The state of srand48 is shared
 * by the whole process, so the seeding just before a pick decides its result.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "CfgTestSupport.h"
#include "gameui/jigsaw/JigsawCfg.h"

using namespace cfgtest;

namespace {
class JigsawCfgTest : public CommonCfgTest {
protected:
    // The draw that the generator gives first after seeding with `seed`.
    static long firstDraw(long seed)
    {
        // This uses up the draw it returns, so callers seed again before the pick they compare.
        srand48(seed);
        return lrand48();
    }
};
}  // namespace

TEST_F(JigsawCfgTest, PicksTakeTheDrawModuloTheCandidatesInIdOrder)
{
    JigsawCfg cfg;
    ASSERT_TRUE(cfg.init("jigsaw"));
    const int all[] = {5, 9, 12};
    const int map100[] = {9, 12};  // id 9's later row is on map 100
    const int size4[] = {9, 12};
    for (long seed : {1L, 2L, 7L, 12345L}) {
        // A draw of 7, for instance, gives 7 % 3 = 1, id 9 of all three, and 7 % 2 = 1, id 12 of
        // the pairs.
        const long draw = firstDraw(seed);
        srand48(seed);
        const JigsawData* any = cfg.getRandomJigsaw();
        ASSERT_NE(any, nullptr);
        EXPECT_EQ(any->id, all[draw % 3]) << seed;
        srand48(seed);
        EXPECT_EQ(cfg.getRandomJigsawByMapID(100)->id, map100[draw % 2]) << seed;
        srand48(seed);
        EXPECT_EQ(cfg.getRandomJigsawBySize(4)->id, size4[draw % 2]) << seed;
        srand48(seed);
        // One candidate: modulo 1 is 0 whatever the draw.
        EXPECT_EQ(cfg.getRandomJigsawBySize(3)->id, 5) << seed;
    }
    // A seed whose first draw is even picks id 9 among (9, 12): its later row.
    long seed = 1;
    while (firstDraw(seed) % 2 != 0)
        ++seed;
    srand48(seed);
    const JigsawData* nine = cfg.getRandomJigsawBySize(4);
    ASSERT_EQ(nine->id, 9);
    EXPECT_EQ(nine->image, 901);
    EXPECT_EQ(nine->right_count, 3);
    EXPECT_EQ(nine->map_id, 100);
}

TEST_F(JigsawCfgTest, NoCandidateGivesNullWithoutDrawing)
{
    JigsawCfg cfg;
    ASSERT_TRUE(cfg.init("jigsaw"));
    const long draw = firstDraw(99);
    srand48(99);
    EXPECT_EQ(cfg.getRandomJigsawByMapID(300), nullptr);
    EXPECT_EQ(cfg.getRandomJigsawBySize(7), nullptr);
    EXPECT_EQ(lrand48(), draw);  // the generator was not advanced

    JigsawCfg empty;
    srand48(99);
    EXPECT_EQ(empty.getRandomJigsaw(), nullptr);
    EXPECT_EQ(lrand48(), draw);
    EXPECT_FALSE(empty.init(nullptr));
    EXPECT_FALSE(empty.init("noJigsaw"));
    EXPECT_EQ(empty.getRandomJigsaw(), nullptr);
    // A failed init also drops the rows of the earlier successful one.
    EXPECT_FALSE(cfg.init("noJigsaw"));
    EXPECT_EQ(cfg.getRandomJigsaw(), nullptr);  // emptied
}

TEST_F(JigsawCfgTest, InstanceLoadsOnce)
{
    ExpectLoadedOnce(
        "readers1_common", [] { return JigsawCfg::instance(); },
        [](JigsawCfg* c) { return c->getRandomJigsawByMapID(200) != nullptr; });
}
