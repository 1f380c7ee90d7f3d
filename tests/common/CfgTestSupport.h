// Support of the table-reader tests: the resource sets compiled from the
// fixture sources at build time, a log to read the readers' lines from, and
// checks of the process-wide readers in a forked child.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LogTestSupport.h"
#include "common/tables/DataFile.h"
#include "common/tables/TableReader.h"

namespace cfgtest {

// Makes the resource set compiled into <build>/fixtures/<set> the root.
inline void UseFixtures(const std::string& set) { datafile::SetRoot(std::string(QV_FIXTURE_DIR) + "/" + set); }

// Makes an empty folder the root: every group is missing there.
inline void UseEmptyRoot() { datafile::SetRoot(testsupport::freshDir("empty_resources")); }

// A test with the log open; the tables its instance() calls loaded are
// forgotten afterwards.
class CfgTest : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
    }
    void TearDown() override
    {
        forgetLoadedCfgs();
        LogFixture::TearDown();
    }
    bool logged(const std::string& text) const { return contents().find(text) != std::string::npos; }
    int countLogged(const std::string& text) const
    {
        const std::string all = contents();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
};

// A test with the log open and a compiled fixture set as the root.
class FixtureCfgTest : public CfgTest {
protected:
    explicit FixtureCfgTest(const char* set) : m_set(set) {}
    void SetUp() override
    {
        CfgTest::SetUp();
        UseFixtures(m_set);
    }

private:
    const char* m_set;
};

// The fixture sets of tests/common and tests/game.
struct CommonCfgTest : FixtureCfgTest {
    CommonCfgTest() : FixtureCfgTest("readers1_common") {}
};
struct GameCfgTest : FixtureCfgTest {
    GameCfgTest() : FixtureCfgTest("readers1_game") {}
};

}  // namespace cfgtest

// Runs the statements in a forked child and expects every check there to
// hold. The child starts with this process's readers as they are: a test
// that has not touched a reader's instance() yet sees its first call there.
#define QV_EXPECT_IN_CHILD(statements)                                                                                 \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            statements;                                                                                                \
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);                                                         \
        },                                                                                                             \
        ::testing::ExitedWithCode(0), "")

namespace cfgtest {

// The one-shot load of a reader behind its accessor `get` (its flag bLoad
// set, for readers that have one): a first call with
// the group missing leaves the reader empty for good (checked in a child);
// a first call with the fixture set loads it, and later calls do not load
// again. `loaded(cfg)` tells whether the fixture's records are there.
template <class Get, class Loaded>
void ExpectLoadedOnce(const std::string& set, Get get, Loaded loaded)
{
    QV_EXPECT_IN_CHILD({
        UseEmptyRoot();
        auto* first = get();
        if constexpr (requires { first->bLoad; }) {
            EXPECT_TRUE(first->bLoad);
        }
        EXPECT_FALSE(loaded(first));
        UseFixtures(set);
        EXPECT_EQ(get(), first);
        EXPECT_FALSE(loaded(first));
    });
    UseFixtures(set);
    auto* cfg = get();
    if constexpr (requires { cfg->bLoad; }) {
        EXPECT_TRUE(cfg->bLoad);
    }
    EXPECT_TRUE(loaded(cfg));
    UseEmptyRoot();
    EXPECT_EQ(get(), cfg);
    EXPECT_TRUE(loaded(cfg));
}

}  // namespace cfgtest
