// The prayer window.
#pragma once

class CPrayUI {
public:
    // The one CPrayUI, created on first use.
    static CPrayUI* instance();
    // Opens or closes the window.
    void show(bool open);

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void uninit();
};
