#include "gameui/team/CTeam_logicCfg.h"

#include "UI/MessageTips.h"
#include "common/CText.h"
#include "protocol/pk_team.h"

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

bool CTeam_logicCfg::isHeroTeamLeader() const
{
    // TODO: filled in with the team screens: the leader comes with the team's messages.
    return false;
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
