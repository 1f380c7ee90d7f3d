/*
 * Asks for the arena's rank list whenever the window opens and keeps the latest answer; the rows
 * of the previous answer stay readable until the new one arrives.
 */
#include "gameui/servicefight/ServiceFightRank.h"

#include "common/util/Singleton.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

ServiceFightRank* ServiceFightRank::instance() { return initOnce(Singleton<ServiceFightRank>::instance()); }

void ServiceFightRank::init() { m_bInit = true; }

void ServiceFightRank::uninit()
{
    m_shown = false;
    m_rows.clear();
}

void ServiceFightRank::show(bool open)
{
    m_shown = open;
    if (!open)
        return;
    logAbsentScreen("ServiceFightRank");
    pk::U2GS_getAcrossChallengeTop request{};
    request.Send();
}

void ServiceFightRank::OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop* msg)
{
    // A null message leaves the earlier rows in place.
    if (msg)
        m_rows = msg->rows;
}
