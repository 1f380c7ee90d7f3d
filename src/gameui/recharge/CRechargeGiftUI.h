// The recharge-gift window.
#pragma once

namespace pk {
struct U2GS_RequestRechargeGift_Ret;
}

class CRechargeGiftUI {
public:
    // The one CRechargeGiftUI, created on first use.
    static CRechargeGiftUI* instance();

    void updateUI();
    // The server's answer to a gift claim: result codes 0 to 5 show their
    // tip; the window and the HUD's gift button are refreshed.
    void onRecvGetGiftResponse(pk::U2GS_RequestRechargeGift_Ret* msg);
};
