/*
 * Keeps one map per camp, keyed by level, so a lookup picks the map first and searches the level
 * second. Until init has run on the shared object, lookups return null.
 */
#include "common/tables/PlayerBaseCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

PlayerBaseCfg* PlayerBaseCfg::instance()
{
    // No table group carries the base points, so nothing is loaded here.
    return &Singleton<PlayerBaseCfg>::instance();
}

void PlayerBaseCfg::init(const char* groupName)
{
    using D = PlayerBaseData;
    static const CfgColumn<D> kColumns[] = {{"level", &D::level}, {"camp", &D::camp}, {"base_point", &D::base_point}};
    forEachPrivateRow(groupName, "player_base", m_camps, OldRecords::Drop, [this](const TTable& t, int r) {
        D d;
        readCfgRow(t, r, d, kColumns);
        // The camp comes from the table and indexes an array of 4, so -1 or 4 must be dropped
        // before the subscript.
        if (d.camp >= 0 && d.camp < kCampCount)
            m_camps[d.camp][d.level] = d;
    });
}

const PlayerBaseData* PlayerBaseCfg::getPlayerBaseData(int level, int camp) const
{
    if (camp < 0 || camp >= kCampCount)
        return nullptr;
    return findRecord(m_camps[camp], level);
}
