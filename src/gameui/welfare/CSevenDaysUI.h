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

    // The days whose reward was received, and the last day.
    int getRecvDays() const { return 0; }  // TODO: filled in with the seven-day rewards.
    int getMaxDay() const { return 7; }
};
