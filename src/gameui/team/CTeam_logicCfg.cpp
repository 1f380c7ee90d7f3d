#include "gameui/team/CTeam_logicCfg.h"

#include <algorithm>

#include "gameui/team/CteamUI_MainPage.h"

CTeam_logicCfg* CTeam_logicCfg::Instance()
{
    static CTeam_logicCfg object;
    return &object;
}

void CTeam_logicCfg::Uninitialize()
{
    // TODO: filled in with the team screens: the rest of the team state.
    m_members.clear();
    m_memberDatas.clear();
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
    for (TeamMemberData& known : m_memberDatas)
        if (known.playerID == member.playerID) {
            known = member;
            updateTeamUI();
            return;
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
