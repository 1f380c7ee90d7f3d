// The nine navigation task types: which actions each may use, where it
// starts, what it aims at, how it reacts to events and when it is finished.
#pragma once

#include "BaseModule/Navigation/NavigationModule.h"

class CHero;

// The tasks aimed at one actor by its id: fight (0), fight once (4),
// gather (5) or talk to (6).
class TargetIDTask : public NavigationTask {
public:
    virtual void SetTargetID(long long id) { m_targetID = id; }
    long long GetTargetID() const { return m_targetID; }

protected:
    using NavigationTask::NavigationTask;

    long long m_targetID = 0;
};

class FixFightTask : public TargetIDTask {
public:
    explicit FixFightTask(NavigationModule* module) : TargetIDTask(FixFightTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;

private:
    CHero* m_hero = nullptr;
};

class FightOnceTask : public TargetIDTask {
public:
    explicit FightOnceTask(NavigationModule* module) : TargetIDTask(FightOnceTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
    virtual void SetTargetPos(const eng::Point& at) { m_targetPos = at; }
    void setSkillID(int id) { m_skillID = id; }
    const eng::Point& GetTargetPos() const { return m_targetPos; }
    int getSkillID() const { return m_skillID; }

private:
    CHero* m_hero = nullptr;
    int m_skillID = 0;
    eng::Point m_targetPos;
};

class FixCollectTask : public TargetIDTask {
public:
    explicit FixCollectTask(NavigationModule* module) : TargetIDTask(FixCollectTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
};

class FixDialogTask : public TargetIDTask {
public:
    explicit FixDialogTask(NavigationModule* module) : TargetIDTask(FixDialogTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
};

// The tasks that walk to a map position first, then look for the nearest
// actor of a kind and data id there: gather (1), talk (2), fight (3).
class PositionFirstTask : public NavigationTask {
public:
    void SetFirstMapID(int id) { m_firstMapID = id; }
    void SetFirstTaskPosition(const eng::Point& at) { m_firstPosition = at; }
    void SetActorType(ACTORTYPE type) { m_actorType = type; }
    void SetDataID(int id) { m_dataID = id; }
    int GetFirstMapID() const { return m_firstMapID; }
    const eng::Point& GetFirstTaskPosition() const { return m_firstPosition; }
    ACTORTYPE GetActorType() const { return m_actorType; }
    int GetDataID() const { return m_dataID; }

protected:
    PositionFirstTask(NavigationTaskType type, NavigationModule* module) : NavigationTask(type, module) {}
    // Declares the actions (in order), starts with 3 and aims at the first position.
    void declare(std::initializer_list<eNavigationAction> actions);
    // Arrived at the position: the target becomes the actor kind and data id.
    bool arrived(const NavigationEvent& event);

    int m_firstMapID = 0;
    eng::Point m_firstPosition;
    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    int m_dataID = 0;
};

class AutoCollectTask : public PositionFirstTask {
public:
    explicit AutoCollectTask(NavigationModule* module) : PositionFirstTask(AutoCollectTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
    void EndTask() override;

private:
    CHero* m_hero = nullptr;
};

class AutoDialogTask : public PositionFirstTask {
public:
    explicit AutoDialogTask(NavigationModule* module) : PositionFirstTask(AutoDialogTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
};

class AutoFightTask : public PositionFirstTask {
public:
    explicit AutoFightTask(NavigationModule* module) : PositionFirstTask(AutoFightTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;

private:
    CHero* m_hero = nullptr;
};

// Hunts monsters around the hero (or around a start position it walks back
// to first) without end.
class HangUpMonsterTask : public NavigationTask {
public:
    explicit HangUpMonsterTask(NavigationModule* module) : NavigationTask(HangUpMonsterTaskType, module) {}
    // Clears the hero's hang-up flag and the focus of a queued skill's shortcut.
    ~HangUpMonsterTask() override;
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
    void Update(float dt) override;

    void SetActorType(ACTORTYPE type) { m_actorType = type; }
    void SetDataID(int id) { m_dataID = id; }
    void SetSkillID(int id) { m_skillID = id; }
    void SetStartPos(const eng::Point& at) { m_startPos = at; }
    ACTORTYPE GetActorType() const { return m_actorType; }
    int GetDataID() const { return m_dataID; }
    int GetSkillID() const { return m_skillID; }
    const eng::Point& GetStartPos() const { return m_startPos; }

private:
    void aimAtActors();

    ACTORTYPE m_actorType = ACTORTYPE_OBJECT;
    int m_dataID = 0;
    int m_skillID = 0;
    CHero* m_hero = nullptr;
    eng::Point m_startPos;
};

// Queues a hunt of any monster (data id 0) with that skill, from the start
// point when one is given.
void addMonsterHunt(NavigationModule* navigation, int skillId);
void addMonsterHunt(NavigationModule* navigation, int skillId, const eng::Point& startPos);

// Walks to a dungeon's route point while no monster is in sight.
class HangUpInCopyRoutTask : public NavigationTask {
public:
    explicit HangUpInCopyRoutTask(NavigationModule* module) : NavigationTask(HangUpInCopyRoutTaskType, module) {}
    void Initialize() override;
    bool ProcessEvent(NavigationEvent& event) override;
    void Update(float dt) override;

    void SetFirstMapID(int id) { m_firstMapID = id; }
    void SetFirstTaskPosition(const eng::Point& at) { m_firstPosition = at; }
    int GetFirstMapID() const { return m_firstMapID; }
    const eng::Point& GetFirstTaskPosition() const { return m_firstPosition; }
    bool isArrived() const { return m_arrived; }

private:
    int m_firstMapID = 0;
    eng::Point m_firstPosition;
    CHero* m_hero = nullptr;
    bool m_arrived = false;
};
