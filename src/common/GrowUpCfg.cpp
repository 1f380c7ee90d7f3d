/*
 * Loads goal entries grouped by label and tracks their progress state. init builds the groups,
 * which own the items, plus an id index of plain pointers to them. The getters read one or the
 * other, and UpdateGrowUpItemState changes items through the index. instance() loads nothing, so
 * lookups find nothing until init has run.
 */
#include "common/GrowUpCfg.h"

#include "common/TableReader.h"
#include "protocol/pk_player.h"

GrowUpCfg* GrowUpCfg::instance()
{
    static GrowUpCfg cfg;
    return &cfg;
}

bool GrowUpCfg::init(const char* group)
{
    if (!group)
        return false;
    // Item pointers handed out earlier are invalid from here on, even if the load then fails.
    uninit();
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable("growth");
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        const int label = t->GetField(r, "Big_label");
        GrowUpItemGroup& g = m_groups[label];
        g.bigLabel = label;
        auto d = std::make_unique<GrowUpItem>();
        QV_CFG_INT(*d, *t, r, ID);
        QV_CFG_STR(*d, *t, r, small_label_name);
        QV_CFG_STR(*d, *t, r, text_ID);
        QV_CFG_STR(*d, *t, r, Task_name);
        QV_CFG_STR(*d, *t, r, Task_description);
        d->reward[0] = {t->GetField(r, "Item1"), t->GetField(r, "ItemCount1")};
        d->reward[1] = {t->GetField(r, "Item2"), t->GetField(r, "ItemCount2")};
        QV_CFG_INT(*d, *t, r, Figure);
        QV_CFG_INT(*d, *t, r, TextOrImage);
        QV_CFG_STR(*d, *t, r, ImageName);
        // The index must take the pointer before the move below empties d; the item itself stays
        // put when the vector grows.
        m_items.emplace(d->ID, d.get());  // an ID already there keeps its first entry
        g.items.push_back(std::move(d));
    }
    return true;
}

void GrowUpCfg::uninit()
{
    m_items.clear();
    m_groups.clear();
}

const GrowUpItemGroup* GrowUpCfg::getGrowUpGroup(int bigLabel) const
{
    return findRecord(m_groups, bigLabel);
}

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
        // Tested after reached so that claimed wins: both set ends at 2, while two zeros leave the
        // state as it was.
        if (way.claimed != 0)
            item->state = 2;
    }
}
