/*
 * Runs character commands through a queue that owns them. Each update takes the waiting commands
 * in order, drops those that cannot run, and lets each remaining one replace the current command,
 * entering and executing it at once. A command that does not call finish() stays current and is
 * executed again on later updates until it finishes or is replaced. Commands find their character
 * by id on each use.
 */
#include "InputSystem/GameCMD.h"

#include "BaseModule/Navigation/NavigationModule.h"
#include "InputSystem/MovePool.h"
#include "app/RootScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/actor/DirectionModule.h"
#include "protocol/pk_player_world.h"

void* GameCMD::operator new(std::size_t size)
{
    return movepool::resource()->allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

// Size and alignment must match the allocation. The virtual destructor makes a delete through
// GameCMD* pass the size of the derived class.
void GameCMD::operator delete(void* command, std::size_t size)
{
    movepool::resource()->deallocate(command, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

Charactor* GameCMD::GetHost() const
{
    // Looked up on each call instead of keeping a pointer, because a command can outlive its
    // character; callers must handle null.
    ActorManager* actors = RootScene::GetActorManager();
    return actors ? dynamic_cast<Charactor*>(actors->FindActor(m_hostId)) : nullptr;
}

void GameCMD::cancelHeroNavigation() const
{
    Charactor* host = GetHost();
    if (host && host->getActorType() == ACTORTYPE_HERO)
        if (NavigationModule* navigation = RootScene::GetHeroNavigation())
            navigation->CancelNavigation();
}

// ---- DirectionCMD ----------------------------------------------------------------------

bool DirectionCMD::CanBeExecute()
{
    Charactor* host = GetHost();
    if (!host || host->isDead())
        return false;
    if (auto* player = dynamic_cast<CPlayer*>(host))
        return player->canMove();
    return true;
}

void DirectionCMD::Enter() { cancelHeroNavigation(); }

void DirectionCMD::Execute()
{
    Charactor* host = GetHost();
    // Returning without finish() keeps the command current, so the change of direction is tried
    // again on the next update, for example once the present motion may be left.
    if (!host || !host->IsAbleToMove() || !host->GetMotionManager()->IsCurMotionCanExit())
        return;
    host->GetMotionManager()->ChangeToMotion(eMotionType_Direction);
    host->GetDirectionModule()->SetDirection(m_direction);
    if (m_isHost)
        SynchrToSever(host);
    finish();
}

void DirectionCMD::SynchrToSever(Charactor* host)
{
    // The cast drops the fraction: 120.9 is sent as 120.
    const auto x = static_cast<int16_t>(host->getPositionX());
    const auto y = static_cast<int16_t>(host->getPositionY());
    if (m_direction == 0) {
        pk::PlayerStopMove stop{};
        stop.x = x;
        stop.y = y;
        stop.Send();
        return;
    }
    pk::PlayerDirMove move{};
    move.x = x;
    move.y = y;
    move.dir = static_cast<int8_t>(m_direction);
    move.Send();
}

// ---- TeleportCMD -----------------------------------------------------------------------

bool TeleportCMD::CanBeExecute()
{
    Charactor* host = GetHost();
    if (!host || host->isDead())
        return false;
    if (auto* player = dynamic_cast<CPlayer*>(host))
        return player->canTeleport();
    return true;
}

void TeleportCMD::Enter() { cancelHeroNavigation(); }

void TeleportCMD::Execute()
{
    Charactor* host = GetHost();
    // As with a direction, a host that cannot move yet leaves the command waiting. CanBeExecute()
    // is not asked again on these retries.
    if (!host || !host->IsAbleToMove())
        return;
    host->GetMotionManager()->ChangeToMotion(eMotionType_Teleport);
    host->GetTeleportModule()->SetTargetPos(m_targetPos);
    finish();
    if (m_isHost)
        SynchrToSever(host);
}

void TeleportCMD::SynchrToSever(Charactor*)
{
    pk::PlayerTeleportMove move{};
    move.x = static_cast<int16_t>(m_targetPos.x);
    move.y = static_cast<int16_t>(m_targetPos.y);
    move.Send();
}

// ---- RoutingCMD ------------------------------------------------------------------------

void RoutingCMD::Enter()
{
    Charactor* host = GetHost();
    if (!host)
        return;
    host->GetMotionManager()->ChangeToMotion(eMotionType_Routing);
    // Finished already on entering, since Execute() does nothing; the motion carries on without
    // the command.
    finish();
}

// ---- GameCMDSystem ---------------------------------------------------------------------

GameCMDSystem::GameCMDSystem() : m_pending(movepool::resource()) {}

void GameCMDSystem::PushGameCMD(GameCMD* command)
{
    if (command)
        m_pending.push_back(command);
}

void GameCMDSystem::runCommands()
{
    bool replaced = false;
    // Commands run here may push new ones; those wait for the next update.
    std::pmr::vector<GameCMD*> pending(movepool::resource());
    // Both vectors must use the same memory resource, as swapping pmr vectors with unequal
    // allocators is undefined.
    pending.swap(m_pending);
    for (GameCMD* command : pending) {
        if (!command->CanBeExecute()) {
            delete command;
            continue;
        }
        if (m_current) {
            // The old command is told its successor while both still exist, and only then deleted.
            // With A and B waiting and both able to run, A is entered and executed once before B
            // replaces it.
            m_current->Exit(command);
            delete m_current;
        }
        m_current = command;
        replaced = true;
        command->Enter();
        command->Execute();
    }
    // The queue keeps its room for the next commands, unless new ones came meanwhile.
    pending.clear();
    if (m_pending.empty())
        m_pending.swap(pending);
    if (!m_current)
        return;
    // A command taken from the queue in this update has already executed in the loop, so only one
    // left from an earlier update runs here.
    if (!replaced)
        m_current->Execute();
    if (m_current->GetGameCMDState() == GameCMD::kStateFinished) {
        delete m_current;
        m_current = nullptr;
    }
}

void GameCMDSystem::CleanGameCMD()
{
    // Commands are deleted without Exit(), both the current one and those waiting. Clearing the
    // pointer and the list lets the queue be used again.
    delete m_current;
    m_current = nullptr;
    for (GameCMD* command : m_pending)
        delete command;
    m_pending.clear();
}
