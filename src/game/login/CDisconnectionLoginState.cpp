#include "game/login/CDisconnectionLoginState.h"

#include "common/GameScene.h"

long long g_lastUserID = 0;
std::string g_lastRandIdentity;
std::string g_lastServerID;
long long g_lastPlayerID = 0;
bool g_requestServiceFightConnectToMainService = false;

bool isReconnectMode()
{
    GameScene* scene = GameScene::GetScene();
    return g_requestServiceFightConnectToMainService ||
           (scene && scene->getGameState() == GAME_STATE_DISCONNECTION);
}

CDisconnectionLoginState* currentRelogin()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CDisconnectionLoginState*>(scene->GetState()) : nullptr;
}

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

void CDisconnectionLoginState::AddText(const char* text)
{
    // TODO: filled in with the reconnection: the log is shown on its window.
    m_log += "\n";
    m_log += text ? text : "";
}

void CDisconnectionLoginState::ChangeState(eDis_Login_State state)
{
    // TODO: filled in with the reconnection: each sub-state starts its step.
    m_subState = state;
}
