#include "gameui/welfare/CRechargeGift.h"

#include "common/util/Singleton.h"

CRechargeGift* CRechargeGift::instance() { return &Singleton<CRechargeGift>::instance(); }

const std::vector<CGiftInfo*>& CRechargeGift::getFeedBackGifts() const
{
    // TODO: filled in with the recharge gifts: the rows of "player_recharge_gold".
    return m_feedBack;
}

CGiftInfo* CRechargeGift::getGift(int) const
{
    // TODO: filled in with the recharge gifts: the rows of "player_recharge_gift".
    return nullptr;
}

bool CRechargeGift::isRechargeReached(int) const
{
    // TODO: filled in with the recharge gifts: the hero's total against the gift's amount.
    return false;
}
