// The spirit training window.
#pragma once

class CSpiritMainUI {
public:
    // The one CSpiritMainUI, created on first use.
    static CSpiritMainUI* instance();

    // Opens the spirit window.
    void open();
    // Drops the window.
    void uninit();
};

// Refreshes the item counts the spirit window shows.
void onBuyResponse();
