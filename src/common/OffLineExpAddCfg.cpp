/*
 * Keeps the rows of the OfflineExp table in a map keyed by Level. The first instance() call runs
 * init, which takes the table from the group BinTable holds, and getOffLineExpAddCfg then only
 * searches the map.
 */
#include "common/OffLineExpAddCfg.h"

#include "common/CfgColumns.h"
#include "common/TableReader.h"
#include "common/TTable.h"

OffLineExpAddCfg* OffLineExpAddCfg::instance()
{
    static OffLineExpAddCfg cfg;
    return loadCfgOnce(cfg, "OfflineExp");
}

bool OffLineExpAddCfg::init(const char* groupName)
{
    if (!groupName) return false;
    // Emptied before the table is looked up, so a missing group or table leaves no records and
    // getOffLineExpAddCfg returns null for every level.
    m_map.clear();
    TTableGroup* group = BinTable::GetTalbeGroup(groupName);
    const TTable* table = group ? group->GetTable("OfflineExp") : nullptr;
    if (!table) return false;
    using O = OffLineExpAddCfgInfo;
    static const CfgColumn<O> kColumns[] = {
        {"Level", &O::Level},   {"OfflineExpM", &O::OfflineExpM}, {"CostMoney", &O::CostMoney},
        {"OfflineExpG", &O::OfflineExpG}, {"CostGod", &O::CostGod}, {"Vip0", &O::Vip0},
        {"Vip1", &O::Vip1},     {"Vip2", &O::Vip2},               {"Vip3", &O::Vip3},
        {"Vip4", &O::Vip4},
    };
    readCfgRows(*table, kColumns, m_map, &O::Level);
    return true;
}

const OffLineExpAddCfgInfo* OffLineExpAddCfg::getOffLineExpAddCfg(int level) const
{
    return findRecord(m_map, level);
}
