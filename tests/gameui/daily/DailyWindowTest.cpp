// The daily window's lists over the sample world with a hero of level 10:
// the order of the activities and battlefield pages and the availability
// codes of their rows, from the day's counts.
#include "gameui/HudTestSupport.h"

#include "app/RootScene.h"
#include "gameui/main/CIconRemindPage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/CPlayer.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/daily/DailyCfg.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

namespace {

using hudtest::HudTest;

constexpr const char* kAllDay = "0:00--24:00";

DailyData activity(int id, int type, int level, const char* window, int active, int protimes)
{
    DailyData d;
    d.id = id;
    d.type = type;
    d.level = level;
    d.time1 = window;
    d.active = active;
    d.protimes = protimes;
    return d;
}

class DailyWindow : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(10));
        DailyCfg::instance()->clear();
        counts({});
    }
    void TearDown() override
    {
        DailyCfg::instance()->clear();
        counts({});
        CDailyUI::instance()->uninit();
        HudTest::TearDown();
    }
    static void counts(std::vector<pk::ActiveCountData> done)
    {
        pk::GS2U_ActiveCount msg;
        msg.points = 0;
        msg.counts = std::move(done);
        CDailyUI::instance()->updateAcitve(&msg);
    }
    static std::vector<int> order(int type)
    {
        std::vector<int> ids;
        CDailyUI::instance()->dailyListFilter(type, &ids);
        return ids;
    }
};

}  // namespace

TEST_F(DailyWindow, OpenThenClosedThenFinishedAndByPointsOnTheActivitiesPage)
{
    DailyCfg* cfg = DailyCfg::instance();
    cfg->addDailyData(activity(1, 1, 1, "0", 50, 3));       // closed, most points
    cfg->addDailyData(activity(2, 1, 1, kAllDay, 10, 3));   // open
    cfg->addDailyData(activity(3, 1, 1, kAllDay, 20, 3));   // open, more points
    cfg->addDailyData(activity(4, 1, 30, kAllDay, 90, 3));  // open but above the hero: closed
    cfg->addDailyData(activity(5, 1, 1, kAllDay, 99, 2));   // done twice: finished
    cfg->addDailyData(activity(6, 1, 1, kAllDay, 5, -1));   // unlimited with a count: finished
    cfg->addDailyData(activity(7, 3, 1, kAllDay, 0, 1));    // a battlefield
    counts({{5, 2}, {6, 1}});
    EXPECT_EQ((std::vector<int>{3, 2, 4, 1, 5, 6}), order(1));
    EXPECT_EQ((std::vector<int>{7}), order(3));
    EXPECT_TRUE(order(2).empty()) << "no activity is of type 2";
    EXPECT_TRUE(CDailyUI::instance()->isFinish(cfg->findDailyDataByID(6)));
    EXPECT_FALSE(CDailyUI::instance()->isFinish(cfg->findDailyDataByID(2))) << "no count: not finished";
}

TEST_F(DailyWindow, BattlefieldsAreOrderedByTheirWindowsSortKey)
{
    DailyCfg* cfg = DailyCfg::instance();
    cfg->addDailyData(activity(10, 3, 1, kAllDay, 50, 1));  // key 0 + 1440
    // Open through time1 all day; its empty second window makes the key 0 + 0.
    DailyData later = activity(11, 3, 1, kAllDay, 10, 1);
    later.time2 = "0:00--0:00";
    cfg->addDailyData(later);
    counts({});
    const std::vector<int> ids = order(3);
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(11, ids[0]) << "the smaller key first, whatever the points";
}

TEST_F(DailyWindow, AvailabilityCodesOfActivityRows)
{
    DailyCfg* cfg = DailyCfg::instance();
    cfg->addDailyData(activity(1, 1, 1, kAllDay, 10, 3));
    cfg->addDailyData(activity(2, 1, 1, "0", 10, 3));
    cfg->addDailyData(activity(3, 1, 1, kAllDay, 10, 2));
    cfg->addDailyData(activity(4, 1, 11, kAllDay, 10, 3));
    cfg->addDailyData(activity(5, 1, 1, kAllDay, 10, -1));
    counts({{3, 2}, {5, 7}});
    const struct {
        int id;
        int code;
        int times;
    } cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 2}, {4, 3, 0}, {5, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CListItem row;
        row.setData(cfg->findDailyDataByID(c.id));
        int times = -1;
        EXPECT_EQ(c.code, row.isCando(nullptr, &times));
        EXPECT_EQ(c.times, times);
    }
    CListItem empty;
    EXPECT_EQ(0, empty.isCando(nullptr, nullptr)) << "a row without a record";
}

namespace {

int dailyIcons()
{
    int n = 0;
    for (const IconData& icon : CIconRemindPage::instance()->getIcons())
        n += icon.type == Icon_Daily;
    return n;
}

DailyData reminded(int id, int type, int active)
{
    DailyData d = activity(id, type, 1, kAllDay, active, 3);
    d.partyguide = 1;
    d.partytime1 = kAllDay;
    d.guideinterval = 600;
    d.icon = "daily" + std::to_string(id) + ".png";
    return d;
}

}  // namespace

TEST_F(DailyWindow, AReminderNamesTheFirstDueActivityOfTheActivitiesPage)
{
    CIconRemindPage::instance()->unInit();
    DailyCfg* cfg = DailyCfg::instance();
    cfg->addDailyData(reminded(1, 1, 10));
    cfg->addDailyData(reminded(2, 1, 20));  // more points: listed first
    cfg->addDailyData(reminded(3, 3, 90));  // a battlefield: never walked
    serverClockTodayAt(10);
    CDailyUI* daily = CDailyUI::instance();
    daily->check_notify(1.f);
    EXPECT_EQ(nullptr, daily->getNotice()) << "not before the check interval";
    daily->check_notify(15.f);
    ASSERT_NE(nullptr, daily->getNotice());
    EXPECT_EQ(2, daily->getNotice()->id) << "the first row in list order";
    EXPECT_EQ(1, dailyIcons());
    EXPECT_EQ(kAllDay, std::string(cfg->findDailyDataByID(2)->partytime1));
    EXPECT_EQ(24 * 3600, cfg->findDailyDataByID(2)->notifyEndTime);

    // The shared last time holds the other activity back for its interval.
    daily->check_notify(16.f);
    EXPECT_EQ(2, daily->getNotice()->id) << "no second reminder at the next check";

    // Opening the window forgets the notice; no reminder while it is shown.
    daily->show(true, 1);
    EXPECT_EQ(nullptr, daily->getNotice());
    RootScene::GetScene()->setServerTimeStamp(static_cast<int>(RootScene::GetScene()->getServerTimeStamp()) + 601);
    daily->check_notify(16.f);
    EXPECT_EQ(nullptr, daily->getNotice()) << "the window is open";
    daily->show(false, -1);
    for (int i = 0; i < 300 && daily->getWindow()->isVisible(); ++i)
        frames(1, 1.f / 60.f);  // the window slides away
    ASSERT_FALSE(daily->getWindow()->isVisible());
    daily->check_notify(0.1f);
    ASSERT_NE(nullptr, daily->getNotice()) << "the first frame after closing checks";
    CIconRemindPage::instance()->unInit();
}

TEST_F(DailyWindow, ThePointsPollCountsItsThreeMinutesOnAcrossWorlds)
{
    CDailyUI* daily = CDailyUI::instance();
    // The polls: the first reminder check of a world asks for the points with
    // the dungeon records, as the window's first build does; that one is not a poll.
    const auto polls = [&] {
        const std::vector<int> ids = worldtest::ids(sent());
        return std::count(ids.begin(), ids.end(), int(pk::MSG_U2GS_RequestActiveCount)) -
               std::count(ids.begin(), ids.end(), int(pk::MSG_U2GS_QueryMyCopyMapCD));
    };
    connect();
    sent();
    daily->check_notify(181.f);  // whatever the earlier worlds left: a poll, and the count starts again
    EXPECT_EQ(1, polls());
    daily->check_notify(175.f);
    EXPECT_EQ(0, polls());
    daily->check_notify(5.f);
    EXPECT_EQ(0, polls()) << "180 s are not more than 180 s";
    daily->check_notify(0.5f);
    EXPECT_EQ(1, polls()) << "three minutes on";
    daily->check_notify(170.f);
    EXPECT_EQ(0, polls());

    // Left ten seconds before the next poll: another world polls ten seconds in.
    leaveWorld();
    ASSERT_NE(nullptr, enterWorld(10));
    connect();  // the login closed the last world's connection
    sent();
    daily->check_notify(9.f);
    EXPECT_EQ(0, polls());
    daily->check_notify(2.f);
    EXPECT_EQ(1, polls()) << "the poll goes on from the last world";
}

TEST_F(DailyWindow, RemindersReadTheActivitiesPageWithoutBuildingTheWindow)
{
    connect();
    sent();
    CIconRemindPage::instance()->unInit();
    DailyCfg* cfg = DailyCfg::instance();
    cfg->addDailyData(reminded(1, 1, 10));
    cfg->addDailyData(reminded(2, 1, 20));  // more points: listed first
    serverClockTodayAt(10);
    CDailyUI* daily = CDailyUI::instance();
    ASSERT_EQ(nullptr, daily->getWindow());
    daily->check_notify(16.f);
    ASSERT_NE(nullptr, daily->getNotice());
    EXPECT_EQ(2, daily->getNotice()->id) << "the first row the page would list";
    EXPECT_EQ(1, dailyIcons());
    EXPECT_EQ(nullptr, daily->getWindow()) << "the check builds no window";
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_QueryMyCopyMapCD, pk::MSG_U2GS_RequestActiveCount}),
              worldtest::ids(sent()))
        << "the server is asked what the window's first build asks";
    daily->check_notify(16.f);
    EXPECT_TRUE(worldtest::ids(sent()).empty()) << "asked once";

    // The next world lists its own activities.
    daily->uninit();
    CIconRemindPage::instance()->unInit();
    cfg->clear();
    cfg->addDailyData(reminded(4, 1, 10));
    daily->check_notify(16.f);
    ASSERT_NE(nullptr, daily->getNotice());
    EXPECT_EQ(4, daily->getNotice()->id);

    // Built and closed, the window's rows are the list.
    daily->show(true, 1);
    ASSERT_NE(nullptr, daily->getWindow());
    ASSERT_EQ(1u, daily->getRows(1).size());
    daily->show(false, -1);
    for (int i = 0; i < 300 && daily->getWindow()->isVisible(); ++i)
        frames(1, 1.f / 60.f);
    ASSERT_FALSE(daily->getWindow()->isVisible());
    RootScene::GetScene()->setServerTimeStamp(static_cast<int>(RootScene::GetScene()->getServerTimeStamp()) + 601);
    daily->check_notify(16.f);
    ASSERT_NE(nullptr, daily->getNotice());
    EXPECT_EQ(4, daily->getNotice()->id);
    CIconRemindPage::instance()->unInit();
}
