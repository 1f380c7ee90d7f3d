/*
 * Shows queued messages one at a time as a label moving through a clipped strip. addSysMsg only
 * queues; update does the rest, either moving the running label or, when there is none, starting
 * the next message after a pause. m_pLabel being null is what marks the banner as idle.
 */
#include "UI/CSystemMessageUI.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/util/Singleton.h"
#include "engine/Geometry.h"
#include "engine/Time.h"

namespace {

CSystemMessageUI::Clock s_clock = nullptr;

int64_t nowSeconds() { return s_clock ? s_clock() : eng::Time::currentSeconds(); }

}  // namespace

CSystemMessageUI* CSystemMessageUI::instance() { return initOnce(Singleton<CSystemMessageUI>::instance()); }

void CSystemMessageUI::setClock(Clock clock) { s_clock = clock; }

void CSystemMessageUI::init()
{
    m_pWindow = UIManager::Instance()->loadUI(kLayout, false, kZOrder);
    if (!m_pWindow)
        return;
    m_pWindow->setVisible(false);
    m_pWindow->setIgnoreTouch(true);
    m_pText = m_pWindow->findUI("Text");
    // The clip hides the parts of a label that lie outside the strip while it enters and leaves.
    if (m_pText)
        m_pText->SetClip(eng::Rect(0.f, 0.f, float(m_pText->getWidth()), float(m_pText->getHeight())));
    m_bInit = true;
}

void CSystemMessageUI::unInit()
{
    m_bInit = false;
    m_pLabel = nullptr;
    m_queue.clear();
    m_lastEnd = 0;
}

void CSystemMessageUI::addSysMsg(std::string text)
{
    if (!text.empty())
        m_queue.push_back(std::move(text));
}

UI* CSystemMessageUI::liveWindow() const { return m_bInit ? m_pWindow.get() : nullptr; }

void CSystemMessageUI::update(float dt)
{
    UI* window = liveWindow();
    if (!window || !m_pText)
        return;
    const int64_t now = nowSeconds();
    if (m_pLabel) {
        // Ends once the label's right edge is under 20. A 300 wide label in a 400 wide strip runs
        // from 420 to -280, about 14 seconds.
        if (m_pLabel->getPositionX() + float(m_pLabel->getWidth()) < 20.f) {
            m_pLabel->removeFromParentAndCleanup(true);
            window->setVisible(false);
            m_lastEnd = int(now);
            m_pLabel = nullptr;
        } else {
            m_pLabel->setPositionX(m_pLabel->getPositionX() - dt * kSpeed);
        }
        return;
    }
    // After an end at second 100, second 102 still waits and 103 starts. The unsigned difference
    // turns a clock set back into a huge number, so the queue does not stall.
    if (m_queue.empty() || uint32_t(int(now) - m_lastEnd) <= 2)
        return;
    window->setVisible(true);
    m_pLabel = UIText::initUITextWithString(m_queue.front());
    m_queue.pop_front();
    if (!m_pLabel)
        return;
    m_pText->addChild(m_pLabel);
    m_pLabel->setPosition(float(m_pText->getWidth()) + 20.f, m_pLabel->getPositionY());
}
