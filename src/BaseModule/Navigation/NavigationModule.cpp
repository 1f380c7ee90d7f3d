/*
 * Runs the hero's queue of navigation tasks, one at a time, and the small state machine inside
 * each task. Every frame the module drops a finished head task, starts the next one and updates
 * it; the task asks its current action for a transition, switches if one was chosen, then updates
 * the action. Actions are shared by all tasks of a module, so a task must be initialized, which
 * makes it their host, before it begins. The module owns the tasks and actions, and a task owns
 * its target. Events reach only the current task, except that the hero's death empties the queue.
 */
#include "BaseModule/Navigation/NavigationModule.h"

#include <algorithm>
#include <cassert>

#include "BaseModule/Navigation/NavigationActions.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/SkillCfg.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/shortcut/CShortPage.h"

// ---- targets ---------------------------------------------------------------------------------

namespace {

// The selected skill shortcut loses its focus when it holds the skill.
bool unfocusWhenSelected(int skillID)
{
    CShortPage* page = CShortPage::instance();
    if (page->getShortKey(1, skillID) != page->GetSelectedSkillShutCut())
        return false;
    page->FocusShortCutItem(-1);
    return true;
}

}  // namespace

// Stops at the first queued skill that held the focus, since that call has already cleared the
// selection.
ActorTarget::~ActorTarget()
{
    for (int skill : m_toBeUsingSkills)
        if (unfocusWhenSelected(skill))
            break;
}

// Does not consume the skill; it stays queued until skillHasBeenUsed. With 101 and 102 queued and
// 101 cooling down the result is 102; with both cooling down, or without a hero, it is the plain
// skill id.
int ActorTarget::GetSkillID() const
{
    if (CHero* hero = game::hero()) {
        for (int skill : m_toBeUsingSkills)
            if (!hero->IsSkillCDing(skill))
                return skill;
    }
    return m_skillID;
}

bool ActorTarget::pushToBeUsingSkills(int skillID)
{
    CHero* hero = game::hero();
    if (!hero)
        return false;
    if (std::find(m_toBeUsingSkills.begin(), m_toBeUsingSkills.end(), skillID) != m_toBeUsingSkills.end())
        return false;
    // Learning is checked by the skill's group, not its own id, so an id without a table row is
    // refused here.
    const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(skillID);
    if (!row || !hero->isLearnedSkill(row->SkillGroup))
        return false;
    m_toBeUsingSkills.push_back(skillID);
    return true;
}

// A skill that was never queued returns early and leaves the shortcut focus alone.
void ActorTarget::skillHasBeenUsed(int skillID)
{
    auto it = std::find(m_toBeUsingSkills.begin(), m_toBeUsingSkills.end(), skillID);
    if (it == m_toBeUsingSkills.end())
        return;
    m_toBeUsingSkills.erase(it);
    unfocusWhenSelected(skillID);
}

// ---- actions ---------------------------------------------------------------------------------

bool NavigationAction::hasHost() const
{
    assert(mHostManager && "mHostManager");
    return mHostManager != nullptr;
}

// Goes straight to the host task, bypassing the module's ProcessEvent.
void NavigationAction::ActionDoneCallBack()
{
    if (!hasHost())
        return;
    NavigationEvent event;
    event.kind = eNavigationEvent_ActionDone;
    event.add(GetActionType());
    mHostManager->ProcessEvent(event);
}

ActorTarget* NavigationAction::actorTarget() const
{
    if (!hasHost())
        return nullptr;
    NavigationTarget* target = mHostManager->GetTarget();
    // The type tag is checked before the static_cast, so a position target gives null instead of a
    // wrongly typed pointer.
    return target && target->GetTargetType() == NavigationTarget_Actor ? static_cast<ActorTarget*>(target) : nullptr;
}

PositionTarget* NavigationAction::positionTarget() const
{
    if (!hasHost())
        return nullptr;
    NavigationTarget* target = mHostManager->GetTarget();
    return target && target->GetTargetType() == NavigationTarget_Position ? static_cast<PositionTarget*>(target)
                                                                          : nullptr;
}

long long NavigationAction::GetTargetID() const
{
    const ActorTarget* target = actorTarget();
    return target ? target->GetActorID() : 0;
}

// On failure the parameter stays untouched, so the task remains in its current action unless
// another proposal succeeds.
bool NavigationAction::propose(TransitionParam& param, eNavigationAction next) const
{
    if (!mHostManager || !mHostManager->CheckFSMCanTransitionTo(next))
        return false;
    param.next = next;
    param.chosen = true;
    return true;
}

// The order of the candidates is their priority. Given Dialog then RoutingTarget, a task that
// holds only RoutingTarget moves to RoutingTarget.
bool NavigationAction::proposeFirst(TransitionParam& param, std::initializer_list<eNavigationAction> candidates) const
{
    for (eNavigationAction next : candidates)
        if (propose(param, next))
            return true;
    return false;
}

// ---- tasks -----------------------------------------------------------------------------------

NavigationTask::NavigationTask(NavigationTaskType type, NavigationModule* module) : m_module(module), m_type(type) {}

// Only the target is deleted; the actions in the map are borrowed from the module.
NavigationTask::~NavigationTask() { delete m_target; }

void NavigationTask::Initialize()
{
    for (auto& [number, action] : m_actions) {
        // The actions are shared, so this takes them over from the previous task. It has to wait
        // until the task reaches the head of the queue, or a waiting task would become host of the
        // running one's actions.
        action->SetNavigationTask(this);
        action->Initialize();
    }
}

void NavigationTask::BeginTask()
{
    auto it = m_actions.find(m_startAction);
    m_curAction = it == m_actions.end() ? nullptr : it->second;
    if (m_curAction) {
        m_curAction->Enter();
        m_curAction->PreUpdateVPtr();
    }
    m_state = eTaskState_Running;
}

// Makes at most one transition per call. PreUpdateVPtr runs before the transition check and again
// after Enter, so it always precedes the action's Update, and a newly entered action is updated in
// the same frame.
void NavigationTask::Update(float dt)
{
    TransitionParam param;
    if (m_curAction) {
        m_curAction->PreUpdateVPtr();
        m_curAction->CheckTransition(param);
        if (param.chosen) {
            m_curAction->Exit();
            auto it = m_actions.find(param.next);
            m_curAction = it == m_actions.end() ? nullptr : it->second;
            if (m_curAction) {
                m_curAction->Enter();
                m_curAction->PreUpdateVPtr();
            } else {
                m_state = eTaskState_NoAction;
            }
        }
    }
    if (m_curAction)
        m_curAction->Update(dt);
}

// The current action is kept, so a second call would run its Exit again; dispose avoids that by
// ending only running tasks.
void NavigationTask::EndTask()
{
    if (m_curAction)
        m_curAction->Exit();
    m_state = eTaskState_Ended;
}

bool NavigationTask::AddTransitionAction(eNavigationAction action)
{
    NavigationAction* shared = m_module ? m_module->GetAction(action) : nullptr;
    if (!shared)
        return false;
    m_actions.emplace(int(action), shared);
    m_transitions.AddTag(unsigned(action));
    return true;
}

bool NavigationTask::CheckFSMCanTransitionTo(eNavigationAction action) const
{
    return m_actions.count(int(action)) != 0;
}

void NavigationTask::ChangeTarget(NavigationTargetType type)
{
    // A target of the same type is kept with all its data, including queued skills. A change of
    // type deletes the old object, so pointers from GetTarget must not be held across it.
    if (m_target && m_target->GetTargetType() == type)
        return;
    delete m_target;
    m_target = nullptr;
    if (type == NavigationTarget_Actor)
        m_target = new ActorTarget();
    else if (type == NavigationTarget_Position)
        m_target = new PositionTarget();
}

ActorTarget* NavigationTask::actorTarget() const
{
    return m_target && m_target->GetTargetType() == NavigationTarget_Actor ? static_cast<ActorTarget*>(m_target)
                                                                           : nullptr;
}

PositionTarget* NavigationTask::positionTarget() const
{
    return m_target && m_target->GetTargetType() == NavigationTarget_Position ? static_cast<PositionTarget*>(m_target)
                                                                              : nullptr;
}

void NavigationTask::finishOnDeath(const NavigationEvent& event)
{
    assert(event._EventParamList.size() == 2 && "event._EventParamList.size() == 2");
    if (event._EventParamList.size() != 2)
        return;
    const ActorTarget* target = actorTarget();
    if (!target)
        return;
    const CHero* hero = game::hero();
    const long long dead = event.param(0), killer = event.param(1);
    // Parameter 0 is the dead actor and parameter 1 the killer. With target 5, a death of 5 by
    // anyone finishes the task, and so does the hero killing actor 8. Without a hero only the
    // first test counts.
    if (target->GetActorID() == dead || (hero && hero->getActorID() == killer))
        SetTaskFinished();
}

// ---- module ----------------------------------------------------------------------------------

NavigationModule::NavigationModule()
{
    m_actions[eNavigationAction_FindTarget] = new FindTargetAction();
    m_actions[eNavigationAction_RoutingTarget] = new RoutingTargetAction();
    m_actions[eNavigationAction_RoutingPosition] = new RoutingPositionAction();
    m_actions[eNavigationAction_Fighting] = new FightingAction();
    m_actions[eNavigationAction_Dialog] = new DialogAction();
    m_actions[eNavigationAction_Collect] = new CollectAction();
    m_actions[eNavigationAction_HangUpFight] = new HangUpFightAction();
}

NavigationModule::~NavigationModule()
{
    // The tasks must go first: ending a running one calls Exit on its current action, which has to
    // be alive still.
    UnInitialize();
    for (auto& [number, action] : m_actions)
        delete action;
    m_actions.clear();
}

NavigationAction* NavigationModule::GetAction(eNavigationAction type) const
{
    auto it = m_actions.find(int(type));
    return it == m_actions.end() ? nullptr : it->second;
}

bool NavigationModule::IsQueued(const NavigationTask* task) const
{
    return task && std::find(m_tasks.begin(), m_tasks.end(), task) != m_tasks.end();
}

void NavigationModule::dispose(NavigationTask* task)
{
    // Deleting the task here would destroy it while its own Update is on the stack, so it is only
    // marked.
    if (task == m_updating) {
        m_updatingDisposed = true;
        return;
    }
    if (task->GetTaskState() == eTaskState_Running)
        task->EndTask();
    delete task;
}

void NavigationModule::Update(float dt)
{
    // The finish flag is read at the start of a frame, so a task that finishes during its update
    // is removed on the next one, and its successor starts in that same frame.
    if (m_curTask && m_curTask->CheckTaskFinsh())
        RemoveTask(m_curTask);
    if (!m_curTask && !m_tasks.empty()) {
        // The running task stays at the front of the list; RemoveTask or CancelNavigation unlinks
        // it.
        m_curTask = m_tasks.front();
        m_curTask->Initialize();
    }
    if (!m_curTask)
        return;
    // A local copy is needed because a cancel during the update sets m_curTask to null.
    NavigationTask* task = m_curTask;
    if (task->GetTaskState() == eTaskState_NotBegun)
        task->BeginTask();
    // A task that cancels the navigation (or is cancelled) during its own
    // step has left the queue already; it is ended and deleted only now.
    m_updating = task;
    m_updatingDisposed = false;
    task->Update(dt);
    // Must be cleared before dispose, which would otherwise just mark the task again and never
    // delete it.
    m_updating = nullptr;
    if (m_updatingDisposed) {
        m_updatingDisposed = false;
        dispose(task);
    }
}

void NavigationModule::AddTask(NavigationTask* task)
{
    if (task)
        m_tasks.push_back(task);
}

void NavigationModule::RemoveTask(NavigationTask* task)
{
    if (!task)
        return;
    if (task == m_curTask)
        m_curTask = nullptr;
    m_tasks.remove(task);
    dispose(task);
}

void NavigationModule::CancelNavigation()
{
    std::list<NavigationTask*> tasks;
    // The queue is emptied before any task ends, so an Exit that adds or removes tasks cannot
    // disturb the loop below, and a task added meanwhile stays queued.
    tasks.swap(m_tasks);
    m_curTask = nullptr;
    for (NavigationTask* task : tasks)
        dispose(task);
}

void NavigationModule::ProcessEvent(NavigationEvent& event)
{
    // The hero's own death cancels everything, and no task receives the event. A malformed death
    // event asserts, or is dropped where assertions are compiled out.
    if (event.kind == eNavigationEvent_ActorDead) {
        assert(event._EventParamList.size() == 2 && "event._EventParamList.size() == 2");
        if (event._EventParamList.size() != 2)
            return;
        if (event.param(0) == m_heroId) {
            CancelNavigation();
            return;
        }
    }
    if (m_curTask)
        m_curTask->ProcessEvent(event);
}

namespace {

// Both leaving steps end in CancelNavigation; whichever runs second finds an empty queue and does
// nothing. Each step checks for null because there may be no hero navigation at that moment.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "NavigationModule::Update",
               [](float dt) {
                   if (NavigationModule* navigation = RootScene::GetHeroNavigation())
                       navigation->Update(dt);
               }),
    core::step(core::Phase::Leaving, "NavigationModule::CancelNavigation",
               [] {
                   if (NavigationModule* navigation = RootScene::GetHeroNavigation())
                       navigation->CancelNavigation();
               }),
    core::step(core::Phase::Leaving, "NavigationModule::UnInitialize",
               [] {
                   if (NavigationModule* navigation = RootScene::GetHeroNavigation())
                       navigation->UnInitialize();
               }),
};

}  // namespace
