// The phone binding window.
#pragma once

class CBoundPhone {
public:
    // The one CBoundPhone, created on first use.
    static CBoundPhone* instance();

    // Drops the window.
    void unInit();
};
