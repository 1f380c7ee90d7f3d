// Run state 10: logging in again after a lost connection.
#pragma once

#include "common/CRunState.h"

class CDisconnectionLoginState : public CRunState {
public:
    CDisconnectionLoginState();
    ~CDisconnectionLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
};

#include <string>

// Reconnect data, written by the login flow and read by the switch to run
// state 10: the account id, the identity text the login server gave, the game
// server and the character.
extern long long g_lastUserID;
extern std::string g_lastRandIdentity;
extern std::string g_lastServerID;
extern long long g_lastPlayerID;
