// The guard instance window.
#pragma once

class shouHuUI {
public:
    // The one shouHuUI while it exists, else null.
    static shouHuUI* Instance();

    // Drops the window.
    void unInit();
    // Shows or hides the guard window.
    void showGuardWindow(bool);
    // Fills the guard tips panel.
    void updateGuardTipText(int, int, int, int);
    // Hides the guard tips window.
    void hideGuardTipUI();
};
