/*
 * Holds base points per camp and level, with one map for each camp. instance() hands out the
 * object unfilled, so init must run with a group name before getPlayerBaseData can find anything.
 */
#include "common/PlayerBaseCfg.h"

#include "common/CfgColumns.h"
#include "common/TTable.h"
#include "common/TableReader.h"

PlayerBaseCfg* PlayerBaseCfg::instance()
{
    // No table group carries the base points, so nothing is loaded here.
    static PlayerBaseCfg cfg;
    return &cfg;
}

void PlayerBaseCfg::init(const char* groupName)
{
    if (!groupName) return;
    for (auto& camp : m_camps) camp.clear();
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable("player_base");
    if (!table) return;
    using D = PlayerBaseData;
    static const CfgColumn<D> kColumns[] = {
        {"level", &D::level}, {"camp", &D::camp}, {"base_point", &D::base_point}};
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        D d;
        readCfgRow(*table, row, d, kColumns);
        // camp serves as an array index below, so a row with camp -1 or kCampCount is dropped.
        // Within a camp, a later row of the same level replaces the earlier one.
        if (d.camp < 0 || d.camp >= kCampCount) continue;
        m_camps[d.camp][d.level] = d;
    }
}

const PlayerBaseData* PlayerBaseCfg::getPlayerBaseData(int level, int camp) const
{
    if (camp < 0 || camp >= kCampCount) return nullptr;
    return findRecord(m_camps[camp], level);
}
