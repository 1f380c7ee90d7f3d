#include "common/CLadderCfg.h"

#include "common/TableReader.h"

CLadderCfg* CLadderCfg::instance()
{
    static CLadderCfg cfg;
    return &cfg;
}

CLadderCfg::CLadderCfg()
{
    TTableGroup tables;
    tables.Load("god");
    const TTable* t = tables.GetTable("Sheet1");
    if (!t)
        return;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        auto d = std::make_unique<SLadderReward>();
        QV_CFG_INT(*d, *t, r, Grade);
        QV_CFG_INT(*d, *t, r, RankingA);
        QV_CFG_INT(*d, *t, r, RankingB);
        QV_CFG_INT(*d, *t, r, Reward1);
        QV_CFG_INT(*d, *t, r, Reward2);
        QV_CFG_INT(*d, *t, r, Reward3);
        QV_CFG_INT(*d, *t, r, number);
        QV_CFG_INT(*d, *t, r, Dekaron);
        m_rewards.push_back(std::move(d));
    }
}

SLadderReward* CLadderCfg::getReward(int rank) const
{
    for (const auto& d : m_rewards)
        if (d->RankingA <= rank && rank <= d->RankingB)
            return d.get();
    return nullptr;
}
