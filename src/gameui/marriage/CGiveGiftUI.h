// The spouse gift window.
#pragma once

class CGiveGiftUI {
public:
    // The one CGiveGiftUI, created on first use.
    static CGiveGiftUI* instance();

    // Opens the window, building it on first use.
    void open();
    // Releases the window.
    void uninit();
};
