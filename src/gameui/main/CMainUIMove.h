// The sliding parts of the main screen.
#pragma once

class CMainUIMove {
public:
    // The one CMainUIMove, created on first use.
    static CMainUIMove* instance();

    // Drops the state of this stay in the world.
    void unInit();
};
