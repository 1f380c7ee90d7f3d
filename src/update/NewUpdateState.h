// Run state 1 when the application updater is switched on (it is off): the
// same update screen as CUpdateState over the application updater's step
// machine, its progress ids mapped to texts, its questions turned into
// message boxes, and at the end the login server stored and the switch to
// the login state.
#pragma once

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"
#include "common/AppUpdater/AppUpdater.h"
#include "common/util/tthread.h"
#include "update/FirstRunReport.h"
#include "update/UpdateScreen.h"

class UI;

class NewUpdateState : public CRunState, private updatescreen::ScreenParts {
public:
    // A user purpose for the next state object (handed over once).
    static int CurUserPurpose;

    NewUpdateState();
    ~NewUpdateState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    void TerminateUpdating();
    // Asks for the exit; the next frame stops the updater and exits.
    void postExitCommand();
    // The updater's question (worker thread): kept for the next frame.
    void ConfirmCallback(UpdateTool::ConfirmType type);
    void UpdateVersionInfo(const std::string& from, const std::string& to);
    void UpdateImageShowing(float dt);
    void ChangeImageShowState(int state);
    void OnUpdatingEnd();

    UpdateTool::AppUpdater& getUpdater() { return m_updater; }
    bool isExitRequested() const { return m_exitRequested; }

    static void onBtnQuitClick(UI*, void* state);
    static void onBtnSkipClick(UI*, void* state);
    static void onQuitAnswer(enMSG answer, void* updater, void* state);
    static void onWifiAnswer(enMSG answer, void* updater, void* state);
    static void onStartUpdateAnswer(enMSG answer, void* updater, void* state);
    static void onInstallAnswer(enMSG answer, void* updater, void* state);
    static void onRetryAnswer(enMSG answer, void* updater, void* state);
    static void callClearCoverImage();
    static void callExitGame();

private:
    void reportFirstRun();
    UI* element(const char* name) const;

    bool m_exitRequested = false;
    UpdateTool::ConfirmType m_pendingQuestion = UpdateTool::CONFIRM_NONE;
    tthread::mutex m_lock;
    updatescreen::Carousel m_carousel;
    int m_lastProgressId = 0;
    UpdateTool::AppUpdater m_updater;
    FirstRunReport m_report;
};
