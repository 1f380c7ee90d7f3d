// The hero's automatic tasks (walk, talk, collect, fight), a queue of which
// at most one runs.
#pragma once

#include <deque>

#include "engine/Geometry.h"

class NavigationModule;

// Task types: 0 fixed fight, 1 auto collect, 2 auto dialogue, 3 auto fight,
// 4 fight once, 5 fixed collect, 6 fixed dialogue, 7 hang-up on the spot,
// 8 hang-up along a dungeon route.
class NavigationTask {
public:
    NavigationTask(NavigationModule* module, int type) : m_module(module), m_type(type) {}
    virtual ~NavigationTask() = default;
    int GetNavigationTaskType() const { return m_type; }
    bool isBegun() const { return m_begun; }
    // The end step of a task that has begun.
    virtual void EndTask() {}
    // Whether the task may switch to navigation action `action`.
    virtual bool CheckFSMCanTransitionTo(int action)
    {
        // TODO: filled in with the auto-navigation: the task's action machine answers.
        (void)action;
        return false;
    }

protected:
    NavigationModule* m_module;
    bool m_begun = false;

private:
    int m_type;
};

// Fights monsters where the hanging-up began.
class HangUpMonsterTask : public NavigationTask {
public:
    explicit HangUpMonsterTask(NavigationModule* module) : NavigationTask(module, 7) {}
    void SetActorType(int type) { m_actorType = type; }
    void SetDataID(int id) { m_dataId = id; }
    void SetSkillID(int id) { m_skillId = id; }
    void SetStartPos(const eng::Point& at) { m_startPos = at; }
    int GetActorType() const { return m_actorType; }
    int GetDataID() const { return m_dataId; }
    int GetSkillID() const { return m_skillId; }
    const eng::Point& GetStartPos() const { return m_startPos; }

private:
    int m_actorType = 0;
    int m_dataId = 0;
    int m_skillId = 0;
    eng::Point m_startPos;
};

// Walks the hero to one actor and fights it (0), gathers it (5) or talks to it (6).
class FixTargetTask : public NavigationTask {
public:
    FixTargetTask(NavigationModule* module, int type) : NavigationTask(module, type) {}
    void SetTargetID(long long id) { m_targetId = id; }
    long long GetTargetID() const { return m_targetId; }

private:
    long long m_targetId = 0;
};

class FixFightTask : public FixTargetTask {
public:
    explicit FixFightTask(NavigationModule* module) : FixTargetTask(module, 0) {}
};

class FixCollectTask : public FixTargetTask {
public:
    explicit FixCollectTask(NavigationModule* module) : FixTargetTask(module, 5) {}
};

class FixDialogTask : public FixTargetTask {
public:
    explicit FixDialogTask(NavigationModule* module) : FixTargetTask(module, 6) {}
};

// Walks to a target given by map, position, actor kind and data id, then
// talks to it (2), fights it (3) or gathers it (1).
class AutoTargetTask : public NavigationTask {
public:
    AutoTargetTask(NavigationModule* module, int type) : NavigationTask(module, type) {}
    void SetFirstMapID(int id) { m_firstMapId = id; }
    void SetFirstTaskPosition(const eng::Point& at) { m_firstPos = at; }
    void SetActorType(int type) { m_actorType = type; }
    void SetDataID(int id) { m_dataId = id; }
    int GetFirstMapID() const { return m_firstMapId; }
    const eng::Point& GetFirstTaskPosition() const { return m_firstPos; }
    int GetActorType() const { return m_actorType; }
    int GetDataID() const { return m_dataId; }

private:
    // TODO: filled in with the auto-navigation: the walk and the action at the target.
    int m_firstMapId = 0;
    eng::Point m_firstPos;
    int m_actorType = 0;
    int m_dataId = 0;
};

class AutoDialogTask : public AutoTargetTask {
public:
    explicit AutoDialogTask(NavigationModule* module) : AutoTargetTask(module, 2) {}
};

class AutoFightTask : public AutoTargetTask {
public:
    explicit AutoFightTask(NavigationModule* module) : AutoTargetTask(module, 3) {}
};

class AutoCollectTask : public AutoTargetTask {
public:
    explicit AutoCollectTask(NavigationModule* module) : AutoTargetTask(module, 1) {}
};

class NavigationModule {
public:
    NavigationModule();
    ~NavigationModule();
    NavigationModule(const NavigationModule&) = delete;
    NavigationModule& operator=(const NavigationModule&) = delete;

    void Initialize(long long heroId) { m_heroId = heroId; }
    // Appends the task and takes it over; null is ignored.
    void AddTask(NavigationTask* task);
    // The running task, or null when idle.
    NavigationTask* GetCurTask() const;
    size_t GetTaskCount() const { return m_tasks.size(); }
    // Advances the running task by the frame time.
    void Update(float dt);
    // Ends the running task and deletes every queued task.
    void CancelNavigation();
    // Drops the tasks of this stay in the world.
    void UnInitialize();

private:
    long long m_heroId = 0;
    std::deque<NavigationTask*> m_tasks;
};
