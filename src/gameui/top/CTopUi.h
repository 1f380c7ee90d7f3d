// The rank-list window.
#pragma once

class CTopUi {
public:
    // The one CTopUi, created on first use.
    static CTopUi* instance();

    // Drops the window.
    void uninit();
    // Shows or hides the battle ranking window.
    void showBattleMainUI(bool show);
};
