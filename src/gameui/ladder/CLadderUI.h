// The ladder arena window.
#pragma once

class CLadderUI {
public:
    // The one CLadderUI, created on first use.
    static CLadderUI* instance();

    // Drops the window.
    void uninit();
};

// Shows the ladder short button and its animation above level 44.
void onHeroLevelChanged_forLadder();
