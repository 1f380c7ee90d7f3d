#include "game/login/CCreatePlayerState.h"

#include "common/CGameState.h"

std::string CCreatePlayerState::s_newPlayerName;

CCreatePlayerState::CCreatePlayerState() = default;

CCreatePlayerState::~CCreatePlayerState() { OnDestroy(); }

void CCreatePlayerState::EnterState()
{
    // TODO: filled in with the character creation.
}

void CCreatePlayerState::OnUpdate(float)
{
    // TODO: filled in with the character creation; the heartbeat stays.
    ClientToGSOnHeart();
}

void CCreatePlayerState::OnDraw()
{
    // TODO: filled in with the character creation.
}

void CCreatePlayerState::OnDestroy()
{
    // TODO: filled in with the character creation.
}
