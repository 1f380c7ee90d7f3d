// The NPC table (group and table "npc") and the NPC time limits (table
// "NPCTimeLimit").
#pragma once

#include <map>
#include <string>
#include <vector>

struct NpcData {
    int id = 0;
    std::string name;
    std::string type;
    int mo_type = 0;
    int animation = 0;
    int npcico = 0;
    std::string commonTalk;
    int collectTime = 0;
    int cdTime = 0;
    int ncphead = 0;
    int shopid = 0;
    std::string title;
    int npctalk = 0;
};

class NpcCfg {
public:
    // The reader; the first call loads group "npc" (once, whatever the result).
    static NpcCfg* instance();

    // Replaces the records by those of table "npc" of a private group of that
    // name (a later row of an id replaces an earlier one). False for a null
    // name or a missing table.
    bool init(const char* group);

    const NpcData* getNpcCfgData(int npcId) const;

    bool bLoad = false;

private:
    std::map<int, NpcData> m_map;
};

struct NPCLimitData {
    int npc_id = 0;
    int limit_type = 0;
    int time_start = 0;
    int time_end = 0;
};

struct NPCLimitDataList {
    int npc_id = 0;
    std::vector<NPCLimitData> limits;  // in table order
};

class NpcLimitCfg {
public:
    // Replaces the lists by the rows of table "NPCTimeLimit" of a private
    // group of that name, each appended to its NPC's list. False for a null
    // name or a missing table.
    bool init(const char* group);

    // True when no limit row names the NPC.
    bool isShowNPC(int npcId) const;

private:
    std::map<int, NPCLimitDataList> m_map;
};
