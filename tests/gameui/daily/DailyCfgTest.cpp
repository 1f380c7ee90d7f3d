// The daily activity table: its load, the opening test by the device's clock,
// the reminder test by the server's clock and the reminder check interval.
#include <gtest/gtest.h>

#include <string>

#include "common/CfgTestSupport.h"
#include "gameui/daily/DailyCfg.h"

namespace {

// The opening test takes minutes of the day and the reminder test takes seconds: 10:30 is 630 in
// the first unit and 37800 in the second, so the two helpers must not be swapped.
int minutes(int h, int m) { return h * 60 + m; }
int seconds(int h, int m, int s) { return (h * 60 + m) * 60 + s; }

// "0" in a slot means no window there. A text that is not two times joined by "--" counts as unset
// in the same way.
DailyData withWindows(const char* t1, const char* t2 = "0", const char* t3 = "0")
{
    DailyData d;
    d.id = 1;
    d.time1 = t1;
    d.time2 = t2;
    d.time3 = t3;
    return d;
}

// partyguide 1 turns the reminders on. The default id stays clear of 6 and 11, which are refused
// whatever their windows say.
DailyData reminding(const char* w1, const char* w2, int interval, int id = 1)
{
    DailyData d;
    d.id = id;
    d.partyguide = 1;
    d.partytime1 = w1;
    d.partytime2 = w2;
    d.guideinterval = interval;
    return d;
}

// Only the load test needs the fixture tables; the others build their records in memory and use
// plain TEST.
class DailyTable : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("gameui_tables");
    }
};

}  // namespace

TEST(DailyOpening, WindowsSortKeysAndTexts)
{
    // The sort key is start plus end, in minutes, of the last window that is set: 20:00--21:00
    // gives 1200 + 1260 = 2460. It does not depend on the time asked about, so each row using this
    // record expects the same key. A window across midnight is summed as written: 23:00--1:00
    // gives 1380 + 60 = 1440.
    const DailyData three = withWindows("10:00--11:00", "14:00--15:00", "20:00--21:00");
    struct Case {
        const char* what;
        DailyData d;
        int now;
        bool open;
        // The open window if there is one, otherwise the last one still ahead, otherwise time1
        // unchanged. At 9:00 that is 20:00--21:00, although 10:00--11:00 comes sooner.
        const char* text;
        int key;  // -1: left as the caller set it
    } cases[] = {
        {"before all windows: the last window ahead", three, minutes(9, 0), false, "20:00--21:00", 2460},
        {"inside the second", three, minutes(14, 30), true, "14:00--15:00", 2460},
        {"after all: time1 as written", three, minutes(22, 0), false, "10:00--11:00", 2460},
        {"the start minute is open", three, minutes(10, 0), true, "10:00--11:00", 2460},
        {"the end minute is not", three, minutes(11, 0), false, "20:00--21:00", 2460},
        {"no window at all", withWindows("0"), minutes(12, 0), false, "0", -1},
        {"empty windows", withWindows(""), minutes(12, 0), false, "", -1},
        {"at midnight a whole-day window is open", withWindows("0:00--24:00"), minutes(0, 0), true, "0:00--24:00",
         1440},
        {"a minute before midnight too", withWindows("0:00--24:00"), minutes(23, 59), true, "0:00--24:00", 1440},
        {"across midnight never opens", withWindows("23:00--1:00"), minutes(23, 30), false, "23:00--1:00", 1440},
        {"malformed windows are not set", withWindows("10-11", "abc--def", "9:00--"), minutes(10, 30), false, "10-11",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from -1 makes an untouched key visible, as the sum of two times of day cannot
        // be negative.
        int key = -1;
        std::string text;
        EXPECT_EQ(c.open, c.d.getTimeIsAvailableAt(c.now, &key, &text));
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.key, key);
        EXPECT_EQ(c.open, c.d.getTimeIsAvailableAt(c.now, nullptr, nullptr)) << "the out-arguments may be null";
    }
}

TEST(DailyReminder, WindowsIntervalsAndTheSharedLastTime)
{
    struct Case {
        const char* what;
        DailyData d;
        // Time of the previous reminder in seconds of the day. The interval must be exceeded, not
        // just reached: with 300 and a last time of 36000, 36300 is too early and 36301 is due.
        int last;
        int now;
        bool due;
        int lastAfter;
        // End of the matching window in seconds, so 10:30 gives 37800. A refused reminder leaves
        // the 0 the record started with.
        int endAfter;
    } cases[] = {
        {"inside the window", reminding("9:00--10:30", "0", 300), 0, seconds(9, 0, 0), true, seconds(9, 0, 0),
         seconds(10, 30, 0)},
        {"the end second is outside", reminding("9:00--10:30", "0", 300), 0, seconds(10, 30, 0), false, 0, 0},
        {"a second before the end", reminding("9:00--10:30", "0", 300), 0, seconds(10, 29, 59), true,
         seconds(10, 29, 59), seconds(10, 30, 0)},
        {"exactly the interval later is too early", reminding("9:00--11:00", "0", 300), seconds(10, 0, 0),
         seconds(10, 5, 0), false, seconds(10, 0, 0), 0},
        {"one second more is due", reminding("9:00--11:00", "0", 300), seconds(10, 0, 0), seconds(10, 5, 1), true,
         seconds(10, 5, 1), seconds(11, 0, 0)},
        {"the second window", reminding("8:00--9:00", "20:00--21:00", 60), 0, seconds(20, 10, 0), true,
         seconds(20, 10, 0), seconds(21, 0, 0)},
        {"activity 6 never reminds", reminding("0:00--24:00", "0", 1, 6), 0, seconds(12, 0, 0), false, 0, 0},
        {"activity 11 never reminds", reminding("0:00--24:00", "0", 1, 11), 0, seconds(12, 0, 0), false, 0, 0},
        {"a window without the dash never matches", reminding("9:00", "0", 1), 0, seconds(9, 0, 30), false, 0, 0},
        // A reminder late yesterday must not hold back today's: the server day changed.
        {"after midnight the last time of yesterday resets", reminding("0:00--1:00", "0", 300), seconds(23, 58, 0),
         seconds(0, 10, 0), true, seconds(0, 10, 0), seconds(1, 0, 0)},
    };
    // The reference is not const because the call writes notifyEndTime into the record.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        int last = c.last;
        EXPECT_EQ(c.due, DailyCfg::isNotifyAbleAt(c.now, last, &c.d));
        // For a refused row a lastAfter of 0 stands for "unchanged" and is replaced by the row's
        // own last time.
        EXPECT_EQ(c.lastAfter == 0 && !c.due ? c.last : c.lastAfter, last);
        EXPECT_EQ(c.endAfter, c.d.notifyEndTime);
    }
    // The window is open all day and the interval is 1, so at noon partyguide alone can refuse
    // this record.
    DailyData off = reminding("0:00--24:00", "0", 1);
    off.partyguide = 2;
    int last = 0;
    EXPECT_FALSE(DailyCfg::isNotifyAbleAt(seconds(12, 0, 0), last, &off)) << "reminders off";
    EXPECT_FALSE(DailyCfg::isNotifyAbleAt(seconds(12, 0, 0), last, nullptr));
}

TEST_F(DailyTable, LoadKeepsTheFirstRowOfAnIdAndGivesTheCheckInterval)
{
    DailyCfg cfg;
    ASSERT_TRUE(cfg.init("dailytest"));
    // A repeated id is logged and its row dropped, but the load goes on and init still returns
    // true.
    EXPECT_EQ(1, countLogged("DailyCfg::init false exist id[7] pszItemCfgName[dailytest]"));
    const DailyData* first = cfg.findDailyDataByID(7);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("First", first->name);
    EXPECT_EQ(1, first->type);
    EXPECT_EQ(5, first->level);
    EXPECT_EQ("20:00--21:00", first->time3);
    EXPECT_EQ("9:00--10:30", first->partytime1);
    EXPECT_EQ(300, first->guideinterval);
    EXPECT_EQ(2, first->protimes);
    EXPECT_EQ("act7.png", first->icon) << "\".png\" is appended";
    EXPECT_EQ(1001, first->bonus[0]);
    EXPECT_EQ(1003, first->bonus[7]);
    // No reminder has come due yet; isNotifyAbleAt sets this when one does.
    EXPECT_EQ(0, first->notifyEndTime);
    const DailyData* quick = cfg.findDailyDataByID(8);
    ASSERT_NE(nullptr, quick);
    EXPECT_EQ(-1, quick->protimes);
    EXPECT_EQ(2u, cfg.getObjectCfgMap().size());
    EXPECT_FLOAT_EQ(5.f, cfg.getMinNotifyInternal()) << "row 8's interval of 5 with reminders on";

    // A missing table and a null name each fail with a log line of their own, and the map can
    // still be read, empty.
    DailyCfg missing;
    EXPECT_FALSE(missing.init("nosuchgroup"));
    EXPECT_TRUE(logged("DailyCfg::init false GetTable pszItemCfgName[nosuchgroup]"));
    EXPECT_FALSE(missing.init(nullptr));
    EXPECT_TRUE(logged("DailyCfg::init false pszItemCfgName=NULL"));
    EXPECT_TRUE(missing.getObjectCfgMap().empty());
}

// The result starts at 15, and a row lowers it only if its reminders are on and its interval is
// smaller but not 0. Counting 0 would bring the minimum itself down to 0.
TEST(DailyInterval, SmallestIntervalBelowFifteenAmongReminders)
{
    struct Case {
        const char* what;
        std::vector<DailyData> rows;
        float interval;
    } cases[] = {
        {"no reminders", {}, 15.f},
        {"600 and 900", {reminding("0", "0", 600, 1), reminding("0", "0", 900, 2)}, 15.f},
        {"10 and 600", {reminding("0", "0", 10, 1), reminding("0", "0", 600, 2)}, 10.f},
        {"0 is no interval", {reminding("0", "0", 0, 1)}, 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, as rows left from an earlier one could lower the next
        // result.
        DailyCfg cfg;
        for (const DailyData& d : c.rows)
            cfg.addDailyData(d);
        EXPECT_FLOAT_EQ(c.interval, cfg.getMinNotifyInternal());
    }
    // With reminders on this row would give 5, so 15 shows that partyguide 0 left it out.
    DailyCfg off;
    DailyData d = reminding("0", "0", 5, 1);
    d.partyguide = 0;
    off.addDailyData(d);
    EXPECT_FLOAT_EQ(15.f, off.getMinNotifyInternal()) << "reminders off do not count";
}
