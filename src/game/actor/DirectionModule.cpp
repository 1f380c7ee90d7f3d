/*
 * Turns a held direction mask, a dash target or a knock-back point into one new host position per
 * update, tested against the walk grid before the host is moved. The two pushes share nextPosition
 * for the step and handBackWhenFinished for the end. Their distance and unit vector must be set
 * before the motion is entered, since EnterMotion adds the start point from which progress is
 * measured. Held directions need the table filled by initDirectionVec.
 */
#include "game/actor/DirectionModule.h"

#include <cmath>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "app/RootScene.h"
#include "game/actor/CPlayer.h"
#include "game/map/Map.h"
#include "gameui/hangup/CHangUpUI.h"

eng::Point DirectionModule::m_sDirVec[DirectionModule::kMaskCount];

namespace {

int facing(const eng::Point& v)
{
    const int dir = MotionManager::GetDirByVector(v);
    return dir < 0 ? 0 : dir;
}

bool isHero(const Charactor* host) { return host && host->getActorType() == ACTORTYPE_HERO; }

void cancelHeroNavigation(const Charactor* host)
{
    if (isHero(host))
        if (NavigationModule* navigation = RootScene::GetHeroNavigation())
            navigation->CancelNavigation();
}

// Whether the cell of the point is blocked on the loaded walk grid.
bool blockedAt(Map* map, const eng::Point& p)
{
    // Cells are 32 units wide and a negative cost means blocked: point (100, 70) tests cell (3,
    // 2).
    return map->getCost(static_cast<int>(p.x) / 32, static_cast<int>(p.y) / 32) < 0;
}

}  // namespace

// ---- DirectionModule -----------------------------------------------------------------

void DirectionModule::initDirectionVec()
{
    // One over the square root of two, so that a diagonal step is as long as a straight one. Masks
    // without a direction, such as 3 (left and right), keep the zero vector from the loop.
    const float h = 0.707107f;
    for (eng::Point& v : m_sDirVec)
        v = eng::Point();
    m_sDirVec[1] = eng::Point(-1.f, 0.f);
    m_sDirVec[2] = eng::Point(1.f, 0.f);
    m_sDirVec[4] = eng::Point(0.f, 1.f);
    m_sDirVec[8] = eng::Point(0.f, -1.f);
    m_sDirVec[5] = eng::Point(-h, h);
    m_sDirVec[6] = eng::Point(h, h);
    m_sDirVec[9] = eng::Point(-h, -h);
    m_sDirVec[10] = eng::Point(h, -h);
}

eng::Point DirectionModule::getDirectionVec(int mask)
{
    return mask >= 0 && mask < kMaskCount ? m_sDirVec[mask] : eng::Point();
}

bool DirectionModule::isValidDirection(int mask)
{
    switch (mask) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10: return true;
    default: return false;
    }
}

void DirectionModule::EnterMotion() { cancelHeroNavigation(m_host); }

void DirectionModule::UpdateMotion(float dt)
{
    if (isValidDirection(m_direction))
        UpdateDirection(m_direction, float(m_host->getSpeed()) * dt, true);
    else if (m_prevDirection != 0 && m_direction == 0)
        m_host->GetStateMachine()->setState(eCharactorState_Idle, m_host->getDir());
    m_prevDirection = m_direction;
}

bool DirectionModule::UpdateDirection(int dir, float step, bool mayTurn)
{
    Map* map = RootScene::GetMap();
    auto* player = dynamic_cast<CPlayer*>(m_host);
    if (!map || !map->getMapData() || !player || !player->canMove())
        return false;
    const eng::Point v = getDirectionVec(dir);
    const eng::Point p = m_host->getPosition();
    const eng::Point n = p + v * step;
    const float px = std::trunc(p.x), py = std::trunc(p.y);
    bool blocked;
    if (dir == m_direction) {
        // The held direction is probed half a cell (16 units) ahead, however short the step, so
        // that the host stops before the wall; a slide is tested at its landing point.
        blocked = map->getCost(static_cast<int>((px + v.x * 32.f / 2.f) / 32.f),
                               static_cast<int>((py + v.y * 32.f / 2.f) / 32.f)) < 0;
    } else {
        blocked = blockedAt(map, n);
    }
    if (!blocked && step > 5.f) {
        // A long step is also sampled every 5 units, so that a blocked cell in between is noticed:
        // step 17 tests 5, 10 and 15.
        for (int i = 1; i <= static_cast<int>(step) / 5 && !blocked; ++i)
            blocked = map->getCost(static_cast<int>((px + v.x * 5.f * float(i)) / 32.f),
                                   static_cast<int>((py + v.y * 5.f * float(i)) / 32.f)) < 0;
    }
    if (!blocked) {
        // Slides are recorded too, so the next blocked update tries the same slide first instead
        // of starting again from the table.
        m_lastMoveDirection = dir;
        m_host->GetStateMachine()->setState(eCharactorState_Move, facing(n - p));
        m_host->SetNewPos(n);
        return true;
    }
    if (!mayTurn)
        return false;
    // Passing false for mayTurn keeps the recursion to one level: a blocked slide does not look
    // for slides of its own.
    if (m_lastMoveDirection != 0 && m_lastMoveDirection != m_direction &&
        UpdateDirection(m_lastMoveDirection, step, false))
        return true;
    // Rows are held masks: a straight direction tries its two perpendiculars, a diagonal its two
    // parts. Row 1 (left) tries up, then down; row 5 (left and up) tries up, then left.
    static const int kTries[kMaskCount][2] = {
        {0, 0}, {4, 8}, {8, 4}, {0, 0}, {2, 1}, {4, 1}, {2, 4}, {0, 0},
        {1, 2}, {1, 8}, {8, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    };
    const int* tries = kTries[m_direction >= 0 && m_direction < kMaskCount ? m_direction : 0];
    for (int i = 0; i < 2; ++i)
        if (tries[i] != 0 && UpdateDirection(tries[i], step, false))
            return true;
    return false;
}

// ---- PushMotionModule ------------------------------------------------------------------

eng::Point PushMotionModule::nextPosition(float dt, bool& reached)
{
    const eng::Point at = m_host->getPosition();
    const eng::Point n = AdjustNextPositionByTerrain(at, at + m_moveDir * (dt * kSpeed));
    const eng::Point run = n - m_startPos;
    // Compares squares, without a root. The new position is not clamped to the target: for
    // distance 100 and 16 units an update, the seventh step gives 112 and sets reached. A zero
    // distance is reached at once.
    reached = m_distance * m_distance <= run.x * run.x + run.y * run.y;
    return n;
}

bool PushMotionModule::blocked(const eng::Point& p)
{
    Map* map = RootScene::GetMap();
    // Without a map or its data nothing counts as blocked, so a push still runs its course.
    return map && map->getMapData() && blockedAt(map, p);
}

void PushMotionModule::handBackWhenFinished()
{
    if (!m_finished)
        return;
    m_host->GetStateMachine()->setState(eCharactorState_Idle, m_host->getDir());
    if (m_prevMotion == eMotionType_Routing)
        m_prevMotion = eMotionType_None;
    // m_finished is already true here, so CanBeCancel lets the manager accept the request, which
    // takes effect at its next update.
    m_host->GetMotionManager()->ChangeToMotion(m_prevMotion);
}

// ---- TeleportModule --------------------------------------------------------------------

void TeleportModule::SetTargetPos(const eng::Point& target)
{
    const eng::Point d = target - m_host->getPosition();
    m_distance = d.length();
    m_moveDir = m_distance > 0.f ? d * (1.f / m_distance) : eng::Point();
    m_targetPos = m_distance > 0.f ? target : m_host->getPosition();
}

void TeleportModule::EnterMotion()
{
    // The manager calls EnterMotion before it changes its current motion, so this is still the
    // motion being left.
    m_prevMotion = m_host->GetMotionManager()->GetCurMotion();
    cancelHeroNavigation(m_host);
    m_host->EnableTail(true);
    m_host->SetTailNum(10);
    m_startPos = m_host->getPosition();
    m_finished = false;
}

void TeleportModule::ExitMotion() { m_host->startDisableTail(); }

void TeleportModule::UpdateMotion(float dt)
{
    const eng::Point at = m_host->getPosition();
    bool reached = false;
    const eng::Point n = nextPosition(dt, reached);
    if (reached)
        m_finished = true;
    // The last step still moves, up to a blocked cell.
    if (blocked(n)) {
        m_finished = true;
    } else {
        m_host->GetStateMachine()->setState(eCharactorState_Move, facing(n - at));
        m_host->SetNewPos(n);
    }
    handBackWhenFinished();
}

// ---- BeatBackModule --------------------------------------------------------------------

void BeatBackModule::SetBeatBackData(const eng::Point& point)
{
    m_moveDir = point - m_host->getPosition();
    m_distance = m_moveDir.length();
    if (m_distance > 0.f) {
        m_moveDir = m_moveDir * (1.f / m_distance);
        m_targetPos = point;
    } else {
        m_moveDir = eng::Point();
        m_distance = 0.f;
    }
}

void BeatBackModule::EnterMotion()
{
    m_resumeHangUp = false;
    m_prevMotion = m_host->GetMotionManager()->GetCurMotion();
    if (isHero(m_host)) {
        if (NavigationModule* navigation = RootScene::GetHeroNavigation()) {
            NavigationTask* task = navigation->GetCurTask();
            // Noted before the cancel, because the flag must describe the task that the push
            // interrupts; ExitMotion uses it to start a new hunt.
            m_resumeHangUp = task && task->GetNavigationTaskType() == 7;
            navigation->CancelNavigation();
        }
    }
    m_startPos = m_host->getPosition();
    m_finished = false;
}

void BeatBackModule::ExitMotion()
{
    if (!isHero(m_host) || !m_resumeHangUp)
        return;
    m_resumeHangUp = false;
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    if (!navigation)
        return;
    navigation->CancelNavigation();
    addMonsterHunt(navigation, CHangUpUI::instance()->getHangUpDefaultSkill());
}

void BeatBackModule::UpdateMotion(float dt)
{
    bool reached = false;
    const eng::Point n = nextPosition(dt, reached);
    // Unlike in the dash, the step that would reach the target is not taken: with distance 100 and
    // 16 units an update, the host stops at 96.
    if (reached || blocked(n)) {
        m_finished = true;
    } else {
        // The host faces against its motion: pushed from (0, 0) to (100, 0), it uses the vector
        // (-100, 0), which gives facing 2, west.
        m_host->GetStateMachine()->setState(eCharactorState_Idle, facing(m_startPos - m_targetPos));
        m_host->SetNewPos(n);
    }
    handBackWhenFinished();
}
