// The gates of the gate challenge, read from table "Sheet1" of the group
// "tianguan": per row in table order its award item, name and dungeon map.
#pragma once

#include <list>
#include <string>
#include <vector>

struct TFPCfgData {
    std::vector<int> awardItems;     // column item
    std::vector<std::string> names;  // column name
    std::list<int> copyMapIds;       // column copyMapID
};

class TeamFightPointsCfg {
public:
    // The one reader; reads the table while it has not been read.
    static TeamFightPointsCfg* getInstance();

    // Reads the table; false, and not read, when it is missing.
    bool init();
    bool isInit() const { return m_read; }
    TFPCfgData getCfgData() const { return m_data; }

private:
    TFPCfgData m_data;
    bool m_read = false;
};
