// Run state 8: the player is in the world.
//
// Entering starts the world's modules and screens; the per-frame update
// drives every in-world module in a fixed order and then the heartbeat; the
// heartbeat acknowledgements give the connection's delay on the main screen;
// map changes show the in-game loading screen; leaving tears every world
// module and screen down so that the next entry starts clean.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "app/CRunState.h"

class UI;

class CGameState : public CRunState {
public:
    // The loading counter's mark: the loading ends in the next update.
    static constexpr int kLoadingEnds = -1000;
    static constexpr const char* kLoadingUI = "LoadingUI.ui";
    static constexpr const char* kMainMapUI = "Main_Map.ui";
    static constexpr const char* kNetFast = "NetWork_Fast1";
    static constexpr const char* kNetNormal = "NetWork_Normal1";
    static constexpr const char* kNetSlow = "NetWork_Slow1";

    CGameState();
    ~CGameState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    bool isLoading() const { return m_nLoadingCount > 0; }
    int getLoadingCount() const { return m_nLoadingCount; }
    UI* getLoadingWindow() const { return m_pLoadingUI; }
    const char* getDumpName() const { return m_szDumpName; }

    // A map change asks for the loading screen; it stays for as many drawn
    // frames as there were requests.
    void showInGameLoading();
    void beginLoading();
    void endLoading();

    // One heartbeat acknowledgement into the delay measurement.
    void getNetInfo();
    // Stamped by the heartbeat sender when a heartbeat leaves.
    void setHeartSendTime(int milliseconds) { m_nHeartSendTime = milliseconds; }
    // Sets the main screen's network indicator: good up to 100 ms, fair
    // below 300 ms, poor from 300 ms; negative values change nothing.
    static void showNetStateBtn(int milliseconds);

    // The result of the character selection and the kick-out, as the
    // player-module handlers pass them on.
    static void onSelPlayerResult(int result);
    static void onKickOut(int reason);
    // The heartbeat acknowledgement; dropped outside the world.
    static void onHeartBeatAck();

    // Milliseconds of a monotonic clock.
    static int nowMilliseconds();

private:
    int m_nLoadingCount = 1;
    UIHandle m_pLoadingUI = nullptr;
    std::string m_strLoadingImage;
    char m_szDumpName[512] = {};
    char m_szVersion[4] = "v60";
    int m_nSampleCount = 0;
    int m_nHeartSendTime = 0;
    int m_nSamples[3] = {0, 0, 0};
    int m_nAverage = 0;
    bool m_bFirstSample = true;
};

// The heartbeat sender: in run states 6 to 9 only, and at least 10 s of the
// device clock after the previous heartbeat. Safe to call from the
// background heartbeat thread: sending holds the connection's send lock.
void ClientToGSOnHeart();
// Device seconds of the last heartbeat sent (0 before the first).
extern int g_lastHeartTime;

// Result callback of the kick-out box: back to the login state.
void MessageBoxFunKickOut(enMSG result, void* userData, void* extra);
