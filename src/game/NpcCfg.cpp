/*
 * Loads the npc records by id and, in a second class, the time limits grouped by npc. NpcCfg files
 * each record under its id, while NpcLimitCfg gathers the rows of one npc in a list, and isShowNPC
 * asks only whether such a list exists.
 */
#include "game/NpcCfg.h"

#include "common/TableReader.h"

NpcCfg* NpcCfg::instance()
{
    static NpcCfg cfg;
    return loadCfgOnce(cfg, "npc");
}

bool NpcCfg::init(const char* group)
{
    return loadKeyedRecords(m_map, group, "npc", [](NpcData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, id);
        QV_CFG_STR(d, t, r, name);
        QV_CFG_STR(d, t, r, type);
        QV_CFG_INT(d, t, r, mo_type);
        QV_CFG_INT(d, t, r, animation);
        QV_CFG_INT(d, t, r, npcico);
        QV_CFG_STR(d, t, r, commonTalk);
        QV_CFG_INT(d, t, r, collectTime);
        QV_CFG_INT(d, t, r, cdTime);
        QV_CFG_INT(d, t, r, ncphead);
        QV_CFG_INT(d, t, r, shopid);
        QV_CFG_STR(d, t, r, title);
        QV_CFG_INT(d, t, r, npctalk);
        return d.id;
    });
}

const NpcData* NpcCfg::getNpcCfgData(int npcId) const
{
    return findRecord(m_map, npcId);
}

bool NpcLimitCfg::init(const char* group)
{
    if (!group)
        return false;
    m_map.clear();
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable("NPCTimeLimit");
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        NPCLimitData d;
        QV_CFG_INT(d, *t, r, npc_id);
        QV_CFG_INT(d, *t, r, limit_type);
        QV_CFG_INT(d, *t, r, time_start);
        QV_CFG_INT(d, *t, r, time_end);
        // The first row of an npc creates its list and later rows add to it: two rows with npc_id
        // 7 make one list of two limits.
        NPCLimitDataList& list = m_map[d.npc_id];
        list.npc_id = d.npc_id;
        list.limits.push_back(d);
    }
    return true;
}

// The times are not compared here: an npc with a row gives false, one without gives true. With an
// empty map, as after a missing table, the answer is true for every npc.
bool NpcLimitCfg::isShowNPC(int npcId) const
{
    return m_map.find(npcId) == m_map.end();
}
