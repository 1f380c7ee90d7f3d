// Run state 1: the resource update screen ("Update.ui"). The root scene
// keeps its one object across switches. Entering starts the update worker
// (once per entry, never two flows at a time); every frame polls the
// updater's progress and result, fills the screen, asks the user where the
// flow needs an answer, and finally switches to the login state.
#pragma once

#include <memory>
#include <string>

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"
#include "update/FirstRunReport.h"
#include "update/UpdateScreen.h"

class UI;

class CUpdateState : public CRunState, private updatescreen::ScreenParts {
public:
    CUpdateState();
    ~CUpdateState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;
    // Leaving the scene (the switch to any next state, also by Skip or after a
    // failed update): the scene keeps this object, so its screen goes here.
    void onExit() override;

    // The update worker's body; the argument is a heap-held share of the
    // resource updater, which the worker releases.
    static void* updateThreadFun(void* process);
    // Starts the worker unless a flow already runs on the updater.
    static bool startWorker();

    // Message-box answers (1 is YES).
    static void startThread(enMSG answer, void*, void*);
    static void restartGame(enMSG answer, void*, void*);
    static void quitGame(enMSG answer, void*, void*);
    static void callAndroidAppUpdate(enMSG answer, void*, void*);
    static void UpdateRes(enMSG answer, void*, void*);
    static void callIosAppUpdate(enMSG answer, void*, void*);
    static void callWin8AppUpdate(enMSG answer, void*, void*);
    // Buttons.
    static void onBtnQuit(UI*, void*);
    static void onBtnSkip(UI*, void*);
    // A timer callback that switches to the login state (never scheduled here).
    void onChangeState(float dt);

    // The new-install report and its answer.
    void fisrtRun();
    void ChangeImageShowState(char state);
    static int getUsedSdcardSpace();
    static std::string getZyqChannelID();
    static void activeOrCreateRole(std::string, std::string, std::string);
    static void createRoleActive(std::string, std::string, std::string, std::string);
    static void onPlayerLevelChanged(std::string, std::string, std::string, std::string, int);

private:
    // Starts this entry's worker; while the last entry's is still ending (detached, its
    // flow not yet released), OnUpdate starts it once that one has ended.
    void startOwnWorker();
    void showProgress();
    void actOnResult();
    void goToLogin();
    void UpdateImageShowing(float dt);
    UI* window() const;
    UI* element(const char* name) const;

    bool m_screenHidden = false;
    bool m_consentBoxShown = false;
    bool m_clientIpProbed = false;
    bool m_leftToLogin = false;
    bool m_appUpdateBoxShown = false;
    bool m_workerAwaited = false;
    updatescreen::Carousel m_carousel;  // its state, speed and hold time
    FirstRunReport m_report;
};
