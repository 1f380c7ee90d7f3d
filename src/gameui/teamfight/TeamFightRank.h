// The gate-challenge team ranking: one row per team in the order received
// (its time and gates reached), the first team's members shown with their
// models. Its screen is not part of this client.
#pragma once

#include <vector>

#include "protocol/pk_toplist.h"

class TeamFightRank {
public:
    // The one TeamFightRank, created on first use.
    static TeamFightRank* getInstance();

    // Opens the ranking and asks for its list behind the waiting indicator.
    void show();
    bool isShown() const { return m_shown; }
    // Forgets the ranking (leaving the world).
    void destroy();
    // Keeps the teams and closes the waiting indicator.
    void OnGS2U_LoadTopPlayerTianGuanList(pk::GS2U_LoadTopPlayerTianGuanList*);

    const std::vector<pk::TopPlayerTianGuanTeam>& getTeams() const { return m_teams; }

private:
    bool m_shown = false;
    std::vector<pk::TopPlayerTianGuanTeam> m_teams;
};
