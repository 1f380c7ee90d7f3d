#include "gameui/daily/DailyCfg.h"

DailyCfg* DailyCfg::instance()
{
    static DailyCfg object;
    return &object;
}

const DailyData* DailyCfg::findDailyDataByID(int id) const
{
    auto it = m_data.find(id);
    return it == m_data.end() ? nullptr : &it->second;
}
