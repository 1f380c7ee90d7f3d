// The beacon window.
#pragma once

class CBeaconMainUI {
public:
    // The one CBeaconMainUI, created on first use.
    static CBeaconMainUI* instance();

    // Drops the window.
    void uninit();
    // Opens the guidance window.
    void open() {}  // TODO: filled in with the guidance screens.
};
