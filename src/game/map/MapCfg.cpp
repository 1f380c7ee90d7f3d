/*
 * Loads the data of each map in the setting table and indexes where NPCs and piles stand. init
 * empties the store, has each new MapData read its files, then records positions from the parsed
 * objects; the getters look these maps up and give null for an unknown id. The objects handed out
 * stay owned by the store, so a further init invalidates pointers obtained earlier. Static
 * initialization also registers the name lookup used by map objects.
 */
#include "game/map/MapCfg.h"

#include <cstdint>
#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "engine/FileUtils.h"
#include "engine/LazyInstance.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/NpcCfg.h"
#include "game/actor/ObjectCfg.h"

// With resDir as "Map/", n = 7 gives "Map/7.png".
std::string getBackgroudFileDir(int n)
{
    char path[64];
    std::snprintf(path, sizeof path, "%s%d.png", resDir.c_str(), n);
    return path;
}

namespace {

// A map object's name from the actor tables, for MapObject::GetName.
std::string objectName(int type, int dataId)
{
    // A missing row and an unhandled type both end in the empty string, which GetName treats as no
    // name yet.
    switch (type) {
    case 3:
        if (const MonsterData* row = MonsterCfg::instance()->getMonsterCfgData(dataId))
            return row->name;
        break;
    case 9:
        if (const ObjectData* row = ObjectCfg::instance()->findObjectDataByID(dataId))
            return row->name;
        break;
    case 2:
        if (const NpcData* row = NpcCfg::instance()->getNpcCfgData(dataId))
            return row->name;
        break;
    default: break;
    }
    return {};
}

// Wherever the game's code is linked (whole, as every program with game code
// links it), map objects find their names from the start.
[[maybe_unused]] const bool kNameFinderSet = (MapObject::setNameFinder(objectName), true);

}  // namespace

// ---- MapCfg -----------------------------------------------------------------------------

MapCfg* MapCfg::instance()
{
    MapCfg* const cfg = eng::leakedInstance<MapCfg>();  // kept for the program
    return cfg->bLoad ? cfg : loadCfgOnce(*cfg, &MapSettingCfg::instance()->getMapSettingCfgTable());
}

MapCfg::~MapCfg() { clear(); }

void MapCfg::clear()
{
    for (auto& entry : m_mapDatas)
        delete entry.second;
    for (auto& entry : m_npcPositions)
        delete entry.second;
    for (auto& entry : m_pilePositions)
        delete entry.second;
    m_mapDatas.clear();
    m_npcPositions.clear();
    m_pilePositions.clear();
}

bool MapCfg::init(const MapSettingCfg::Table* table)
{
    // Tested before clearing, so a null table leaves the loaded maps as they were.
    if (!table)
        return false;
    clear();
    for (const auto& [id, setting] : *table) {
        auto* data = new MapData();
        data->loadData(&setting);
        // loadData fills in names and scene content only; the id is set here because the position
        // entries below copy it.
        data->mapId = setting.id;
        for (const MapObject& object : data->objects) {
            std::map<int, ObjectPos*>* index = object.type == 10  ? &m_pilePositions
                                               : object.type == 2 ? &m_npcPositions
                                                                  : nullptr;
            // The first placement wins: if NPC 5 stands on two maps, the position kept is from the
            // map visited first. The y stored is already counted upward, as parseScene converts
            // it.
            if (index && !index->count(object.dataId))
                (*index)[object.dataId] = new ObjectPos{data->mapId, object.x, object.y};
        }
        if (MapData* old = m_mapDatas[id])
            delete old;
        m_mapDatas[id] = data;
    }
    return true;
}

MapData* MapCfg::getMapCfgData(int mapId) const
{
    auto it = m_mapDatas.find(mapId);
    return it == m_mapDatas.end() ? nullptr : it->second;
}

const ObjectPos* MapCfg::getNpcPosByID(int npcId) const
{
    auto it = m_npcPositions.find(npcId);
    return it == m_npcPositions.end() ? nullptr : it->second;
}

const ObjectPos* MapCfg::getPilePosByID(int pileId) const
{
    auto it = m_pilePositions.find(pileId);
    return it == m_pilePositions.end() ? nullptr : it->second;
}
