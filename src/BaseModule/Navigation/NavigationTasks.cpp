/*
 * Runs navigation tasks as lists of permitted actions: Initialize declares the actions, the first
 * one and the target, and ProcessEvent reacts to what the running actions report. Tasks given an
 * actor id aim at that actor from the start, while position-first tasks walk to a point and swap
 * the position target for an actor target on arrival. The two hang-up tasks also decide in Update
 * and replace each other in the module's queue: a hunt that finds its dungeon empty gives way to a
 * walk along the route, and a living monster met on that walk brings back a hunt.
 */
#include "BaseModule/Navigation/NavigationTasks.h"

#include <list>

#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationActions.h"
#include "UI/CProgressBar.h"
#include "app/RootScene.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_task.h"

namespace {

// The gathering request of a completed gathering (event 3).
void sendCollectRequest(const NavigationEvent& event)
{
    pk::U2GS_CollectRequest request;
    request.objectActorId = event.param(0);
    request.objectDataId = event.param32(1);
    request.questId = event.param32(2);
    request.Send();
    // The cast to int only serves the %d of the log line, where a large actor id may appear cut;
    // the request is not affected by it.
    Log::GetInstance()->debug_out("collect msg send actorID[%d] dataID [%d]", int(request.objectActorId),
                                  request.objectDataId);
}

// Arrival is the end of the walk to a position. The end of RoutingTarget is an ActionDone event as
// well and must not match. The emptiness test stands before param32(0), so an event without
// parameters simply counts as no arrival.
bool isArrival(const NavigationEvent& event)
{
    return event.kind == eNavigationEvent_ActionDone && !event._EventParamList.empty() &&
           event.param32(0) == eNavigationAction_RoutingPosition;
}

// Whether a living monster is in the actor registry.
bool livingMonsterPresent()
{
    ActorManager* actors = RootScene::GetActorManager();
    // Without an actor manager the answer is the same as for an empty registry.
    if (!actors)
        return false;
    std::list<Actor*> monsters;
    actors->getActors(ACTORTYPE_MONSTER, monsters);
    // The first living monster settles the answer. Distance and data id play no part, and dead
    // monsters still registered are passed over.
    for (Actor* monster : monsters)
        if (monster && !monster->isDead())
            return true;
    return false;
}

// Null when there is no map, so both hang-up Update methods test the result before reading it.
const MapSettingData* currentMapSetting()
{
    const Map* map = RootScene::GetMap();
    return map ? map->getMapSettingData() : nullptr;
}

}  // namespace

// ---- actor-first tasks -----------------------------------------------------------------------

void FixFightTask::Initialize()
{
    AddTransitionAction(eNavigationAction_RoutingTarget);
    AddTransitionAction(eNavigationAction_Fighting);
    SetStartAction(eNavigationAction_RoutingTarget);
    // The actor target is selected before actorTarget() is filled in, and the base Initialize runs
    // last, once actions, start action and target are in place. The other tasks keep this order
    // too.
    ChangeTarget(NavigationTarget_Actor);
    m_hero = game::hero();
    // The target gets its id and skill only when the hero exists and has skills; otherwise this
    // task passes on neither.
    if (m_hero && !m_hero->getHeroSkillContainer().empty()) {
        actorTarget()->SetActorID(m_targetID);
        actorTarget()->SetSkillID(m_hero->getCommonAttack());
    }
    NavigationTask::Initialize();
}

bool FixFightTask::ProcessEvent(NavigationEvent& event)
{
    if (event.kind == eNavigationEvent_ActorDead)
        finishOnDeath(event);
    // The result is true for each event, including the kinds this task ignores.
    return true;
}

void FightOnceTask::Initialize()
{
    AddTransitionAction(eNavigationAction_RoutingTarget);
    AddTransitionAction(eNavigationAction_Fighting);
    SetStartAction(eNavigationAction_RoutingTarget);
    ChangeTarget(NavigationTarget_Actor);
    m_hero = game::hero();
    ActorTarget* target = actorTarget();
    target->SetActorID(m_targetID);
    // The requested skill is queued for use, while the common attack becomes the target's regular
    // skill, or 0 without a hero. SetTargetID and setSkillID must be called before Initialize,
    // because their values are copied here.
    target->pushToBeUsingSkills(m_skillID);
    target->SetSkillID(m_hero ? m_hero->getCommonAttack() : 0);
    NavigationTask::Initialize();
}

bool FightOnceTask::ProcessEvent(NavigationEvent& event)
{
    if (event.kind == eNavigationEvent_ActorDead)
        finishOnDeath(event);
    return true;
}

void FixCollectTask::Initialize()
{
    AddTransitionAction(eNavigationAction_RoutingTarget);
    AddTransitionAction(eNavigationAction_Collect);
    SetStartAction(eNavigationAction_RoutingTarget);
    ChangeTarget(NavigationTarget_Actor);
    actorTarget()->SetActorID(m_targetID);
    NavigationTask::Initialize();
}

bool FixCollectTask::ProcessEvent(NavigationEvent& event)
{
    if (event.kind == eNavigationEvent_CollectDone) {
        // A single gathering completes this task. The request takes its ids from the event, so
        // marking the task finished first loses nothing.
        SetTaskFinished();
        sendCollectRequest(event);
    }
    return true;
}

void FixDialogTask::Initialize()
{
    AddTransitionAction(eNavigationAction_RoutingTarget);
    AddTransitionAction(eNavigationAction_Dialog);
    SetStartAction(eNavigationAction_RoutingTarget);
    ChangeTarget(NavigationTarget_Actor);
    actorTarget()->SetActorID(m_targetID);
    NavigationTask::Initialize();
}

bool FixDialogTask::ProcessEvent(NavigationEvent& event)
{
    if (event.kind == eNavigationEvent_ActorDead)
        finishOnDeath(event);
    return true;
}

// ---- position-first tasks --------------------------------------------------------------------

void PositionFirstTask::declare(std::initializer_list<eNavigationAction> actions)
{
    for (eNavigationAction action : actions)
        AddTransitionAction(action);
    // The first map and position are copied into the target here, so setting them later has no
    // effect on it. The base Initialize is left to the calling task, which runs it afterwards.
    SetStartAction(eNavigationAction_RoutingPosition);
    ChangeTarget(NavigationTarget_Position);
    positionTarget()->SetMapID(m_firstMapID);
    positionTarget()->SetPosition(m_firstPosition);
}

// This is more than a test: on the arrival event it also retargets the task. For other events it
// changes nothing and returns false.
bool PositionFirstTask::arrived(const NavigationEvent& event)
{
    if (!isArrival(event))
        return false;
    ChangeTarget(NavigationTarget_Actor);
    actorTarget()->SetActorType(m_actorType);
    actorTarget()->SetDataID(m_dataID);
    return true;
}

void AutoCollectTask::Initialize()
{
    declare({eNavigationAction_RoutingPosition, eNavigationAction_RoutingTarget, eNavigationAction_FindTarget,
             eNavigationAction_Collect});
    m_hero = game::hero();
    NavigationTask::Initialize();
}

bool AutoCollectTask::ProcessEvent(NavigationEvent& event)
{
    // arrived() must stand first in the condition, so that it sees each event and can retarget. A
    // completed gathering sends its request without finishing the task, unlike in FixCollectTask.
    if (!arrived(event) && event.kind == eNavigationEvent_CollectDone)
        sendCollectRequest(event);
    return true;
}

void AutoCollectTask::EndTask()
{
    NavigationTask::EndTask();
    // A gathering bar may still be running when the task ends, so it is interrupted here.
    if (CProgressBar* bar = CGameMainUI::instance()->getProgressBar())
        bar->interruptProgress();
}

void AutoDialogTask::Initialize()
{
    declare({eNavigationAction_RoutingPosition, eNavigationAction_FindTarget, eNavigationAction_RoutingTarget,
             eNavigationAction_Dialog});
    NavigationTask::Initialize();
}

bool AutoDialogTask::ProcessEvent(NavigationEvent& event)
{
    // As in AutoCollectTask, arrived() has to be evaluated before the test of the event kind.
    if (!arrived(event) && event.kind == eNavigationEvent_ActorDead)
        finishOnDeath(event);
    return true;
}

void AutoFightTask::Initialize()
{
    declare({eNavigationAction_RoutingPosition, eNavigationAction_RoutingTarget, eNavigationAction_FindTarget,
             eNavigationAction_Fighting});
    m_hero = game::hero();
    NavigationTask::Initialize();
}

bool AutoFightTask::ProcessEvent(NavigationEvent& event)
{
    // The skill belongs to the actor target, which arrived() has just selected, so it cannot be
    // set in Initialize while the task aims at a position.
    if (arrived(event)) {
        CHero* hero = game::hero();
        if (hero && !hero->getHeroSkillContainer().empty())
            actorTarget()->SetSkillID(hero->getCommonAttack());
    }
    return true;
}

// ---- hang-up ---------------------------------------------------------------------------------

namespace {
HangUpMonsterTask* monsterHunt(NavigationModule* navigation, int skillId)
{
    auto* task = new HangUpMonsterTask(navigation);
    task->SetDataID(0);
    task->SetActorType(ACTORTYPE_MONSTER);
    task->SetSkillID(skillId);
    return task;
}
}  // namespace

void addMonsterHunt(NavigationModule* navigation, int skillId)
{
    navigation->AddTask(monsterHunt(navigation, skillId));
}

void addMonsterHunt(NavigationModule* navigation, int skillId, const eng::Point& startPos)
{
    HangUpMonsterTask* task = monsterHunt(navigation, skillId);
    // The start point must be set before the task is queued, because Initialize picks its first
    // action and target from it.
    task->SetStartPos(startPos);
    navigation->AddTask(task);
}

HangUpMonsterTask::~HangUpMonsterTask()
{
    if (CHero* hero = game::hero())
        hero->SetHangUp(false);
    CShortPage* page = CShortPage::instance();
    // The shortcut focus is dropped only if the selected key belongs to a skill waiting to be
    // used. A selection of some other skill stays, and one match is enough.
    for (int skill : SkillFilterModule::instance()->getToBeUsingSkills()) {
        if (page->getShortKey(1, skill) == page->GetSelectedSkillShutCut()) {
            page->FocusShortCutItem(-1);
            break;
        }
    }
}

// Shared by a hunt that starts on the spot and by one that has just reached its start point.
void HangUpMonsterTask::aimAtActors()
{
    ChangeTarget(NavigationTarget_Actor);
    actorTarget()->SetActorType(m_actorType);
    actorTarget()->SetDataID(m_dataID);
    actorTarget()->SetSkillID(m_skillID);
}

void HangUpMonsterTask::Initialize()
{
    m_hero = game::hero();
    // A start point of exactly (0, 0) means that none was given. With (320, 0) the hunt walks
    // there first, and the hang-up flag waits for the arrival event instead of being set here.
    const bool here = m_startPos.x == 0.f && m_startPos.y == 0.f;
    AddTransitionAction(eNavigationAction_FindTarget);
    AddTransitionAction(eNavigationAction_RoutingTarget);
    if (!here)
        AddTransitionAction(eNavigationAction_RoutingPosition);
    AddTransitionAction(eNavigationAction_HangUpFight);
    if (here) {
        SetStartAction(eNavigationAction_FindTarget);
        aimAtActors();
        if (m_hero)
            m_hero->SetHangUp(true);
    } else {
        SetStartAction(eNavigationAction_RoutingPosition);
        ChangeTarget(NavigationTarget_Position);
        positionTarget()->SetMapID(0);
        positionTarget()->SetPosition(m_startPos);
    }
    NavigationTask::Initialize();
}

bool HangUpMonsterTask::ProcessEvent(NavigationEvent& event)
{
    if (isArrival(event)) {
        aimAtActors();
        if (CHero* hero = game::hero())
            hero->SetHangUp(true);
    }
    return true;
}

void HangUpMonsterTask::Update(float dt)
{
    NavigationTask::Update(dt);
    NavigationModule* module = GetModule();
    // The base update may have taken this task out of the queue, in which case it must not queue a
    // successor.
    if (!module || !module->IsQueued(this))
        return;
    const MapSettingData* setting = currentMapSetting();
    // Only a hunt still searching for a target on a map of type 2 may change over; a walk or a
    // fight in progress is left alone.
    if (!setting || setting->type != 2 || GetCurActionType() != eNavigationAction_FindTarget)
        return;
    if (livingMonsterPresent())
        return;
    // The dungeon is empty here: walk its route. This task leaves the queue
    // now and is deleted once this update returns.
    const int mapID = setting->id;
    // Map id and route point are copied before the cancellation. After it, only locals are used,
    // and the new task is added last so that the cancellation cannot hit it.
    const eng::Point route(float(setting->AutoFightInCopyMapRoutPosX), float(setting->AutoFightInCopyMapRoutPosY));
    module->CancelNavigation();
    auto* next = new HangUpInCopyRoutTask(module);
    next->SetFirstMapID(mapID);
    next->SetFirstTaskPosition(route);
    module->AddTask(next);
}

void HangUpInCopyRoutTask::Initialize()
{
    AddTransitionAction(eNavigationAction_RoutingPosition);
    AddTransitionAction(eNavigationAction_FindTarget);
    SetStartAction(eNavigationAction_RoutingPosition);
    ChangeTarget(NavigationTarget_Position);
    positionTarget()->SetMapID(m_firstMapID);
    positionTarget()->SetPosition(m_firstPosition);
    m_hero = game::hero();
    NavigationTask::Initialize();
}

bool HangUpInCopyRoutTask::ProcessEvent(NavigationEvent& event)
{
    // The kind of action is not checked: any ActionDone event sets the flag, which the next Update
    // acts on.
    if (event.kind == eNavigationEvent_ActionDone)
        m_arrived = true;
    return true;
}

void HangUpInCopyRoutTask::Update(float dt)
{
    NavigationTask::Update(dt);
    NavigationModule* module = GetModule();
    if (!module || !module->IsQueued(this))
        return;
    // Tested before the search for monsters, so once the flag is set no new hunt is started from
    // here.
    if (m_arrived) {
        // At the route point with no monster in sight: automatic play ends.
        module->CancelNavigation();
        return;
    }
    const bool monster = livingMonsterPresent();
    const MapSettingData* setting = currentMapSetting();
    // Being on a map of another type ends the walk. While the map or its settings are absent this
    // test does not apply, and the walk goes on.
    if (RootScene::GetMap() && setting && setting->type != 2) {
        module->CancelNavigation();
        return;
    }
    if (!monster)
        return;
    module->CancelNavigation();
    // The hunt is queued without a start point, so it searches where the hero stands now. The
    // cancellation comes first, as in HangUpMonsterTask::Update.
    addMonsterHunt(module, CHangUpUI::instance()->getHangUpDefaultSkill());
    if (CHero* hero = game::hero())
        hero->SetHangUp(true);
    CGameMainUI::instance()->showHangUping();
}
