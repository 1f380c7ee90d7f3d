// The dungeon window.
#pragma once

class CopyMapUI {
public:
    // The one CopyMapUI, created on first use.
    static CopyMapUI* instance();
    // After a map change: the entry-count look of the progress bar; closes the window.
    void onChangedMap();
    // Opens or closes the dungeon window on a map.
    void show(bool open, int mapId);
};
