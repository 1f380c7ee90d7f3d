#include "game/login/CLoginState.h"

#include "UI/UIManager.h"
#include "common/GameScene.h"
#include "game/login/CDisconnectionLoginState.h"

bool IsReconnectMode()
{
    GameScene* scene = GameScene::GetScene();
    return (scene && scene->getGameState() == GAME_STATE_DISCONNECTION) || g_requestServiceFightConnectToMainService;
}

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

void CLoginState::setCheckBox(int ticked)
{
    UI* window = UIManager::Instance()->findUI("LoginInSTART.ui");
    if (!window)
        return;
    if (UI* box = window->findUI("NewChoose11"))
        box->setVisible(ticked != 0);
    if (ticked != 0)
        if (UI* empty = window->findUI("null2"))
            empty->setVisible(false);
}
