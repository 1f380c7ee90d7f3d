// The menu of actions on another player.
#pragma once

class CPlayerMenu {
public:
    // The one CPlayerMenu, created on first use.
    static CPlayerMenu* instance();

    // Drops the menu.
    void unInit();
};
