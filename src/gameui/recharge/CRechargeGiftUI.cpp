#include "gameui/recharge/CRechargeGiftUI.h"

CRechargeGiftUI* CRechargeGiftUI::instance()
{
    static CRechargeGiftUI object;
    return &object;
}

void CRechargeGiftUI::updateUI()
{
    // TODO: filled in with the recharge screens.
}
