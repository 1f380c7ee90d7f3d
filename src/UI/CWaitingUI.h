// The waiting indicator: a modal window ("WaitUI.ui") whose element "Text"
// shows text 599 followed by running dots. A screen opens it when it sends a
// request, the answer's handler closes it, and it closes by itself 10
// seconds after the last Open.
#pragma once

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;

class CWaitingUI {
public:
    static constexpr const char* kLayout = "WaitUI.ui";
    static constexpr int kTextId = 599;
    static constexpr float kTimeout = 10.f;
    static constexpr float kDotInterval = 0.5f;
    static constexpr int kMaxDots = 7;

    // The one indicator; while it is not built, every call loads the window first.
    static CWaitingUI* instance();
    virtual ~CWaitingUI() = default;

    // Loads the window (shown), takes every touch while shown.
    void init();
    // The next instance() loads the window again.
    void unInit() { m_bInit = false; }
    bool isInit() const { return m_bInit; }
    // Shows a hidden indicator on top; restarts the time-out in any case.
    void Open();
    void Close();
    // The dots and the time-out.
    void Update(float dt);
    // The window's update function.
    static bool WaittingUIUpdate(UI* window, float dt);

    UI* getWindow() const { return m_pWindow; }
    UI* getText() const { return m_pWindow.live(m_pText); }
    float getElapsed() const { return m_fElapsed; }
    static int dotCount();
    // Back to the first dot (tests).
    static void resetDots();

private:
    CWaitingUI() = default;
    friend class Singleton<CWaitingUI>;
    // The window while the UI manager holds it.
    UI* liveWindow() const;

    bool m_bInit = false;
    UIHandle m_pWindow;
    UI* m_pText = nullptr;
    float m_fElapsed = 0.f;
};
