/*
 * Shows short messages that rise from a start height, slow down and fade out. A throttled message
 * that comes too soon after the last one waits in a queue, from which update() releases it when
 * due. Shown tips are listed oldest first, and each window's update callback moves and fades its
 * own tip through a pointer to its list entry. That pointer must be cleared before the entry goes.
 */
#include "UI/MessageTips.h"

#include <algorithm>
#include <cmath>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "engine/Time.h"

namespace {

MessageTips::Clock s_clock = nullptr;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

}  // namespace

MessageTips* MessageTips::instance() { return &Singleton<MessageTips>::instance(); }

void MessageTips::setClock(Clock clock) { s_clock = clock; }

// Tip timing goes through here, so a clock set with setClock replaces engine time; null restores
// it.
int64_t MessageTips::now() { return s_clock ? s_clock() : eng::Time::currentMillis(); }

// With a window height of 720 a tip starts at 412 and rises to 556, a fifth of the height.
float MessageTips::startHeight() { return winSize().height / 5.f * 3.f - 20.f; }

float MessageTips::topHeight() { return winSize().height / 5.f * 4.f - 20.f; }

void MessageTips::showMessageTips(std::string text)
{
    showMessageTips(std::move(text), eng::Color3B{255, 255, 255}, true);
}

void MessageTips::showMessageTips(std::string text, const eng::Color3B& color, bool throttle)
{
    if (text.empty())
        return;
    const int64_t at = now();
    if (throttle) {
        // m_lastTime is the last slot given out and may lie in the future. With a spacing of 500,
        // calls at 1000, 1100 and 1200 show the first at once and queue the others for 1500 and
        // 2000. Zero means that no slot has been taken yet.
        if (m_lastTime != 0 && at < m_lastTime + kThrottleMs) {
            m_lastTime += kThrottleMs;
            m_pending.push_back(MSGTips_AddData{std::move(text), color, m_lastTime});
            return;
        }
        m_lastTime = at;
    }
    ++m_counter;
    const std::string marked = "<C=" + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                               std::to_string(color.b) + ">" + text + "</C>";
    UI* window = UIManager::Instance()->loadUIWithIndex(kLayout, m_counter, false, 0);
    if (!window) {
        // The tip that cannot be shown stays in the log.
        Log::GetInstance()->error_out("MessageTips: %s does not load: %s", kLayout, text.c_str());
        return;
    }
    UIText* label = UIText::initUITextWithString(marked, kFontSize, eng::Size(0.f, 0.f), 17, true);
    window->setIgnoreTouch(true);
    UI* host = window->findUI(kTextHost);
    if (!host) {
        Log::GetInstance()->error_out("MessageTips: %s has no %s", kLayout, kTextHost);
        host = window;
    }
    if (label) {
        host->addChild(label);
        // Centres the label: a host 300 wide and a label 200 wide give an offset of 50.
        label->setPosition(float((host->getWidth() - label->getWidth()) / 2), 0.f);
    }
    window->Top();
    window->setUpdateFunc(MessageTipsUpdateCallBack);
    window->setPosition(winSize().width / 2.f, startHeight());
    // The list holds the window while the tip is listed.
    window->retain();
    m_shown.push_back(MSGTips_Data{window, label, m_counter, at, kStartSpeed});
    // Needs a container that leaves the other entries in place when one is added at the back or
    // removed at the front.
    window->setUserData(&m_shown.back());
}

void MessageTips::update(float)
{
    // Due times rise along the queue, so checking the front is enough. One call releases at most
    // one tip, unthrottled because its slot is already reserved.
    if (m_pending.empty() || now() < m_pending.front().dueTime)
        return;
    MSGTips_AddData tip = std::move(m_pending.front());
    m_pending.pop_front();
    showMessageTips(std::move(tip.text), tip.color, false);
}

void MessageTips::dropFront()
{
    // The list must not be empty. The window is kept aside because its entry is destroyed before
    // it is detached.
    UI* window = m_shown.front().window;
    m_shown.pop_front();
    if (!window)
        return;
    window->setUserData(nullptr);
    window->setUpdateFunc(nullptr);
    window->remove();
    window->setVisible(false);
    window->release();
}

// Drops the tips older than this one: when the second of three arrives, the first goes and the
// second stays in front. A window that is not listed would empty the list.
void MessageTips::removeFontUI(UI* window)
{
    while (!m_shown.empty() && m_shown.front().window != window)
        dropFront();
}

void MessageTips::unInit()
{
    for (MSGTips_Data& tip : m_shown) {
        if (!tip.window)
            continue;
        // Detached windows no longer reach the entries cleared below.
        tip.window->setUserData(nullptr);
        tip.window->setUpdateFunc(nullptr);
        tip.window->release();
    }
    m_shown.clear();
    m_pending.clear();
    // With its tips gone, the next one is not held back behind them.
    m_lastTime = 0;
}

bool MessageTips::MessageTipsUpdateCallBack(UI* window, float dt)
{
    auto* tip = window ? static_cast<MSGTips_Data*>(window->getUserData()) : nullptr;
    if (!tip)
        return false;
    const int64_t at = now();
    const float top = topHeight();
    const float y = window->getPositionY();
    // Within the snap distance of the top, or past it after a stalled frame.
    if (std::fabs(y - top) < kSnapDistance || y > top) {
        // Keeps this window's own entry, which is still read below for the start time.
        instance()->removeFontUI(window);
        window->setPositionY(top);
    } else {
        // Speed stops at zero, so a tip can come to rest but not sink back.
        tip->speed = std::max(0.f, tip->speed - kDeceleration * dt);
        window->setPositionY(y + tip->speed * dt);
    }
    const int64_t elapsed = at - tip->startTime;
    if (elapsed >= kFullDisplayMs) {
        // Fading follows the clock, not the position: halfway through, f is 0.5 and the alpha 127.
        // A faded tip is just hidden and stays listed until a later one reaches the top or unInit
        // runs.
        const float f = float(elapsed - kFullDisplayMs) / float(kFadeMs);
        if (f >= 1.f)
            window->setVisible(false);
        else
            window->setColor(eng::Color4B{255, 255, 255, uint8_t(int((1.f - f) * 255.f))});
    }
    return false;
}
