// The recharge-gift window.
#pragma once

class CRechargeGiftUI {
public:
    // The one CRechargeGiftUI, created on first use.
    static CRechargeGiftUI* instance();

    void updateUI();
};
