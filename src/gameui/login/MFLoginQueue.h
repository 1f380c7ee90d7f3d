// The login-queue window "LineUp.ui": the player's place in a full game
// server's login queue and the estimated wait, with a cancel button that
// returns to the login screen.
#pragma once

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
namespace pk {
struct GS2U_LoginQueueResult;
}

class MFLoginQueue {
public:
    static constexpr const char* kLayout = "LineUp.ui";
    // Seconds of wait per place.
    static constexpr int kSecondsPerPlace = 10;

    // The one MFLoginQueue, created on first use and built whenever it is not.
    static MFLoginQueue* shareInstance();

    void init();
    // Forgets the window, the place and the flags.
    void unInit();
    // Opens or closes the window through the panel handler.
    void show(bool open);
    // A place of 0 closes the window; any other place is shown.
    void reseveQueueMessage(pk::GS2U_LoginQueueResult* message);
    void updateUI();

    int getPlace() const { return m_nPlace; }
    bool isShown() const { return m_bShown; }
    UI* getWindow() const { return m_pRoot; }

private:
    MFLoginQueue() = default;
    friend class Singleton<MFLoginQueue>;

    UIHandle m_pRoot = nullptr;
    UI* m_pPlace = nullptr;
    UI* m_pWait = nullptr;
    int m_nPlace = 0;
    bool m_bShown = false;
    bool m_bInit = false;
};

// The cancel button: back to the login state.
void onBtnClick_QueueCancel(UI* sender, void* data);
