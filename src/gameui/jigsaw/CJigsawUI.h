// The sliding jigsaw game.
#pragma once

class CJigsawUI {
public:
    // The one CJigsawUI, created on first use.
    static CJigsawUI* instance();

    // Drops the game.
    void unInit();
    // Opens the jigsaw game in a mode.
    void Open(int mode);
};
