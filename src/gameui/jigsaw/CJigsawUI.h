// The sliding jigsaw game.
#pragma once

class CJigsawUI {
public:
    // The one CJigsawUI, created on first use.
    static CJigsawUI* instance();

    // Drops the game.
    void unInit();
    void Open(int);
};
