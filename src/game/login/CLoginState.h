// Run state 4: the login screen.
//
// Entry shows "LoginInSTART.ui" over the login background with its waiting
// label; the first update connects the game socket to the login server of
// the client settings (the frame polls the connect) and then shows the start
// button. The button hands the account login to the channel SDK in the Java
// part, whose answer goes out as the channel's login request on this
// connection. The login server's result asks for the server list, or shows
// why it failed and closes the socket.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"

namespace net {
class HttpClient;
class HttpResponse;
}  // namespace net
class UI;

class CLoginState : public CRunState {
public:
    static constexpr const char* kLayout = "LoginInSTART.ui";

    CLoginState();
    ~CLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // The Java part sets the agreement check box of "LoginInSTART.ui":
    // ticked shows "NewChoose11" and hides "null2", not ticked hides "NewChoose11".
    static void setCheckBox(int ticked);

    // Whether the last login result outside reconnect mode was a success.
    static bool lastLoginSucceeded();

private:
    bool m_bStarted = false;
};

// Reconnect mode: the re-login state is current, or the client is on its way
// back from the cross-server arena. The login-chain handlers report to the
// re-login instead of the screens while it holds.
bool IsReconnectMode();

// The start button's click (and the Pelmo edition's).
void onAndroid_LoginBtnUP(UI* sender, void* data);
// The agreement box: toggles its check mark and tells the Java part the new
// state (1 ticked, 0 not). No element of the start screen takes its touches.
void onUserBtnClick(UI* sender, void* data);
void onPelmo_android_Login(UI* sender, void* data);
// Result callback of the Pelmo user agreement window.
void onAgreementCallback_android(int result);
// The Pelmo logon report's answer.
void http_pelmo_response(net::HttpClient* client, net::HttpResponse* response);
// length - 1 random characters out of "23456789ABCDEF".
std::string getRandomSerial(int length);
// Statistics: time on the start screen, and time until the SDK login answers.
void sync_enter_button_click_statistics();
void platform_sdk_call();
// The failed-login box's callback: back to the login state.
void OnLS2U_LoginResult_FailCallBack(enMSG result, void* userData, void* extra);
// The text of a login result that shows a box, or 0 for one that shows none.
int loginResultTextId(int result);

// The HTTP client of the Pelmo logon report.
extern net::HttpClient& pelmo_client;
