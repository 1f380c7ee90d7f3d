// The VIP level table (group "vipwrite", table "viplevel"): per VIP level
// its name, a text and the value the multiple-experience panel shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct VIPLevelData {
    int32_t viplevel = 0;
    int32_t per = 0;
    std::string vipname;
    std::string write;
};

class VIPLevelCfg {
public:
    // The table; the first call loads group "vipwrite" (once).
    static VIPLevelCfg* instance();

    // Replaces the levels by the table's rows; a later row of a level
    // replaces the earlier one. A missing table (or a null name) leaves the
    // levels as they were.
    void init(const char* groupName);
    const VIPLevelData* getVIPLevelData(int vipLevel) const;

    bool bLoad = false;

private:
    std::map<int, VIPLevelData> m_map;
};
