#include "gameui/team/CTeam_logicCfg.h"

#include <algorithm>

#include "UI/MessageTips.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "protocol/pk_team.h"

CTeam_logicCfg* CTeam_logicCfg::Instance() { return &Singleton<CTeam_logicCfg>::instance(); }

void CTeam_logicCfg::Uninitialize()
{
    // TODO: filled in with the team screens: the rest of the team state.
    m_members.clear();
    m_memberDatas.clear();
}

bool CTeam_logicCfg::isHeroTeamLeader() const
{
    // TODO: filled in with the team screens: the leader comes with the team's messages.
    return false;
}

long long CTeam_logicCfg::GetTeamID() const
{
    // TODO: filled in with the team screens: the id comes with the team's messages.
    return 0;
}

void CTeam_logicCfg::inviteCreateJoinTeam(long long playerId)
{
    if (isHeroTeamLeader()) {
        pk::inviteJoinTeam invite;
        invite.playerId = playerId;
        invite.Send();
    } else if (ChickMySelfInTeam()) {
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(647));
    } else {
        pk::inviteCreateTeam invite;
        invite.playerId = playerId;
        invite.Send();
    }
}

void CTeam_logicCfg::addTeamMember(const TeamMemberData& member)
{
    if (m_members.insert(member.playerID).second) {
        m_memberDatas.push_back(member);
        updateTeamUI();
    }
}

void CTeam_logicCfg::updateTeamMember(const TeamMemberData& member)
{
    for (TeamMemberData& known : m_memberDatas) {
        if (known.playerID == member.playerID) {
            known = member;
            updateTeamUI();
            return;
        }
    }
}

void CTeam_logicCfg::removeTeamMember(long long playerId)
{
    if (m_members.erase(playerId) == 0)
        return;
    m_memberDatas.erase(std::remove_if(m_memberDatas.begin(), m_memberDatas.end(),
                                       [&](const TeamMemberData& m) { return m.playerID == playerId; }),
                        m_memberDatas.end());
    updateTeamUI();
}

void CTeam_logicCfg::updateTeamUI() { CteamUI_MainPage::Instance()->updateUI(); }
