/*
 * Fills a map keyed by level when the single object is constructed and answers level lookups from
 * that map.
 */
#include "gameui/daily/CPartExpManager.h"

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

CPartExpManager::CPartExpManager() { init(); }

CPartExpManager* CPartExpManager::instance() { return &Singleton<CPartExpManager>::instance(); }

void CPartExpManager::init()
{
    using P = CPartyExp;
    static const CfgColumn<P> kColumns[] = {{"level", &P::level},
                                            {"bossinvade_35", &P::bossinvade_35},
                                            {"active_exp", &P::active_exp},
                                            {"zhuxianta_exp", &P::zhuxianta_exp}};
    // &P::level tells the loader which field is the map key. OldRecords::Keep goes with adding to
    // the map, so a repeated init does not start from empty.
    if (!loadRecords(m_map, "party_exp", "party_exp", OldRecords::Keep, kColumns, &P::level))
        Log::GetInstance()->error_out("CPartExpManager::init false GetTable party_exp");
}

const CPartyExp* CPartExpManager::get_item(int level) const { return findRecord(m_map, level); }
