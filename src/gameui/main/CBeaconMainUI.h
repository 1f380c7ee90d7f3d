// The beacon window.
#pragma once

class CBeaconMainUI {
public:
    // The one CBeaconMainUI, created on first use.
    static CBeaconMainUI* instance();

    // Drops the window.
    void uninit();
};
