#include "gameui/team/CTeam_logicCfg.h"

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
