/*
 * Gives every run-state hook an empty default, so overriding is optional.
 */
#include "app/CRunState.h"

CRunState::CRunState() { init(); }

CRunState::~CRunState() = default;

void CRunState::EnterState() {}

void CRunState::OnUpdate(float) {}

void CRunState::OnDraw() {}

void CRunState::OnDestroy() {}
