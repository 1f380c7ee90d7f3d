/*
 * Loads a table of relations between factions and answers lookups by a pair of faction numbers.
 * init fills one record per row; getFactionNexus finds the row, then the column.
 */
#include "common/FactionCfg.h"

#include "common/CfgColumns.h"
#include "common/TableReader.h"
#include "common/TTable.h"

const char* const FactionCfg::kColumns[kFactionCount] = {
    "tianji", "xuanzong", "normal_monster", "shouhu_monster", "battle_blue", "battle_red"};

FactionCfg* FactionCfg::instance()
{
    static FactionCfg cfg;
    return loadCfgOnce(cfg, "faction");
}

bool FactionCfg::init(const char* groupName)
{
    if (!groupName) return false;
    m_map.clear();
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable("faction");
    if (!table) return false;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        FactionData d;
        // Rows count from 1 and factions from 0, so row 1 is faction 0 and its "xuanzong" cell
        // becomes nexus[1].
        d.faction = row - 1;
        for (int other = 0; other < kFactionCount; ++other)
            d.nexus[other] = NexusData{other, table->GetField(row, kColumns[other])};
        m_map[d.faction] = std::move(d);
    }
    return true;
}

int FactionCfg::getFactionNexus(int faction, int other) const
{
    const FactionData* d = cfgFind(m_map, faction);
    const NexusData* n = d ? cfgFind(d->nexus, other) : nullptr;
    // An unknown number on either side gives 0, just like a stored 0.
    return n ? n->nexus : 0;
}
