// One record of the map-setting table (MapSettingCfg.h): a map's kind and
// names, the scene and water files that MapData::loadData reads, its entry
// rules, drops and music.
#pragma once

#include <string>

struct MapSettingData {
    int id = 0;
    int type = 0;  // map kind; 2 is a dungeon
    std::string name;
    std::string descript;
    std::string res;
    std::string MiniMap;
    std::string scnFile;       // "Map%d.scn" of the "MapScn" cell
    std::string waterScnFile;  // "Map%d_Water.scn" of the same cell
    int initPosX = 0;
    int initPosY = 0;
    int PlayerEnter_MinLevel = 0;
    int PlayerEnter_MaxLevel = 0;
    int PlayerActiveEnter_Times = 0;
    int PlayerActiveTime_Item = 0;
    int PlayerEnter_Times = 0;
    int DropItem1 = 0;
    int DropItem2 = 0;
    int DropItem3 = 0;
    int DropItem4 = 0;
    int DropItem5 = 0;
    int DropItem6 = 0;
    int DropItem7 = 0;
    int DropItem8 = 0;
    int QuitMapID = 0;
    int QuitMapPosX = 0;
    int QuitMapPosY = 0;
    bool pkFlag_Camp = false;
    bool pkFlag_Kill = false;
    bool pkFlag_QieCuo = false;
    int AutoFightInCopyMapRoutPosX = 0;
    int AutoFightInCopyMapRoutPosY = 0;
    int MapFaction = 0;
    std::string Music;  // background music, played as "Music/%s.spd"
    int laminate_Minlevel = 0;
    int laminate_money = 0;
    int laminate_drop_out = 0;
    int daliy = 0;
    int rangeHangUp = 0;
    int canAutoLoopCopyMap = 0;  // the automatic dungeon run may loop on this map
    int Guild = 0;
};
