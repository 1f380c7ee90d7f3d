// The hero's automatic play: a first-in first-out queue of navigation tasks,
// the one at the head running. A task is a small state machine whose states
// are the module's seven shared navigation actions; each frame the current
// action may hand over to another, along the transitions the task declared.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "common/util/TTag.h"
#include "engine/Geometry.h"
#include "game/actor/Actor.h"

class NavigationModule;
class NavigationTask;

enum eNavigationAction {
    eNavigationAction_None = 0,
    eNavigationAction_Fighting = 1,
    eNavigationAction_RoutingTarget = 2,
    eNavigationAction_RoutingPosition = 3,
    eNavigationAction_FindTarget = 4,
    eNavigationAction_Dialog = 5,
    eNavigationAction_Collect = 6,
    eNavigationAction_HangUpFight = 7,
};

enum NavigationTaskType {
    FixFightTaskType = 0,
    AutoCollectTaskType = 1,
    AutoDialogTaskType = 2,
    AutoFightTaskType = 3,
    FightOnceTaskType = 4,
    FixCollectTaskType = 5,
    FixDialogTaskType = 6,
    HangUpMonsterTaskType = 7,
    HangUpInCopyRoutTaskType = 8,
};

enum NavigationTargetType {
    NavigationTarget_Actor = 1,
    NavigationTarget_Position = 2,
};

// Task states.
enum {
    eTaskState_NotBegun = 0,
    eTaskState_Running = 1,
    eTaskState_Ended = 3,
    eTaskState_NoAction = 4,
};

// Event kinds.
enum {
    eNavigationEvent_ActionDone = 1,
    eNavigationEvent_ActorDead = 2,
    eNavigationEvent_CollectDone = 3,
};

struct NavigationEvent {
    struct EventParam {
        int kind = 4;         // 4: a 64-bit integer
        long long value = 0;  // a 32-bit number is read from the low 32 bits
    };

    int kind = 0;
    std::vector<EventParam> _EventParamList;

    void add(long long value) { _EventParamList.push_back(EventParam{4, value}); }
    long long param(size_t at) const { return at < _EventParamList.size() ? _EventParamList[at].value : 0; }
    int param32(size_t at) const { return int(static_cast<unsigned long long>(param(at)) & 0xFFFFFFFFu); }
};

struct TransitionParam {
    eNavigationAction next = eNavigationAction_None;
    bool chosen = false;
};

class NavigationTarget {
public:
    explicit NavigationTarget(NavigationTargetType type) : m_type(type) {}
    virtual ~NavigationTarget() = default;
    NavigationTargetType GetTargetType() const { return m_type; }

private:
    NavigationTargetType m_type;
};

class ActorTarget : public NavigationTarget {
public:
    ActorTarget() : NavigationTarget(NavigationTarget_Actor) {}
    // The selected skill shortcut of a queued skill loses its focus.
    ~ActorTarget() override;

    void SetActorID(long long id) { m_actorID = id; }
    long long GetActorID() const { return m_actorID; }
    void SetDataID(int id) { m_dataID = id; }
    int GetDataID() const { return m_dataID; }
    void SetActorType(ACTORTYPE type) { m_actorType = type; }
    ACTORTYPE GetActorType() const { return m_actorType; }
    void SetSkillID(int id) { m_skillID = id; }
    // The first queued skill the hero is not cooling down, else the skill id.
    int GetSkillID() const;
    // Queues a skill of a group the hero has learned, once.
    bool pushToBeUsingSkills(int skillID);
    void skillHasBeenUsed(int skillID);
    void cleanToBeUsingSkills() { m_toBeUsingSkills.clear(); }
    const std::vector<int>& getToBeUsingSkills() const { return m_toBeUsingSkills; }

private:
    long long m_actorID = 0;
    int m_dataID = 0;
    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    int m_skillID = 0;
    std::vector<int> m_toBeUsingSkills;
};

class PositionTarget : public NavigationTarget {
public:
    PositionTarget() : NavigationTarget(NavigationTarget_Position) {}
    void SetPosition(const eng::Point& at) { m_position = at; }
    const eng::Point& GetPosition() const { return m_position; }
    void SetMapID(int id) { m_mapID = id; }
    int GetMapID() const { return m_mapID; }

private:
    eng::Point m_position;
    int m_mapID = 0;
};

class NavigationAction {
public:
    explicit NavigationAction(eNavigationAction type) : m_type(type) {}
    virtual ~NavigationAction() = default;
    NavigationAction(const NavigationAction&) = delete;
    NavigationAction& operator=(const NavigationAction&) = delete;

    // Initialize, Update, Exit and PreUpdateVPtr do nothing unless an action has work for them.
    virtual void Initialize() {}
    virtual void Enter() = 0;
    virtual void Update(float) {}
    virtual void Exit() {}
    virtual void CheckTransition(TransitionParam& param) = 0;
    virtual void PreUpdateVPtr() {}

    void SetNavigationTask(NavigationTask* task) { mHostManager = task; }
    NavigationTask* GetNavigationTask() const { return mHostManager; }
    eNavigationAction GetActionType() const { return m_type; }
    // Sends event 1 with this action's number to the host task.
    void ActionDoneCallBack();
    // The host task's actor target id, 0 for any other target.
    long long GetTargetID() const;

protected:
    // The host task's target as an actor or position target, or null.
    ActorTarget* actorTarget() const;
    PositionTarget* positionTarget() const;
    // Sets the parameter when the host task holds the action.
    bool propose(TransitionParam& param, eNavigationAction next) const;
    // The first of the candidates the host task holds.
    bool proposeFirst(TransitionParam& param, std::initializer_list<eNavigationAction> candidates) const;
    // False, with an assertion, when no task hosts the action.
    bool hasHost() const;

    NavigationTask* mHostManager = nullptr;

private:
    eNavigationAction m_type;
};

class NavigationTask {
public:
    NavigationTask(NavigationTaskType type, NavigationModule* module);
    virtual ~NavigationTask();
    NavigationTask(const NavigationTask&) = delete;
    NavigationTask& operator=(const NavigationTask&) = delete;

    virtual void Initialize();
    virtual void BeginTask();
    virtual void Update(float dt);
    virtual void EndTask();
    virtual bool CheckTaskFinsh() { return m_finished; }
    virtual bool ProcessEvent(NavigationEvent&) { return false; }

    void SetTaskFinished() { m_finished = true; }
    void SetStartAction(eNavigationAction action) { m_startAction = action; }
    bool AddTransitionAction(eNavigationAction action);
    bool CheckFSMCanTransitionTo(eNavigationAction action) const;
    void ChangeTarget(NavigationTargetType type);
    NavigationTarget* GetTarget() const { return m_target; }
    int GetTaskState() const { return m_state; }
    NavigationTaskType GetNavigationTaskType() const { return m_type; }
    NavigationModule* GetModule() const { return m_module; }
    NavigationAction* GetCurAction() const { return m_curAction; }
    eNavigationAction GetCurActionType() const
    {
        return m_curAction ? m_curAction->GetActionType() : eNavigationAction_None;
    }
    eNavigationAction GetStartAction() const { return m_startAction; }

protected:
    // The actor target, or null when the target is of another type.
    ActorTarget* actorTarget() const;
    PositionTarget* positionTarget() const;
    // The death rule: the target died or the hero killed someone.
    void finishOnDeath(const NavigationEvent& event);

private:
    eNavigationAction m_startAction = eNavigationAction_None;
    std::map<int, NavigationAction*> m_actions;
    NavigationAction* m_curAction = nullptr;
    NavigationModule* m_module;
    NavigationTaskType m_type;
    int m_state = eTaskState_NotBegun;
    NavigationTarget* m_target = nullptr;
    TTag<8> m_transitions;
    bool m_finished = false;
};

class NavigationModule {
public:
    NavigationModule();
    ~NavigationModule();
    NavigationModule(const NavigationModule&) = delete;
    NavigationModule& operator=(const NavigationModule&) = delete;

    void Initialize(long long heroId) { m_heroId = heroId; }
    void UnInitialize() { CancelNavigation(); }
    void Update(float dt);
    // Appends the task and takes it over; null is ignored.
    void AddTask(NavigationTask* task);
    // Ends, unlinks and deletes one task.
    void RemoveTask(NavigationTask* task);
    // Ends and deletes every task.
    void CancelNavigation();
    void ProcessEvent(NavigationEvent& event);
    NavigationTask* GetCurTask() const { return m_curTask; }
    const std::map<int, NavigationAction*>& GetActionContainer() const { return m_actions; }
    NavigationAction* GetAction(eNavigationAction type) const;
    const std::list<NavigationTask*>& GetTaskQueue() const { return m_tasks; }
    size_t GetTaskCount() const { return m_tasks.size(); }
    long long GetHeroID() const { return m_heroId; }
    // Whether the task is still queued (a task cancelled during its own
    // update is not, though it lives until the update returns).
    bool IsQueued(const NavigationTask* task) const;

private:
    // Ends (when running) and deletes a task that has left the queue; the
    // task being updated is only marked, and goes once its update returns.
    void dispose(NavigationTask* task);

    NavigationTask* m_curTask = nullptr;
    std::list<NavigationTask*> m_tasks;
    std::map<int, NavigationAction*> m_actions;
    long long m_heroId = 0;
    NavigationTask* m_updating = nullptr;
    bool m_updatingDisposed = false;
};
