// Run state 1: the resource update screen. The root scene keeps its one object across switches.
#pragma once

#include "common/CRunState.h"

class CUpdateState : public CRunState {
public:
    CUpdateState();
    ~CUpdateState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
