/*
 * Stacks paragraphs of the text table from the top of a scroll list downward and shows or hides
 * the panel that holds them through the panel registry. init() loads the window and builds the
 * paragraphs, so Open() and Close() only flip the open flag and call the registry. The elements
 * are kept as plain pointers, and the step for the Leaving phase has unInit() drop them together
 * with the flags.
 */
#include "gameui/playerinfo/CPlayerExplain.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"

namespace {

void OnBtnExplainClose(UI*, void*) { CPlayerExplain::instance()->Close(); }

}  // namespace

CPlayerExplain* CPlayerExplain::instance() { return initOnce(Singleton<CPlayerExplain>::instance()); }

void CPlayerExplain::init()
{
    m_root = loadPanelWindow(
        "PlayerInfoExplain.ui",
        {.monopolize = false, .close = {.name = "Close", .fun = OnBtnExplainClose, .on = TE_TOUCH_DOWN}});
    // A failed load returns before m_bInit is set, so isInit() keeps saying false.
    if (!m_root)
        return;
    m_list = m_root->find<UIScrollView>("list");
    if (m_list) {
        m_list->removeAllChildren();
        m_list->SetScrollType(4);
        m_list->resetStartPos();
        CreateUIText(12);
    }
    if (UI* mark = m_root->findUI("CloseSmall1"))
        mark->setIgnoreTouch(true);
    m_bInit = true;
}

void CPlayerExplain::unInit()
{
    m_bInit = false;
    m_root = nullptr;
    m_list = nullptr;
    for (UI*& p : m_paragraphs)
        p = nullptr;
    m_open = false;
}

void CPlayerExplain::CreateUIText(int count)
{
    if (!m_root || !m_list)
        return;
    float y = 0.f;
    // The cap of 12 is the size of m_paragraphs; text ids run from 1785 to 1796.
    for (int i = 0; i < count && i < 12; ++i) {
        UIText* text = UIText::initUITextWithString(CText::Instance()->GetText(1785 + i), 20.f,
                                                    eng::Size(float(m_list->getWidth() - 8), 0.f), 34, true);
        const float h = float(text->getHeight());
        // Each y is a lower edge. In a list 400 high, a first paragraph of 50 sits at 344, a
        // second of 30 at 304.
        y = i == 0 ? float(m_list->getHeight()) - h - 6.f : y - h - 10.f;
        text->setPosition(6.f, y);
        m_list->addChild(text);
        m_paragraphs[i] = text;
    }
}

void CPlayerExplain::Open()
{
    if (!m_root)
        return;
    if (GetUiOpenState()) {
        Close();
        return;
    }
    m_open = true;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
}

void CPlayerExplain::Close()
{
    m_open = false;
    if (m_root)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CPlayerExplain::unInit", [] { CPlayerExplain::instance()->unInit(); }),
};

}  // namespace
