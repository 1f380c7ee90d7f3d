/*
 * Shows how far a dungeon has progressed by clipping one bar element. The window is built hidden
 * on the first instance() call, and both init and Show(true) put the bar back to its starting
 * state through updateProgress.
 */
#include "gameui/copymap/CCopyProgressUI.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

namespace {
constexpr const char* kWindow = "CopyMapActive.ui";
}

CCopyProgressUI* CCopyProgressUI::instance()
{
    CCopyProgressUI& panel = Singleton<CCopyProgressUI>::instance();
    if (!panel.m_built)
        panel.init();
    return &panel;
}

void CCopyProgressUI::init()
{
    UI* window = UIManager::Instance()->loadUI(kWindow, false, 0);
    if (!window)
        return;
    m_window = window;
    window->setVisible(false);
    m_active = window->findUI("InstanceP11");
    // Called directly on this object while m_built is still false; going through instance() here
    // would enter init again.
    updateProgress(1.f);
    m_built = true;
}

void CCopyProgressUI::unInit()
{
    m_built = false;
    m_window = nullptr;
    m_active = nullptr;
}

void CCopyProgressUI::Show(bool show)
{
    if (!m_window)
        return;
    if (show)
        updateProgress(1.f);
    m_window->setVisible(show);
}

bool CCopyProgressUI::isShown() const { return m_window && m_window->isVisible(); }

void CCopyProgressUI::ShowActive(bool show)
{
    // The marker's visibility is separate from the window's, so Show leaves it as it was.
    if (m_window && m_active)
        m_active->setVisible(show);
}

void CCopyProgressUI::updateProgress(float p)
{
    UI* bar = uiparts::part(m_window, "InstanceNow1");
    if (!bar)
        return;
    // The clip keeps the left part of the bar: at width 200, p = 0.25 leaves 150 and p = 1 leaves
    // nothing. p is not clamped, so callers must pass 0 to 1.
    const float width = static_cast<float>(bar->getWidth()) * (1.f - p);
    bar->SetClip(eng::Rect(0.f, 0.f, width, static_cast<float>(bar->getHeight())));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CCopyProgressUI::unInit", [] { CCopyProgressUI::instance()->unInit(); }),
};

}  // namespace
