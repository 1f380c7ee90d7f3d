// The team's state and rules.
#pragma once

#include <set>
#include <vector>

// One member of the hero's team as the map panel reads it.
struct TeamMemberData {
    long long actorId = 0;
    int mapId = 0;
    int x = 0;   // map pixels
    int y = 0;
};

class CTeam_logicCfg {
public:
    // The one CTeam_logicCfg, created on first use.
    static CTeam_logicCfg* Instance();

    // Whether the player of that id is in the hero's team.
    bool isPlayerInTeam(long long playerId) const { return m_members.count(playerId) != 0; }
    void addTeamMember(long long playerId) { addTeamMember(TeamMemberData{playerId, 0, 0, 0}); }
    void addTeamMember(const TeamMemberData& member)
    {
        // TODO: filled in with the team: its messages keep the member records.
        m_members.insert(member.actorId);
        m_memberDatas.push_back(member);
    }
    // The members in order.
    const std::vector<TeamMemberData>& getMemberDatas() const { return m_memberDatas; }
    // Drops the team state of this stay in the world.
    void Uninitialize();

private:
    std::set<long long> m_members;
    std::vector<TeamMemberData> m_memberDatas;
};
