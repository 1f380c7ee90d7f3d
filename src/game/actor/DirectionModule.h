// Three motion modules: DirectionModule moves a player while a direction is
// held (a mask: 1 left, 2 right, 4 up, 8 down and the diagonal sums) and
// slides along walls; TeleportModule is a short dash at 1000 units a second
// with an after-image trail; BeatBackModule pushes a character back to a
// point the server names. The walk grid is tested cell by cell.
#pragma once

#include "engine/Geometry.h"
#include "game/actor/MotionManager.h"

class Charactor;

enum eDirection {
    eDirection_None = 0,
    eDirection_Left = 1,
    eDirection_Right = 2,
    eDirection_Up = 4,
    eDirection_LeftUp = 5,
    eDirection_RightUp = 6,
    eDirection_Down = 8,
    eDirection_LeftDown = 9,
    eDirection_RightDown = 10,
};

class DirectionModule : public IMotionModule {
public:
    static constexpr int kMaskCount = 16;

    explicit DirectionModule(Charactor* host = nullptr) : m_host(host) {}

    // Fills the shared table of unit vectors.
    static void initDirectionVec();
    // The vector of a mask (zero for no or invalid directions).
    static eng::Point getDirectionVec(int mask);
    static bool isValidDirection(int mask);

    void SetDirection(int mask) { m_direction = mask; }
    int GetDirection() const { return m_direction; }
    int GetLastMoveDirection() const { return m_lastMoveDirection; }

    bool CanBeCancel() override { return true; }
    void EnterMotion() override;
    void UpdateMotion(float dt) override;
    // One step in the direction; true when the host moved.
    bool UpdateDirection(int dir, float step, bool mayTurn);

    static eng::Point m_sDirVec[kMaskCount];

private:
    int m_prevDirection = 0;
    int m_direction = 0;
    int m_lastMoveDirection = 0;
    Charactor* m_host;
};

// A straight move of the host to a point at 1000 units a second, stopped by
// a blocked cell; it cannot be left before it ends, and then hands back to
// the motion that ran before it (an interrupted walk is not resumed).
class PushMotionModule : public IMotionModule {
public:
    static constexpr float kSpeed = 1000.f;

    const eng::Point& GetTargetPos() const { return m_targetPos; }
    bool CanBeCancel() override { return m_finished; }
    eng::Point AdjustNextPositionByTerrain(const eng::Point&, const eng::Point& proposed) { return proposed; }
    bool isFinished() const { return m_finished; }

protected:
    explicit PushMotionModule(Charactor* host) : m_host(host) {}
    // Where the host is after dt seconds more; `reached` once that covers the distance.
    eng::Point nextPosition(float dt, bool& reached);
    // Whether the point's cell is blocked on the current map's walk grid.
    static bool blocked(const eng::Point& p);
    // Once finished: Idle, then the motion that ran before.
    void handBackWhenFinished();

    eng::Point m_moveDir;
    eng::Point m_targetPos;
    eng::Point m_startPos;
    MotionType m_prevMotion = eMotionType_None;
    Charactor* m_host;
    float m_distance = 0.f;
    bool m_finished = true;
};

// A dash with an after-image trail.
class TeleportModule : public PushMotionModule {
public:
    explicit TeleportModule(Charactor* host) : PushMotionModule(host) {}
    void SetTargetPos(const eng::Point& target);
    void EnterMotion() override;
    void UpdateMotion(float dt) override;
    void ExitMotion() override;
};

// A knock-back; the push never passes its target. The hero's automatic
// fighting on the spot resumes after it.
class BeatBackModule : public PushMotionModule {
public:
    explicit BeatBackModule(Charactor* host) : PushMotionModule(host) {}
    void SetBeatBackData(const eng::Point& point);
    void EnterMotion() override;
    void UpdateMotion(float dt) override;
    void ExitMotion() override;
    float getDistance() const { return m_distance; }

private:
    bool m_resumeHangUp = false;
};
