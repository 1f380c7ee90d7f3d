// The dungeon progress window.
#pragma once

class CCopyProgressUI {
public:
    // The one CCopyProgressUI, created on first use.
    static CCopyProgressUI* instance();

    // Drops the window.
    void unInit();
};
