// The friend window.
#pragma once

class CFriendUI {
public:
    // The one CFriendUI, created on first use.
    static CFriendUI* instance();

    // Drops the window.
    void Uninitialize();
    // Opens (asking for the friend list) or closes the friend window.
    void show(bool show);
};
