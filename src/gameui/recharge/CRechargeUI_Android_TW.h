// The regional recharge screen.
#pragma once

class CRechargeUI_Android_TW {
public:
    // The one CRechargeUI_Android_TW, created on first use.
    static CRechargeUI_Android_TW* instance();

    // Prepares the screen on entering the world.
    void init();
    // Advances the screen by the frame time.
    void update(float);
    // Opens the screen.
    void open();
    // Drops the screen.
    void uninit();
};
