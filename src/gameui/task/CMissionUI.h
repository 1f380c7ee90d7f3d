// The quest log window.
#pragma once

class CMissionUI {
public:
    // The one CMissionUI, created on first use.
    static CMissionUI* Instance();

    // Drops the window.
    void unInit();
};
