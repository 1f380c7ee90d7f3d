// The team window.
#pragma once

class TeamUI {
public:
    // The one TeamUI, created on first use.
    static TeamUI* Instance();

    // Drops the window.
    void unInit();
};
