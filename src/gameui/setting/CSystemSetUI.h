// The system settings screen.
#pragma once

class CSystemSetUI {
public:
    // The one CSystemSetUI, created on first use.
    static CSystemSetUI* instance();

    // The function setting of that number.
    int getSetValueByIndex(int);
    // Builds the screen on entering the world.
    void load();
    // Drops the screen.
    void unInit();
};
