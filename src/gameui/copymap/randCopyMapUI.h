// The random-dungeon window.
#pragma once

class randCopyMapUI {
public:
    // The one randCopyMapUI, created on first use.
    static randCopyMapUI* instance();

    // Drops the window.
    void uninit();
    // Shows or hides the window.
    void show(bool);
};
