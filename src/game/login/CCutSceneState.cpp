#include "game/login/CCutSceneState.h"

CCutSceneState::CCutSceneState() = default;

CCutSceneState::~CCutSceneState() { OnDestroy(); }

void CCutSceneState::EnterState()
{
    // TODO: filled in with the start-up screens.
}

void CCutSceneState::OnUpdate(float)
{
    // TODO: filled in with the start-up screens.
}

void CCutSceneState::OnDraw()
{
    // TODO: filled in with the start-up screens.
}

void CCutSceneState::OnDestroy()
{
    // TODO: filled in with the start-up screens.
}
