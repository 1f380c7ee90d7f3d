// The world and mini map window.
#pragma once

class CWorldMiniMap {
public:
    // The one CWorldMiniMap, created on first use.
    static CWorldMiniMap* instance();

    virtual ~CWorldMiniMap() = default;

    // The map the window shows.
    virtual int getSelectedMapID();
    // Redraws the scene picture of a map.
    void updateMiniScene(int, int);
    // Refills the scene object list of a map.
    void updateObjectList(int, int);
    // Drops the window.
    void unInit();
    // Whether the window is shown.
    bool isShow() const;
    // Loads the mini map window when needed and shows or hides it.
    void show(bool show);
};

// Switches the mini map window to its scene panel with the current map.
void OpenSceneMiniMap();
