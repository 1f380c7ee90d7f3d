/*
 * Loads one record per map from table "mapsetting" and finds it by map id. loadKeyedRecords is
 * given the row reader in init, and the id which that reader returns is the key
 * getMapSettingCfgData looks for. The scene file names and the PK flags are worked out from their
 * cells during the load, so users of a record have nothing left to convert.
 */
#include "game/MapSettingCfg.h"

#include <cstdio>

#include "common/TableReader.h"

MapSettingCfg* MapSettingCfg::instance()
{
    static MapSettingCfg cfg;
    return loadCfgOnce(cfg, "mapsetting");
}

bool MapSettingCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "mapsetting", [](MapSettingData& d, const TTable& t, int r) {
        // The macro gets no separate column name, so the member's name stands for the column too:
        // renaming a member changes which cell is read.
        QV_CFG_INT(d, t, r, id);
        QV_CFG_INT(d, t, r, type);
        QV_CFG_STR(d, t, r, name);
        QV_CFG_STR(d, t, r, descript);
        QV_CFG_STR(d, t, r, res);
        QV_CFG_STR(d, t, r, MiniMap);
        char file[32];
        const int scn = t.GetField(r, "MapScn");
        // MapScn 12 gives "Map12.scn" and then "Map12_Water.scn". The longest name, with an
        // 11-character int, takes 25 bytes with its terminator and fits the 32.
        std::snprintf(file, sizeof file, "Map%d.scn", scn);
        d.scnFile = file;
        std::snprintf(file, sizeof file, "Map%d_Water.scn", scn);
        d.waterScnFile = file;
        QV_CFG_INT(d, t, r, initPosX);
        QV_CFG_INT(d, t, r, initPosY);
        QV_CFG_INT(d, t, r, PlayerEnter_MinLevel);
        QV_CFG_INT(d, t, r, PlayerEnter_MaxLevel);
        QV_CFG_INT(d, t, r, PlayerActiveEnter_Times);
        QV_CFG_INT(d, t, r, PlayerActiveTime_Item);
        QV_CFG_INT(d, t, r, PlayerEnter_Times);
        QV_CFG_INT(d, t, r, DropItem1);
        QV_CFG_INT(d, t, r, DropItem2);
        QV_CFG_INT(d, t, r, DropItem3);
        QV_CFG_INT(d, t, r, DropItem4);
        QV_CFG_INT(d, t, r, DropItem5);
        QV_CFG_INT(d, t, r, DropItem6);
        QV_CFG_INT(d, t, r, DropItem7);
        QV_CFG_INT(d, t, r, DropItem8);
        QV_CFG_INT(d, t, r, QuitMapID);
        QV_CFG_INT(d, t, r, QuitMapPosX);
        QV_CFG_INT(d, t, r, QuitMapPosY);
        // Any cell other than 0 counts as set, a negative one too.
        d.pkFlag_Camp = t.GetField(r, "pkFlag_Camp") != 0;
        d.pkFlag_Kill = t.GetField(r, "pkFlag_Kill") != 0;
        d.pkFlag_QieCuo = t.GetField(r, "pkFlag_QieCuo") != 0;
        QV_CFG_INT(d, t, r, AutoFightInCopyMapRoutPosX);
        QV_CFG_INT(d, t, r, AutoFightInCopyMapRoutPosY);
        QV_CFG_INT(d, t, r, MapFaction);
        QV_CFG_STR(d, t, r, Music);
        QV_CFG_INT(d, t, r, laminate_Minlevel);
        QV_CFG_INT(d, t, r, laminate_money);
        QV_CFG_INT(d, t, r, laminate_drop_out);
        QV_CFG_INT(d, t, r, daliy);
        QV_CFG_INT(d, t, r, rangeHangUp);
        QV_CFG_INT(d, t, r, canAutoLoopCopyMap);
        QV_CFG_INT(d, t, r, Guild);
        return d.id;
    });
}

const MapSettingData* MapSettingCfg::getMapSettingCfgData(int mapId) const
{
    return findRecord(m_map, mapId);
}
