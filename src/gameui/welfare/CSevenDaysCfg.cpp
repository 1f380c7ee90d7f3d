/*
 * Reads the seven-day reward table once, when the singleton is constructed, and looks records up
 * by ID with a linear search.
 */
#include "gameui/welfare/CSevenDaysCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CSevenDaysCfg* CSevenDaysCfg::instance() { return &Singleton<CSevenDaysCfg>::instance(); }

CSevenDaysCfg::CSevenDaysCfg()
{
    using S = SSevenDaysReward;
    static const CfgColumn<S> kColumns[] = {{"ID", &S::ID}, {"name", &S::name}};
    forEachPrivateRow("seven", "Sheet1", [this](const TTable& t, int r) {
        // Records live on the heap, so their addresses stay the same while the vector grows; the
        // window's rows keep such raw pointers.
        auto d = std::make_unique<S>(readCfgRecord(t, r, kColumns));
        for (int k = 0; k < S::kItemCount; ++k) {
            char column[16];
            // Columns count from 1 and the arrays from 0: k = 0 reads "item_1" and "number_1".
            std::snprintf(column, sizeof column, "item_%d", k + 1);
            d->item[k] = t.GetField(r, column);
            std::snprintf(column, sizeof column, "number_%d", k + 1);
            d->number[k] = t.GetField(r, column);
        }
        m_rewards.push_back(std::move(d));
    });
}

SSevenDaysReward* CSevenDaysCfg::getReward(int id) const
{
    for (const auto& d : m_rewards)
        if (d->ID == id)
            return d.get();
    return nullptr;
}
