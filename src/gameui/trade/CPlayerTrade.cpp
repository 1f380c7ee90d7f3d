#include "gameui/trade/CPlayerTrade.h"

CPlayerTrade* CPlayerTrade::instance()
{
    static CPlayerTrade object;
    return &object;
}

void CPlayerTrade::unInit()
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::startTrade(std::string, long long)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::endTrade(int, int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onLockTrade(int, int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onAffrimTrade(int, int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::setSelfMoney(int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::setOtherMoney(int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onSelfTakeOutItem(int, long long, int)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onOtherTakeOutItem(long long)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onOtherInputItem(pk::TradeInputItem_S2C*)
{
    // TODO: filled in with the trade screen.
}

void CPlayerTrade::onSeifInputItemToServerResult(pk::TradeInputItemResult_S2C*)
{
    // TODO: filled in with the trade screen.
}
