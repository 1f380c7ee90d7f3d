/*
 * Loads the viplevel table into a map keyed by its viplevel column on the first instance() call
 * and looks records up by level.
 */
#include "common/VIPLevelCfg.h"

#include "common/CfgColumns.h"
#include "common/TableReader.h"
#include "common/TTable.h"

VIPLevelCfg* VIPLevelCfg::instance()
{
    static VIPLevelCfg cfg;
    return loadCfgOnce(cfg, "vipwrite");
}

void VIPLevelCfg::init(const char* groupName)
{
    if (!groupName) return;
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable("viplevel");
    if (!table) return;
    // Cleared only once the table is found, so a later init that fails keeps the records already
    // loaded.
    m_map.clear();
    using V = VIPLevelData;
    static const CfgColumn<V> kColumns[] = {
        {"viplevel", &V::viplevel}, {"per", &V::per}, {"vipname", &V::vipname}, {"write", &V::write}};
    readCfgRows(*table, kColumns, m_map, &V::viplevel);
}

const VIPLevelData* VIPLevelCfg::getVIPLevelData(int vipLevel) const { return findRecord(m_map, vipLevel); }
