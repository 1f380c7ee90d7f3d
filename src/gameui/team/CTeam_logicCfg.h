// The hero's team: whether the hero is in one, who leads it and the live state of
// every member, kept from the team module's messages. After every change the
// teammates strip, the team screen and the map panel's team marks are refreshed.
#pragma once

#include "protocol/pk_team.h"
#include <cstdint>
#include <string>
#include <vector>

namespace pk {
struct teamMemberInfo;
struct teamInfo;
struct teamPlayerOffline;
struct teamPlayerQuit;
struct teamPlayerKickOut;
struct addTeamMember;
struct updateTeamMemberInfo;
struct teamDisbanded;
struct teamChangeLeader;
}  // namespace pk

// One member of the hero's team.
struct TeamMemberData {
    int64_t playerId = 0;
    bool online = false;
    bool builtAsLeader = false;  // kept and copied; leadership is judged against the leader id
    std::string name;
    int32_t camp = 0;
    int32_t sex = 0;
    int32_t mapId = 0;
    int32_t spareValue = 0;
    int32_t posX = 0;  // map pixels
    int32_t posY = 0;
    int32_t hpPercent = 0;  // 0 to 100
    int32_t level = 0;

    bool getMemberLineMark() const { return online; }
};

// How an invitation or application is answered.
enum class TeamInviteAnswer { Refuse, Accept, Ask };

class CTeam_logicCfg {
public:
    // The answer to an invitation: refused at once while the settings' team switch is
    // off or the asker is on the black list, accepted at once with the automatic
    // answer on, otherwise asked through a reminder icon.
    static TeamInviteAnswer decideInvitation(bool teamSwitchOn, bool blackListed, bool autoAnswer)
    {
        if (!teamSwitchOn || blackListed)
            return TeamInviteAnswer::Refuse;
        return autoAnswer ? TeamInviteAnswer::Accept : TeamInviteAnswer::Ask;
    }

    CTeam_logicCfg() = default;
    // The one model, gTeamLogicCfg.
    static CTeam_logicCfg* Instance();

    long long GetTeamID() const { return m_teamId; }
    bool ChickMySelfInTeam() const { return m_teamId != 0; }
    // Whether the hero exists and leads the team.
    bool isHeroTeamLeader() const;
    bool isMemberTeamLeader(long long id) const { return id == m_leaderId; }
    long long getLeaderId() const { return m_leaderId; }
    bool isPlayerInTeam(long long playerId) const { return getMemberDataByPlayerID(playerId) != nullptr; }
    const TeamMemberData* getMemberDataByPlayerID(long long playerId) const;
    TeamMemberData* getMemberDataByPlayerID(long long playerId);
    // The members in the order the server listed them.
    const std::vector<TeamMemberData>& getMemberDatas() const { return m_members; }

    bool GetInivtState() const { return m_inviteState; }
    void SetPlayerInviteState(bool on) { m_inviteState = on; }
    bool GetRqustState() const { return m_requestState; }
    void SetLeaderReqseJoinState(bool on) { m_requestState = on; }

    // Forgets the team and the two answer flags.
    void Uninitialize();
    // Refreshes the teammates strip, the team screen and the map panel's marks.
    static void updateTeamUI();
    // Asks to team up with a player: a join invitation from the leader, a refusal
    // tip for a member who does not lead, an invitation to found a team outside one.
    void inviteCreateJoinTeam(long long playerId);

    // A member record from the server's entry; the map id byte reads 0 to 255.
    TeamMemberData makeMember(const pk::teamMemberInfo& info) const;
    // Replaces the member of the same id in place, or appends it; then refreshes.
    void addTeamMember(const TeamMemberData& member);
    // Removes the first member of the id and refreshes; false when there is none.
    bool removeTeamMember(long long playerId);

    // The team module's messages.
    void OnteamInfo(const pk::teamInfo& msg);
    void OnteamPlayerOffline(const pk::teamPlayerOffline& msg);
    void OnteamPlayerQuit(const pk::teamPlayerQuit& msg);
    void OnteamPlayerKickOut(const pk::teamPlayerKickOut& msg);
    void OnaddTeamMember(const pk::addTeamMember& msg);
    void OnupdateTeamMemberInfo(const pk::updateTeamMemberInfo& msg);
    void OnteamDisbanded(const pk::teamDisbanded& msg);
    void OnteamChangeLeader(const pk::teamChangeLeader& msg);

private:
    // Removes the member; when it is the hero the team is left. True when the hero left.
    bool playerLeaves(const char* handler, long long playerId);
    void clearTeam();

    std::vector<TeamMemberData> m_members;
    int64_t m_teamId = 0;
    int64_t m_leaderId = 0;
    bool m_spareFlag = false;
    bool m_inviteState = false;
    bool m_requestState = false;
};

extern CTeam_logicCfg gTeamLogicCfg;
