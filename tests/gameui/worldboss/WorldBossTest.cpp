// The world boss over the sample world with the run's layouts: today's row
// by the server's weekday, the reminder icon's time window on and off the
// event map, the join window's texts, the kill banner, and the ranking window
// with its title and escaped names and the seasonal icons.
#include "gameui/HudTestSupport.h"

#include <ctime>

#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "gameui/worldboss/ActiveWorldBossRank.h"
#include "gameui/worldboss/woldBossMonsterKill.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"

namespace {

using hudtest::HudTest;

constexpr int kStart = 20 * 3600;  // 20:00
// 73800, which is 20:30. The end second itself still counts as inside the window: the icon is
// expected at kEnd and gone at kEnd + 1.
constexpr int kEnd = kStart + 1800;
constexpr int kEventMap = 3;  // the slime cave

// Server time on a day of December 2026 (the 27th is a Sunday) at that second of the day.
void serverClock(int day, int secondOfDay)
{
    // tm counts years from 1900 and months from 0, so 126 and 11 give December 2026.
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = day;
    // A negative value lets mktime work out daylight saving itself; the zero left by the braces
    // would claim standard time.
    local.tm_isdst = -1;
    // mktime reads the fields as local time, so the seconds added below count from local midnight,
    // whatever zone the machine is in.
    const std::time_t midnight = std::mktime(&local);
    RootScene::GetScene()->setServerTimeStamp(static_cast<int>(midnight + secondOfDay));
}

// A schedule row whose id carries the weekday in its hundreds: 101 is found on Monday, 701 on
// Sunday. The rows differ in nothing else, so a check on the map or the times holds on either day.
bossActiveCfg row(int id)
{
    bossActiveCfg r;
    r.id = id;
    r.mapid = kEventMap;
    r.posx = 300;
    r.posy = 300;
    r.starttime = kStart;
    r.overtime = kEnd;
    r.incident1 = 1;
    // The total the kill banner counts up to, the 10 in "7/10".
    r.incnum1 = 10;
    return r;
}

class WorldBoss : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_NE(nullptr, enterWorld(10));
        // The texts are swapped for a handful with known wording, so the tests can compare whole
        // strings.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(
            hudtest::hudTexts({{672, "In %d min on %s"}, {673, "Boss"}, {688, "Now on %s"}, {1560, "Feast?"}}));
        connect();
        sent();
        // The icon page is shared by all tests in the process; an icon left on it would make
        // icon() true before the code under test has run.
        CIconRemindPage::instance()->unInit();
        // Monday and Sunday have a row and the other days none, which the Tuesday check relies on.
        boss().schedule() = {row(101), row(701)};
    }
    void TearDown() override
    {
        // The boss object is a singleton and outlives the fixture, so its rows and window are
        // dropped here, before the base class takes the world down.
        boss().schedule().clear();
        boss().unInit();
        CIconRemindPage::instance()->unInit();
        HudTest::TearDown();
    }
    static ActiveWorldBossJoinUI& boss() { return ActiveWorldBossJoinUI::instance(); }
    static bool icon() { return CIconRemindPage::instance()->isHaveIcon(Icon_WorldBoss); }
};

}  // namespace

TEST_F(WorldBoss, TheIconComesTenMinutesEarlyOffTheEventMapAndAtTheStartOnIt)
{
    serverClock(27, kStart);
    EXPECT_EQ(701, boss().getConfigIDToday()) << "Sunday";
    serverClock(28, kStart);
    EXPECT_EQ(101, boss().getConfigIDToday()) << "Monday";
    EXPECT_EQ(kEventMap, boss().getTargetMap());
    // Both edges are inclusive. In town the icon stands from 600 seconds before the start to kEnd;
    // on the event map it waits for kStart itself.
    const struct {
        bool onEventMap;
        int now;
        bool icon;
    } cases[] = {
        {false, kStart - 601, false}, {false, kStart - 600, true}, {false, kEnd, true},     {false, kEnd + 1, false},
        {true, kStart - 1, false},    {true, kStart, true},        {true, kEnd + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.onEventMap ? "event map " : "town ") << c.now - kStart);
        worldplay::changeMap(c.onEventMap ? kEventMap : 1, 300, 300);
        // Each case starts with no icon, so the result comes from this case's update and not from
        // the case before.
        CIconRemindPage::instance()->unInit();
        serverClock(28, c.now);
        boss().update(0.f);
        EXPECT_EQ(c.icon, icon());
        // A second update within the same window must not add another icon; the count below shows
        // that, since isHaveIcon would be true for two as well.
        boss().update(0.f);
        int n = 0;
        for (const IconData& i : CIconRemindPage::instance()->getIcons())
            n += i.type == Icon_WorldBoss;
        EXPECT_EQ(c.icon ? 1 : 0, n) << "one icon at most";
    }
    // Tuesday has no row: no icon at any time.
    serverClock(29, kStart);
    boss().update(0.f);
    EXPECT_FALSE(icon());
    // Without a row for the day the target map reads 0.
    EXPECT_EQ(0, boss().getTargetMap());
}

TEST_F(WorldBoss, TheJoinWindowSaysWhenAndWhere)
{
    // Minutes are whole and rounded down: 59 seconds before the start gives 0, 600 gives 10. The
    // start second still reads "In 0 min"; "Now on" begins one second later and stays even after
    // the end.
    const struct {
        int now;
        const char* text;
    } cases[] = {{kStart - 59, "In 0 min on Slime cave"},
                 {kStart - 600, "In 10 min on Slime cave"},
                 {kStart, "In 0 min on Slime cave"},
                 {kStart + 1, "Now on Slime cave"},
                 {kEnd + 100, "Now on Slime cave"}};
    for (const auto& c : cases) {
        serverClock(28, c.now);
        // The window stays open from case to case, so a repeated Show has to write the text
        // afresh.
        boss().Show(true);
        ASSERT_NE(nullptr, boss().getWindow());
        EXPECT_TRUE(boss().getWindow()->isVisible());
        EXPECT_EQ(c.text, boss().getWindow()->findUI("textBox")->getText()) << c.now - kStart;
        EXPECT_EQ("Boss", boss().getWindow()->findUI("Title")->getText());
    }
    boss().FlyTo();
    EXPECT_FALSE(boss().getWindow()->isVisible());
}

TEST_F(WorldBoss, TheBannerCountsKillsOnTheEventMapOnly)
{
    serverClock(28, kStart + 60);
    worldplay::changeMap(kEventMap, 300, 300);
    woldBossMonsterKill& banner = woldBossMonsterKill::instance();
    // The argument is the number of monsters left, not killed: 3 left of the row's 10 reads
    // "7/10", and 0 left hides the banner.
    banner.updateMonsterKill(3);
    ASSERT_NE(nullptr, banner.getWindow());
    EXPECT_TRUE(banner.getWindow()->isVisible());
    EXPECT_EQ("7/10", banner.getWindow()->findUI("Num")->getText());
    EXPECT_EQ("Slime", banner.getWindow()->findUI("null1")->getText());
    EXPECT_FALSE(banner.Load()) << "built once";
    banner.updateMonsterKill(0);
    EXPECT_FALSE(banner.getWindow()->isVisible());
    banner.updateMonsterKill(1);
    EXPECT_EQ("9/10", banner.getWindow()->findUI("Num")->getText());
    worldplay::changeMap(1, 560, 400);
    // The banner notices the change of map in its frame update, so a frame has to run before the
    // check.
    frame();
    EXPECT_FALSE(banner.getWindow()->isVisible()) << "hidden the next frame off the event map";
}

TEST_F(WorldBoss, TheRankingShowsTheServersOrderAndTheSeasonalOnesHideTheTitle)
{
    ActiveWorldBossRank& rank = ActiveWorldBossRank::instance();
    pk::GS2U_RankList_New list;
    // The second name holds markup of its own, which must appear as plain characters and not be
    // read as a tag.
    list.ranks = {{"Ann", 900}, {"<O=4>Bo</O>", 700}};
    rank.SetRankData(list);
    rank.Show(true);
    UI* window = rank.getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->findUI("Tittle")->isVisible());
    UI* rows = window->findUI("List");
    // Two entries of three labels each, in the order name, place, value.
    ASSERT_EQ(6u, rows->getChildren().size());
    std::vector<std::string> texts;
    for (eng::Node* n : rows->getChildren())
        texts.push_back(static_cast<UI*>(n)->getText());
    EXPECT_EQ((std::vector<std::string>{"Ann", "1", "900", MarkupEscape("<O=4>Bo</O>"), "2", "700"}), texts);
    // Child 3 is the second entry's name, the first label of its row. Y grows upwards, so 25 lower
    // than the first row's 280 is 255.
    EXPECT_FLOAT_EQ(255.f, rows->getChildren()[3]->getPosition().y) << "one row 25 lower";

    pk::GS2U_ViewBeastRankResult beasts;
    pk::beastRank b;
    b.value = 5;
    b.name = "Cy";
    beasts.ranks = {b};
    rank.SetNewYearRankData(beasts);
    // The seasonal ranking reuses the same window and list, so the pointers taken above remain in
    // use. Its one entry replaces the six labels with three instead of adding to them.
    rank.showNewYearRankUI();
    EXPECT_FALSE(window->findUI("Tittle")->isVisible());
    EXPECT_EQ(3u, rows->getChildren().size());

    // The world boss's icon stays when the window closes during the event, goes after it.
    serverClock(28, kStart + 60);
    // The icon is put up by hand because no update runs here; closing the ranking alone decides
    // whether it stays.
    boss().AddWorldBossIcon();
    rank.OnClose();
    EXPECT_TRUE(icon());
    serverClock(28, kEnd + 1);
    rank.OnClose();
    EXPECT_FALSE(icon());
}

TEST_F(WorldBoss, SeasonalIconsComeOnceAndAskTheWayOffTheEventMap)
{
    ActiveWorldBossRank& rank = ActiveWorldBossRank::instance();
    auto count = [](Icon_Type type) {
        int n = 0;
        for (const IconData& i : CIconRemindPage::instance()->getIcons())
            n += i.type == type;
        return n;
    };
    // The steps run in order on the same icons: a nonzero value shows one, repeating it or
    // changing 1 to 2 adds none, 0 takes it away, a second 0 changes nothing, and 1 brings it
    // back.
    const struct {
        int value;
        int icons;
    } steps[] = {{1, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 0}, {1, 1}};
    for (const auto& s : steps) {
        rank.showChristmasIcon(s.value);
        EXPECT_EQ(s.icons, count(Icon_Christmas)) << s.value;
        rank.showNewYearIcon(s.value);
        EXPECT_EQ(s.icons, count(Icon_NewYear)) << s.value;
    }
    // Off the event map: a box asks, nothing is sent.
    rank.btnChristmasIcon();
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(MessageBoxUI::getBoxes().empty());
}

// The count the server tells at the world entry on the event map comes before any frame
// built the schedule: the banner builds it, stands and counts from the sample row.
TEST_F(WorldBoss, TheBannerToldAtTheWorldEntryStands)
{
    serverClock(28, kStart + 60);
    worldplay::changeMap(2, 400, 300);  // the sample rows' event map
    // The fixture's rows are for map 3 and would keep the sample schedule from being built, so
    // they go first.
    boss().schedule().clear();
    boss().unInit();
    woldBossMonsterKill& banner = woldBossMonsterKill::instance();
    // All 10 are still left, so the banner starts at "0/10".
    banner.updateMonsterKill(10);
    ASSERT_NE(nullptr, banner.getWindow());
    frame();
    EXPECT_TRUE(banner.getWindow()->isVisible()) << "hidden by a frame that found no schedule";
    EXPECT_EQ("0/10", banner.getWindow()->findUI("Num")->getText());
}
