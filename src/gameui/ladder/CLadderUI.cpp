/*
 * Keeps the latest ladder data that the server's messages deliver and sends the hero's requests. A
 * list message replaces its vector as a whole, while a single log entry is appended. requestFight
 * accepts only ids found in m_rivals, so a rival message must have arrived before a fight can be
 * asked for. The answer then starts the countdown or shows a tip.
 */
#include "gameui/ladder/CLadderUI.h"

#include <algorithm>
#include <ctime>

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/battle/CTimerUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

CLadderUI* CLadderUI::instance() { return &Singleton<CLadderUI>::instance(); }

void CLadderUI::open()
{
    logAbsentScreen("CLadderUI");
    pk::U2GS_OpenLadderUI request{};
    request.Send();
}

void CLadderUI::uninit()
{
    m_top.clear();
    m_rivals.clear();
    m_logs.clear();
    m_myRank = 0;
    m_challengesLeft = 0;
}

bool CLadderUI::requestFight(long long playerId)
{
    // Before the first rival message, and again after uninit, the list is empty and every id is
    // refused.
    const bool rival = std::any_of(m_rivals.begin(), m_rivals.end(),
                                   [&](const pk::stLadderRivalInfo& r) { return r.playerId == playerId; });
    if (!rival) {
        Log::GetInstance()->error_out("CLadderUI::requestFight player[%lld] is no rival of the list", playerId);
        return false;
    }
    pk::U2GS_LadderRequestFight request{};
    request.playerId = playerId;
    return request.Send();
}

void CLadderUI::OnGS2U_LadderTopInfo(pk::GS2U_LadderTopInfo* msg)
{
    if (!msg)
        return;
    m_top = msg->players;
    // The stable sort leaves players of equal rank in the order of the message.
    std::stable_sort(m_top.begin(), m_top.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
}

void CLadderUI::OnGS2U_LadderRivalInfo(pk::GS2U_LadderRivalInfo* msg)
{
    if (!msg)
        return;
    m_rivals = msg->rivals;
    std::stable_sort(m_rivals.begin(), m_rivals.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
}

void CLadderUI::OnGS2U_LadderLogResult(pk::GS2U_LadderLogResult* msg)
{
    if (msg)
        m_logs = msg->logs;
}

void CLadderUI::OnGS2U_LadderSinalLog(pk::GS2U_LadderSinalLog* msg)
{
    // A full list that arrives later replaces these single entries too, as OnGS2U_LadderLogResult
    // assigns the whole vector.
    if (msg)
        m_logs.push_back(pk::stLadderLog{msg->time, msg->rank, msg->kind, msg->outcome, msg->name});
}

void CLadderUI::OnGS2U_LadderMyTopInfo(pk::GS2U_LadderMyTopInfo* msg)
{
    if (!msg)
        return;
    m_myRank = msg->rank;
    m_challengesLeft = msg->challengesLeft;
}

void CLadderUI::OnGS2U_LadderFightResult(pk::GS2U_LadderFightResult* msg)
{
    if (!msg)
        return;
    if (msg->result == 1) {
        CTimerUI::start(kFightCountdown);
        return;
    }
    static const int kRefusals[] = {1562, 1563, 1530, 1564, 1587, 1588};  // results -1 to -6
    // The range test keeps the index -result - 1 within the six entries: -1 gives index 0 and text
    // 1562, -6 gives index 5 and text 1588. Anything else, 0 included, falls through to the log
    // line.
    if (msg->result <= -1 && msg->result >= -6) {
        game::showTextTip(kRefusals[-msg->result - 1]);
        return;
    }
    Log::GetInstance()->error_out("OnGS2U_LadderFightResult result[%d] dropped", msg->result);
}

std::string CLadderUI::logText(const pk::stLadderLog& entry)
{
    // Kind 1 with outcome 0 gives 1533, another kind with a non-zero outcome gives 1534, and both
    // together give 1535.
    const int id = 1532 + (entry.kind == 1 ? 1 : 0) + (entry.outcome != 0 ? 2 : 0);
    const std::time_t when = entry.time;
    std::tm local{};
    localtime_r(&when, &local);
    // tm_mon counts from 0, so January needs the plus 1. The text must take its values in this
    // order: five numbers of time, the name, the rank.
    return checkedFormat(CText::Instance()->GetText(id).c_str(), local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec, entry.name, entry.rank);
}

void onHeroLevelChanged_forLadder()
{
    const CPlayer* hero = game::heroPlayer();
    // The comparison is strict: level 44 still hides the button, level 45 shows it.
    const bool show = hero && hero->getLevel() > CLadderUI::kButtonLevel;
    CGameMainUI* hud = CGameMainUI::instance();
    hud->showMainShortBtn(CLadderUI::kShortButton, show);
    hud->showMainShortBtnAnimation(CLadderUI::kShortButton, show);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CLadderUI::uninit", [] { CLadderUI::instance()->uninit(); }),
};

}  // namespace
