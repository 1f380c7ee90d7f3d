// The system message banner: server announcements, lottery results and
// territory-war news run one at a time through the strip "Text" of the
// window "SystemMassage.ui", from right to left at 50 points a second. The
// next message waits in the queue until the clock's whole seconds have
// advanced by 3 since the last one left.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
class UIText;

class CSystemMessageUI {
public:
    static constexpr const char* kLayout = "SystemMassage.ui";
    static constexpr float kSpeed = 50.f;
    static constexpr int kZOrder = 100;

    // The one banner; while it is not built, every call loads the window first.
    static CSystemMessageUI* instance();

    bool isInit() const { return m_bInit; }
    // Loads the window (hidden, ignoring touches) and clips its strip.
    void init();
    // Forgets the running message and the queue; the next instance() loads again.
    void unInit();
    // Queues a message; an empty text is ignored.
    void addSysMsg(std::string text);
    // Scrolls the running message, or starts the next one when it is due.
    void update(float dt);

    UI* getWindow() const { return m_pWindow; }
    UIText* getRunningLabel() const { return m_pLabel; }
    const std::list<std::string>& getQueue() const { return m_queue; }

    // The time of day in whole seconds; null restores the clock. For tests.
    using Clock = int64_t (*)();
    static void setClock(Clock clock);

private:
    CSystemMessageUI() = default;
    friend class Singleton<CSystemMessageUI>;
    UI* liveWindow() const;

    bool m_bInit = false;
    UIHandle m_pWindow = nullptr;
    UI* m_pText = nullptr;
    UIText* m_pLabel = nullptr;
    int m_lastEnd = 0;
    std::list<std::string> m_queue;
};
