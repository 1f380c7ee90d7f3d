// Run state 10: logging in again after a lost connection.
//
// Walks the whole login chain by itself with the remembered account id, key,
// server and character: login server, server list, the server's selection,
// game-server login, then the character enters the game. The chain's handlers
// report each step here (AddText, ChangeState). A step that fails or takes 10
// seconds leads to the next attempt after a 5-second countdown; after three
// attempts, or on the back button, the login state follows.
#pragma once

#include <string>

#include "UI/UIHandle.h"
#include "app/CRunState.h"

class UI;
namespace pk {
struct U2LS_Disconnection_Login_Result;
}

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
    static constexpr const char* kLayout = "DisconnectionLogin.ui";
    static constexpr int kAttempts = 3;
    static constexpr float kCountdownSeconds = 5.f;
    static constexpr float kStepSeconds = 10.f;

    CDisconnectionLoginState();
    ~CDisconnectionLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // Attempts, sub-state and timer to 0, the log emptied.
    void Reset();
    void ChangeState(eDis_Login_State state);
    // Appends a line break and the text to the log and shows the log.
    void AddText(const char* text);

    eDis_Login_State getSubState() const { return m_eState; }
    int getAttempts() const { return m_nAttempts; }
    float getTimer() const { return m_fTimer; }
    const std::string& getLog() const { return m_strLog; }

    // The current run state when it is the re-login state, else null.
    static CDisconnectionLoginState* current();
    // When the re-login state is current: appends the text of the id and
    // enters the sub-state; false (nothing done) otherwise.
    static bool report(int textId, eDis_Login_State next);

private:
    // The window while the UI manager still holds it (null once it was dropped).
    UI* window() const;

    UIHandle m_pWindow = nullptr;
    int m_nAttempts = 0;
    float m_fTimer = 0.f;
    eDis_Login_State m_eState = Dis_Login_Countdown;
    std::string m_strLog;
};

// The back button: to the login state.
void onReturnLoginStateBtnUP(UI* sender, void* data);

// Re-login memory, filled by the login chain and read by the re-login: the
// account id and login key of the server selection's answer, the chosen
// server's id text and name, and the character that entered the game.
extern long long g_lastUserID;
extern std::string g_lastRandIdentity;
extern std::string g_lastServerID;
extern long long g_lastPlayerID;
extern std::string g_ServerName;
// Set while the client returns from the cross-server arena to its home server.
extern bool g_requestServiceFightConnectToMainService;
// Quick retries left of the arena return.
extern int g_tryReconnectTimes;
