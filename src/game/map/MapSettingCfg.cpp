/*
 * Loads the map-setting table into records keyed by map id and looks them up by that id. The first
 * call of instance() hands the shared object to the loader, init() turns the rows into records
 * through a fixed column list, and getMapSettingCfgData() searches the result. The scene and water
 * file names are not read as text: both are built from one numeric cell of the row.
 */
#include "game/map/MapSettingCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

MapSettingCfg* MapSettingCfg::instance() { return loadCfgOnce(Singleton<MapSettingCfg>::instance(), "mapsetting"); }

bool MapSettingCfg::init(const char* group)
{
    using M = MapSettingData;
    // Pairs a column title with the field it fills. A member pointer belongs to no particular
    // record, so one static list serves all rows and any later reload.
    static const CfgColumn<M> kColumns[] = {
        {"id", &M::id},
        {"type", &M::type},
        {"name", &M::name},
        {"descript", &M::descript},
        {"res", &M::res},
        {"MiniMap", &M::MiniMap},
        {"initPosX", &M::initPosX},
        {"initPosY", &M::initPosY},
        {"PlayerEnter_MinLevel", &M::PlayerEnter_MinLevel},
        {"PlayerEnter_MaxLevel", &M::PlayerEnter_MaxLevel},
        {"PlayerActiveEnter_Times", &M::PlayerActiveEnter_Times},
        {"PlayerActiveTime_Item", &M::PlayerActiveTime_Item},
        {"PlayerEnter_Times", &M::PlayerEnter_Times},
        {"DropItem1", &M::DropItem1},
        {"DropItem2", &M::DropItem2},
        {"DropItem3", &M::DropItem3},
        {"DropItem4", &M::DropItem4},
        {"DropItem5", &M::DropItem5},
        {"DropItem6", &M::DropItem6},
        {"DropItem7", &M::DropItem7},
        {"DropItem8", &M::DropItem8},
        {"QuitMapID", &M::QuitMapID},
        {"QuitMapPosX", &M::QuitMapPosX},
        {"QuitMapPosY", &M::QuitMapPosY},
        {"pkFlag_Camp", &M::pkFlag_Camp},
        {"pkFlag_Kill", &M::pkFlag_Kill},
        {"pkFlag_QieCuo", &M::pkFlag_QieCuo},
        {"AutoFightInCopyMapRoutPosX", &M::AutoFightInCopyMapRoutPosX},
        {"AutoFightInCopyMapRoutPosY", &M::AutoFightInCopyMapRoutPosY},
        {"MapFaction", &M::MapFaction},
        {"Music", &M::Music},
        {"laminate_Minlevel", &M::laminate_Minlevel},
        {"laminate_money", &M::laminate_money},
        {"laminate_drop_out", &M::laminate_drop_out},
        {"daliy", &M::daliy},
        {"rangeHangUp", &M::rangeHangUp},
        {"canAutoLoopCopyMap", &M::canAutoLoopCopyMap},
        {"Guild", &M::Guild},
    };
    return loadRecords(m_map, group, "mapsetting", OldRecords::Drop, [](M& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        char file[32];
        // One number names both files: a cell of 12 gives "Map12.scn" and "Map12_Water.scn". Even
        // -2147483648 makes a water name of just 24 characters, which fits the buffer with its
        // terminator.
        const int scn = t.GetField(r, "MapScn");
        std::snprintf(file, sizeof file, "Map%d.scn", scn);
        d.scnFile = file;
        std::snprintf(file, sizeof file, "Map%d_Water.scn", scn);
        d.waterScnFile = file;
        return d.id;
    });
}

// The record stays owned by m_map, so the pointer must not be kept across another init().
const MapSettingData* MapSettingCfg::getMapSettingCfgData(int mapId) const { return findRecord(m_map, mapId); }
