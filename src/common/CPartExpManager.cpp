#include "common/CPartExpManager.h"

#include "common/CfgColumns.h"
#include "common/Log.h"
#include "common/TTable.h"
#include "common/TableReader.h"

CPartExpManager::CPartExpManager() { init(); }

CPartExpManager* CPartExpManager::instance()
{
    static CPartExpManager manager;
    return &manager;
}

void CPartExpManager::init()
{
    TTableGroup group;
    group.Load("party_exp");
    const TTable* table = group.GetTable("party_exp");
    if (!table) {
        Log::GetInstance()->error_out("CPartExpManager::init false GetTable party_exp");
        return;
    }
    using P = CPartyExp;
    static const CfgColumn<P> kColumns[] = {{"level", &P::level},
                                            {"bossinvade_35", &P::bossinvade_35},
                                            {"active_exp", &P::active_exp},
                                            {"zhuxianta_exp", &P::zhuxianta_exp}};
    readCfgRows(*table, kColumns, m_map, &P::level);
}

const CPartyExp* CPartExpManager::get_item(int level) const { return findRecord(m_map, level); }
