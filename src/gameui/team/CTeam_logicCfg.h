// The team's state and rules.
#pragma once

#include <set>

class CTeam_logicCfg {
public:
    // The one CTeam_logicCfg, created on first use.
    static CTeam_logicCfg* Instance();

    // Whether the player of that id is in the hero's team.
    bool isPlayerInTeam(long long playerId) const { return m_members.count(playerId) != 0; }
    void addTeamMember(long long playerId) { m_members.insert(playerId); }
    // Drops the team state of this stay in the world.
    void Uninitialize();

private:
    std::set<long long> m_members;
};
