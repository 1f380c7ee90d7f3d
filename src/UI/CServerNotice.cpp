/*
 * Fills a scroll view with one text label built from the notice lines. init can be called
 * repeatedly: it keeps the loaded window, empties the view and builds a new label each time.
 */
#include "UI/CServerNotice.h"

#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"

CServerNotice* CServerNotice::instance() { return &Singleton<CServerNotice>::instance(); }

std::string CServerNotice::noticeText(const std::list<std::string*>& lines)
{
    if (GetCurrentLanguage() == LT_EN)
        return "Welcome";
    std::string text;
    for (const std::string* line : lines)
        if (line)
            text += *line + "\n";
    return text;
}

void CServerNotice::init(const std::list<std::string*>& lines)
{
    UIManager* manager = UIManager::Instance();
    // Loads again when the UI manager no longer holds this very window under the layout name.
    if (!m_pWindow || manager->findUI(kLayout) != m_pWindow)
        m_pWindow = manager->loadUI(kLayout, false, 0);
    // The old label goes with the view's children below, so its pointer is dropped first.
    m_pLabel = nullptr;
    if (!m_pWindow)
        return;
    auto* view = m_pWindow->find<UIScrollView>("text");
    if (!view)
        return;
    view->removeAllChildrenWithCleanup(true);
    view->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    m_pLabel =
        UIText::initUITextWithString(noticeText(lines), 0.f, eng::Size(float(view->getWidth() - 10), 0.f), 18, true);
    if (!m_pLabel)
        return;
    view->addChild(m_pLabel);
    // Puts the label's top 5 points under the view's top: view 200 and label 50 high give y 145. A
    // taller label gets a negative y and runs out below, to be scrolled.
    m_pLabel->setPosition(5.f, float(view->getHeight() - m_pLabel->getHeight() - 5));
}

void CServerNotice::unInit()
{
    m_pWindow = nullptr;
    m_pLabel = nullptr;
    UIManager::Instance()->removeUI(kLayout);
}
