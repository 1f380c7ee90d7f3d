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
};
