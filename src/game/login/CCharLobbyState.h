// Run state 6: the character lobby (select, delete, rename).
#pragma once

#include "common/CRunState.h"

class CCharLobbyState : public CRunState {
public:
    CCharLobbyState();
    ~CCharLobbyState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // The outcome of deleting a character.
    void onDeletePlayerResult(long long id, int result);
};
