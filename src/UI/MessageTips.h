// The floating tips: a one-line coloured text that shows up in the middle
// of the screen, drifts upward, stays a moment and fades away. Each tip is
// a window instance of "MessageTipsUI.ui" (its text host "Massagetips1")
// with an update function that moves and fades it. Tips that come in quick
// succession are spaced 200 ms apart through a queue that the in-game state
// advances each frame; a tip settling at the top removes every older one.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class UI;
class UIText;

// One shown tip.
struct MSGTips_Data {
    UI* window = nullptr;
    UIText* label = nullptr;
    int index = 0;
    int64_t startTime = 0;
    float speed = 0.f;
};

// One pending tip.
struct MSGTips_AddData {
    std::string text;
    eng::Color3B color;
    int64_t dueTime = 0;
};

class MessageTips {
public:
    static constexpr const char* kLayout = "MessageTipsUI.ui";
    static constexpr const char* kTextHost = "Massagetips1";
    static constexpr int64_t kThrottleMs = 200;
    static constexpr float kSnapDistance = 5.f;
    static constexpr float kStartSpeed = 200.f;
    static constexpr float kDeceleration = 40.f;
    static constexpr int64_t kFullDisplayMs = 1000;
    static constexpr int64_t kFadeMs = 500;
    static constexpr float kFontSize = 20.f;

    static MessageTips* instance();

    // A white tip, throttled.
    void showMessageTips(std::string text);
    // A tip in a colour, throttled (queued when it comes less than 200 ms
    // after the last one) or shown at once.
    void showMessageTips(std::string text, const eng::Color3B& color, bool throttle);
    // Shows the first pending tip when it is due.
    void update(float dt);
    // Removes every shown tip older than the one of this window.
    void removeFontUI(UI* window);
    // Forgets the shown and pending tips; the windows are left to the UI manager.
    void unInit();
    // The update function of a tip window.
    static bool MessageTipsUpdateCallBack(UI* window, float dt);

    const std::list<MSGTips_Data>& getShownTips() const { return m_shown; }
    const std::list<MSGTips_AddData>& getPendingTips() const { return m_pending; }
    int getCounter() const { return m_counter; }
    int64_t getLastTime() const { return m_lastTime; }

    // Where a tip starts and where it settles, for the current window size.
    static float startHeight();
    static float topHeight();

    // The wall clock in milliseconds; null restores the time of day. For tests.
    using Clock = int64_t (*)();
    static void setClock(Clock clock);

private:
    MessageTips() = default;
    friend class Singleton<MessageTips>;
    static int64_t now();
    // Drops the front tip: its window is flagged, hidden and let go.
    void dropFront();

    std::list<MSGTips_Data> m_shown;
    int m_counter = 0;
    int64_t m_lastTime = 0;
    std::list<MSGTips_AddData> m_pending;
};
