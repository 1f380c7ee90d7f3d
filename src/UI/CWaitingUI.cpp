#include "UI/CWaitingUI.h"

#include <string>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"

namespace {

float s_dotTimer = 0.f;
int s_dotCount = 1;

}  // namespace

CWaitingUI* CWaitingUI::instance()
{
    // Built again once the UI manager has forgotten the window (it went with the windows of a state).
    CWaitingUI& self = Singleton<CWaitingUI>::instance();
    if (!self.isInit() || !self.liveWindow())
        self.init();
    return &self;
}

int CWaitingUI::dotCount() { return s_dotCount; }

void CWaitingUI::resetDots()
{
    s_dotTimer = 0.f;
    s_dotCount = 1;
}

void CWaitingUI::init()
{
    m_pWindow = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_pWindow) {
        m_pText = nullptr;
        return;
    }
    m_pWindow->setMonopolizeTouch(true);
    m_pWindow->setUpdateFunc(WaittingUIUpdate);
    // It loads shown: its time-out counts from now, not from the last window's Open.
    m_fElapsed = 0.f;
    m_pText = m_pWindow->findUI("Text");
    if (m_pText)
        m_pText->setText(CText::Instance()->GetText(kTextId));
    m_bInit = true;
}

UI* CWaitingUI::liveWindow() const { return m_bInit ? m_pWindow.get() : nullptr; }

void CWaitingUI::Open()
{
    UI* window = liveWindow();
    if (!window)
        return;
    if (!window->isVisible()) {
        window->Top();
        window->setVisible(true);
    }
    m_fElapsed = 0.f;
}

void CWaitingUI::Close()
{
    if (UI* window = liveWindow(); window && window->isVisible())
        window->setVisible(false);
}

void CWaitingUI::Update(float dt)
{
    m_fElapsed += dt;
    s_dotTimer += dt;
    if (m_fElapsed >= kTimeout) {
        Close();
        s_dotCount = 1;
        return;
    }
    if (s_dotTimer >= kDotInterval) {
        s_dotTimer = 0.f;
        ++s_dotCount;
    }
    // The text lives only as long as the window the UI manager still holds.
    if (UI* text = liveWindow() ? m_pText : nullptr)
        text->setText(CText::Instance()->GetText(kTextId) + std::string(size_t(s_dotCount), '.'));
    if (s_dotCount > kMaxDots)
        s_dotCount = 1;
}

bool CWaitingUI::WaittingUIUpdate(UI*, float dt)
{
    instance()->Update(dt);
    return false;
}
