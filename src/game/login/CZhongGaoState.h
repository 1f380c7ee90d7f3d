// Run state 2: the language choice and the notice.
#pragma once

#include "common/CRunState.h"

class CZhongGaoState : public CRunState {
public:
    CZhongGaoState();
    ~CZhongGaoState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
