/*
 * Turns each table row into a FactionData whose nexus map is filled column by column, so
 * getFactionNexus looks up the row's faction first and the column's faction second.
 */
#include "common/tables/FactionCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

// A name's position is that faction's number: "battle_red" is 5, and its own relations stand in
// row 6. Reordering the names would attach relations to the wrong faction.
const char* const FactionCfg::kColumns[kFactionCount] = {"tianji",         "xuanzong",    "normal_monster",
                                                         "shouhu_monster", "battle_blue", "battle_red"};

FactionCfg* FactionCfg::instance() { return loadCfgOnce(Singleton<FactionCfg>::instance(), "faction"); }

bool FactionCfg::init(const char* groupName)
{
    // Row i holds faction i - 1.
    return loadRecords(m_map, groupName, "faction", OldRecords::Drop, [](FactionData& d, const TTable& t, int row) {
        d.faction = row - 1;
        for (int other = 0; other < kFactionCount; ++other)
            d.nexus[other] = NexusData{other, t.GetField(row, kColumns[other])};
        return d.faction;
    });
}

int FactionCfg::getFactionNexus(int faction, int other) const
{
    const FactionData* d = findRecord(m_map, faction);
    const NexusData* n = d ? findRecord(d->nexus, other) : nullptr;
    return n ? n->nexus : 0;
}
