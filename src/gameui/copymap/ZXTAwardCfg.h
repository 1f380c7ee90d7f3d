// The tower ranking rewards (group "zhuxiantaAwart", table "zhuxianta"):
// five reward items per rank.
#pragma once

#include <cstdint>
#include <map>

struct ZXTAwardData {
    int32_t top = 0;  // the rank
    int32_t item1 = 0, itemCount1 = 0;
    int32_t item2 = 0, itemCount2 = 0;
    int32_t item3 = 0, itemCount3 = 0;
    int32_t item4 = 0, itemCount4 = 0;
    int32_t item5 = 0, itemCount5 = 0;
};

class ZXTAwardCfg {
public:
    // The table; the first call loads group "zhuxiantaAwart" (once).
    static ZXTAwardCfg* instance();

    // Replaces the ranks by the table's rows; a later row of a rank replaces
    // the earlier one. A missing table (or a null name) leaves the ranks as
    // they were.
    void init(const char* groupName);
    const ZXTAwardData* getZXTAwardData(int rank) const;

    bool bLoad = false;

private:
    std::map<int, ZXTAwardData> m_map;
};
