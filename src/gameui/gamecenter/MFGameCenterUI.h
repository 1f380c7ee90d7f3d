// The game-centre rankings. The client keeps nothing of them: the values
// the server sends for the game centre are ignored on arrival.
#pragma once

class MFGameCenterUI {
public:
    // The one MFGameCenterUI, created on first use.
    static MFGameCenterUI* ShareInstance();

    // Leaving the world: the window holds nothing to drop.
    void Uninit();
};
