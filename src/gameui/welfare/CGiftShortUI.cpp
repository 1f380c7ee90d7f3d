/*
 * Runs the welfare hub, a window with three tabbed pages of icon buttons that lead to other
 * screens. instance() builds it when needed: init creates a button, a level cover and a highlight
 * per entry from the tables below, then hides or lights entries by platform, language and world
 * flags. The setters change the state of one entry, addressed by page and index, and UpdateUI
 * turns that state into positions, covers and highlights, and lights the main screen's welfare
 * button. A click carries the same page and index to OnShortBtnCheck, which opens the target.
 * unInit drops the element pointers, and the next instance() call builds again.
 */
#include "gameui/welfare/CGiftShortUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "CustomerCenter/CustomerCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CLoadingState.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/SettingsStore.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/gold/GoldUI.h"
#include "gameui/login/CBoundPhone.h"
#include "gameui/main/CBeaconMainUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playingcard/CPlayingCardUI.h"
#include "gameui/shop/MFCreditsShop.h"
#include "gameui/spreader/spreaderUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/welfare/CGrowUpUI.h"
#include "gameui/welfare/CLevelGiftUI.h"
#include "gameui/welfare/COfflineExpAddUI.h"
#include "gameui/welfare/CPrayUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "gameui/welfare/MFShareWeiboUI.h"
#include "gameui/welfare/OnlineLotteryUI.h"
#include "gameui/welfare/OnlineSurveyUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_welfare.h"
#include "update/UpdateMessage.h"
#include "update/updateGlobal.h"

// Defined elsewhere; openWebPage may append a '?' to this address and to the next one, in place.
extern std::string g_WebGiftURL;
extern std::string g_WebEggURL;
extern std::string g_helperURL;

namespace {

constexpr int kHighlightAnim = 36;
constexpr int kCoverSize = 90;
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
// Settings of the fan page and the store page, with their deployment values.
constexpr const char* kFanProfileKey = "FanPageProfile";
constexpr const char* kDefaultFanProfile = "fb://profile/100000000000001";
constexpr const char* kFanPageKey = "FanPageURL";
constexpr const char* kDefaultFanPage = "https://www.facebook.com/velqomart";
constexpr const char* kStorePageKey = "StorePageURL";
constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=com.velqomart.quorvel";

// One row of the entry tables: the picture and the hero level from which the entry is free.
struct EntryDef {
    const char* icon;
    int level;  // -1: from the hero's level-gift stage
};

// An entry's position is its identity: init and OnShortBtnCheck address it by page and index, so
// moving a row means changing the numbers there too. buildPage reads kEntries[page] rows, so each
// table must be at least that long.
const EntryDef kPage0[6] = {{"UI/Res/Attendancebook.png", 1}, {"UI/Res/Flop.png", 15},
                            {"UI/Res/GetGold.png", 20},       {"UI/Res/mixingB.png", 21},
                            {"UI/Res/MiniNum.png", 30},       {"UI/Res/OfflineExp.png", 30}};
const EntryDef kPage1[2] = {{"UI/Res/TiredCharge.png", 1}, {"UI/Res/RechargeRebate.png", 1}};
const EntryDef kPage2[14] = {
    {"UI/Res/MGift.png", 1},           {"UI/Res/Updates.png", 0},      {"UI/Res/LevelGift.png", -1},
    {"UI/Res/Testk.png", 31},          {"UI/Res/dianzan.png", 26},     {"UI/Res/InviteFriend.png", 0},
    {"UI/Res/Share.png", 0},           {"UI/Res/Growth.png", 0},       {"UI/Res/LotteryKor.png", 1},
    {"UI/Res/Integral_mall1j.png", 1}, {"UI/Res/LittleHelper.png", 1}, {"UI/Res/Xiaoxianren.png", 0},
    {"UI/Res/MoneyTreeIcon.png", 45},  {"UI/Res/Eggs.png", 1}};
// This table and the two name tables below are indexed by page and must keep the same order.
const EntryDef* const kDefs[3] = {kPage0, kPage1, kPage2};
const char* const kScrollNames[3] = {"Scroll1", "Scroll2", "Scroll3"};
const char* const kTabNames[3] = {"Button1", "Button2", "Button3"};

// The platform id from the running scene, or 0 without one; the updater's id below comes from
// another object and is used for the other platform rules.
int scenePlatform()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getPlatformID() : 0;
}

int updaterPlatform() { return updateGlobal::getInstance()->m_platformId; }

bool worldFlag(int bit) { return Variant::instance().getWorldVariantFlag(1, bit) != 0; }
std::string coverText(int level) { return checkedFormat("<C=255,0,0>%d%s</C>", level, text(241)); }

std::string setting(const char* key, const char* fallback)
{
    return eng::SettingsStore::getInstance()->getStringForKey(key, fallback);
}

// A Java "openWeb" call; a failed lookup writes the error line and skips it.
void openWeb(const std::string& address)
{
    // The signature stands for one String argument and no result, and must match the static Java
    // method.
    if (!bridge::callStaticVoid(kC2Java, "openWeb", "(Ljava/lang/String;)V", {address}))
        Log::GetInstance()->error_out("CustomerCenter_impl_Android::open %s %d: jni call fail", "gameui/GiftShortUI",
                                      __LINE__);
}

std::string encoded(const std::string& value)
{
    if (value.empty())
        return value;
    // Percent-encoding turns a byte into at most three, and one more is left for the terminator: 5
    // bytes get a buffer of 16.
    std::string out(value.size() * 3 + 1, '\0');
    const int n = URLEncode(value.c_str(), int(value.size()), out.data(), int(out.size()));
    // Cuts the buffer to the length written; a result of zero or less gives an empty text.
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

// Opens a stored address with the player's data as its query. Without a hero, a scene or an
// address nothing happens.
void openWebPage(std::string& stored)
{
    CHero* h = game::hero();
    GameScene* scene = GameScene::GetScene();
    if (!h || !scene || stored.empty())
        return;
    // The mark is added to the stored address itself, so a second call finds it there and does not
    // add another.
    if (stored.back() != '?')
        stored += '?';
    const std::string query =
        webGiftQuery(scene->getGameServerName(), h->GetName(), h->getgold(), h->getgoldBinded(),
                     scene->getLoginServerID(), scene->getGameServerID(), h->getActorID(), scene->getAccountName());
    CustomerCenter::instance()->open_url((stored + query).c_str());
}

}  // namespace

constexpr int CGiftShortUI::kEntries[CGiftShortUI::kPages];

// Names and account are percent-encoded because they may hold characters with a meaning in a
// query, such as '&'; the numbers need no encoding. Login server 1, game server 2 and hero 300
// give "customStr=1_2_300".
std::string webGiftQuery(const std::string& serverName, const std::string& heroName, int gold, int boundGold,
                         int loginServer, int gameServer, long long heroId, const std::string& account)
{
    std::string q = "serverName=" + encoded(serverName);
    q += "&rolerName=" + encoded(heroName);
    q += "&money=" + std::to_string(gold);
    q += "&bindedmoney=" + std::to_string(boundGold);
    q += checkedFormat("&customStr=%d_%d_%lld", loginServer, gameServer, heroId);
    q += "&uid=" + encoded(account);
    return q;
}

std::string helperPageAddress(const std::string& base, int loginServer, int gameServer, long long userId,
                              long long heroId, double serverTime)
{
    return base + checkedFormat("?sid=%d&gsid=%d&userid=%lld&playerid=%lld%f", loginServer, gameServer, userId, heroId,
                                serverTime);
}

// Builds the hub on the first call and on the first one after unInit, so a caller gets it with
// init already run.
CGiftShortUI* CGiftShortUI::instance()
{
    CGiftShortUI* hub = &Singleton<CGiftShortUI>::instance();
    if (!hub->m_init)
        hub->init();
    return hub;
}

// The single bounds check for page and index; callers rely on null for a pair outside the tables.
GiftShortData* CGiftShortUI::at(int page, int index)
{
    if (page < 0 || page >= kPages || index < 0 || index >= kEntries[page])
        return nullptr;
    GiftShortData* pages[kPages] = {m_page0, m_page1, m_page2};
    return &pages[page][index];
}

const GiftShortData* CGiftShortUI::entry(int page, int index) const
{
    // at() only looks the entry up, so dropping const here changes nothing; the result is const
    // again.
    return const_cast<CGiftShortUI*>(this)->at(page, index);
}

// An entry outside the tables counts as not highlighted.
bool CGiftShortUI::getShortShowAnimation(int page, int index) const
{
    const GiftShortData* e = entry(page, index);
    return e && e->showHighlight;
}

// Creates the elements of one page. They get no position here; UpdateUI places them, since that
// depends on which buttons are visible.
void CGiftShortUI::buildPage(int page)
{
    UIScrollView* scroll = m_window->find<UIScrollView>(kScrollNames[page]);
    m_scrolls[page] = scroll;
    if (!scroll)
        return;
    scroll->SetScrollType(4);
    // A hub built again (after unInit) finds the window with its old entries.
    scroll->removeAllChildrenWithCleanup(true);
    UIData buttonTemplate;
    buttonTemplate.m_type = UI_TYPE_BUTTON;
    UIData animationTemplate;
    animationTemplate.m_type = UI_TYPE_ANIMATION;
    for (int i = 0; i < kEntries[page]; ++i) {
        GiftShortData& e = *at(page, i);
        const EntryDef& def = kDefs[page][i];
        e.iconPath = def.icon;
        if (def.level >= 0) {
            e.needLevel = def.level;
        } else {
            CHero* h = game::hero();
            // The entry opens at the next gift's level, in steps of five: stage 0 gives 5, stage 3
            // gives 20. Without a hero stage 0 is taken.
            e.needLevel = 5 * ((h ? h->getLevelGiftStage() : 0) + 1);
        }

        e.button = buttonTemplate.createUI();
        e.cover = buttonTemplate.createUI();
        e.highlight = dynamic_cast<QVUIAnimation*>(animationTemplate.createUI());
        // Button and cover are kept or dropped together: UpdateUI tests only the button before it
        // uses the cover.
        if (!e.button || !e.cover) {
            e.button = e.cover = nullptr;
            e.highlight = nullptr;
            continue;
        }
        // Named for the input scripts: "GiftShort<page>_<index>".
        e.button->setName(checkedFormat("GiftShort%d_%d", page, i));
        e.button->setImageByFullPath(e.iconPath, true);
        scroll->addChild(e.button);
        // The index travels as the click's data and the page as the button's user data;
        // OnGiftShortBtnUP reads both back.
        e.button->setEvent(TE_CLICK, OnGiftShortBtnUP, reinterpret_cast<void*>(intptr_t(i)));
        e.button->setUserData(reinterpret_cast<void*>(intptr_t(page)));

        e.cover->setWidth(kCoverSize);
        e.cover->setHeight(kCoverSize);
        e.cover->setImageByFullPath("UI/Res/NPCCover1.png", false);
        e.cover->setText(coverText(e.needLevel));
        scroll->addChild(e.cover);

        // The highlight is optional; without it the entry still works and is merely never lit.
        if (!e.highlight)
            continue;
        // As a child of the button the highlight moves and hides with it.
        e.button->addChild(e.highlight);
        // The highlight only shows: a touch on it is the entry's.
        e.highlight->setIgnoreTouch(true);
        e.highlight->setAnimationInfo(0, 6, kHighlightAnim, 1.f, -1, 0, 1);
        e.highlight->fitToHost(e.button, kHighlightAnim);
    }
}

void CGiftShortUI::init()
{
    // Set before loading, so a missing layout is not loaded again at each instance() call; only
    // unInit allows another try.
    m_init = true;
    m_window = loadPanelWindow("Fuli.ui",
                               {.exclusive = true, .close = {.name = "CloseButton1", .fun = OnGiftShortBtnCloseBtnUP}});
    if (!m_window) {
        Log::GetInstance()->error_out("welfare hub: Fuli.ui not loaded");
        return;
    }
    // The level covers' picture.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_cultivation.bui", "NPCCover1");

    if (UI* fan = m_window->findUI("facebook")) {
        fan->setEvent(TE_CLICK, onClick_Facebookfan, nullptr);
        // Hidden unless the scene's platform is 3370, the same test that onClick_Facebookfan makes
        // before opening the page.
        fan->setVisible(false);
        if (scenePlatform() == 3370) {
            fan->setVisible(true);
            fan->setImage("facebook.png", false);
        }
    }

    // The pages come first: the tab switch and the setters further down work on the scroll views
    // and buttons made here.
    for (int page = 0; page < kPages; ++page)
        buildPage(page);

    for (int page = 0; page < kPages; ++page) {
        m_tabs[page] = m_window->findUI(kTabNames[page]);
        if (m_tabs[page])
            m_tabs[page]->setEvent(TE_CLICK, OnGiftShortSwitchType, reinterpret_cast<void*>(intptr_t(page)));
    }
    // Starts on the first page and hides the other two scroll views.
    OnSwitchPage(0);

    const Variant& v = Variant::instance();
    SetShortShowAnimation(2, 0, v.getPlayerVariant(29) == 0);
    SetShortShowAnimation(0, 3, v.getPlayerVariant(26) == 0);
    SetShowButton(2, 9, !worldFlag(17));
    const int offline = v.getPlayerVariant(46);
    // Lit from 1800 upwards: 1799 / 1800 is 0, 1800 / 1800 is 1. Negative values count as 0, since
    // -3600 / 1800 would be -2 and light the entry.
    SetShortShowAnimation(0, 5, (offline < 0 ? 0 : offline) / 1800 != 0);
    SetShortShowAnimation(1, 0, false);
    SetShortShowAnimation(1, 1, false);
    SetShortShowAnimation(2, 1, CheckNeedUpdate());

    // The following rules only hide entries, so those that hit the same entry add up and their
    // order does not matter.
    const int platform = updaterPlatform();
    if (platform == 4 || platform == 1811 || platform == 1881)
        SetShowButton(2, 0, false);
    if (platform == 338 || platform == 339 || platform == 340 || platform == 1761 || platform == 1771)
        SetShowButton(1, 1, false);
    SetShowButton(2, 6, false);

    const int language = GetCurrentLanguage();
    if (language == 1 || language == 2 || language == 3) {
        SetShowButton(2, 0, false);
        SetShowButton(1, 1, false);
    }
    if (IsPexaOnly() || IsVNOnly()) {
        SetShowButton(2, 0, false);
        SetShowButton(2, 3, false);
    }
    SetShowButton(2, 4, IsCanFBAgree());
    // Entry 10 needs world flag 12 clear and a language other than 3. It starts lit, and a click
    // on it puts the highlight out.
    if (!worldFlag(12) && language != 3) {
        SetShowButton(2, 10, true);
        SetShortShowAnimation(2, 10, true);
    } else {
        SetShowButton(2, 10, false);
    }
    // Entries 8 and 13 come and go together: both need world flag 10 clear and language 2.
    if (!worldFlag(10) && language == 2) {
        for (int index : {8, 13}) {
            SetShowButton(2, index, true);
            SetShortShowAnimation(2, index, true);
        }
    } else {
        SetShowButton(2, 8, false);
        SetShowButton(2, 13, false);
    }
    SetShowButton(2, 5, !worldFlag(11));
    SetShowButton(0, 3, false);
    SetShowButton(2, 3, false);
    SetShowButton(2, 12, !worldFlag(19));
}

// Forgets the elements but keeps each entry's level and highlight flag. The setters may still be
// called on an entry without elements; they then change the stored values only.
void CGiftShortUI::unInit()
{
    m_init = false;
    // The windows go with the UI manager's: nothing here may point into them,
    // also when the next init finds no layout.
    m_window = nullptr;
    for (int p = 0; p < kPages; ++p) {
        m_tabs[p] = nullptr;
        m_scrolls[p] = nullptr;
        for (int i = 0; i < kEntries[p]; ++i) {
            GiftShortData* e = at(p, i);
            e->button = e->cover = nullptr;
            e->highlight = nullptr;
        }
    }
}

void CGiftShortUI::show(bool open)
{
    if (!m_window)
        return;
    if (open) {
        // Lays the entries out before the window opens: SetShowButton skips this while the window
        // is hidden, and the hero's level may have changed since.
        UpdateUI();
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
    }
}

// Applies the entries' state to the elements of all three pages. It does nothing without a hero or
// the third scroll view, so the changes stay stored until a later call.
void CGiftShortUI::UpdateUI()
{
    CHero* h = game::hero();
    UI* scroll3 = uiparts::part(m_window, "Scroll3");
    if (!h || !scroll3)
        return;
    // Five columns with their centres 75 from either edge: a width of 550 gives a spacing of 100
    // and centres at 75, 175 and so on to 475. The third page's width serves for all pages.
    const int spacing = int(float(scroll3->getWidth() - 150) / 4.f);
    const int level = h->getLevel();
    bool any = false;
    for (int page = 0; page < kPages; ++page) {
        int n = 0;
        for (int i = 0; i < kEntries[page]; ++i) {
            GiftShortData& e = *at(page, i);
            if (!e.button)
                continue;
            // A hidden button takes its cover with it and is not counted in n, so the entries
            // after it close the gap.
            if (!e.button->isVisible()) {
                e.cover->setVisible(false);
                continue;
            }
            // The seventh visible entry has n = 6, which gives column 1, row 1 and y = 320 - 100 =
            // 220.
            const int column = n % 5;
            const int row = n / 5;
            ++n;
            // Each element is shifted by half its own width, so button and cover share a centre
            // even when their sizes differ.
            for (UI* ui : {e.button, e.cover})
                ui->setPosition(float(column * spacing - ui->getWidth() / 2 + 75), float(320 - row * 100));
            // The required level itself is enough: with 15 needed, level 14 is covered and level
            // 15 is not.
            const bool covered = level < e.needLevel;
            e.cover->setVisible(covered);
            // A covered entry is never lit, whatever its flag says; the flag shows once the level
            // is reached and the page is updated.
            const bool lit = !covered && e.showHighlight;
            if (e.highlight)
                e.highlight->setVisible(lit);
            any = any || lit;
        }
    }
    // The main button is lit as long as one visible, uncovered entry on some page is lit.
    CGameMainUI::instance()->showMainShortBtnAnimation(eMainShortBtn_Welfare, any);
}

// Stores the wish for a highlight; UpdateUI decides whether it shows. A pair outside the tables
// changes no entry.
void CGiftShortUI::SetShortShowAnimation(int page, int index, bool on)
{
    if (GiftShortData* e = at(page, index))
        e->showHighlight = on;
    UpdateUI();
}

void CGiftShortUI::SetShortNeedLevel(int page, int index, int level)
{
    if (GiftShortData* e = at(page, index)) {
        e->needLevel = level;
        // The number is renewed here because UpdateUI only shows or hides the cover and never
        // writes its text.
        if (e->cover)
            e->cover->setText(coverText(level));
    }
    UpdateUI();
}

void CGiftShortUI::SetShowButton(int page, int index, bool show)
{
    GiftShortData* e = at(page, index);
    if (e && e->button)
        e->button->setVisible(show);
    // Only an open window is laid out again at once; for a closed one show(true) does it.
    if (m_window && m_window->isVisible())
        UpdateUI();
}

// Shows one scroll view and marks its tab. A page outside the range keeps the current one.
void CGiftShortUI::OnSwitchPage(int page)
{
    if (page < 0 || page >= kPages)
        return;
    m_page = page;
    for (int p = 0; p < kPages; ++p) {
        if (m_window && m_scrolls[p])
            m_scrolls[p]->setVisible(p == page);
        if (m_window && m_tabs[p])
            m_tabs[p]->setSelected(p == page);
    }
}

bool CGiftShortUI::IsCanGetCommentGift() { return IsCHTOnly(); }

// Decides both whether init shows entry (2, 4) and whether a click on it does anything.
bool CGiftShortUI::IsCanFBAgree() { return IsCHTOnly(); }

// Turns a page and index into the screen to open. The case numbers are the positions in kPage0,
// kPage1 and kPage2.
void CGiftShortUI::OnShortBtnCheck(int page, int index)
{
    if (!at(page, index))
        return;
    if (page == 0) {
        switch (index) {
        case 0: CWelfareUI::instance()->open(2); break;
        case 1: CPlayingCardUI::instance()->open(); break;
        case 2: GoldUI::Instance()->OnOpenGoldUI(); break;
        case 3: CPrayUI::instance()->show(true); break;
        case 4: OnlineLotteryUI::shareInstance()->show(true); break;
        case 5:
            // The hub closes first here, unlike for the other entries of this page.
            show(false);
            COfflineExpAddUI::instance()->openOffLineExpAddUI();
            break;
        }
        return;
    }
    if (page == 1) {
        // The first entry leads to page 3 of the welfare centre, the second to page 4.
        CWelfareUI::instance()->open(index == 0 ? 3 : 4);
        return;
    }
    switch (index) {
    case 0: CBoundPhone::instance()->show(); break;
    case 1:
        // With an update waiting, its window opens unless world flag 6 is set, and then nothing
        // happens; with none waiting, a tip says so.
        if (CheckNeedUpdate()) {
            if (!worldFlag(6))
                UpdateMessage::instance()->show(true);
        } else {
            game::showTextTip(1181);
        }
        break;
    case 2: CLevelGiftUI::instance()->show(true); break;
    case 3: OnlineSurveyUI::instance()->show(); break;
    case 4:
        if (IsCanFBAgree())
            OnFBAgree();
        break;
    case 5: spreaderUI::Instance()->open(true); break;
    case 6: MFShareWeiboUI::shareInstance()->show(true); break;
    case 7: CGrowUpUI::instance()->Open(); break;
    case 8:
        SetShortShowAnimation(2, 8, false);
        SMDOpenWebGift();
        break;
    case 9: MFCreditsShop::ShareInstance()->Show(true); break;
    case 10: {
        CHero* h = game::hero();
        GameScene* scene = GameScene::GetScene();
        if (!h || !scene)
            break;
        // Built at each click, because it holds the current scene's ids and the server time.
        const std::string address = helperPageAddress(g_helperURL, scene->getLoginServerID(), scene->getGameServerID(),
                                                      scene->getUserID(), h->getActorID(), scene->getServerTimeStamp());
        // The address carries the player's ids: only the event goes to the log.
        Log::GetInstance()->debug_out("%s:%s", "OnShortBtnCheck", "helper page");
        CustomerCenter::instance()->openUrlWithSizeFactor(address.c_str(), 0.8f, 0.8f);
        SetShortShowAnimation(2, 10, false);
        break;
    }
    case 11: CBeaconMainUI::instance()->open(); break;
    case 12: CGoldTreeUI::instance()->Open(); break;
    case 13:
        SetShortShowAnimation(2, 13, false);
        SMDOpenWebEggs();
        break;
    }
}

void CGiftShortUI::OnComment()
{
    // This edition goes straight to the store page; the others are asked first, and CommentAskBox
    // handles the answer.
    if (IsCHTOnly()) {
        openWeb(setting(kStorePageKey, kDefaultStorePage));
        return;
    }
    // Text 1279 is itself the format, so it needs a placeholder that fits commentGift.
    const std::string message = checkedFormat(text(1279).c_str(), GlobalSetup::instance()->commentGift);
    MessageBoxUI::UIMessageBox(text(36), message, 3, CommentAskBox, text(1280), text(1281), nullptr, nullptr);
}

void CGiftShortUI::OnFBAgree() { MessageBoxUI::UIMessageBox(text(36), text(1282), 3, FBAgreeAskBox, nullptr, nullptr); }

void SMDOpenWebGift() { openWebPage(g_WebGiftURL); }

void SMDOpenWebEggs() { openWebPage(g_WebEggURL); }

// Unpacks what buildPage stored on the button: the page from the user data, the index from the
// click's data.
void OnGiftShortBtnUP(UI* ui, void* data)
{
    if (!ui)
        return;
    CGiftShortUI::instance()->OnShortBtnCheck(int(reinterpret_cast<intptr_t>(ui->getUserData())),
                                              int(reinterpret_cast<intptr_t>(data)));
}

void OnGiftShortBtnCloseBtnUP(UI*, void*) { CGiftShortUI::instance()->show(false); }

void OnGiftShortSwitchType(UI*, void* data)
{
    CGiftShortUI::instance()->OnSwitchPage(int(reinterpret_cast<intptr_t>(data)));
}

void onClick_Facebookfan(UI*, void*)
{
    // Tested again at the click, so other platforms open nothing.
    if (scenePlatform() == 3370)
        openWeb(setting(kFanProfileKey, kDefaultFanProfile));
}

// A yes asks for the comment gift and, on the edition that has it, opens the page.
void askCommentGift(enMSG result, const char* key, const char* page)
{
    // Any other answer sends no request and opens no page.
    if (result != MSG_YES)
        return;
    pk::U2GS_RequestCommentGift request{};
    // Both question boxes send the same request; they differ only in the page they may open
    // afterwards.
    request.kind = 0;
    request.Send();
    if (IsCHTOnly())
        openWeb(setting(key, page));
}

void CommentAskBox(enMSG result, void*, void*) { askCommentGift(result, kStorePageKey, kDefaultStorePage); }

void FBAgreeAskBox(enMSG result, void*, void*) { askCommentGift(result, kFanPageKey, kDefaultFanPage); }

namespace {

// Registers unInit for the Leaving phase, so the hub holds no pointers into windows that go away
// and is built afresh at the next use.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CGiftShortUI::unInit", [] { CGiftShortUI::instance()->unInit(); }),
};

}  // namespace
