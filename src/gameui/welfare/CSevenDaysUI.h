// The seven-day rewards window.
#pragma once

class CSevenDaysUI {
public:
    // The one CSevenDaysUI, created on first use.
    static CSevenDaysUI* instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void uninit();
};
