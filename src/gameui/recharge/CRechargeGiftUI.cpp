#include "gameui/recharge/CRechargeGiftUI.h"

#include "UI/MessageTips.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/pk_player.h"

CRechargeGiftUI* CRechargeGiftUI::instance() { return &Singleton<CRechargeGiftUI>::instance(); }

void CRechargeGiftUI::updateUI()
{
    // TODO: filled in with the recharge screens.
}

void CRechargeGiftUI::onRecvGetGiftResponse(pk::U2GS_RequestRechargeGift_Ret* msg)
{
    if (!msg)
        return;
    constexpr int kFirstResultText = 677;
    if (msg->result >= 0 && msg->result <= 5)
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(kFirstResultText + msg->result));
    updateUI();
    CGameMainUI::instance()->updateRechargeGift();
}

UI* CRechargeGiftUI::getUI()
{
    // TODO: filled in with the recharge gifts page.
    return nullptr;
}

void CRechargeGiftUI::uninit()
{
    // TODO: filled in with the recharge gifts page.
}
