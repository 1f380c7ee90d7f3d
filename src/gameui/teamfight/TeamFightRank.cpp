/*
 * Asks for the gate-challenge team ranking and keeps the answer until the world is left. The
 * waiting indicator opened with the request is closed by the answer.
 */
#include "gameui/teamfight/TeamFightRank.h"

#include "UI/CWaitingUI.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_toplist.h"

TeamFightRank* TeamFightRank::getInstance() { return &Singleton<TeamFightRank>::instance(); }

void TeamFightRank::show()
{
    m_shown = true;
    logAbsentScreen("TeamFightRank");
    CWaitingUI::instance()->Open();
    pk::U2GS_LoadTopPlayerTianGuanList request{};
    request.Send();
}

void TeamFightRank::destroy()
{
    m_shown = false;
    m_teams.clear();
}

void TeamFightRank::OnGS2U_LoadTopPlayerTianGuanList(pk::GS2U_LoadTopPlayerTianGuanList* msg)
{
    // Closed ahead of the null check, so an answer without a message still ends the wait.
    CWaitingUI::instance()->Close();
    if (msg)
        m_teams = msg->teams;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "TeamFightRank::destroy", [] { TeamFightRank::getInstance()->destroy(); }),
};

}  // namespace
