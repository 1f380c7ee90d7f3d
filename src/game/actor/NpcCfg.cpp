/*
 * Loads two tables into maps keyed by NPC id and answers lookups from them. NpcCfg keeps one
 * record per id, while NpcLimitCfg gathers the rows of an NPC into one list and its lookup only
 * asks whether such a list exists.
 */
#include "game/actor/NpcCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

NpcCfg* NpcCfg::instance() { return loadCfgOnce(Singleton<NpcCfg>::instance(), "npc"); }

bool NpcCfg::init(const char* group)
{
    using N = NpcData;
    static const CfgColumn<N> kColumns[] = {
        {"id", &N::id},
        {"name", &N::name},
        {"type", &N::type},
        {"mo_type", &N::mo_type},
        {"animation", &N::animation},
        {"npcico", &N::npcico},
        {"commonTalk", &N::commonTalk},
        {"collectTime", &N::collectTime},
        {"cdTime", &N::cdTime},
        {"ncphead", &N::ncphead},
        {"shopid", &N::shopid},
        {"title", &N::title},
        {"npctalk", &N::npctalk},
    };
    return loadRecords(m_map, group, "npc", OldRecords::Drop, kColumns, &N::id);
}

const NpcData* NpcCfg::getNpcCfgData(int npcId) const { return findRecord(m_map, npcId); }

bool NpcLimitCfg::init(const char* group)
{
    using L = NPCLimitData;
    static const CfgColumn<L> kColumns[] = {{"npc_id", &L::npc_id},
                                            {"limit_type", &L::limit_type},
                                            {"time_start", &L::time_start},
                                            {"time_end", &L::time_end}};
    return forEachPrivateRow(group, "NPCTimeLimit", m_map, OldRecords::Drop, [this](const TTable& t, int r) {
        const L d = readCfgRecord(t, r, kColumns);
        // The first row of an NPC creates its list, so its rows need not be adjacent: npc ids 7,
        // 9, 7 give two lists, the one for 7 holding two limits.
        NPCLimitDataList& list = m_map[d.npc_id];
        list.npc_id = d.npc_id;
        list.limits.push_back(d);
    });
}

// The limit type and times play no part here; a single row is enough to make this false at any
// time.
bool NpcLimitCfg::isShowNPC(int npcId) const { return m_map.find(npcId) == m_map.end(); }
