// The convoy window.
#pragma once

class ConvoyUI {
public:
    // The one ConvoyUI while it exists, else null.
    static ConvoyUI* Instance();

    // Drops the window.
    void unInitUI();
    // During a convoy: the death prompt with the convoy's remaining time.
    void showDeadInfo();
    // Resets the day's escort counts.
    void resetConvoyInfo();
};
