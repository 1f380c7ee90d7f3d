// The level-up gift window.
#pragma once

class CLevelGiftUI {
public:
    // The one CLevelGiftUI, created on first use and initialised then.
    static CLevelGiftUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // Opens or closes the window.
    void show(bool show);
    // Redraws the window.
    void updateUI();

private:
    bool m_bInit = false;
};
