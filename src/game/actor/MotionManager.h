// The motion modules of a character (routing, direction, dash, knock-back)
// and the manager that switches between them: a requested motion starts at
// the manager's next update. The routing module walks a character along
// points it is given; the hero's routing module seeks its own paths, cuts
// them into segments and reports each segment to the server as it starts.
#pragma once

#include <cstddef>
#include <list>
#include <memory_resource>
#include <vector>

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

// Points in walking order: a run of a vector whose room comes from the movement pool
// (InputSystem/MovePool.h) and stays with it as points are walked, dropped and added,
// so that walking a path takes nothing from the heap.
class PathPoints {
public:
    PathPoints();
    PathPoints(const PathPoints& other);
    PathPoints& operator=(const PathPoints& other);
    PathPoints(PathPoints&& other) noexcept;
    PathPoints& operator=(PathPoints&& other) noexcept;

    bool empty() const { return m_first == m_points.size(); }
    size_t size() const { return m_points.size() - m_first; }
    const eng::Point& front() const { return m_points[m_first]; }
    const eng::Point& back() const { return m_points.back(); }
    const eng::Point* begin() const { return m_points.data() + m_first; }
    const eng::Point* end() const { return m_points.data() + m_points.size(); }

    void push_back(const eng::Point& point);
    void pop_front()
    {
        if (++m_first == m_points.size())
            clear();
    }
    void clear()
    {
        m_points.clear();
        m_first = 0;
    }

private:
    std::pmr::vector<eng::Point> m_points;
    size_t m_first = 0;  // the points before it are walked
};

// A segment of the hero's walk as the server is told of it.
struct PathToServer {
    static constexpr int kMaxPoints = 10;
    static constexpr int kMaxLength = 800;
    int length = 0;
    PathPoints points;
};

// The hero's segments not yet started, in order; their nodes come from the movement pool.
using PathSegments = std::pmr::list<PathToServer>;

class RoutingModule : public IMotionModule {
public:
    explicit RoutingModule(Charactor* host) : m_host(host) {}

    void UpdateMotion(float dt) override;

    // Whether the host is nearer than d to p.
    virtual bool IsNear(const eng::Point& p, float d);
    // Walks toward the next point; false when there is none.
    virtual bool MoveToNextPos(float step);
    virtual void ResetNextPos() { m_nextPos = eng::Point(-1.f, -1.f); }
    virtual bool IsInMovingState() const { return m_nextPos.x >= 0.f; }
    virtual void AddTargetPath(const eng::Point& point) { m_pathPoints.push_back(point); }
    virtual void CleanPath();
    virtual void CleanTargetPosition() {}
    virtual void CheckTargetPosition() {}
    virtual void SetNavigation(CRouting*) {}
    virtual void SetTargetPos(const eng::Point&) {}
    virtual void ClientStopMove() {}
    virtual void SeverStopMove() {}
    virtual void SetTargetPosAtOnce(const eng::Point&) {}
    virtual const PathSegments* GetPathList() const { return nullptr; }

    const eng::Point& GetNextPos() const { return m_nextPos; }
    void SetNextPos(const eng::Point& point) { m_nextPos = point; }
    const PathPoints& GetPathPoints() const { return m_pathPoints; }

protected:
    Charactor* m_host;
    PathPoints m_pathPoints;
    eng::Point m_nextPos{-1.f, -1.f};
};

class HeroRoutingModule : public RoutingModule {
public:
    // The shortest time between two walk reports.
    static constexpr float kReportInterval = 0.3f;

    explicit HeroRoutingModule(Charactor* host);

    void UpdateMotion(float dt) override;
    void ExitMotion() override;
    bool MoveToNextPos(float step) override;

    // Deferred: taken by the next CheckTargetPosition.
    void SetTargetPos(const eng::Point& point) override { m_targetPos = point; }
    const eng::Point& GetTargetPos() const { return m_targetPos; }
    void CheckTargetPosition() override;
    void CleanTargetPosition() override { m_targetPos = eng::Point(-1.f, -1.f); }
    void SetTargetPosAtOnce(const eng::Point& point) override;
    // Appends the point to the segments still to be reported.
    void AddTargetPath(const eng::Point& point) override;
    void CleanPath() override;
    void ClientStopMove() override;
    void SeverStopMove() override;
    void SetNavigation(CRouting* navigation) override { m_navigation = navigation; }
    CRouting* GetNavigation() const { return m_navigation; }
    const PathSegments* GetPathList() const override { return &m_pathList; }
    // Starts the next segment when the walk of the last one has ended.
    virtual void UpdatePathByPathList();
    float getReportTimer() const { return m_reportTimer; }

private:
    // A target set and not yet planned into a walk.
    bool targetWaits() const { return m_targetPos.x >= 0.f; }

    float m_reportTimer = 0.f;
    CHero* m_hero;
    eng::Point m_targetPos{-1.f, -1.f};
    PathSegments m_pathList;
    CRouting* m_navigation = nullptr;
};

class MotionManager {
public:
    explicit MotionManager(Charactor* host);
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    // The facing (0 south, clockwise to 7 south-east) of a vector; -1 for a
    // vector shorter than the float epsilon in both components.
    static int GetDirByVector(const eng::Point& v);

    // Requests the motion for the next update; false while the current one
    // may not be left.
    bool ChangeToMotion(MotionType type);
    bool IsCurMotionCanExit() const;
    void StopMotion();
    void Update(float dt);
    MotionType GetCurMotion() const { return m_curMotion; }
    MotionType GetNextMotion() const { return m_nextMotion; }
    IMotionModule* GetMotionModule(MotionType type) const
    {
        return type > eMotionType_None && type < eMotionType_Count ? m_modules[type] : nullptr;
    }

private:
    IMotionModule* m_modules[eMotionType_Count] = {};
    MotionType m_curMotion = eMotionType_None;
    MotionType m_nextMotion = eMotionType_None;
    [[maybe_unused]] Charactor* m_host;
};
