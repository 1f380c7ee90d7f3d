/*
 * Sorts the masters ranking into one list per camp, strongest first and cut to eight places. An
 * answer from the server replaces all camps at once, and the getters read those lists, giving an
 * empty list or null for a camp outside 0 to 3.
 */
#include "gameui/top/CGaoShouTopUi.h"

#include <algorithm>

#include "app/CoreSteps.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

CGaoShouTopUi* CGaoShouTopUi::instance() { return initOnce(Singleton<CGaoShouTopUi>::instance()); }

void CGaoShouTopUi::init() { m_bInit = true; }

void CGaoShouTopUi::uninit()
{
    for (auto& camp : m_camps)
        camp.clear();
    m_bInit = false;
}

void CGaoShouTopUi::asktheRankList()
{
    pk::U2GS_MasterTop request{};
    request.Send();
}

void CGaoShouTopUi::OnGS2U_LoadTopGAOSHOUPlayer(pk::GS2U_MasterTop* msg)
{
    if (!msg)
        return;
    for (auto& camp : m_camps)
        camp.clear();
    for (const pk::MasterInfo& player : msg->players) {
        if (player.camp < 0 || player.camp >= kCamps) {
            Log::GetInstance()->error_out("OnGS2U_LoadTopGAOSHOUPlayer player[%lld] camp[%d] dropped",
                                          static_cast<long long>(player.playerId), player.camp);
            continue;
        }
        m_camps[player.camp].push_back(player);
    }
    for (auto& camp : m_camps) {
        // The sort is stable, so players of equal fighting capacity keep the order received.
        std::stable_sort(camp.begin(), camp.end(), [](const pk::MasterInfo& a, const pk::MasterInfo& b) {
            return a.fightingCapacity > b.fightingCapacity;
        });
        // Cut only after sorting, so the eight kept are the strongest and not the first eight
        // received.
        if (camp.size() > static_cast<std::size_t>(kPlaces))
            camp.resize(kPlaces);
    }
    logAbsentScreen("CGaoShouTopUi");
}

const std::vector<pk::MasterInfo>& CGaoShouTopUi::getCamp(int camp) const
{
    static const std::vector<pk::MasterInfo> none;
    return camp >= 0 && camp < kCamps ? m_camps[camp] : none;
}

const pk::MasterInfo* CGaoShouTopUi::getChampion(int camp) const
{
    // Only the kept places are searched. The pointer returned leads into the camp's list, so the
    // next answer or uninit() makes it invalid.
    for (const pk::MasterInfo& player : getCamp(camp))
        if (player.state == kChampionState)
            return &player;
    return nullptr;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGaoShouTopUi::uninit", [] { CGaoShouTopUi::instance()->uninit(); }),
};

}  // namespace
