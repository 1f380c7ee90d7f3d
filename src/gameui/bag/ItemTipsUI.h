// The item tooltip window.
#pragma once

class ItemTipsUI {
public:
    // The one ItemTipsUI, created on first use.
    static ItemTipsUI* instance();

    // Drops the window.
    void unInit();
};
