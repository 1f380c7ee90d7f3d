// The window that shows another player.
#pragma once

namespace pk {
struct RequestLookPlayer_Result;
}

class CCheckPlayerUI {
public:
    // The one CCheckPlayerUI, created on first use.
    static CCheckPlayerUI* instance();

    // Drops the window.
    void unInit();
    // Builds and opens the window.
    void openCheckPlayerMainUI(pk::RequestLookPlayer_Result*);
    // Shows one page of the window.
    void updateCheckPlayer(int);
};
