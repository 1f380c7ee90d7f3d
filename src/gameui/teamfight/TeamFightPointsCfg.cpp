/*
 * Reads the gate table into parallel columns on first access and hands out the one reader; while a
 * read has not succeeded, the next access tries again.
 */
#include "gameui/teamfight/TeamFightPointsCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

TeamFightPointsCfg* TeamFightPointsCfg::getInstance()
{
    TeamFightPointsCfg& cfg = Singleton<TeamFightPointsCfg>::instance();
    if (!cfg.m_read)
        cfg.init();
    return &cfg;
}

bool TeamFightPointsCfg::init()
{
    m_read = withPrivateTable("tianguan", "Sheet1", [&](const TTable& t) {
        // Starting from empty columns keeps a repeated init() from listing the gates twice.
        m_data = TFPCfgData{};
        for (int row = 1; row <= t.GetRowCount(); ++row) {
            m_data.awardItems.push_back(t.GetField(row, "item"));
            m_data.copyMapIds.push_back(t.GetField(row, "copyMapID"));
            m_data.names.push_back(t.GetFieldString(row, "name"));
        }
    });
    return m_read;
}
