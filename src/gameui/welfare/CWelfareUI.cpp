/*
 * Runs a tabbed window whose pages are built on first use and afterwards just shown or hidden.
 * Clicks arrive at one static handler, which tells tabs and the quit button apart by tag and leads
 * to setPage or close. Page 0, the notice, is loaded here, while pages 2 to 4 are borrowed from
 * other UI singletons. m_curPage, m_pages and the held picture belong together, so a page change
 * has to go through setPage. The remaining functions route the notice buttons to the server, the
 * customer centre or Java.
 */
#include "gameui/welfare/CWelfareUI.h"

#include "CustomerCenter/CustomerCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/recharge/CFirstRechargeGiftUI.h"
#include "gameui/recharge/CRechargeGiftPerUI.h"
#include "gameui/recharge/CRechargeGiftUI.h"
#include "gameui/welfare/CDailySignUI.h"
#include "gameui/welfare/CRechargeGift.h"
#include "gameui/welfare/WelfarePicture.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_welfare.h"
#include "update/updateGlobal.h"
#include <cstdio>

extern std::string g_CommunityURL;

namespace {

constexpr const char* kTabNames[CWelfareUI::kPages] = {"NoticeBtn", "RewardtBtn", "ReportBtn", "GiftBagBtn", "Btn"};
constexpr int kFirstTabTag = 101;
constexpr int kQuitTag = 106;
constexpr const char* kTesmaClass = "com/velqomart/quorvel/platformTesma/ThirdPartTesma";

// Gives 0 while there is no scene, which matches none of the platform numbers compared in this
// code.
int scenePlatform()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getPlatformID() : 0;
}

int updaterPlatform() { return updateGlobal::getInstance()->m_platformId; }

// Guards the indexing of m_pages and m_tabs: a page outside the range shows an error box and the
// caller stops.
bool pageInRange(int page, const char* function, int line)
{
    if (page >= 0 && page < CWelfareUI::kPages)
        return true;
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", "gameui/WelfareUI", function, line);
    eng::MessageBox::show(text, "Assert error");
    return false;
}

}  // namespace

CWelfareUI* CWelfareUI::instance()
{
    CWelfareUI* centre = &Singleton<CWelfareUI>::instance();
    if (!centre->m_built) {
        // The flag is set before the two calls, so a call back into instance() while they run
        // returns the object instead of building it again.
        centre->m_built = true;
        centre->unInit();
        centre->init();
    }
    return centre;
}

// Ends by showing m_requestedPage, so a caller that wants a certain page must store it before
// calling. Returns at once when the window is already loaded.
void CWelfareUI::init()
{
    if (m_window)
        return;
    m_open = false;
    m_window = loadPanelWindow("Welfare.ui");
    if (!m_window) {
        Log::GetInstance()->error_out("welfare centre: Welfare.ui not loaded");
        return;
    }

    if (UI* quit = m_window->findUI("btnQuit")) {
        quit->setEvent(TE_CLICK, onClick, nullptr);
        quit->setUIEffectType(UIMusicEffect_Type(1));
        quit->setTag(kQuitTag);
    }
    for (int page = 0; page < kPages; ++page) {
        m_tabs[page] = m_window->findUI(kTabNames[page]);
        if (!m_tabs[page])
            continue;
        m_tabs[page]->setEvent(TE_TOUCH_DOWN, onClick, nullptr);
        // Tags run in page order from 101, so the last name, "Btn", gets 105, just below the quit
        // tag 106. onBtnTabClick subtracts 101 to get the page back.
        m_tabs[page]->setTag(kFirstTabTag + page);
    }
    // initPage has no content for page 1, so its tab is hidden.
    if (m_tabs[1])
        m_tabs[1]->setVisible(false);
    const int language = GetCurrentLanguage();
    const int platform = updaterPlatform();
    // This hides the tab alone; setPage does not look at tab visibility, so open(4) still reaches
    // the page.
    if (m_tabs[4] && (language == 1 || language == 2 || language == 3 || platform == 338 || platform == 339 ||
                      platform == 340 || platform == 1761 || platform == 1771))
        m_tabs[4]->setVisible(false);
    setPage(m_requestedPage);
}

// The picture is released first, because the test needs m_curPage and m_pages[4] before they are
// reset. The page pointers are cleared before the singletons that supply those pages are shut
// down.
void CWelfareUI::unInit()
{
    if (m_curPage == 4 && m_pages[4])
        welfare::releasePicture(welfare::kLoliPicture);
    m_window = nullptr;
    for (int page = 0; page < kPages; ++page)
        m_pages[page] = m_tabs[page] = nullptr;
    m_open = false;
    m_curPage = 0;
    CRechargeGiftUI::instance()->uninit();
    CDailySignUI::instance()->uninit();
    CRechargeGiftPerUI::instance()->uninit();
    CFirstRechargeGiftUI::instance()->uninit();
}

void CWelfareUI::open(int page)
{
    // Page 3 needs the recharge gift of type 0 to be reached or claimed; until then the
    // first-recharge window opens in its place.
    if (page == 3 && !CRechargeGift::instance()->isRechargeReached(0)) {
        CFirstRechargeGiftUI::instance()->open();
        return;
    }
    // Stored before init, which builds this page as its last step. The setPage call below then
    // finds the page built and just shows it. While the window is already open, the page on screen
    // stays as it is.
    m_requestedPage = page;
    if (!m_window)
        init();
    if (!m_window || m_open)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    m_open = true;
    setPage(page);
}

void CWelfareUI::close()
{
    // Comes before the m_open test, so the item tip is hidden even when this window is not open.
    ItemTipsUI::instance()->show(false);
    if (!m_open)
        return;
    if (m_window)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    m_open = false;
}

void CWelfareUI::setPage(int page)
{
    // A page outside the table stops after the box.
    if (!pageInRange(page, "setPage", __LINE__))
        return;
    // Must run before m_curPage changes, because it deselects the tab of the old page through that
    // member.
    updateTabStatus(page);
    // Page 4 holds the picture while it is the current page. Going from 4 to 4 releases once and
    // holds once, so one hold remains. A non-null m_pages[4] marks that a hold exists, which is
    // why a failed build gives its hold back at the end and is not released again here.
    if (m_curPage == 4 && m_pages[4])
        welfare::releasePicture(welfare::kLoliPicture);
    if (page == 4)
        welfare::holdPicture(welfare::kLoliPicture);
    // Hiding comes before showing, so when the old and new page are the same it ends up visible.
    if (m_window && m_pages[m_curPage])
        m_pages[m_curPage]->setVisible(false);
    m_curPage = page;
    // The first visit builds the page and later visits switch its visibility. A page that failed
    // to build is tried again at its next visit.
    if (m_window && m_pages[page])
        m_pages[page]->setVisible(true);
    else
        initPage(page);
    // A page that could not be built holds no picture.
    if (page == 4 && !m_pages[4])
        welfare::releasePicture(welfare::kLoliPicture);
}

void CWelfareUI::updateTabStatus(int page)
{
    if (!pageInRange(page, "updateTabStatus", __LINE__))
        return;
    if (m_window && m_tabs[m_curPage])
        m_tabs[m_curPage]->setSelected(false);
    if (m_window && m_tabs[page])
        m_tabs[page]->setSelected(true);
}

// Page 0 loads its own layout and fills it. The elements of pages 2 to 4 come from their
// singletons and may be null, in which case the page stays empty. Page 1 falls to the default case
// and builds nothing.
void CWelfareUI::initPage(int page)
{
    if (!m_window)
        return;
    UI* element = nullptr;
    switch (page) {
    case 0:
        m_pages[0] = m_window->loadChild("notice.ui");
        refreshGameNotice();
        return;
    case 2: element = CDailySignUI::instance()->getUI(); break;
    case 3: element = CRechargeGiftUI::instance()->getUI(); break;
    case 4: element = CRechargeGiftPerUI::instance()->getUI(); break;
    default: return;
    }
    m_pages[page] = element;
    if (element) {
        // A borrowed element may still hang under an earlier parent, so it is detached before
        // being added to this window.
        if (element->getParent())
            element->removeFromParentAndCleanup(false);
        m_window->addChild(element);
        element->setVisible(true);
    }
}

// Can be called repeatedly: it fills the existing notice page again and does nothing while page 0
// has not been built.
void CWelfareUI::refreshGameNotice()
{
    UI* notice = m_window.live(m_pages[0]);
    if (!notice)
        return;
    GameScene* scene = GameScene::GetScene();
    const int language = GetCurrentLanguage();
    if (UI* community = notice->findUI("GoToCommunity")) {
        // The world flag sets the visibility first and the language test can then hide the button
        // again, so it shows in language 2 with the flag clear and in no other case.
        community->setVisible(!Variant::instance().getWorldVariantFlag(1, 13));
        if (language == 2)
            community->setEvent(TE_CLICK, OnNoticeGoToCommunityBtnUP, nullptr);
        else
            community->setVisible(false);
    }
    if (UIText* title = notice->find<UIText>("Tittle")) {
        const std::string t = scene ? scene->getGameNoticeTitle() : std::string();
        title->setTextAlignType(17);
        title->setTextSize(32);
        // A missing scene and an empty title both end in the default text 668; the message below
        // falls back to text 669 in the same way.
        title->setText(t.empty() ? CText::Instance()->GetText(668) : t);
    }
    if (UIScrollView* frame = notice->find<UIScrollView>("FrameType12")) {
        // Removes the text of an earlier refresh, which would otherwise stay underneath the new
        // one.
        frame->removeAllChildrenWithCleanup(true);
        frame->SetScrollType(4);
        UIData data;
        data.m_strName = "content";
        data.m_type = UI_TYPE_TEXT;
        data.m_strImage = "Null.png";
        // Leaves a margin of 12 on both sides, together with the x position below: a frame 400
        // wide gives a text 376 wide at x = 12.
        data.m_width = frame->getWidth() - 24;
        data.m_height = 0;
        data.m_align = 34;
        if (UIText* content = dynamic_cast<UIText*>(data.createUI())) {
            content->setTextAlignType(34);
            std::string message = scene ? scene->getGameNoticeMessage() : std::string();
            if (message.empty())
                message = CText::Instance()->GetText(669);
            // Comes after the fallback, so in language 6 it replaces both the scene's message and
            // the default text.
            if (language == 6)
                message = "Welcome";
            content->setTextSize(20);
            content->setText(message);
            // Needs the height of the finished text, so size and text are set first. A frame 300
            // high and a text 200 high give y = 76; a text 500 high gives y = -224 and reaches
            // below the frame.
            content->setPosition(12.f, float(frame->getHeight() - content->getHeight() - 24));
            frame->addChild(content);
        }
    }
    // Two platform numbers are in play, one from the scene and one from the updater, and the
    // buttons below test one or both of them.
    const int platform = scenePlatform();
    const int updater = updaterPlatform();
    if (UI* bbs = notice->findUI("Button13")) {
        bbs->setVisible(platform == 4 || updater == 2111);
        bbs->setEvent(TE_CLICK, onBtn_TesmaBBS_Click, nullptr);
    }
    if (UI* social = notice->findUI("Button12")) {
        social->setVisible(platform == 4);
        social->setEvent(TE_CLICK, onBtn_TesmaCenter_Click, nullptr);
    }
    if (UI* feedback = notice->findUI("Button11")) {
        feedback->setVisible(platform == 4);
        feedback->setEvent(TE_CLICK, onBtn_TesmaUserFeedBack_Click, nullptr);
    }
    if (UI* service = notice->findUI("CustomerServiceCenter")) {
        // Hides the button on these two platforms; elsewhere its visibility stays as the layout
        // sets it.
        if (updater == 1651 || platform == 1811)
            service->setVisible(false);
        service->setEvent(TE_CLICK, onBtn_CustomerServiceCenter_Click, nullptr);
    }
}

// Shared by the tabs and the quit button; a tag outside 101 to 106 is ignored.
void CWelfareUI::onClick(UI* ui, void*)
{
    if (!ui)
        return;
    const int tag = ui->getTag();
    if (tag >= kFirstTabTag && tag < kFirstTabTag + kPages)
        instance()->onBtnTabClick(tag);
    else if (tag == kQuitTag)
        instance()->onBtnCloseClick();
}

void CWelfareUI::onBtnCloseClick() { close(); }

void CWelfareUI::onBtnTabClick(int tag)
{
    const int page = tag - kFirstTabTag;
    // Touching the tab of the current page changes nothing, so the page is not hidden and shown
    // again.
    if (page != m_curPage)
        setPage(page);
}

void OnNoticeGoToCommunityBtnUP(UI*, void*)
{
    if (!g_CommunityURL.empty())
        CustomerCenter::instance()->open_url(g_CommunityURL.c_str());
}

void onBtn_TesmaBBS_Click(UI*, void*)
{
    // On updater platform 2111 the address is asked from the server, with the waiting window open
    // meanwhile. Without a scene the request goes out with its account name unset. Other platforms
    // open the board through the Java class.
    if (updaterPlatform() == 2111) {
        pk::U2GS_RequestBBSUrl request{};
        if (GameScene* scene = GameScene::GetScene())
            request.accountName = scene->getAccountName();
        request.Send();
        CWaitingUI::instance()->Open();
        return;
    }
    InterfaceTesmaSDK_EnterPlatform(7);
}

void onBtn_TesmaCenter_Click(UI*, void*) { InterfaceTesmaSDK_EnterPlatform(0); }

void onBtn_TesmaUserFeedBack_Click(UI*, void*) { InterfaceTesmaSDK_userFeedback(); }

void onBtn_CustomerServiceCenter_Click(UI*, void*)
{
    // On scene platform 1881 the button opens a Java account page instead of the customer centre.
    if (scenePlatform() == 1881) {
        bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "openAccountMgrPage", "()V");
        return;
    }
    CustomerCenter::instance()->open();
}

extern "C" {

// Maps 7 to the board and 0 to the social page, the two values passed by the click handlers above;
// other values do nothing.
void InterfaceTesmaSDK_EnterPlatform(int what)
{
    if (what == 7)
        bridge::callStaticVoid(kTesmaClass, "showBBS", "()V");
    else if (what == 0)
        bridge::callStaticVoid(kTesmaClass, "showSocial", "()V");
}

void InterfaceTesmaSDK_userFeedback() { bridge::callStaticVoid(kTesmaClass, "feedback", "()V"); }

}  // extern "C"

namespace {

// Drops the window, its pages and a held picture when the leaving phase runs.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CWelfareUI::unInit", [] { CWelfareUI::instance()->unInit(); }),
};

}  // namespace
