// The mount window.
#pragma once

class CMountUI {
public:
    // The one CMountUI, created on first use.
    static CMountUI* instance();

    // Drops the window.
    void unInit();
    // Redraws the feed page.
    void updateFeedPage();
    // Clears the fuse page.
    void resetFusePage();
    // Opens the mount window (page 0 when none was chosen) and refreshes it.
    void Open();
    // Switches to page 0, 1 or 2.
    void switchPage(short page);
};
