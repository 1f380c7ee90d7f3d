// Run state 7: character creation.
#pragma once

#include <string>

#include "common/CRunState.h"

class CCreatePlayerState : public CRunState {
public:
    CCreatePlayerState();
    ~CCreatePlayerState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // The name of the character just created; the lobby fills it when that
    // character is in the next list, nothing else writes it.
    static std::string s_newPlayerName;
};
