#include "game/login/CCharLobbyState.h"

#include "common/CGameState.h"

CCharLobbyState::CCharLobbyState() = default;

CCharLobbyState::~CCharLobbyState() { OnDestroy(); }

void CCharLobbyState::EnterState()
{
    // TODO: filled in with the character lobby.
}

void CCharLobbyState::OnUpdate(float)
{
    // TODO: filled in with the character lobby; the heartbeat stays.
    ClientToGSOnHeart();
}

void CCharLobbyState::OnDraw()
{
    // TODO: filled in with the character lobby.
}

void CCharLobbyState::OnDestroy()
{
    // TODO: filled in with the character lobby.
}

void CCharLobbyState::onDeletePlayerResult(long long, int)
{
    // TODO: filled in with the character lobby: the deletion's tip and the list.
}
