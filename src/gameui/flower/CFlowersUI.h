// The flower window.
#pragma once

#include <string>

class CFlowersUI {
public:
    // Opens the window for giving flowers to a player (a tip for the hero).
    void Open(long long playerId, std::string playerName);
    long long getPlayerID() const { return m_playerId; }
    const std::string& getPlayerName() const { return m_playerName; }
    // The one CFlowersUI, created on first use and initialised then.
    static CFlowersUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // Redraws how many of each flower item the bag holds.
    void UpdateUI();

private:
    long long m_playerId = 0;
    std::string m_playerName;
    bool m_bInit = false;
};
