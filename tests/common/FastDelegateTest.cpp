/*
 * Exercises delegates, which tie a function or an object's method into one callable value, and the
 * Event that holds a set of them. The targets write to a shared log, g_calls, which the fixture
 * empties before a test, so tests compare what was called. Comparing delegates matters as well as
 * calling them, since Event refuses an equal callback and fires in the order of the object
 * addresses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/util/FastDelegate.h"

namespace {

std::vector<std::string> g_calls;

struct Target {
    std::string name;
    void onValue(int v) { g_calls.push_back(name + ":" + std::to_string(v)); }
    void onOther(int v) { g_calls.push_back(name + ".other:" + std::to_string(v)); }
    int twice(int v) const { return 2 * v; }
};

struct Base {
    int tag = 1;
    virtual ~Base() = default;
    virtual int kind() { return tag; }
};
struct Other {
    int pad[3] = {};
};
// Overrides kind so that a call through &Base::kind shows virtual dispatch: 7 is the override, 1
// would be Base's own tag.
struct Derived : Other, Base {
    int kind() override { return 7; }
};

void plain(int v) { g_calls.push_back("plain:" + std::to_string(v)); }

class FastDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(FastDelegateTest, EmptyBoundAndCleared)
{
    fastdelegate::FastDelegate1<int> d;
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d);
    Target t{"t"};
    d = fastdelegate::FastDelegate1<int>(&t, &Target::onValue);
    EXPECT_FALSE(d.empty());
    EXPECT_TRUE(static_cast<bool>(d));
    d(3);
    d.clear();
    EXPECT_TRUE(d.empty());
    fastdelegate::FastDelegate1<int> f(&plain);
    f(4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t:3", "plain:4"}));
}

TEST_F(FastDelegateTest, ReturnValuesConstMethodsAndVirtualsThroughABase)
{
    const Target t{"t"};
    fastdelegate::FastDelegate1<int, int> d(&t, &Target::twice);
    EXPECT_EQ(d(21), 42);

    Derived obj;
    fastdelegate::FastDelegate<int()> k(&obj, &Base::kind);  // object adjusted to its Base part
    EXPECT_EQ(k(), 7);
}

TEST_F(FastDelegateTest, CopyComparesEqualAndCallsTheSameFunction)
{
    Target a{"a"};
    fastdelegate::FastDelegate1<int> d(&a, &Target::onValue);
    fastdelegate::FastDelegate1<int> copy = d;
    EXPECT_TRUE(copy == d);
    // Equal delegates must not sort before each other either, or a sorted set could hold both.
    EXPECT_FALSE(copy < d || d < copy);
    copy(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1"}));
    // Same object, different method: the method counts in the comparison too.
    EXPECT_FALSE(d == fastdelegate::FastDelegate1<int>(&a, &Target::onOther));
}

TEST_F(FastDelegateTest, EventKeepsOneOfEqualCallbacks)
{
    Target a{"a"};
    Event<void(int)> e;
    EXPECT_TRUE(e.empty());
    EXPECT_TRUE(e += fastdelegate::FastDelegate1<int>(&a, &Target::onValue));
    EXPECT_FALSE(e += fastdelegate::FastDelegate1<int>(&a, &Target::onValue));
    EXPECT_TRUE(e += fastdelegate::FastDelegate1<int>(&a, &Target::onOther));
    EXPECT_FALSE(e += fastdelegate::FastDelegate1<int>());
    e(5);
    // onValue and onOther run once each. Their order is not checked, since both share one object
    // and so tie on its address.
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:5"), 1);
}

TEST_F(FastDelegateTest, EventFiresInObjectAddressOrder)
{
    Target targets[3] = {{"first"}, {"second"}, {"third"}};
    Final<Event<void(int)>> e;
    // Attached as 2, 0, 1 but fired as 0, 1, 2, because array elements lie at rising addresses.
    e += fastdelegate::FastDelegate1<int>(&targets[2], &Target::onValue);
    e += fastdelegate::FastDelegate1<int>(&targets[0], &Target::onValue);
    e += fastdelegate::FastDelegate1<int>(&targets[1], &Target::onValue);
    e(9);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first:9", "second:9", "third:9"}));
}

}  // namespace
