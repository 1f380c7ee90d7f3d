// Run state 4: the login screen.
#pragma once

#include "common/CRunState.h"

class CLoginState : public CRunState {
public:
    CLoginState();
    ~CLoginState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // The Java part sets the agreement check box of "LoginInSTART.ui":
    // ticked shows "NewChoose11" and hides "null2", not ticked hides "NewChoose11".
    static void setCheckBox(int ticked);
};

// Reconnect mode: the re-login state is current, or the client is on its way
// back from the cross-server arena; the login chain's handlers then report to
// the re-login instead of the screens.
bool IsReconnectMode();
