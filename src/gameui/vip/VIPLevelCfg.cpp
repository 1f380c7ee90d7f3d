/*
 * Fills a map of VIP levels from the table once, on the first instance() call, and answers lookups
 * by level from it.
 */
#include "gameui/vip/VIPLevelCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

VIPLevelCfg* VIPLevelCfg::instance() { return loadCfgOnce(Singleton<VIPLevelCfg>::instance(), "vipwrite"); }

void VIPLevelCfg::init(const char* groupName)
{
    using V = VIPLevelData;
    // Pairs each column name with the field it fills; viplevel is also the map key.
    static const CfgColumn<V> kColumns[] = {
        {"viplevel", &V::viplevel}, {"per", &V::per}, {"vipname", &V::vipname}, {"write", &V::write}};
    loadRecords(m_map, groupName, "viplevel", OldRecords::KeepWhenMissing, kColumns, &V::viplevel);
}

const VIPLevelData* VIPLevelCfg::getVIPLevelData(int vipLevel) const { return findRecord(m_map, vipLevel); }
