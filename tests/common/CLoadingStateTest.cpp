// The loading state: its tips, its window and the map data package checks.

#include <gtest/gtest.h>

#include <cstdlib>

#include <set>

#include "AppCoreTestSupport.h"
#include "TableTestUtil.h"
#include "app/CLoadingState.h"
#include "common/tables/TTable.h"

using testsupport::CoreFixture;

namespace {

// A "Loading" table with one row per (ID, tip).
struct TipTable {
    TTableGroup group;
    explicit TipTable(const std::vector<std::pair<int, std::string>>& rows)
    {
        std::vector<std::string> pool = {"Loading", "ID", "Description"};
        std::vector<std::vector<int32_t>> cells;
        for (const auto& row : rows) {
            pool.push_back(row.second);
            // Cells refer to strings by one-based position, so the size right after the push is
            // the new tip's own index. The first tip gets 4, behind the table name and the two
            // column names.
            cells.push_back({row.first, static_cast<int32_t>(pool.size())});
        }
        group.LoadFromMemory("Loading", tabletest::StrBytes(pool), tabletest::TableBytes(1, {2, 3}, cells));
    }
    // The reference points into the group, so the TipTable has to outlive its use.
    const TTable& table() const { return *group.GetTable("Loading"); }
};

TEST(CLoadingStateTips, EveryTipOfATableNumberedFromOneCanBeDrawn)
{
    TipTable tips({{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}, {5, "five"}});
    std::set<std::string> seen;
    // Ten draws over five rows take each tip twice, as the draw is reduced modulo the row count
    // and one is added to get the ID.
    for (long draw = 0; draw < 10; ++draw) {
        const std::string tip = CLoadingState::tipForDraw(tips.table(), draw);
        EXPECT_FALSE(tip.empty()) << draw;
        seen.insert(tip);
    }
    EXPECT_EQ(5u, seen.size()) << "each of the five, equally often over the draws";
    EXPECT_EQ("one", CLoadingState::tipForDraw(tips.table(), 0));
    // A very large draw still lands in range: 2147483644 modulo 5 is 4, which gives ID 5.
    EXPECT_EQ("five", CLoadingState::tipForDraw(tips.table(), 2147483644L));
}

TEST(CLoadingStateTips, GapsInTheNumberingShowAnEmptyTip)
{
    TipTable tips({{1, "one"}, {2, "two"}, {7, "seven"}});
    EXPECT_EQ("one", CLoadingState::tipForDraw(tips.table(), 0));
    EXPECT_EQ("two", CLoadingState::tipForDraw(tips.table(), 1));
    EXPECT_EQ("", CLoadingState::tipForDraw(tips.table(), 2)) << "k = 3 has no row";

    TipTable repeated({{1, "first"}, {1, "second"}});
    EXPECT_EQ("second", CLoadingState::tipForDraw(repeated.table(), 0)) << "a later row with the same ID wins";
    TipTable none({});
    EXPECT_EQ("", CLoadingState::tipForDraw(none.table(), 12345)) << "no rows, no tip (and no division by zero)";
}

class CLoadingStateTest : public CoreFixture {};

TEST(CLoadingStateStart, LoadTypeIsMinusOneAtProgramStart)
{
    // Earlier tests of this process may have loaded: look in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program again for the child, so its statics have their
    // starting values. The child reports through its exit code, and _Exit skips destructors and
    // exit handlers.
    EXPECT_EXIT(std::_Exit(CLoadingState::getLoadType() == -1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(CLoadingStateTest, ShowsItsWindowAndCleansUpWhenLeft)
{
    testsupport::ScopedRegion gameName("GameName");
    UI* window = addWindow(CLoadingState::kLoadingUI, {"GameName1", "Loading"});
    window->setVisible(false);
    // The window is read after the state has removed it, so the test holds its own reference until
    // the end.
    window->retain();
    scene->ChangeState(GAME_STATE_LOADING);
    auto* loading = dynamic_cast<CLoadingState*>(scene->GetState());
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(window, loading->getLoadingWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(gameName.get(), window->findUI("GameName1")->getImage().m_pNormal) << "shows Origin/GameName.png";
    EXPECT_EQ("", window->findUI("Loading")->getText()) << "the table is missing here";
    EXPECT_EQ(1, logCount("CLoadingState::setLoadingText no table Loading")) << "with an error line";
    frame();

    // Leaving hides the window at once. Its removal from the UI manager is checked only after one
    // more frame.
    scene->ChangeState(GAME_STATE_GAME);
    EXPECT_FALSE(window->isVisible());
    frame();
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI(CLoadingState::kLoadingUI));
    window->release();
}

TEST_F(CLoadingStateTest, GameNamePictureOfThePelmoPlatform)
{
    EXPECT_STREQ("Origin/GameName.png", CLoadingState::gameNamePicture());
    // The picture is chosen on each call, so changing the platform id takes effect without a
    // reload.
    updateGlobal::getInstance()->m_platformId = 1651;
    EXPECT_STREQ("Origin/GameNamePelmo.png", CLoadingState::gameNamePicture());
}

TEST_F(CLoadingStateTest, MapPackageChecksLookAtTheirOwnFile)
{
    // An empty root makes both checks ask for an update. Adding the Map21 file first shows that it
    // satisfies only CheckNeedUpdate(), while the other check waits for Map2.
    const std::string root = tabletest::FreshRoot();
    EXPECT_TRUE(CheckNeedUpdate());
    EXPECT_TRUE(CheckPeLmoNeedUpdate());
    tabletest::writeFile(root + "/Map/Map21/0_0.wen", "x");
    EXPECT_FALSE(CheckNeedUpdate());
    EXPECT_TRUE(CheckPeLmoNeedUpdate());
    tabletest::writeFile(root + "/Map/Map2/0_0.wen", "x");
    EXPECT_FALSE(CheckPeLmoNeedUpdate());
    // The root is shared by the whole process, so it must not stay on this test's folder.
    datafile::SetRoot("");
}

}  // namespace
