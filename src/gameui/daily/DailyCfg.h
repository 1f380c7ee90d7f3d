// The daily activities table.
#pragma once

#include <map>

// One daily activity.
struct DailyData {
    int id = 0;
    int dstDataID = 0;  // the NPC that offers the activity
};

class DailyCfg {
public:
    // The one DailyCfg, created on first use.
    static DailyCfg* instance();

    // The activity of that id, or null.
    const DailyData* findDailyDataByID(int id) const;
    // TODO: the daily table's rows are read here when the daily screens are built.
    void addDailyData(const DailyData& data) { m_data[data.id] = data; }
    void clear() { m_data.clear(); }

private:
    std::map<int, DailyData> m_data;
};
