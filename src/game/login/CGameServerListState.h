// Run state 5: the game-server list.
#pragma once

#include "common/CRunState.h"

class CGameServerListState : public CRunState {
public:
    CGameServerListState();
    ~CGameServerListState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};
