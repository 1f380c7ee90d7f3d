// The game-centre rankings.
#pragma once

class MFGameCenterUI {
public:
    // The one MFGameCenterUI, created on first use.
    static MFGameCenterUI* ShareInstance();

    // Drops the window.
    void Uninit();
};
