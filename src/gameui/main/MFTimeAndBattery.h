// The clock and battery display.
#pragma once

class MFTimeAndBattery {
public:
    // The one MFTimeAndBattery, created on first use.
    static MFTimeAndBattery* ShareInstance();

    // Drops the display.
    void UnInit();
};
