// The spirit training window.
#pragma once

class CSpiritMainUI {
public:
    // The one CSpiritMainUI, created on first use.
    static CSpiritMainUI* instance();

    // Drops the window.
    void uninit();
};

// Refreshes the item counts the spirit window shows.
void onBuyResponse();
