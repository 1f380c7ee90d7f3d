// Run state 4: the login screen.
#pragma once

#include "common/CRunState.h"

class CLoginState : public CRunState {
public:
    CLoginState();
    ~CLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
