#include "game/actor/MotionManager.h"

#include "common/GameScene.h"
#include "game/actor/CHero.h"
#include "game/actor/DirectionModule.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"

// ---- RoutingModule -------------------------------------------------------------------

void RoutingModule::CleanPath()
{
    m_pathPoints.clear();
    if (IsInMovingState())
        ResetNextPos();
}

void RoutingModule::UpdateMotion(float dt)
{
    // TODO: filled in with the motion modules: facings, Move and Idle states and the hero's surplus step.
    float step = float(m_host->getSpeed()) * dt;
    while (step > 0.f) {
        if (!IsInMovingState()) {
            if (m_pathPoints.empty())
                return;
            m_nextPos = m_pathPoints.front();
            m_pathPoints.pop_front();
        }
        const eng::Point at = m_host->getPosition();
        const eng::Point v = m_nextPos - at;
        const float length = v.length();
        if (length <= step) {
            m_host->SetNewPos(m_nextPos);
            ResetNextPos();
            step -= length;
            if (length < 0.0001f && m_pathPoints.empty())
                return;
        } else {
            m_host->SetNewPos(at + v * (step / length));
            return;
        }
    }
}

// ---- HeroRoutingModule -----------------------------------------------------------------

void HeroRoutingModule::CheckTargetPosition()
{
    if (m_targetPos.x >= 0.f) {
        const eng::Point target = m_targetPos;
        m_targetPos = eng::Point(-1.f, -1.f);
        SetTargetPosAtOnce(target);
    }
}

void HeroRoutingModule::SetTargetPosAtOnce(const eng::Point& point)
{
    CPlayer* hero = dynamic_cast<CPlayer*>(m_host);
    Map* map = GameScene::GetMap();
    if (!hero || !hero->canMove() || !map)
        return;
    CleanPath();
    map->GetPlayerPath(hero, hero->getPosition(), point);
}

void HeroRoutingModule::UpdateMotion(float dt)
{
    // TODO: filled in with the motion modules: path segments reported to the server (message 717).
    CheckTargetPosition();
    const bool walking = IsInMovingState() || !m_pathPoints.empty();
    RoutingModule::UpdateMotion(dt);
    if (walking && !IsInMovingState() && m_pathPoints.empty() && m_navigation)
        m_navigation->onArriveNextPos();
}

void HeroRoutingModule::ClientStopMove()
{
    // TODO: filled in with the motion modules: send PlayerStopMove with the hero's position.
    if (!IsInMovingState())
        return;
    CleanPath();
    ResetNextPos();
    ExitMotion();
}

void HeroRoutingModule::ExitMotion()
{
    if (CHero* hero = dynamic_cast<CHero*>(m_host))
        hero->setIsRouting(false);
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
    // TODO: filled in with the motion modules: the hero's navigation is cancelled, the after-image trail.
    m_prevMotion = m_host->GetMotionManager()->GetCurMotion();
    m_startPos = m_host->getPosition();
    m_finished = false;
}

void TeleportModule::UpdateMotion(float dt)
{
    // TODO: filled in with the motion modules: the Move and Idle states with their facings.
    const eng::Point next = m_host->getPosition() + m_moveDir * (dt * kSpeed);
    const eng::Point travelled = next - m_startPos;
    if (m_distance * m_distance <= travelled.x * travelled.x + travelled.y * travelled.y)
        m_finished = true;
    Map* map = GameScene::GetMap();
    if (map && map->getMapData() && map->getCost(int(next.x / 32.f), int(next.y / 32.f)) < 0)
        m_finished = true;
    else
        m_host->SetNewPos(next);
    if (m_finished)
        m_host->GetMotionManager()->ChangeToMotion(m_prevMotion == eMotionType_Routing ? eMotionType_None
                                                                                       : m_prevMotion);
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
    // TODO: filled in with the motion modules: the knock-back module.
}

MotionManager::~MotionManager()
{
    for (IMotionModule*& module : m_modules) {
        delete module;
        module = nullptr;
    }
}

IMotionModule* MotionManager::GetMotionModule(MotionType type) const
{
    return type > eMotionType_None && type < eMotionType_Count ? m_modules[type] : nullptr;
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
    m_nextMotion = type;
    return true;
}

void MotionManager::StopMotion()
{
    if (IMotionModule* current = GetMotionModule(m_curMotion))
        current->ExitMotion();
    m_curMotion = m_nextMotion = eMotionType_None;
}

void MotionManager::Update(float dt)
{
    if (m_nextMotion != m_curMotion) {
        if (IMotionModule* current = GetMotionModule(m_curMotion))
            current->ExitMotion();
        if (IMotionModule* next = GetMotionModule(m_nextMotion))
            next->EnterMotion();
        m_curMotion = m_nextMotion;
    }
    if (IMotionModule* current = GetMotionModule(m_curMotion))
        current->UpdateMotion(dt);
}
