#include "common/CSevenDaysCfg.h"

#include <cstdio>

#include "common/TableReader.h"

CSevenDaysCfg* CSevenDaysCfg::instance()
{
    static CSevenDaysCfg cfg;
    return &cfg;
}

CSevenDaysCfg::CSevenDaysCfg()
{
    TTableGroup tables;
    tables.Load("seven");
    const TTable* t = tables.GetTable("Sheet1");
    if (!t)
        return;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        auto d = std::make_unique<SSevenDaysReward>();
        QV_CFG_INT(*d, *t, r, ID);
        QV_CFG_STR(*d, *t, r, name);
        for (int k = 0; k < SSevenDaysReward::kItemCount; ++k) {
            char column[16];
            std::snprintf(column, sizeof column, "item_%d", k + 1);
            d->item[k] = t->GetField(r, column);
            std::snprintf(column, sizeof column, "number_%d", k + 1);
            d->number[k] = t->GetField(r, column);
        }
        m_rewards.push_back(std::move(d));
    }
}

SSevenDaysReward* CSevenDaysCfg::getReward(int id) const
{
    for (const auto& d : m_rewards)
        if (d->ID == id)
            return d.get();
    return nullptr;
}
