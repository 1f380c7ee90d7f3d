/*
 * Keeps the masters match table and handles entering, leaving and enrolling for the masters
 * battle. A match list replaces all groups at once, while the enter and leave buttons only open a
 * question whose static answer handler sends the request. The time left decides whether the
 * countdown runs, and leaving the world resets the stored state.
 */
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/map/Map.h"
#include "gameui/battle/CTimerUI.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

CGaoShouDuiZhanBiaoUI* CGaoShouDuiZhanBiaoUI::instance() { return &Singleton<CGaoShouDuiZhanBiaoUI>::instance(); }

void CGaoShouDuiZhanBiaoUI::init() { m_bInit = true; }

void CGaoShouDuiZhanBiaoUI::unInit()
{
    for (Group& group : m_groups)
        group = Group{};
    m_remainTime = 0;
    m_applied = false;
    m_bInit = false;
}

void CGaoShouDuiZhanBiaoUI::OnGS2U_LoadGaoShouDuiZhanBiao(pk::GS2U_MasterPlayerRelationList* msg)
{
    if (!msg)
        return;
    // The old groups go first, so a group that the new list does not mention ends up empty.
    for (Group& group : m_groups)
        group = Group{};
    for (const pk::MasterPlayerRelation& entry : msg->matches) {
        // Group and stage are checked before the array is indexed. Groups 0 to 3 and stages 1 to 4
        // pass; an entry with group 4 or stage 0 is skipped and the rest of the list is still
        // read.
        if (entry.group < 0 || entry.group >= kGroups || entry.stage < 1 || entry.stage > kWinnerStage) {
            Log::GetInstance()->error_out("OnGS2U_LoadGaoShouDuiZhanBiao stage[%d] group[%d] dropped", entry.stage,
                                          entry.group);
            continue;
        }
        Group& group = m_groups[entry.group];
        // A stage 4 entry is not stored as a match. It names the winner by its first name, or by
        // the second when the first is empty; a later stage 4 entry of the same group overwrites
        // it.
        if (entry.stage == kWinnerStage)
            group.winner = !entry.name1.empty() ? entry.name1 : entry.name2;
        else
            group.matches.push_back(Match{entry.stage, entry.name1, entry.name2});
    }
    logAbsentScreen("CGaoShouDuiZhanBiaoUI");
}

const CGaoShouDuiZhanBiaoUI::Group& CGaoShouDuiZhanBiaoUI::getGroup(int group) const
{
    // Static, so the reference returned for an index outside 0 to 3 stays valid after the call.
    static const Group none;
    return group >= 0 && group < kGroups ? m_groups[group] : none;
}

void CGaoShouDuiZhanBiaoUI::btnEnterDuiZhan()
{
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(kEnterText), 3, OnEnterAsk, nullptr, nullptr);
}

void CGaoShouDuiZhanBiaoUI::btnExitDuiZhan()
{
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(kLeaveText), 3, OnLeaveAsk, nullptr, nullptr);
}

void CGaoShouDuiZhanBiaoUI::OnEnterAsk(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_EnterMasterMap request{};
    request.unused = 1;
    request.Send();
}

void CGaoShouDuiZhanBiaoUI::OnLeaveAsk(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::U2GS_LeaveMaster request{};
    request.Send();
}

void CGaoShouDuiZhanBiaoUI::setRemainTime(int seconds)
{
    m_remainTime = seconds;
    const Map* map = RootScene::GetMap();
    // All the conditions must hold: 30 seconds on map 120 starts the countdown, while 0 seconds,
    // another map or no map at all stops it.
    if (seconds > 0 && map && map->getMapID() == kMastersMap) {
        CTimerUI::start(static_cast<float>(seconds));
        ShowBattleMainBtn(true);
    } else {
        CTimerUI::stop();
    }
}

void CGaoShouDuiZhanBiaoUI::ShowBattleMainBtn(bool show)
{
    UI* panel = UIManager::Instance()->findUI("Main_Map.ui");
    if (UI* button = uiparts::part(panel, "Battle1"))
        button->setVisible(show);
}

void CGaoShouDuiZhanBiaoUI::btnApplyDuiZhanMaster(long long npcActorId)
{
    pk::U2GS_MasterEroll request{};
    request.npcActorId = npcActorId;
    request.Send();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGaoShouDuiZhanBiaoUI::unInit",
               [] { CGaoShouDuiZhanBiaoUI::instance()->unInit(); }),
};

}  // namespace
