// The pet window.
#pragma once

class CPetUI {
public:
    // Drops the window.
    static void unInit();
};
