/*
 * Counts a single shared number of seconds down on the scene's frame step and writes the whole
 * seconds into an overlay that it looks up on each use and does not own.
 */
#include "gameui/battle/CTimerUI.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"

namespace {

float s_secondsLeft = 0.f;
int s_shown = -1;  // the whole seconds the overlay shows, -1 before the first

// The overlay's number element while the overlay is loaded (its owner builds it).
UI* numberElement(UI*& window)
{
    window = UIManager::Instance() ? UIManager::Instance()->findUI(CTimerUI::kLayout) : nullptr;
    return uiparts::part(window, "number");
}

void showOverlay(bool show)
{
    UI* window = nullptr;
    numberElement(window);
    if (window && window->isVisible() != show)
        window->setVisible(show);
}

}  // namespace

void CTimerUI::start(float seconds)
{
    if (seconds <= 0.f) {
        stop();
        return;
    }
    s_secondsLeft = seconds;
    // -1 equals no whole second left, so the next update writes the number even if it matches the
    // last one shown.
    s_shown = -1;
}

void CTimerUI::stop()
{
    // An idle timer must not hide the overlay, because CBattleUI uses the same layout.
    const bool wasRunning = s_secondsLeft > 0.f;
    s_secondsLeft = 0.f;
    s_shown = -1;
    if (wasRunning)
        showOverlay(false);
}

bool CTimerUI::isRunning() { return s_secondsLeft > 0.f; }

float CTimerUI::getSecondsLeft() { return s_secondsLeft; }

void CTimerUI::update(float dt)
{
    if (s_secondsLeft <= 0.f)
        return;
    // A negative frame time counts as zero, so the time left cannot grow.
    s_secondsLeft -= dt > 0.f ? dt : 0.f;
    if (s_secondsLeft <= 0.f) {
        s_secondsLeft = 0.f;
        s_shown = -1;
        showOverlay(false);
        return;
    }
    const int whole = static_cast<int>(s_secondsLeft);
    UI* window = nullptr;
    UI* number = numberElement(window);
    // s_shown stays unchanged while the overlay is not loaded, so the number is written once it
    // is.
    if (!number || whole == s_shown)
        return;
    s_shown = whole;
    number->setText(std::to_string(whole));
    if (!window->isVisible())
        window->setVisible(true);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::SceneFrame, "CTimerUI::update", &CTimerUI::update),
};

}  // namespace
