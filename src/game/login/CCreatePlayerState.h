// Run state 7: character creation.
#pragma once

#include "common/CRunState.h"

class CCreatePlayerState : public CRunState {
public:
    CCreatePlayerState();
    ~CCreatePlayerState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
