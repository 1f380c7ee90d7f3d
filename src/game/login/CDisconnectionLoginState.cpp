#include "game/login/CDisconnectionLoginState.h"

#include "common/CText.h"
#include "common/GameScene.h"

long long g_lastUserID = 0;
std::string g_lastRandIdentity;
std::string g_lastServerID;
long long g_lastPlayerID = 0;
bool g_requestServiceFightConnectToMainService = false;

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

void CDisconnectionLoginState::ChangeState(eDis_Login_State state)
{
    // TODO: filled in with the reconnection: each sub-state starts its step.
    m_eState = state;
}

void CDisconnectionLoginState::AddText(const char* text)
{
    // TODO: filled in with the reconnection: the log is shown on its window.
    m_strLog += "\n";
    m_strLog += text ? text : "";
}

CDisconnectionLoginState* CDisconnectionLoginState::current()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CDisconnectionLoginState*>(scene->GetState()) : nullptr;
}

bool CDisconnectionLoginState::report(int textId, eDis_Login_State next)
{
    CDisconnectionLoginState* state = current();
    if (!state)
        return false;
    state->AddText(CText::Instance()->GetText(textId).c_str());
    state->ChangeState(next);
    return true;
}
