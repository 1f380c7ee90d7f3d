#include "game/login/CLoginState.h"

CLoginState::CLoginState() = default;

CLoginState::~CLoginState() { OnDestroy(); }

void CLoginState::EnterState()
{
    // TODO: filled in with the login flow.
}

void CLoginState::OnUpdate(float)
{
    // TODO: filled in with the login flow.
}

void CLoginState::OnDraw()
{
    // TODO: filled in with the login flow.
}

void CLoginState::OnDestroy()
{
    // TODO: filled in with the login flow.
}
