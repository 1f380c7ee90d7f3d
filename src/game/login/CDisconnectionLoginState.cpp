#include "game/login/CDisconnectionLoginState.h"

long long g_lastUserID = 0;
std::string g_lastRandIdentity;
std::string g_lastServerID;
long long g_lastPlayerID = 0;

CDisconnectionLoginState::CDisconnectionLoginState() = default;

CDisconnectionLoginState::~CDisconnectionLoginState() { OnDestroy(); }

void CDisconnectionLoginState::EnterState()
{
    // TODO: filled in with the reconnection.
}

void CDisconnectionLoginState::OnUpdate(float)
{
    // TODO: filled in with the reconnection.
}

void CDisconnectionLoginState::OnDraw()
{
    // TODO: filled in with the reconnection.
}

void CDisconnectionLoginState::OnDestroy()
{
    // TODO: filled in with the reconnection.
}
