/*
 * Fills a map of offline experience records, keyed by character level, from a cached table and
 * answers lookups from it. instance() does the loading through init(), so callers go through it
 * before they ask for a level.
 */
#include "gameui/welfare/OffLineExpAddCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

OffLineExpAddCfg* OffLineExpAddCfg::instance()
{
    return loadCfgOnce(Singleton<OffLineExpAddCfg>::instance(), "OfflineExp");
}

bool OffLineExpAddCfg::init(const char* groupName)
{
    using O = OffLineExpAddCfgInfo;
    // Ties each column name in the table to its member; a new column needs an entry here and a
    // field in the record.
    static const CfgColumn<O> kColumns[] = {
        {"Level", &O::Level},         {"OfflineExpM", &O::OfflineExpM},
        {"CostMoney", &O::CostMoney}, {"OfflineExpG", &O::OfflineExpG},
        {"CostGod", &O::CostGod},     {"Vip0", &O::Vip0},
        {"Vip1", &O::Vip1},           {"Vip2", &O::Vip2},
        {"Vip3", &O::Vip3},           {"Vip4", &O::Vip4},
    };
    return forEachCachedRow(groupName, "OfflineExp", m_map, OldRecords::Drop, [this](const TTable& t, int r) {
        O d = readCfgRecord(t, r, kColumns);
        m_map[d.Level] = d;
    });
}

const OffLineExpAddCfgInfo* OffLineExpAddCfg::getOffLineExpAddCfg(int level) const { return findRecord(m_map, level); }
