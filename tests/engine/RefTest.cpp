/*
 * Checks when a counted object dies, by letting destructors count into integers that belong to the
 * test and outlive the objects. An object starts with one reference; autorelease hands one over to
 * the pool, and clearing the pool gives it back. Two of the types misbehave from their
 * destructors, one by releasing itself again and one by filling the pool while it is being
 * cleared. The pool is shared, so its tests empty it before they count anything.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"

namespace {

using eng::AutoreleasePool;

struct Counted : eng::Ref {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

// Autoreleases a new object from its destructor, as a node releasing a child might.
struct Chaining : eng::Ref {
    Chaining(int* deaths, int* childDeaths) : deaths(deaths), childDeaths(childDeaths) {}
    ~Chaining() override
    {
        ++*deaths;
        (new Counted(childDeaths))->autorelease();  // NOLINT(bugprone-unhandled-exception-at-new): a failed allocation
                                                    // ends the test either way
    }
    int* deaths;
    int* childDeaths;
};

TEST(Ref, ReleaseAtZeroDeletes)
{
    int deaths = 0;
    auto* obj = new Counted(&deaths);
    obj->retain();
    EXPECT_EQ(obj->getReferenceCount(), 2u);
    obj->release();
    EXPECT_EQ(deaths, 0);
    obj->release();
    EXPECT_EQ(deaths, 1);
}

// Releases itself again from its destructor, when no reference is left.
struct SelfReleasing : eng::Ref {
    explicit SelfReleasing(int* deaths) : deaths(deaths) {}
    ~SelfReleasing() override
    {
        ++*deaths;
        // Called with the count already at zero. Were this to delete the object once more, the
        // destructor would run again inside itself and the count of deaths would pass 1.
        release();
    }
    int* deaths;
};

TEST(Ref, AReleaseWithNoReferenceLeftDeletesNothingAgain)
{
    int deaths = 0;
    (new SelfReleasing(&deaths))->release();
    EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, ReleasesEachEntryExactlyOnce)
{
    AutoreleasePool::getInstance()->clear();
    int deaths = 0;
    auto* kept = new Counted(&deaths);
    kept->autorelease();
    // Now two references: the clear takes the pool's one and leaves this one, while the dropped
    // object loses its only reference.
    kept->retain();  // someone (a parent) keeps it
    auto* dropped = new Counted(&deaths);
    dropped->autorelease();
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(kept));

    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);  // only the one nobody kept
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance()->contains(kept));

    AutoreleasePool::getInstance()->clear();  // a second clear does not release again
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, TwoAutoreleasesGiveTwoReleases)
{
    AutoreleasePool::getInstance()->clear();
    int deaths = 0;
    auto* obj = new Counted(&deaths);
    obj->retain();
    obj->autorelease();
    // The pool keeps an entry per call, not per object. One reference from new and one from retain
    // make two, and the two entries release both, so the object dies once.
    obj->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, ObjectsAutoreleasedWhileClearingWaitForTheNextClear)
{
    AutoreleasePool::getInstance()->clear();
    int deaths = 0, childDeaths = 0;
    (new Chaining(&deaths, &childDeaths))->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    // The child entered the pool during the clear and was left alone. It is the one entry counted
    // below, and the next clear destroys it.
    EXPECT_EQ(childDeaths, 0);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 1u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(childDeaths, 1);
}

}  // namespace
