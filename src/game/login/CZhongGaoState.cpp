#include "game/login/CZhongGaoState.h"

CZhongGaoState::CZhongGaoState() = default;

CZhongGaoState::~CZhongGaoState() { OnDestroy(); }

void CZhongGaoState::EnterState()
{
    // TODO: filled in with the start-up screens.
}

void CZhongGaoState::OnUpdate(float)
{
    // TODO: filled in with the start-up screens.
}

void CZhongGaoState::OnDraw()
{
    // TODO: filled in with the start-up screens.
}

void CZhongGaoState::OnDestroy()
{
    // TODO: filled in with the start-up screens.
}
