/*
 * Shows the story book one page at a time. Open reads the page table if it is not held yet, sends
 * the story request and opens the window, but draws no page. Drawing is setShowPage's work, and it
 * needs the reached page and the current page set beforehand. The Next and Last buttons move the
 * current page by one and draw again.
 */
#include "gameui/story/CStoryUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/TTable.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_quests.h"

namespace {

constexpr const char* kBookPicture = "Origin/book.png";

using uiparts::part;
void showButton(UI* button, bool on)
{
    if (!button)
        return;
    button->setVisible(on);
    button->setEnable(on);
}

}  // namespace

CStoryUI* CStoryUI::instance() { return initOnce(Singleton<CStoryUI>::instance()); }

// The flag is set on the last line, so after a failed load the next instance() tries again.
void CStoryUI::init()
{
    m_window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_window)
        return;
    ImageCenter::instance().LoadResource(kBookPicture);
    m_window->setImageByFullPath(kBookPicture, false);
    preparePanelWindow(m_window,
                       {.close = {.name = "Close", .fun = OnBtnStoryClose, .data = this, .on = TE_TOUCH_DOWN}});
    if (UI* book = part(m_window, "book1")) {
        ImageCenter::instance().LoadResource(kBookPicture);
        book->setImageByFullPath(kBookPicture, false);
    }
    m_story = part(m_window, "Story");
    if (auto* story = dynamic_cast<UIScrollView*>(m_story)) {
        story->removeAllChildrenWithCleanup(true);
        story->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        story->resetStartPos();
    }
    m_name = part(m_window, "Name");
    m_show = part(m_window, "show");
    m_next = part(m_window, "Next");
    if (m_next)
        m_next->setEvent(TE_TOUCH_DOWN, OnBtnStoryNext, this);
    m_last = part(m_window, "Last");
    if (m_last)
        m_last->setEvent(TE_TOUCH_DOWN, OnBtnStoryFront, this);
    m_bInit = true;
}

void CStoryUI::unInit()
{
    m_window = m_name = m_show = m_next = m_last = m_story = nullptr;
    m_article = nullptr;
    m_bInit = false;
}

void CStoryUI::forgetPages()
{
    m_pages.clear();
    m_loadCounter = 1;
}

void CStoryUI::Open()
{
    loadStoryData();
    if (m_window)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
}

void CStoryUI::Close()
{
    // With both numbers at -1, setShowPage draws nothing and isShowNextPage is false until new
    // numbers are set.
    m_firstPage = -1;
    m_curPage = -1;
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CStoryUI::loadStoryData()
{
    // The counter is 1 until the first read and 2 after it. It rises before the table is looked
    // for, so a table that is not found is not tried again until forgetPages.
    if (m_loadCounter == 1) {
        ++m_loadCounter;
        m_pages.clear();
        TTableGroup group;
        group.Load("Story");
        if (const TTable* table = group.GetTable("Story")) {
            for (int row = 1; row <= table->GetRowCount(); ++row) {
                StoryData page;
                page.storyname = table->GetFieldString(row, "storyname");
                page.image = table->GetFieldString(row, "image");
                page.article = table->GetFieldString(row, "article");
                page.id = table->GetField(row, "id");
                m_pages.push_back(page);
            }
        }
    }
    pk::U2GS_RequestStory request{};
    request.count = static_cast<int8_t>(m_pages.size() & 0xFF);
    request.Send();
}

void CStoryUI::setShowPage()
{
    const int p = m_curPage;
    // Pages count from 1. With 10 pages and page 4 reached, 1 to 4 are drawn from entries 0 to 3;
    // 5 returns here and leaves the old page on view.
    if (p <= 0 || p > static_cast<int>(m_pages.size()) || p > m_firstPage)
        return;
    const StoryData& page = m_pages[static_cast<size_t>(p - 1)];
    // The previous article stays a child of the story area, so it is emptied to keep it from
    // showing under the new one.
    if (m_article)
        m_article->setText("");
    if (m_story) {
        m_article = UIText::initUITextWithString(page.article, 20.f,
                                                 eng::Size(static_cast<float>(m_story->getWidth() - 8), 0.f), 34, true);
        if (m_article) {
            // The article ends 6 points short of the area's height: in an area 400 high, a text of
            // 150 stands at 244. A longer text, say 600, gets a negative position, -206.
            m_article->setPosition(6.f, static_cast<float>(m_story->getHeight() - m_article->getHeight() - 6));
            m_story->addChild(m_article);
        }
    }
    if (!m_window)
        return;
    if (m_name) {
        m_name->setText("");
        m_name->setText(page.storyname);
    }
    if (m_show) {
        m_show->setImageByFullPath("", false);
        const std::string picture = checkedFormat("Origin/%s.png", page.image);
        ImageCenter::instance().LoadResource(picture.c_str());
        m_show->setImageByFullPath(picture, false);
    }
    // On page 4 with 4 reached, Next is off and Last is on; on page 1 Last is off.
    showButton(m_next, isShowNextPage());
    showButton(m_last, p != 1);
}

void CStoryUI::OnBtnStoryClose(UI*, void*) { instance()->Close(); }

void CStoryUI::OnBtnStoryNext(UI*, void*)
{
    CStoryUI* self = instance();
    self->setCurPage(self->getCurPage() + 1);
    self->setShowPage();
}

void CStoryUI::OnBtnStoryFront(UI*, void*)
{
    CStoryUI* self = instance();
    self->setCurPage(self->getCurPage() - 1);
    self->setShowPage();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CStoryUI::unInit", [] { CStoryUI::instance()->unInit(); }),
};

}  // namespace
