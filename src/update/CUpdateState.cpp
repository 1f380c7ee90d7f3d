#include "update/CUpdateState.h"

CUpdateState::CUpdateState() = default;

CUpdateState::~CUpdateState() { OnDestroy(); }

void CUpdateState::EnterState()
{
    // TODO: filled in with the resource updater.
}

void CUpdateState::OnUpdate(float)
{
    // TODO: filled in with the resource updater.
}

void CUpdateState::OnDraw()
{
    // TODO: filled in with the resource updater.
}

void CUpdateState::OnDestroy()
{
    // TODO: filled in with the resource updater.
}
