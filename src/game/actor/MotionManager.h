// The four motion modules of a character (routing, direction, teleport,
// knock-back) and the manager that switches between them: a requested
// motion starts at the manager's next update.
#pragma once

#include <list>

#include "engine/Geometry.h"

class CHero;
class CRouting;
class Charactor;

enum MotionType {
    eMotionType_None = 0,
    eMotionType_Routing = 1,
    eMotionType_Direction = 2,
    eMotionType_Teleport = 3,
    eMotionType_BeatBack = 4,
    eMotionType_Count = 5,
};

class IMotionModule {
public:
    virtual ~IMotionModule() = default;
    // May the manager leave this motion now.
    virtual bool CanBeCancel() { return true; }
    virtual void EnterMotion() {}
    virtual void UpdateMotion(float) {}
    virtual void ExitMotion() {}
};

// Walks the host along points it is given.
class RoutingModule : public IMotionModule {
public:
    explicit RoutingModule(Charactor* host) : m_host(host) {}

    void UpdateMotion(float dt) override;

    virtual void AddTargetPath(const eng::Point& point) { m_pathPoints.push_back(point); }
    virtual void CleanPath();
    void ResetNextPos() { m_nextPos = eng::Point(-1.f, -1.f); }
    bool IsInMovingState() const { return m_nextPos.x >= 0.f; }
    const eng::Point& GetNextPos() const { return m_nextPos; }
    void SetNextPos(const eng::Point& point) { m_nextPos = point; }
    const std::list<eng::Point>& GetPathPoints() const { return m_pathPoints; }

    virtual void SetNavigation(CRouting*) {}
    virtual void SetTargetPos(const eng::Point&) {}
    virtual void ClientStopMove() {}
    virtual void SetTargetPosAtOnce(const eng::Point&) {}
    virtual void CheckTargetPosition() {}

protected:
    Charactor* m_host;
    std::list<eng::Point> m_pathPoints;
    eng::Point m_nextPos{-1.f, -1.f};
};

// The hero's walker: asks the map for a path to its target and reports its
// arrival to the cross-map router.
class HeroRoutingModule : public RoutingModule {
public:
    explicit HeroRoutingModule(Charactor* host) : RoutingModule(host) {}

    void UpdateMotion(float dt) override;
    void ExitMotion() override;

    // Deferred: taken by the next CheckTargetPosition.
    void SetTargetPos(const eng::Point& point) override { m_targetPos = point; }
    const eng::Point& GetTargetPos() const { return m_targetPos; }
    void CheckTargetPosition() override;
    void SetTargetPosAtOnce(const eng::Point& point) override;
    void ClientStopMove() override;
    void SetNavigation(CRouting* navigation) override { m_navigation = navigation; }
    CRouting* GetNavigation() const { return m_navigation; }

private:
    eng::Point m_targetPos{-1.f, -1.f};
    CRouting* m_navigation = nullptr;
};

// A dash to a point at 1000 units a second; it cannot be left before it
// ends, and then hands back to the motion that ran before it.
class TeleportModule : public IMotionModule {
public:
    static constexpr float kSpeed = 1000.f;

    explicit TeleportModule(Charactor* host) : m_host(host) {}
    void SetTargetPos(const eng::Point& target);
    const eng::Point& GetTargetPos() const { return m_targetPos; }
    bool CanBeCancel() override { return m_finished; }
    void EnterMotion() override;
    void UpdateMotion(float dt) override;
    bool isFinished() const { return m_finished; }

private:
    Charactor* m_host;
    eng::Point m_targetPos;
    eng::Point m_moveDir;
    eng::Point m_startPos;
    float m_distance = 0.f;
    MotionType m_prevMotion = eMotionType_None;
    bool m_finished = true;
};

class MotionManager {
public:
    explicit MotionManager(Charactor* host);
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    // Requests the motion for the next update; false while the current one
    // may not be left.
    bool ChangeToMotion(MotionType type);
    bool IsCurMotionCanExit() const;
    void StopMotion();
    void Update(float dt);
    MotionType GetCurMotion() const { return m_curMotion; }
    MotionType GetNextMotion() const { return m_nextMotion; }
    IMotionModule* GetMotionModule(MotionType type) const;

private:
    IMotionModule* m_modules[eMotionType_Count] = {};
    MotionType m_curMotion = eMotionType_None;
    MotionType m_nextMotion = eMotionType_None;
    Charactor* m_host;
};
