// The tower table (group and table "zhuxianta"): the passes of the tower's
// seven storeys, each played in its own dungeon map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZXTData {
    int32_t storey = 0;  // 1 to 7
    int32_t pass = 0;
    std::string name;
    int32_t copyMapID = 0;
    int32_t item1 = 0, itemCount1 = 0, itemBind1 = 0;
    int32_t item2 = 0, itemCount2 = 0, itemBind2 = 0;
    int32_t item3 = 0, itemCount3 = 0, itemBind3 = 0;
    int32_t item4 = 0, itemCount4 = 0, itemBind4 = 0;
    int32_t item5 = 0, itemCount5 = 0, itemBind5 = 0;
    int32_t item6 = 0, itemCount6 = 0, itemBind6 = 0;
    int32_t iconID = 0;
    int32_t expRadio = 0;  // experience ratio in ten-thousandths
};

class ZXTCfg {
public:
    static constexpr int kStoreys = 7;

    // The table; the first call loads group "zhuxianta" (once).
    static ZXTCfg* instance();

    // Replaces the storeys by the table's rows; rows of a storey outside 1
    // to 7 are skipped. A missing table (or a null name) leaves the storeys
    // as they were.
    void init(const char* groupName);
    // The first pass of the storey (table order) with that number, or null.
    const ZXTData* getZXTData(int storey, int pass) const;
    // Whether some pass is played in that map.
    bool isZXTCopyMap(int mapId) const;
    // Adds a pass after those of its storey; one of a storey outside 1 to 7 is dropped.
    void addZXTData(const ZXTData& pass);

    bool bLoad = false;

private:
    std::vector<ZXTData> m_storeys[kStoreys];  // storey 1 first
};
