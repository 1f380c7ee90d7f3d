// The team's state and rules.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One member of the hero's team.
struct TeamMemberData {
    int64_t playerID = 0;
    int8_t online = 0;  // 1 online
    std::string name;
    int hpPercent = 0;
    int level = 0;
    int camp = 0;
    int sex = 0;
    int mapId = 0;
    int x = 0;  // map pixels
    int y = 0;
};

class CTeam_logicCfg {
public:
    // Asks to team up with a player: a join invitation from the leader, a
    // refusal tip for a member who is not, an invitation to form a team outside one.
    void inviteCreateJoinTeam(long long playerId);
    bool isHeroTeamLeader() const;
    // The id of the hero's team, 0 outside a team.
    long long GetTeamID() const;
    bool ChickMySelfInTeam() const { return !m_members.empty(); }
    // The one CTeam_logicCfg, created on first use.
    static CTeam_logicCfg* Instance();

    // Whether the player of that id is in the hero's team.
    bool isPlayerInTeam(long long playerId) const { return m_members.count(playerId) != 0; }
    void addTeamMember(long long playerId)
    {
        TeamMemberData member;
        member.playerID = playerId;
        addTeamMember(member);
    }
    // TODO: the team messages add, change and remove members when the team
    // screens are built; each change refreshes the teammates strip.
    void addTeamMember(const TeamMemberData& member);
    // Replaces the record of a member already in the team.
    void updateTeamMember(const TeamMemberData& member);
    void removeTeamMember(long long playerId);
    // Refreshes the teammates strip after a change of the team.
    void updateTeamUI();
    // The hero's team members in team order.
    const std::vector<TeamMemberData>& getMemberDatas() const { return m_memberDatas; }
    // Drops the team state of this stay in the world.
    void Uninitialize();

private:
    std::set<long long> m_members;
    std::vector<TeamMemberData> m_memberDatas;
};
