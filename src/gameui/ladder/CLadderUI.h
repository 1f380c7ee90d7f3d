// The ladder arena window.
#pragma once

class CLadderUI {
public:
    // The one CLadderUI, created on first use.
    static CLadderUI* instance();

    // Drops the window.
    void uninit();
    // Opens the ladder window (asking for its data) unless it is shown.
    void open();
};

// Shows the ladder short button and its animation above level 44.
void onHeroLevelChanged_forLadder();
