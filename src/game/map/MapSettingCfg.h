// The map-setting table (group and table "mapsetting"): one record per map.
#pragma once

#include <map>
#include <string>

#include "game/map/MapSettingData.h"

class MapSettingCfg {
public:
    using Table = std::map<int, MapSettingData>;

    // The reader; the first call loads group "mapsetting" (once, whatever the
    // result).
    static MapSettingCfg* instance();

    // Replaces the records by those of table "mapsetting" of a private group
    // of that name (a later row of an id replaces an earlier one). False for
    // a null name (nothing changes) or a missing table (left empty).
    bool init(const char* group);

    const MapSettingData* getMapSettingCfgData(int mapId) const;
    const Table& getMapSettingCfgTable() const { return m_map; }

    bool bLoad = false;

private:
    Table m_map;
};
