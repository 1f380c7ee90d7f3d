// The dungeon progress window.
#pragma once

class CCopyProgressUI {
public:
    // The one CCopyProgressUI, created on first use.
    static CCopyProgressUI* instance();

    // Drops the window.
    void unInit();

    // Shows (after refreshing) or hides the dungeon progress bar.
    void Show(bool show);
    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
};
