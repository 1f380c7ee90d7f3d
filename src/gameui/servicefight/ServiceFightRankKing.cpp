/*
 * Fetches and keeps the arena's history of kings. Opening only sends the request; the window
 * counts as shown once the answer has been stored.
 */
#include "gameui/servicefight/ServiceFightRankKing.h"

#include <cstdio>
#include <ctime>

#include "common/util/Singleton.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

ServiceFightRankKing* ServiceFightRankKing::instance() { return initOnce(Singleton<ServiceFightRankKing>::instance()); }

void ServiceFightRankKing::init() { m_bInit = true; }

void ServiceFightRankKing::uninit()
{
    m_shown = false;
    m_kings.clear();
}

void ServiceFightRankKing::show(bool open)
{
    if (!open) {
        m_shown = false;
        return;
    }
    pk::U2GS_getMaxKingHistory request{};
    request.Send();
}

void ServiceFightRankKing::OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory* msg)
{
    // Without a message the window stays as it was.
    if (!msg)
        return;
    m_kings = msg->kings;
    m_shown = true;
    logAbsentScreen("ServiceFightRankKing");
}

std::string ServiceFightRankKing::dateText(const pk::maxKingHistory& king)
{
    const std::time_t when = king.time;
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give "2024-01-05". The day
    // follows the device's time zone.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}
