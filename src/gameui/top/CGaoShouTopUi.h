// The masters ranking: one list per camp (0 to 3) of up to eight players,
// highest fighting capacity first; state 2 marks the camp's champion. Its
// screen is not part of this client.
#pragma once

#include <array>
#include <vector>

#include "protocol/pk_player_rankings.h"

class CGaoShouTopUi {
public:
    static constexpr int kCamps = 4;
    static constexpr int kPlaces = 8;
    static constexpr int kChampionState = 2;

    // The one CGaoShouTopUi, created on first use and initialised then.
    static CGaoShouTopUi* instance();

    bool isInit() const { return m_bInit; }
    // Prepares the window (the HUD's set-up).
    void init();
    // Forgets the ranking (leaving the world).
    void uninit();

    // Asks the server for the ranking (the NPC's function).
    void asktheRankList();
    // Fills the camps' lists from the ranking and opens the window; a player
    // of another camp is dropped with a log line.
    void OnGS2U_LoadTopGAOSHOUPlayer(pk::GS2U_MasterTop*);

    // The camp's places in order (empty for another camp).
    const std::vector<pk::MasterInfo>& getCamp(int camp) const;
    // The camp's champion (state 2), or null.
    const pk::MasterInfo* getChampion(int camp) const;

private:
    bool m_bInit = false;
    std::array<std::vector<pk::MasterInfo>, kCamps> m_camps;
};
