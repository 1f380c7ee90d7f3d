// The peak level window.
#pragma once

class CPeakLevel {
public:
    // The one CPeakLevel, created on first use.
    static CPeakLevel* instance();

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void unInit();
    // Opens the window.
    void Open();
};
