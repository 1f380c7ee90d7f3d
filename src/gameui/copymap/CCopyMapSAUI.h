// The dungeon rating window.
#pragma once

class CCopyMapSAUI {
public:
    // The one CCopyMapSAUI, created on first use.
    static CCopyMapSAUI* instance();

    // Drops the window.
    void unInit();

    // Hides the grade window.
    void Close();
};
