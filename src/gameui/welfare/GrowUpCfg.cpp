/*
 * Loads guide entries from the "growth" table into groups keyed by big label and applies the
 * server's progress to them. The groups own the entries while the ID index holds bare pointers
 * into them, so both are filled and emptied together. Progress arrives by entry ID and changes the
 * entry in place, so a lookup by label and index sees the new state too.
 */
#include "gameui/welfare/GrowUpCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_welfare.h"

GrowUpCfg* GrowUpCfg::instance() { return &Singleton<GrowUpCfg>::instance(); }

bool GrowUpCfg::init(const char* group)
{
    if (!group)
        return false;
    uninit();
    using G = GrowUpItem;
    static const CfgColumn<G> kColumns[] = {
        {"ID", &G::ID},
        {"small_label_name", &G::small_label_name},
        {"text_ID", &G::text_ID},
        {"Task_name", &G::Task_name},
        {"Task_description", &G::Task_description},
        {"Figure", &G::Figure},
        {"TextOrImage", &G::TextOrImage},
        {"ImageName", &G::ImageName},
    };
    return forEachPrivateRow(group, "growth", [this](const TTable& t, int r) {
        const int label = t.GetField(r, "Big_label");
        GrowUpItemGroup& g = m_groups[label];
        g.bigLabel = label;
        auto d = std::make_unique<G>(readCfgRecord(t, r, kColumns));
        d->reward[0] = {t.GetField(r, "Item1"), t.GetField(r, "ItemCount1")};
        d->reward[1] = {t.GetField(r, "Item2"), t.GetField(r, "ItemCount2")};
        // Indexed before the move below, since d is null afterwards. The entry's address stays
        // valid when the group's vector grows, because the vector moves pointers and not entries.
        m_items.emplace(d->ID, d.get());  // an ID already there keeps its first entry
        g.items.push_back(std::move(d));
    });
}

void GrowUpCfg::uninit()
{
    m_items.clear();
    m_groups.clear();
}

const GrowUpItemGroup* GrowUpCfg::getGrowUpGroup(int bigLabel) const { return findRecord(m_groups, bigLabel); }

GrowUpItem* GrowUpCfg::getGrowUpItem(int bigLabel, int index) const
{
    const GrowUpItemGroup* g = getGrowUpGroup(bigLabel);
    if (!g || index < 0 || static_cast<size_t>(index) >= g->items.size())
        return nullptr;
    return g->items[static_cast<size_t>(index)].get();
}

GrowUpItem* GrowUpCfg::getGrowUpItem(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

void GrowUpCfg::UpdateGrowUpItemState(std::vector<pk::GrowUpWayData>& list)
{
    for (const pk::GrowUpWayData& way : list) {
        GrowUpItem* item = getGrowUpItem(way.goalId);
        if (!item)
            continue;
        if (way.reached != 0)
            item->state = 1;
        // Tested after the first flag so that claimed wins: reached 1 with claimed 1 ends at 2.
        // With both flags 0 the old state stays.
        if (way.claimed != 0)
            item->state = 2;
    }
}
