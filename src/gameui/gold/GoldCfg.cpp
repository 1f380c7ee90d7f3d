/*
 * Loads the gold bowl's two tables into maps keyed by use number and by bowl level, and works out
 * the money of a use. init also hands GoldSystem its maximum count, so it has to run before the
 * bowl's window is filled. The lookups return null for a missing row.
 */
#include "gameui/gold/GoldCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"
#include "gameui/gold/GoldUI.h"

GoldCfg* GoldCfg::Instance() { return &Singleton<GoldCfg>::instance(); }

void GoldCfg::init()
{
    using N = ST_GOLD_NEED_BASE;
    static const CfgColumn<N> kNeed[] = {{"times", &N::times}, {"goldneed", &N::goldneed}, {"goldrate", &N::goldrate}};
    loadRecords(m_need, "goldneed", "goldneed", OldRecords::Drop, kNeed, &N::times);
    using U = ST_GOLD_UPGRADE_BASE;
    static const CfgColumn<U> kUpgrade[] = {
        {"goldlevel", &U::goldlevel}, {"goldexp", &U::goldexp}, {"givemoney", &U::givemoney}};
    loadRecords(m_upgrade, "goldupgrade", "goldupgrade", OldRecords::Drop, kUpgrade, &U::goldlevel);
    GoldSystem::Instance()->setGoldMaxCnt(int(m_need.size()));
}

const ST_GOLD_NEED_BASE* GoldCfg::getGoldNeedByTimes(int times) const
{
    auto it = m_need.find(times);
    return it == m_need.end() ? nullptr : &it->second;
}

const ST_GOLD_UPGRADE_BASE* GoldCfg::getGoldUpgradeByLevel(int level) const
{
    auto it = m_upgrade.find(level);
    return it == m_upgrade.end() ? nullptr : &it->second;
}

int32_t goldBowlMoney(int32_t givemoney, int32_t goldrate)
{
    // A base of 1000 at a rate of 15000 gives 1500. A float holds whole numbers exactly up to
    // 16777216, so larger products can be rounded.
    return static_cast<int32_t>(float(givemoney) * float(goldrate) / 10000.f);
}
