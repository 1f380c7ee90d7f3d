// Every map's data (MapData.h), loaded once for all maps of the map-setting
// table and kept for the program, with the positions of the NPCs and piles
// placed on them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/map/MapData.h"
#include "game/map/MapSettingCfg.h"

struct ObjectPos {
    int mapId = 0;
    int x = 0;
    int y = 0;
};

// "%s%d.png" with resDir (MapData.h) and n.
std::string getBackgroudFileDir(int n);

class MapCfg {
public:
    // The first call loads every map of the map-setting table (once, as the
    // table readers do).
    static MapCfg* instance();

    MapCfg() = default;
    ~MapCfg();
    MapCfg(const MapCfg&) = delete;
    MapCfg& operator=(const MapCfg&) = delete;

    // Replaces the maps by those of the table; false for no table.
    bool init(const MapSettingCfg::Table* table);

    MapData* getMapCfgData(int mapId) const;
    const ObjectPos* getNpcPosByID(int npcId) const;
    const ObjectPos* getPilePosByID(int pileId) const;
    const std::map<int, MapData*>& getMapDatas() const { return m_mapDatas; }

    bool bLoad = false;

private:
    void clear();

    std::map<int, MapData*> m_mapDatas;
    std::map<int, ObjectPos*> m_npcPositions;
    std::map<int, ObjectPos*> m_pilePositions;
};
