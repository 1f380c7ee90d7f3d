// Run state 10: logging in again after a lost connection.
#pragma once

#include <string>

#include "common/CRunState.h"

// Sub-states of the re-login.
enum eDis_Login_State {
    Dis_Login_Countdown = 0,    // before the next attempt
    Dis_Login_LoginServer = 1,  // login server contacted, re-login sent
    Dis_Login_ServerList = 2,   // login accepted, server list requested
    Dis_Login_SelServer = 3,    // remembered server re-selected
    Dis_Login_GameServer = 4,   // game server connected, game login sent
    Dis_Login_EnterGame = 5,    // remembered character sent to enter the game
};

class CDisconnectionLoginState : public CRunState {
public:
    CDisconnectionLoginState();
    ~CDisconnectionLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    void ChangeState(eDis_Login_State state);
    // Appends a line break and the text to the log and shows the log.
    void AddText(const char* text);

    eDis_Login_State getSubState() const { return m_eState; }
    const std::string& getLog() const { return m_strLog; }

    // The current run state when it is the re-login state, else null.
    static CDisconnectionLoginState* current();
    // When the re-login state is current: appends the text of the id and
    // enters the sub-state; false (nothing done) otherwise.
    static bool report(int textId, eDis_Login_State next);

private:
    eDis_Login_State m_eState = Dis_Login_Countdown;
    std::string m_strLog;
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
