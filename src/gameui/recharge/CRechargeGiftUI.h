// The recharge-gift window.
#pragma once

class UI;

namespace pk {
struct U2GS_RequestRechargeGift_Ret;
}

class CRechargeGiftUI {
public:
    // The one CRechargeGiftUI, created on first use.
    static CRechargeGiftUI* instance();
    // The recharge gifts page of the welfare centre, built on first use.
    UI* getUI();
    // Drops the page.
    void uninit();

    void updateUI();
    // The server's answer to a gift claim: result codes 0 to 5 show their
    // tip; the window and the HUD's gift button are refreshed.
    void onRecvGetGiftResponse(pk::U2GS_RequestRechargeGift_Ret* msg);
};
