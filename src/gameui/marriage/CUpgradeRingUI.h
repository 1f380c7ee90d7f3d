// The wedding ring upgrade window.
#pragma once

class CUpgradeRingUI {
public:
    // The one CUpgradeRingUI, created on first use.
    static CUpgradeRingUI* instance();

    // Releases the window.
    void uninit();
};
