#include "gameui/daily/DailyCfg.h"

#include "common/util/Singleton.h"

DailyCfg* DailyCfg::instance() { return &Singleton<DailyCfg>::instance(); }

const DailyData* DailyCfg::findDailyDataByID(int id) const
{
    auto it = m_data.find(id);
    return it == m_data.end() ? nullptr : &it->second;
}
