/*
 * Copies the rows of one table into heap records and answers rank lookups by scanning them in
 * order.
 */
#include "gameui/ladder/CLadderCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CLadderCfg* CLadderCfg::instance() { return &Singleton<CLadderCfg>::instance(); }

CLadderCfg::CLadderCfg()
{
    using L = SLadderReward;
    static const CfgColumn<L> kColumns[] = {
        {"Grade", &L::Grade},     {"RankingA", &L::RankingA}, {"RankingB", &L::RankingB}, {"Reward1", &L::Reward1},
        {"Reward2", &L::Reward2}, {"Reward3", &L::Reward3},   {"number", &L::number},     {"Dekaron", &L::Dekaron},
    };
    forEachPrivateRow("god", "Sheet1", [this](const TTable& t, int r) {
        auto d = std::make_unique<L>(readCfgRecord(t, r, kColumns));
        m_rewards.push_back(std::move(d));
    });
}

SLadderReward* CLadderCfg::getReward(int rank) const
{
    // Both bounds count: a record from 4 to 10 matches rank 4 and rank 10. The record found stays
    // owned by m_rewards.
    for (const auto& d : m_rewards)
        if (d->RankingA <= rank && rank <= d->RankingB)
            return d.get();
    return nullptr;
}
