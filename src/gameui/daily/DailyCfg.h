// The daily activities table (group and table "daily"): on which page of the
// daily window an activity is listed, when it is open, when it reminds the
// player, how often it counts and where it is done.
#pragma once

#include <array>
#include <map>
#include <string>

#include "common/util/Singleton.h"

// One daily activity.
struct DailyData {
    int id = 0;
    std::string name;
    int type = 0;  // the window's page: 1 activities, 3 battlefields
    int level = 0;
    std::string time1, time2, time3;  // opening windows "HH:MM--HH:MM"; "0" or empty for none
    int partyguide = 0;               // 1: reminders on
    std::string partytime1, partytime2;
    int guideinterval = 0;  // seconds between two reminders
    int maxtimes = 0;
    int protimes = 0;  // times a day it counts; negative for no limit
    int active = 0;    // activity points
    std::string briefDesc;
    int dstType = 0;  // 1 an NPC, 2 a gathering point
    int dstDataID = 0;
    int flying = 0;
    int walking = 0;
    std::string icon;  // with ".png"
    std::array<int, 8> bonus{};
    // Seconds of the server day at which the window of the last reminder ends.
    int notifyEndTime = 0;

    // Whether the activity is open now by the device's clock. `sortKey` gets
    // start + end of the last window that is set; `windowText` the window
    // that is open, else the next one ahead, else time1. Both may be null.
    bool getTimeIsAvailable(int* sortKey, std::string* windowText) const;
    // The same at a minute of the day.
    bool getTimeIsAvailableAt(int minuteOfDay, int* sortKey, std::string* windowText) const;
};

// A window "H:MM--H:MM" as minutes of the day; false when it gives no start
// and end each as hour and minute.
bool parseDailyWindow(const std::string& text, int& startMinute, int& endMinute);

class DailyCfg : public Singleton<DailyCfg, Tag_Singleton_Auto> {
public:
    using Table = std::map<int, DailyData>;

    // The one table; the first call loads group "daily" (once, whatever the result).
    static DailyCfg* instance();

    // Adds the rows of table "daily" of that group; the first row of an id wins.
    bool init(const char* groupName);

    // The activity of that id, or null.
    const DailyData* findDailyDataByID(int id) const;
    DailyData* findDailyDataByID(int id);
    const Table& getObjectCfgMap() const { return m_data; }

    // The reminder check interval: the smallest reminder interval below 15 s.
    float getMinNotifyInternal() const;
    // Whether a reminder of the activity is due now by the server clock; on
    // true it stores now in lastNotifyTime and the window's end in the record.
    bool isNotifyAble(int& lastNotifyTime, DailyData* data) const;
    // The same at a second of the server day.
    static bool isNotifyAbleAt(int secondOfDay, int& lastNotifyTime, DailyData* data);

    void addDailyData(const DailyData& data) { m_data[data.id] = data; }
    void clear() { m_data.clear(); }

    bool bLoad = false;

private:
    Table m_data;
};
