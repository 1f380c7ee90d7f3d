// The faction change window.
#pragma once

class CFaction {
public:
    // The one CFaction, created on first use.
    static CFaction* instance();

    // Drops the window.
    void unInit();
    // Opens the faction change box.
    void showFactionBoxUI();
};
