/*
 * Drives a repeating dungeon run as a small state machine. ChangeState does the entry work of a
 * state and sets its timer; update waits for the condition that ends the state and asks
 * ChangeState for the next one. The round goes RouteToNpc, Countdown, WaitEnter, Hunting, Pause
 * and back to RouteToNpc. Both methods do nothing unless the mode is on and a hero is set, so the
 * hero, NPC, dungeon id and mode must be in place before the first ChangeState. A step that cannot
 * go on ends in setAutoCopyMap(false).
 */
#include "BaseModule/Navigation/CAutoCopyMapModule.h"

#include <cmath>
#include <list>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "BaseModule/Scenario/ScenarioModule.h"
#include "UI/CWaitingUI.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_world.h"

namespace {

// These times are in the unit of update's dt. kStepTimeout limits two waits: for the dungeon
// window to show and for the map to change.
constexpr float kCountdown = 5.f;
constexpr float kStepTimeout = 20.f;
constexpr float kHuntCheck = 5.f;
constexpr float kPause = 3.f;

int currentMapID()
{
    // The map is asked for only when a scene exists; without either the id is 0.
    Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
    return map ? map->getMapID() : 0;
}

const MapSettingData* settingOf(int mapID) { return MapSettingCfg::instance()->getMapSettingCfgData(mapID); }

// The current map is a dungeon that offers the automatic mode.
bool onLoopDungeon()
{
    Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    return setting && setting->type == 2 && setting->canAutoLoopCopyMap != 0;
}

}  // namespace

CAutoCopyMapModule::CAutoCopyMapModule() = default;
CAutoCopyMapModule::~CAutoCopyMapModule() = default;

void CAutoCopyMapModule::setAutoCopyMap(bool on)
{
    // An unchanged value stops here, so repeated calls neither cancel the hero's navigation again
    // nor touch the button.
    if (on == autoCopyMapOn)
        return;
    autoCopyMapOn = on;
    CGameMainUI::instance()->ShowAutoCopyMapBtn(onLoopDungeon(), on ? 1 : 0);
    // Switching off also cancels the hero's current navigation, be it a hunt or a walk. autoState
    // keeps its value, which update ignores while the mode is off.
    if (!on)
        if (NavigationModule* navigation = RootScene::GetScene() ? RootScene::GetHeroNavigation() : nullptr)
            navigation->CancelNavigation();
}

void CAutoCopyMapModule::startHunting()
{
    NavigationModule* navigation = RootScene::GetScene() ? RootScene::GetHeroNavigation() : nullptr;
    if (!navigation)
        return;
    // Cancelling has to come before adding, or it would hit the new hunt as well.
    navigation->CancelNavigation();
    addMonsterHunt(navigation, CHangUpUI::instance()->getHangUpDefaultSkill());
}

void CAutoCopyMapModule::ChangeState(eAutoCopyMapState state)
{
    if (!autoCopyMapOn || !hero)
        return;
    switch (state) {
    case eAutoCopyMapState_RouteToNpc:
        // Without a position for the NPC there is nowhere to walk, so the mode goes off; the state
        // set below then has no effect.
        if (const ObjectPos* pos = MapCfg::instance()->getNpcPosByID(npcDataID))
            CRouting::instance().runNavigation(pos->mapId, eng::Point(float(pos->x), float(pos->y)));
        else
            setAutoCopyMap(false);
        break;
    case eAutoCopyMapState_Countdown:
        CopyMapUI::instance()->show(true, copyMapID);
        // Both timers are needed: stepCountdown runs while the window is shown, stepTimeout while
        // it is not.
        stepCountdown = kCountdown;
        stepTimeout = kStepTimeout;
        break;
    case eAutoCopyMapState_WaitEnter:
        stepTimeout = kStepTimeout;
        AutoEnterCopyMap(npcActorID, copyMapID);
        break;
    case eAutoCopyMapState_Hunting:
        startHunting();
        stepTimeout = kHuntCheck;
        break;
    case eAutoCopyMapState_Pause: stepCountdown = kPause; break;
    default: break;
    }
    autoState = state;
}

void CAutoCopyMapModule::AutoEnterCopyMap(long long npcActorID, int copyMapID)
{
    if (CopyMapUI::instance()->getRemainCount() == 0) {
        game::showTextTip(443);
        setAutoCopyMap(false);
        return;
    }
    CWipeoutUI::instance()->showWipeOutUI(false);
    // Id 0 means the NPC's actor is not known yet; the first NPC actor with the config id
    // npcDataID is taken instead.
    if (npcActorID == 0) {
        std::list<Actor*> npcs;
        if (ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr)
            actors->getActors(ACTORTYPE_NPC, npcDataID, npcs);
        if (!npcs.empty())
            npcActorID = npcs.front()->getActorID();
    }
    // The server has no use for an entry through NPC 0: without the NPC in
    // view the run stops and nothing is sent.
    if (npcActorID == 0) {
        Log::GetInstance()->info_out("AutoEnterCopyMap npc[%d] not in view", npcDataID);
        setAutoCopyMap(false);
        return;
    }
    // The parameter hides the member, hence this->. With the id kept, the next round needs no
    // search.
    this->npcActorID = npcActorID;
    CWaitingUI::instance()->Open();
    pk::U2GS_EnterCopyMapRequest request{};
    request.npcActorId = npcActorID;
    request.copyMapId = copyMapID;
    request.Send();
}

void CAutoCopyMapModule::update(float dt)
{
    if (!autoCopyMapOn || !hero)
        return;
    // The team and scenario checks stand before the switch, so they end the run whatever state it
    // is in.
    if (!CTeam_logicCfg::Instance()->getMemberDatas().empty()) {
        game::showTextTip(1528);
        setAutoCopyMap(false);
        return;
    }
    if (ScenarioModule::instance().IsInScenario()) {
        setAutoCopyMap(false);
        return;
    }
    const int mapID = currentMapID();
    switch (autoState) {
    case eAutoCopyMapState_RouteToNpc: {
        const ObjectPos* pos = MapCfg::instance()->getNpcPosByID(npcDataID);
        if (!pos) {
            setAutoCopyMap(false);
            break;
        }
        const eng::Point at = hero->getPosition();
        // Arrival is a box around the NPC on its own map, not a circle: with the NPC at (500, 500)
        // a hero at (590, 410) has arrived, one at (600, 500) has not, as the limit itself is
        // excluded.
        if (mapID == pos->mapId && std::fabs(at.x - float(pos->x)) < 100.f && std::fabs(at.y - float(pos->y)) < 100.f) {
            pk::PlayerMoveTo move;
            move.x = int16_t(pos->x);
            move.y = int16_t(pos->y);
            move.points.push_back(pk::PosInfo{int16_t(pos->x), int16_t(pos->y)});
            move.Send();
            ChangeState(eAutoCopyMapState_Countdown);
        }
        break;
    }
    case eAutoCopyMapState_Countdown:
        if (CopyMapUI::instance()->isAutoCopyMapShow()) {
            // The countdown stands still while the window is hidden. The text cuts off the
            // fraction, so 4.9 left reads as 4 and the last part of the wait as 0.
            stepCountdown -= dt;
            if (stepCountdown <= 0.f) {
                ChangeState(eAutoCopyMapState_WaitEnter);
                CopyMapUI::instance()->closeAutoCopyMapUI();
            } else if (const MapSettingData* setting = settingOf(copyMapID)) {
                CopyMapUI::instance()->updateAutoText(
                    checkedFormat(CText::Instance()->GetText(1494).c_str(), int(stepCountdown), setting->name.c_str()));
            }
        } else {
            stepTimeout -= dt;
            if (stepTimeout <= 0.f)
                setAutoCopyMap(false);
        }
        break;
    case eAutoCopyMapState_WaitEnter:
        // The changed map is what confirms the entry; no reply to the request is looked at here.
        if (mapID == copyMapID) {
            ChangeState(eAutoCopyMapState_Hunting);
        } else {
            stepTimeout -= dt;
            if (stepTimeout <= 0.f)
                setAutoCopyMap(false);
        }
        break;
    case eAutoCopyMapState_Hunting:
        if (mapID != copyMapID) {
            // Landing on the dungeon's QuitMapID counts as a finished run and leads to the next
            // round. Another map, or a dungeon without settings, ends the mode.
            const MapSettingData* dungeon = settingOf(copyMapID);
            if (dungeon && dungeon->QuitMapID == mapID)
                ChangeState(eAutoCopyMapState_Pause);
            else
                setAutoCopyMap(false);
        }
        // The check comes on the update after the timer has gone below zero: with a dt of 1, six
        // updates take 5 to -1 and the seventh checks and sets 5 again.
        if (stepTimeout >= 0.f) {
            stepTimeout -= dt;
        } else {
            // Restarts the hunt only if the hero has dropped out of hang-up, so a running one is
            // not cancelled every few seconds.
            if (!hero->IsHangUp() && onLoopDungeon())
                startHunting();
            stepTimeout = kHuntCheck;
        }
        break;
    case eAutoCopyMapState_Pause:
        stepCountdown -= dt;
        if (stepCountdown <= 0.f)
            ChangeState(eAutoCopyMapState_RouteToNpc);
        break;
    default: break;
    }
}

void CAutoCopyMapModule::setNPCID(long long actorID, int configID)
{
    npcActorID = actorID;
    npcDataID = configID;
}

void CAutoCopyMapModule::UnInit()
{
    // The fields are cleared directly, without setAutoCopyMap, so the button and the navigation
    // are left alone. The two timers may keep old values because each state that reads one sets it
    // on entry.
    autoState = eAutoCopyMapState_Idle;
    npcActorID = 0;
    npcDataID = 0;
    copyMapID = 0;
    hero = nullptr;
    autoCopyMapOn = false;
}

namespace {

// Built at program start to tie UnInit to the Leaving phase. The module is looked up when the step
// runs, so it may be absent then.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CAutoCopyMapModule::UnInit",
               [] {
                   if (CAutoCopyMapModule* autoCopy = RootScene::getAutoCopyMapModule())
                       autoCopy->UnInit();
               }),
};

}  // namespace
