/*
 * Moves a character by one motion module at a time: a request is stored, and the next update
 * leaves the old module, enters the new one and runs it. Routing walks from one next point to the
 * following one, where a negative x means that there is no next point. The hero's walk has more
 * stages: a target waits for CheckTargetPosition, planning follows, AddTargetPath gathers points
 * in segments, and a segment becomes the walked path when the one before has ended. The hero's
 * CleanPath empties both path and segments, so it must precede new planning.
 */
#include "game/actor/MotionManager.h"

#include <cfloat>
#include <cmath>

#include "InputSystem/MovePool.h"
#include "app/RootScene.h"
#include "game/actor/CHero.h"
#include "game/actor/DirectionModule.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "protocol/pk_player_world.h"

namespace {

// Nearer than this to its point, a character stands on it.
constexpr float kOnPoint = 0.0001f;

// The facing toward v, 0 for a null vector (movement code's rule).
int facing(const eng::Point& v)
{
    const int dir = MotionManager::GetDirByVector(v);
    return dir < 0 ? 0 : dir;
}

}  // namespace

int MotionManager::GetDirByVector(const eng::Point& v)
{
    if (std::fabs(v.x) < FLT_EPSILON && std::fabs(v.y) < FLT_EPSILON)
        return -1;
    double a = static_cast<double>(std::atan2(v.y, v.x));
    if (a < 0.0)
        a += 6.283185307179586;
    // Half of a 45 degree sector is added so that each sector is centred on its direction, less
    // 0.01 to shift the borders slightly. East (1, 0) gives e 0 and facing 6, north (0, 1) gives 2
    // and 4; south-east (1, -1) gives 7, thus -1, wrapped to 7.
    a = a + 0.39269908169872414 - 0.009999999776482582;
    const int e = static_cast<int>(a / 0.7853981633974483);
    int dir = 6 - e;
    if (dir < 0)
        dir += 8;
    return dir;
}

// ---- PathPoints ----------------------------------------------------------------------

PathPoints::PathPoints() : m_points(movepool::resource()) {}

// Delegating to the default constructor keeps the movement pool: a plain copy of a pmr vector
// would take the default memory resource instead.
PathPoints::PathPoints(const PathPoints& other) : PathPoints() { *this = other; }

PathPoints& PathPoints::operator=(const PathPoints& other)
{
    if (this != &other) {
        // Only the points still to walk are copied, so the copy starts at index 0.
        m_points.assign(other.begin(), other.end());
        m_first = 0;
    }
    return *this;
}

PathPoints::PathPoints(PathPoints&& other) noexcept : m_points(std::move(other.m_points)), m_first(other.m_first)
{
    // Resets the source's m_first as well; left beyond the emptied vector's size, it would make
    // empty() false and size() wrap round.
    other.clear();
}

PathPoints& PathPoints::operator=(PathPoints&& other) noexcept
{
    if (this != &other) {
        m_points = std::move(other.m_points);
        m_first = other.m_first;
        other.clear();
    }
    return *this;
}

void PathPoints::push_back(const eng::Point& point)
{
    // Full, with walked points at its start: the rest moves down into their room.
    if (m_first > 0 && m_points.size() == m_points.capacity()) {
        m_points.erase(m_points.begin(), m_points.begin() + std::ptrdiff_t(m_first));
        m_first = 0;
    }
    m_points.push_back(point);
}

// ---- RoutingModule -------------------------------------------------------------------

bool RoutingModule::IsNear(const eng::Point& p, float d) { return (p - m_host->getPosition()).length() < d; }

void RoutingModule::CleanPath()
{
    m_pathPoints.clear();
    if (IsInMovingState())
        ResetNextPos();
}

void RoutingModule::UpdateMotion(float dt)
{
    const float step = float(m_host->getSpeed()) * dt;
    if (IsInMovingState()) {
        MoveToNextPos(step);
        return;
    }
    if (!m_pathPoints.empty()) {
        // Taking up a point uses the whole update: the host turns to it and walks from the next
        // update on, unless the point is within one step, when the host is put on it.
        m_nextPos = m_pathPoints.front();
        if (IsNear(m_nextPos, step)) {
            m_host->SetNewPos(m_nextPos);
            ResetNextPos();
        } else {
            m_host->GetStateMachine()->setState(eCharactorState_Move, facing(m_nextPos - m_host->getPosition()));
        }
        m_pathPoints.pop_front();
        return;
    }
    m_host->GetStateMachine()->setState(eCharactorState_Idle, m_host->getDir());
}

bool RoutingModule::MoveToNextPos(float step)
{
    if (!IsInMovingState())
        return false;
    const eng::Point at = m_host->getPosition();
    const eng::Point v = m_nextPos - at;
    const float len = v.length();
    // Handled apart because the step is divided by len below. The call for the next point is
    // virtual, so for the hero it returns to the hero's own version; each round removes a point,
    // so the recursion ends.
    if (len < kOnPoint) {
        m_host->SetNewPos(m_nextPos);
        if (!m_pathPoints.empty()) {
            m_nextPos = m_pathPoints.front();
            m_pathPoints.pop_front();
            return MoveToNextPos(step);
        }
        return true;
    }
    const eng::Point next = at + v * (step / len);
    m_host->SetNewPos(next);
    // A point counts as reached from less than a step away: 25 units off with step 10, the leg
    // ends after 20.
    if (IsNear(m_nextPos, step))
        ResetNextPos();
    else
        m_host->GetStateMachine()->setState(eCharactorState_Move, facing(m_nextPos - next));
    return true;
}

// ---- HeroRoutingModule -----------------------------------------------------------------

HeroRoutingModule::HeroRoutingModule(Charactor* host)
    : RoutingModule(host), m_hero(dynamic_cast<CHero*>(host)), m_pathList(movepool::resource())
{
}

bool HeroRoutingModule::MoveToNextPos(float step)
{
    if (!IsInMovingState())
        return false;
    const eng::Point at = m_host->getPosition();
    const eng::Point v = m_nextPos - at;
    const float len = v.length();
    if (len < kOnPoint)
        return RoutingModule::MoveToNextPos(step);
    eng::Point next = at + v * (step / len);
    if (step > len) {
        // The surplus of the step carries on along the path.
        next = m_nextPos;
        float left = step - len;
        // With step 10, a point 4 away and others 3 and 8 further on, 6 units are left after the
        // first and 3 after the second, so the host ends 3/8 of the way to the third.
        while (!m_pathPoints.empty()) {
            const eng::Point p = m_pathPoints.front();
            const float d = (p - next).length();
            if (d < left) {
                next = p;
                left -= d;
                m_pathPoints.pop_front();
                if (m_pathPoints.empty())
                    ResetNextPos();
                else
                    m_nextPos = m_pathPoints.front();
            } else {
                next = next + (p - next) * (d > 0.f ? left / d : 0.f);
                m_nextPos = p;
                m_pathPoints.pop_front();
                break;
            }
        }
    }
    m_host->SetNewPos(next);
    // Within a step of a point, the walk takes the next one; the last point it walks
    // up to, so that the walk ends on it.
    const bool reached = m_pathPoints.empty() ? (m_nextPos - next).length() < kOnPoint : IsNear(m_nextPos, step);
    if (!IsInMovingState() || reached)
        ResetNextPos();
    else
        m_host->GetStateMachine()->setState(eCharactorState_Move, facing(m_nextPos - next));
    return true;
}

void HeroRoutingModule::CheckTargetPosition()
{
    if (targetWaits()) {
        const eng::Point target = m_targetPos;
        SetTargetPosAtOnce(target);
        // The target is dropped even when planning was refused, so it is not tried again.
        CleanTargetPosition();
    }
}

void HeroRoutingModule::SetTargetPosAtOnce(const eng::Point& point)
{
    Map* map = RootScene::GetMap();
    if (!m_hero || !m_hero->canMove() || !map)
        return;
    // The checks come first, so a refused request leaves the current walk running.
    CleanPath();
    map->GetPlayerPath(m_hero, m_hero->getPosition(), point);
}

void HeroRoutingModule::AddTargetPath(const eng::Point& point)
{
    if (m_pathList.empty())
        m_pathList.emplace_back();
    PathToServer& last = m_pathList.back();
    const eng::Point from = last.points.empty() ? m_host->getPosition() : last.points.back();
    const int d = static_cast<int>((point - from).length());
    // An empty segment takes its first point at any length. Legs of 300, 400 and 200 make a
    // segment of 700 and a new one of 200, since 900 would pass the limit of 800.
    if (int(last.points.size()) < PathToServer::kMaxPoints &&
        (last.points.empty() || last.length + d <= PathToServer::kMaxLength)) {
        last.points.push_back(point);
        last.length += d;
        return;
    }
    PathToServer segment;
    segment.points.push_back(point);
    segment.length = d;
    m_pathList.push_back(std::move(segment));
}

void HeroRoutingModule::CleanPath()
{
    RoutingModule::CleanPath();
    m_pathList.clear();
}

void HeroRoutingModule::UpdatePathByPathList()
{
    if (m_host->isDead() || IsInMovingState() || !m_pathPoints.empty() || m_pathList.empty())
        return;
    // One record for every report, so that its point list keeps its room.
    static pk::PlayerMoveTo report{};
    report.x = static_cast<int16_t>(m_host->getPositionX());
    report.y = static_cast<int16_t>(m_host->getPositionY());
    report.points.clear();
    for (const eng::Point& p : m_pathList.front().points) {
        report.points.push_back(pk::PosInfo{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
        m_pathPoints.push_back(p);
    }
    m_pathList.pop_front();
    // A segment that starts within 0.3 seconds of the last report is walked without being sent.
    if (m_reportTimer >= kReportInterval) {
        m_reportTimer = 0.f;
        report.Send();
    }
}

void HeroRoutingModule::UpdateMotion(float dt)
{
    m_reportTimer += dt;
    // Called before the walk, so that a new segment's first point is taken up in the same update.
    UpdatePathByPathList();
    RoutingModule::UpdateMotion(dt);
    // A target not planned yet is a walk still to come, not an arrival.
    if (m_hero && m_hero->getIsRouting() && !IsInMovingState() && m_pathPoints.empty() && m_pathList.empty() &&
        !targetWaits() && m_navigation)
        m_navigation->onArriveNextPos();
}

void HeroRoutingModule::ClientStopMove()
{
    if (!IsInMovingState())
        return;
    CleanPath();
    ResetNextPos();
    pk::PlayerStopMove stop{};
    stop.x = static_cast<int16_t>(m_host->getPositionX());
    stop.y = static_cast<int16_t>(m_host->getPositionY());
    stop.Send();
    ExitMotion();
}

void HeroRoutingModule::SeverStopMove()
{
    // Unlike ClientStopMove, this sends nothing and also works while the hero stands, dropping
    // segments not yet started.
    CleanPath();
    ExitMotion();
}

void HeroRoutingModule::ExitMotion()
{
    if (m_hero)
        m_hero->setIsRouting(false);
}

// ---- MotionManager -----------------------------------------------------------------------

MotionManager::MotionManager(Charactor* host) : m_host(host)
{
    if (host && host->getActorType() == ACTORTYPE_HERO)
        m_modules[eMotionType_Routing] = new HeroRoutingModule(host);
    else
        m_modules[eMotionType_Routing] = new RoutingModule(host);
    m_modules[eMotionType_Direction] = new DirectionModule(host);
    m_modules[eMotionType_Teleport] = new TeleportModule(host);
    m_modules[eMotionType_BeatBack] = new BeatBackModule(host);
}

MotionManager::~MotionManager()
{
    // Slot 0, the motion None, stays null and has no module to delete.
    for (int i = 1; i < eMotionType_Count; ++i) {
        delete m_modules[i];
        m_modules[i] = nullptr;
    }
}

bool MotionManager::IsCurMotionCanExit() const
{
    IMotionModule* current = GetMotionModule(m_curMotion);
    return !current || current->CanBeCancel();
}

bool MotionManager::ChangeToMotion(MotionType type)
{
    if (!IsCurMotionCanExit())
        return false;
    // A later request before the update replaces this one.
    m_nextMotion = type;
    return true;
}

void MotionManager::StopMotion()
{
    if (IMotionModule* current = GetMotionModule(m_curMotion))
        current->ExitMotion();
    // Drops a waiting request too, and does not ask whether the motion may be left.
    m_curMotion = m_nextMotion = eMotionType_None;
}

void MotionManager::Update(float dt)
{
    if (m_nextMotion != m_curMotion) {
        if (IMotionModule* current = GetMotionModule(m_curMotion))
            current->ExitMotion();
        if (IMotionModule* next = GetMotionModule(m_nextMotion))
            next->EnterMotion();
        // Set after EnterMotion, because the push modules read the current motion there to know
        // what to return to.
        m_curMotion = m_nextMotion;
    }
    if (IMotionModule* current = GetMotionModule(m_curMotion))
        current->UpdateMotion(dt);
}
