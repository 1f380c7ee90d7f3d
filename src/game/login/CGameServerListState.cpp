#include "game/login/CGameServerListState.h"

CGameServerListState::CGameServerListState() = default;

CGameServerListState::~CGameServerListState() { OnDestroy(); }

void CGameServerListState::EnterState()
{
    // TODO: filled in with the login flow.
}

void CGameServerListState::OnUpdate(float)
{
    // TODO: filled in with the login flow.
}

void CGameServerListState::OnDraw()
{
    // TODO: filled in with the login flow.
}

void CGameServerListState::OnDestroy()
{
    // TODO: filled in with the login flow.
}
