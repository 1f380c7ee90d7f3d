// Run state 3: the intro video.
#pragma once

#include "common/CRunState.h"

class CCutSceneState : public CRunState {
public:
    CCutSceneState();
    ~CCutSceneState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
