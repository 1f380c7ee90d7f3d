// The dungeon window.
#pragma once

#include <string>

class CopyMapUI {
public:
    // The one CopyMapUI, created on first use.
    static CopyMapUI* instance();
    // After a map change: the entry-count look of the progress bar; closes the window.
    void onChangedMap();
    // With true: opens the window for the dungeon and asks for its information.
    void show(bool show, int mapID);
    bool isShown() const { return m_shown; }
    int getShownMapID() const { return m_mapID; }
    // Dungeon entries left (-1 while the server has not said).
    int getRemainCount() const { return m_remainCount; }
    void setRemainCount(int count) { m_remainCount = count; }
    // The automatic countdown panel "InstanceCycle.ui" is loaded and visible.
    bool isAutoCopyMapShow() const { return m_autoShown; }
    // Opens the countdown panel (the dungeon information arrived in automatic mode).
    void showAutoCopyMapUI() { m_autoShown = true; }
    void closeAutoCopyMapUI() { m_autoShown = false; }
    // The text of the countdown panel's "aboutText".
    void updateAutoText(const std::string& text) { m_autoText = text; }
    const std::string& getAutoText() const { return m_autoText; }

private:
    bool m_shown = false;
    int m_mapID = 0;
    int m_remainCount = -1;
    bool m_autoShown = false;
    std::string m_autoText;
};
