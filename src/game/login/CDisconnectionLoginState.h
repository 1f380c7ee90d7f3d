// Run state 10: logging in again after a lost connection.
#pragma once

#include <string>

#include "common/CRunState.h"

// Sub-states of the re-login: 0 the countdown before the next attempt, 1 to 5
// the steps of the login chain.
enum eDis_Login_State : int {
    eDis_Login_Wait = 0,
    eDis_Login_LoginServer = 1,
    eDis_Login_ServerList = 2,
    eDis_Login_SelServer = 3,
    eDis_Login_GameServer = 4,
    eDis_Login_EnterGame = 5,
};

class CDisconnectionLoginState : public CRunState {
public:
    CDisconnectionLoginState();
    ~CDisconnectionLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // Appends a progress text to the log and shows it.
    void AddText(const char* text);
    // Enters a sub-state.
    void ChangeState(eDis_Login_State state);
    eDis_Login_State getSubState() const { return m_subState; }
    const std::string& getLog() const { return m_log; }

private:
    eDis_Login_State m_subState = eDis_Login_Wait;
    std::string m_log;
};

#include <string>

// Reconnect data, written by the login flow and read by the switch to run
// state 10: the account id, the identity text the login server gave, the game
// server and the character.
extern long long g_lastUserID;
extern std::string g_lastRandIdentity;
extern std::string g_lastServerID;
extern long long g_lastPlayerID;
// Set while the client returns from the cross-server arena to its home server.
extern bool g_requestServiceFightConnectToMainService;

// The login chain's handlers report to the re-login instead of the screens
// while the current state is 10 or the arena return is under way.
bool isReconnectMode();
// The re-login state when it is the current state, or null.
CDisconnectionLoginState* currentRelogin();
