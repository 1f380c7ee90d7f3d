#include "gameui/recharge/CMoneyManager.h"

CMoneyManager* CMoneyManager::GetInstance()
{
    static CMoneyManager object;
    return &object;
}

void CMoneyManager::OpenChargeAndExchangerWebShow(int)
{
    // TODO: filled in with the recharge screens.
}
