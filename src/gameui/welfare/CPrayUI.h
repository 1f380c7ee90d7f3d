// The prayer window.
#pragma once

class CPrayUI {
public:
    // The one CPrayUI, created on first use.
    static CPrayUI* instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void uninit();
};
