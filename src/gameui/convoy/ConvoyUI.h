// The convoy window.
#pragma once

class ConvoyUI {
public:
    // The one ConvoyUI while it exists, else null.
    static ConvoyUI* Instance();

    // Drops the window.
    void unInitUI();
    // Resets the day's escort counts.
    void resetConvoyInfo();
};
