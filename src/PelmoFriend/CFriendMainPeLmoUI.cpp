/*
 * Runs the friend window: it builds the layout, switches between lazily created pages and carries
 * requests to the game server and the platform bridge. Opening asks CPeLmoSDK for the friend
 * lists; that answer leads to a request for the friends' game roles, and the roles answer to a
 * request for the gifts already sent. The role objects are owned here and shared by a list and by
 * a map keyed on account text. Server requests put up the waiting window and their answer handlers
 * take it down. A registered frame step drives image loading and delayed logout, and a leaving
 * step drops the window's state.
 */
#include "PelmoFriend/CFriendMainPeLmoUI.h"

#include <climits>
#include <cstring>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "PelmoFriend/CPeLmoCenterUI.h"
#include "PelmoFriend/CPelmoFriendPages.h"
#include "PelmoFriend/CRemoteResource.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/mail/MailSupport.h"
#include "protocol/pk_player_pelmo.h"

namespace {

// Shows the failed place, for example "PelmoFriend/FriendMainPeLmoUI function:init line:158", and
// returns. The caller goes on, so a missing widget leaves its pointer null and the rest of the
// window still gets set up.
void layoutAssert(const char* function, int line)
{
    char message[512];
    checkedFormatTo(message, sizeof message, "%s function:%s line:%d", "PelmoFriend/FriendMainPeLmoUI", function, line);
    eng::MessageBox::show(message, "Assert error");
}

// The cast is unchecked: setEvent must be given a CFriendMainPeLmoUI as user data, which init()
// does by passing this. The handlers below are free functions because the event slot takes a plain
// function pointer and a void pointer.
CFriendMainPeLmoUI* windowOf(void* data) { return static_cast<CFriendMainPeLmoUI*>(data); }

void s_onBtn_Button1_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_Button1_Click();
}
void s_onBtn_Button2_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_Button2_Click();
}
void s_onBtn_Button3_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_Button3_Click();
}
void s_onBtn_Button4_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_Button4_Click();
}
void s_onBtn_Button5_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_Button5_Click();
}
void s_onBtn_CloseButton1_Click(UI*, void* d)
{
    if (auto* w = windowOf(d))
        w->onBtn_CloseButton1_Click();
}

// Indexed by page: init() binds entry i to widget "Button" plus i + 1, and that handler calls
// setPage(i). The order must therefore match the page numbers in loadPage() and fillPage().
constexpr void (*kTabHandlers[CFriendMainPeLmoUI::kPages])(UI*, void*) = {
    s_onBtn_Button1_Click, s_onBtn_Button2_Click, s_onBtn_Button3_Click, s_onBtn_Button4_Click, s_onBtn_Button5_Click,
};

// An id without item data gives an empty name, so the messages built from it need no null test.
std::string itemName(int id)
{
    const ItemData* item = ItemCfg::instance()->findItemDataByID(id, "");
    return item ? item->name : std::string();
}

}  // namespace

// Turns the platform's text ids into the numbers the game protocol carries. "-123" gives 123,
// because the first character is skipped when a minus is present; "--5" gives -5, since the second
// minus is still read as a sign. Null and text without leading digits give 0.
int64_t pelmo_uid_str_to_int64(const char* text)
{
    if (text == nullptr)
        return 0;
    if (std::strchr(text, '-') != nullptr && *text != '\0')
        ++text;
    // Leading blanks and one sign as atoll takes them; then digits, clamped.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    // Negative numbers are built downwards from 0, because the magnitude of INT64_MIN does not fit
    // in a positive int64_t.
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        // Tests before multiplying, since signed overflow is undefined. With value
        // 922337203685477580 a digit 7 passes and gives exactly INT64_MAX, while a digit 8 lowers
        // the limit to 922337203685477579 and the result is clamped.
        if (!negative && value > (INT64_MAX - digit) / 10)
            return INT64_MAX;
        // Mirror of the test above: after -922337203685477580 a digit 8 still fits and gives
        // INT64_MIN, while a digit 9 is clamped.
        if (negative && value < (INT64_MIN + digit) / 10)
            return INT64_MIN;
        value = negative ? value * 10 - digit : value * 10 + digit;
    }
    return value;
}

// Copies one protocol record into the form the pages use; the caller decides about ownership.
SPelmoGameRoleInfo SPelmoGameRoleInfo::fromRecord(const pk::PelmoGameRoleInfo& record)
{
    SPelmoGameRoleInfo role;
    // Keeps the low byte only, so a giftState of 0x102 is stored as 2.
    role.state = static_cast<uint8_t>(record.giftState & 0xFF);
    role.accountId = record.userId;
    role.level = record.level;
    role.job = record.job;
    role.fightPower = record.fightingCapacity;
    role.value3 = record.unused3;
    role.value4 = record.unused4;
    role.roleId = record.playerId;
    // The decimal text of the account number is the key of m_roleMap and is also what giveGift()
    // uses to find the platform friend, so its format must stay in step with the platform's
    // user_id text.
    role.accountText = checkedFormat("%lld", static_cast<long long>(record.userId));
    role.name = record.name;
    return role;
}

CFriendMainPeLmoUI* CFriendMainPeLmoUI::instance() { return &Singleton<CFriendMainPeLmoUI>::instance(); }

// Has to be defined here, not in the header: the header only forward-declares the page classes,
// and destroying a unique_ptr needs the complete type.
CFriendMainPeLmoUI::~CFriendMainPeLmoUI()
{
    m_setting.reset();
    uninit();
}

// Gives 0 while there is no scene. The account name is the one CPeLmoSDK::onLoginSuccess() stored
// in the scene.
int64_t CFriendMainPeLmoUI::ownAccountId()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? pelmo_uid_str_to_int64(scene->getAccountName().c_str()) : 0;
}

bool CFriendMainPeLmoUI::isShown() const { return m_root && m_root->isVisible(); }

// Builds the window once; later calls return at the first test. If the layout cannot be had,
// m_root stays null and the next open() tries again.
void CFriendMainPeLmoUI::init()
{
    if (m_root)
        return;
    // The rows' pictures: panels and hearts, the default avatar and the selection frames.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_social.bui", "social_frame");
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_pelmo.bui", "pelmo_select");
    // A window registered under the name is taken as it is.
    UI* found = UIManager::Instance()->findUI(kLayout);
    m_root = found ? preparePanelWindow(found) : loadPanelWindow(kLayout, {.log = "pelmo friends"});
    if (!m_root)
        return;
    // A missing tab is reported but does not stop the loop, so the other tabs keep working.
    for (int i = 0; i < kPages; ++i) {
        m_tabs[i] = m_root->findUI(checkedFormat("Button%d", i + 1));
        if (m_tabs[i])
            m_tabs[i]->setEvent(TE_CLICK, kTabHandlers[i], this);
        else
            layoutAssert("init", __LINE__);
    }
    m_closeButton = m_root->findUI("CloseButton1");
    if (m_closeButton)
        m_closeButton->setEvent(TE_CLICK, s_onBtn_CloseButton1_Click, this);
    else
        layoutAssert("init", __LINE__);
    // Works because m_page is -1 here, from construction or uninit(); setPage() ignores a request
    // for the page that is already current.
    setPage(0);
}

// Shows the window and starts a new round of requests. A window that is already visible is left as
// it is, without asking again.
void CFriendMainPeLmoUI::open()
{
    ImageCenter::instance().LoadResource(kAvatarArt);
    if (!m_root)
        init();
    if (!m_root || m_root->isVisible())
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    // These flags must be cleared before getFriendList(): when its cached lists are still fresh it
    // calls on_get_pelmo_friends before it returns, and clearing afterwards would wipe out that
    // answer. Clearing m_filled lets the pages take the new data.
    m_rolesReceived = false;
    m_friendsReceived = false;
    std::memset(m_filled, 0, sizeof m_filled);
    setPage(m_page);
    CPeLmoSDK::instance()->getFriendList(on_get_pelmo_friends, true);
}

// Only hides the window. The pages, roles and invitation record stay until uninit(), so the next
// open() reuses them.
void CFriendMainPeLmoUI::close()
{
    ImageCenter::instance().UnLoadResource(kAvatarArt);
    if (m_root && m_root->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
}

// Runs from the frame step whether or not the window is shown, so image downloads and a logout
// reported by the platform proceed while it is closed.
void CFriendMainPeLmoUI::update(float dt)
{
    CRemoteResource::instance()->update(dt);
    CPeLmoSDK::instance()->update();
}

// Forgets the window without closing or destroying it, and returns to the state init() expects: no
// root and page -1. The widget pointers are cleared along with the root because they point into
// that window.
void CFriendMainPeLmoUI::uninit()
{
    m_page = -1;
    m_root = nullptr;
    for (UI*& tab : m_tabs)
        tab = nullptr;
    m_closeButton = nullptr;
    m_setting.reset();
    // The page objects go before resetGameRoles() deletes the roles, since the pages were handed
    // pointers to them. With the pages gone, that call finds no list to reset.
    m_fightPage.reset();
    m_installedPage.reset();
    m_invitePage.reset();
    m_gameFriendPage.reset();
    m_blacklistPage.reset();
    m_invited.reset();
    for (UI*& page : m_pageRoots)
        page = nullptr;
    CPeLmoCenterUI::instance()->uninit();
    resetGameRoles();
}

// Hides the old page, then shows the new one, building it on its first visit. Numbers outside 0 to
// 4 and the current page are ignored.
void CFriendMainPeLmoUI::setPage(int page)
{
    if (page < 0 || page >= kPages || page == m_page)
        return;
    if (m_page >= 0 && m_page < kPages && m_pageRoots[m_page])
        m_pageRoots[m_page]->setVisible(false);
    // Set before loading and filling, so the page number is already current when the page's own
    // code runs.
    m_page = page;
    if (!m_pageRoots[page])
        m_pageRoots[page] = loadPage(page);
    if (!m_pageRoots[page])
        return;
    m_pageRoots[page]->setVisible(true);
    fillPage(page);
}

// Gives a page its data when it comes into view. Pages 0, 1 and 3 wait for the friend lists and
// are filled at most once until open() clears m_filled; pages 2 and 4 do not depend on the
// platform and are refilled at each visit.
void CFriendMainPeLmoUI::fillPage(int page)
{
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    switch (page) {
    case 0:
        if (m_friendsReceived && m_installedPage && !m_filled[0]) {
            // The flag is set before the update, here and in the cases below, so the page already
            // counts as filled while its rows are built.
            m_filled[0] = 1;
            m_installedPage->updateUI(sdk->getInstalled());
        }
        break;
    case 1:
        if (m_friendsReceived && m_invitePage && !m_filled[1]) {
            m_filled[1] = 1;
            m_invitePage->updateUI(sdk->GetUninstalled());
        }
        break;
    case 2:
        m_filled[2] = 1;
        if (m_gameFriendPage)
            m_gameFriendPage->updateUI();
        break;
    case 3:
        if (m_friendsReceived && m_fightPage && !m_filled[3]) {
            m_filled[3] = 1;
            m_fightPage->updateUI(m_roleList);
        }
        break;
    case 4:
        m_filled[4] = 1;
        if (m_blacklistPage)
            m_blacklistPage->updateUI();
        break;
    default: break;
    }
}

namespace {

// Creates the page object on first use and attaches it to the window; later calls only return its
// root. The page stays owned by the unique_ptr passed in.
template <class Page>
UI* rootOf(std::unique_ptr<Page>& page, UI* windowRoot)
{
    if (!page) {
        page = std::make_unique<Page>();
        page->init(windowRoot);
    }
    return page->root();
}

}  // namespace

UI* CFriendMainPeLmoUI::loadPage(int page)
{
    if (page < 0 || page >= kPages || !m_root)
        return nullptr;
    switch (page) {
    case 0: return rootOf(m_installedPage, m_root);
    case 1: return rootOf(m_invitePage, m_root);
    case 2: return rootOf(m_gameFriendPage, m_root);
    case 3: return rootOf(m_fightPage, m_root);
    // The range test above leaves only page 4 for the default branch.
    default: return rootOf(m_blacklistPage, m_root);
    }
}

void CFriendMainPeLmoUI::onGetPelmoFriend(const PelmoFriendList& installed, const PelmoFriendList& uninstalled)
{
    // The bridge's records were just replaced: rows keep ids only, so nothing
    // held here points into the old lists.
    m_friendsReceived = true;
    // Fills the invitation page only if the player is looking at it. Otherwise m_filled[1] stays 0
    // and fillPage() does it when the tab is chosen.
    if (m_page == 1 && m_invitePage && !m_filled[1]) {
        m_filled[1] = 1;
        m_invitePage->updateUI(uninstalled);
    }
    // Asks for roles until one answer has arrived since the last open(); another friend list after
    // that does not repeat the request.
    if (!m_rolesReceived)
        getRankInfo(installed);
}

// Asks the server for the roles of all given friends in one message. The player's own account is
// appended last, so three friends make four accounts, and an empty friend list still sends one.
void CFriendMainPeLmoUI::getRankInfo(const PelmoFriendList& friends)
{
    pk::U2GS_PelmoReqGamesRolesInfo request;
    for (const SPelmoFriendInfo* info : friends)
        request.accounts.push_back(pk::U2GS_PelmoAccount{pelmo_uid_str_to_int64(info->user_id.c_str())});
    request.accounts.push_back(pk::U2GS_PelmoAccount{ownAccountId()});
    request.Send();
    CWaitingUI::instance()->Open();
}

// The list and the map hold the same pointers, so the roles are deleted through the list alone;
// deleting through both would free them twice. Pointers got earlier from getRoles() or roleList()
// are invalid afterwards.
void CFriendMainPeLmoUI::resetGameRoles()
{
    if (m_installedPage && !m_filled[0])
        m_installedPage->resetList();
    if (m_fightPage && !m_filled[3])
        m_fightPage->resetList();
    for (SPelmoGameRoleInfo* role : m_roleList)
        delete role;
    m_roleList.clear();
    m_roleMap.clear();
}

// Replaces all roles with the answer, fills the page that was waiting for them and goes on to ask
// which roles already received a gift.
void CFriendMainPeLmoUI::onRecvPelmoRspGamesRolesInfo(const pk::GS2U_PelmoRspGamesRolesInfo& msg)
{
    CWaitingUI::instance()->Close();
    m_rolesReceived = true;
    CPlayer* h = game::heroPlayer();
    resetGameRoles();
    for (const pk::PelmoGameRoleInfo& record : msg.roles) {
        auto* role = new SPelmoGameRoleInfo(SPelmoGameRoleInfo::fromRecord(record));
        // The platform setting may have arrived before the roles. Its low byte then overrides the
        // state in the hero's own record; when the setting comes later, onRecvPelmoSetting() does
        // the same.
        if (h && m_setting && role->roleId == h->getActorID())
            role->state = static_cast<uint8_t>(*m_setting & 0xFF);
        // One account can have several roles, so the map holds a list for each account text;
        // m_roleList keeps them all in the order of the answer.
        m_roleMap[role->accountText].push_back(role);
        m_roleList.push_back(role);
    }
    if (m_page == 0 && m_installedPage && !m_filled[0]) {
        m_filled[0] = 1;
        m_installedPage->updateUI(CPeLmoSDK::instance()->getInstalled());
    } else if (m_page == 3 && m_fightPage && !m_filled[3]) {
        m_filled[3] = 1;
        m_fightPage->updateUI(m_roleList);
    }
    // Must follow the rebuild of the roles, because the gift answer is written into the role
    // objects.
    getSendedGiftList();
}

void CFriendMainPeLmoUI::getSendedGiftList()
{
    pk::U2GS_getSendGiftList request{};
    request.unused = 0;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Marks the listed roles as given, which makes giveGift() refuse them. Ids that belong to no known
// role are skipped.
void CFriendMainPeLmoUI::onRecvSendedGiftList(const pk::GS2U_tSendGiftList& msg)
{
    CWaitingUI::instance()->Close();
    for (int64_t id : msg.playerIds) {
        bool found = false;
        for (auto& [key, roles] : m_roleMap) {
            for (SPelmoGameRoleInfo* role : roles) {
                if (role->roleId == id) {
                    role->state = 2;
                    found = true;
                    break;
                }
            }
            // Leaves the outer loop as well, so at most one role is marked for each id in the
            // answer.
            if (found)
                break;
        }
    }
    if (m_installedPage)
        m_installedPage->updateState(-1);
}

// Returns null when the account has no known roles. The returned list lives in m_roleMap and is
// valid until the next resetGameRoles().
PelmoRoleList* CFriendMainPeLmoUI::getRoles(const char* accountText)
{
    if (accountText == nullptr)
        return nullptr;
    auto it = m_roleMap.find(accountText);
    if (it != m_roleMap.end())
        return &it->second;
    // Second try with a minus in front: "123" also finds roles filed under "-123".
    it = m_roleMap.find(std::string("-") + accountText);
    return it != m_roleMap.end() ? &it->second : nullptr;
}

// Checks whether a gift is allowed and asks the player; nothing is sent before confirmGift().
void CFriendMainPeLmoUI::giveGift(SPelmoGameRoleInfo* role)
{
    // Cleared first, so that a null or refused role leaves no earlier gift that could still be
    // confirmed.
    m_gift = SGiftInfo{};
    if (!role)
        return;
    const SPelmoFriendInfo* friendInfo = CPeLmoSDK::instance()->getInsFriendByID(role->accountText);
    if (role->state != 0) {
        game::showTextTip(1637);
        return;
    }
    // The ids are copied because roles and friends can be deleted by a new answer while the
    // question is on screen. An unknown friend leaves userId empty, which later suppresses the
    // platform message.
    m_gift.active = true;
    m_gift.roleId = role->roleId;
    m_gift.accountId = role->accountId;
    m_gift.accountText = role->accountText;
    m_gift.userId = friendInfo ? friendInfo->user_id : std::string();
    char message[512];
    checkedFormatTo(message, sizeof message, text(1638).c_str(),
                    MarkupEscape(friendInfo ? friendInfo->displayName() : std::string()), MarkupEscape(role->name),
                    MarkupEscape(itemName(kGiftItem)));
    MessageBoxUI::UIMessageBox(text(36), message, 3, onGiveGiftComfirm, nullptr, nullptr);
}

// Sends the remembered gift. Without an active one it does nothing, so a stray confirmation has no
// effect.
void CFriendMainPeLmoUI::confirmGift()
{
    if (!m_gift.active)
        return;
    pk::U2GS_PelmoFriendGiveGift request{};
    request.playerId = m_gift.roleId;
    request.userId = m_gift.accountId;
    request.Send();
    CWaitingUI::instance()->Open();
}

// The two pointers are null, as giveGift() passes them; the gift's data travels in m_gift instead.
void onGiveGiftComfirm(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CFriendMainPeLmoUI::instance()->confirmGift();
}

void CFriendMainPeLmoUI::onRecvPelmoFriendGiveGiftRet(const pk::GS2U_PelmoFriendGiveGiftRet& msg)
{
    CWaitingUI::instance()->Close();
    switch (msg.result) {
    case 0: {
        // Looked up again: the friend list or the roles may have changed
        // since the gift was confirmed.
        const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
        const SPelmoFriendInfo* friendInfo =
            m_gift.active && !m_gift.userId.empty() ? CPeLmoSDK::instance()->getInsFriendByID(m_gift.userId) : nullptr;
        std::string roleName;
        if (PelmoRoleList* roles = m_gift.active ? getRoles(m_gift.accountText.c_str()) : nullptr) {
            for (const SPelmoGameRoleInfo* role : *roles)
                if (role->roleId == m_gift.roleId)
                    roleName = role->name;
        }
        // The platform message needs both friend records and a role name. If one is missing it is
        // skipped, but the success tip below is still shown because the server has accepted the
        // gift.
        if (self && friendInfo && !roleName.empty()) {
            char message[512];
            checkedFormatTo(message, sizeof message, text(1639).c_str(), self->nickname, roleName, itemName(kGiftItem));
            CPeLmoSDK::instance()->sendMsg(*friendInfo, message);
        }
        game::showTextTip(1616);
        break;
    }
    default:
        // Codes -1 and -4 share one text, and -3 shows the same text as the refusal in giveGift().
        // A text id of 0 shows no tip.
        if (const int textId = textOfCode({{-1, 1617}, {-2, 1618}, {-3, 1637}, {-4, 1617}}, msg.result))
            game::showTextTip(textId);
    }
    // Asked after success and failure alike, so the states on screen follow the server's list and
    // not a local guess.
    getSendedGiftList();
}

void CFriendMainPeLmoUI::flyTo(SPelmoGameRoleInfo* role)
{
    if (!role)
        return;
    pk::U2GS_PelmoFriendFlyTo request{};
    request.playerId = role->roleId;
    request.userId = role->accountId;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CFriendMainPeLmoUI::onRecvPelmoFriendFlyToRet(const pk::GS2U_PelmoFriendFlyToRet& msg)
{
    CWaitingUI::instance()->Close();
    if (const int textId = textOfCode({{0, 1619}, {-1, 1620}, {-2, 1621}}, msg.result))
        game::showTextTip(textId);
}

// Unlike the other textOfCode calls, this one passes an extra 1631 for codes outside the table,
// because the caller hands the result to text() without testing for 0.
int pelmoMsgResultText(int result)
{
    return textOfCode({{0, 1622},
                       {8, 1632},
                       {-451, 1633},
                       {-32, 1625},
                       {-31, 1626},
                       {-17, 1627},
                       {-16, 1634},
                       {-14, 1635},
                       {-13, 1636}},
                      result, 1631);
}

void CFriendMainPeLmoUI::onSendPelmoMsgResp(const char* userId, int result, int kind)
{
    CWaitingUI::instance()->Close();
    // Kind 1 is what CPeLmoSDK::onInvitedResp() passes. Only an invitation the platform accepted
    // is reported to the game server; other messages and failures just show their text.
    if (result == 0 && kind == 1) {
        pk::U2GS_PelmoFriendInviteGame request{};
        request.userId = ownAccountId();
        request.friendUserId = pelmo_uid_str_to_int64(userId);
        request.Send();
    }
    MessageBoxUI::UIMessageBox(text(36), text(pelmoMsgResultText(result)), 1);
}

void on_send_pelmo_msg_resp(const char* userId, int result, int kind)
{
    CFriendMainPeLmoUI::instance()->onSendPelmoMsgResp(userId, result, kind);
}

void CFriendMainPeLmoUI::onRecvPelmoFriendInviteGameRet(const pk::GS2U_PelmoFriendInviteGameRet& msg)
{
    CWaitingUI::instance()->Close();
    // The record is fetched again whatever the result, so the invitation page shows what the
    // server holds.
    getInvitedInfo();
    if (const int textId = textOfCode({{0, 1622}, {-1, 1623}, {-2, 1624}}, msg.result))
        game::showTextTip(textId);
}

void CFriendMainPeLmoUI::getInvitedInfo()
{
    pk::U2GS_PelmoFriendRequestInvitedInfo request{};
    request.userId = ownAccountId();
    request.Send();
    CWaitingUI::instance()->Open();
}

void CFriendMainPeLmoUI::onRecvPelmoFriendInvitedInfoRet(const pk::GS2U_MyPelmoFriendInvitedInfo& msg)
{
    CWaitingUI::instance()->Close();
    // A null m_invited means no answer has come yet; until then isInvited() is false and the
    // success count is 0.
    if (!m_invited)
        m_invited = std::make_unique<SPelmoInvitedInfo>();
    m_invited->successCount = msg.unused1;
    // The answer is a full list, so the old entries are dropped and not merged.
    m_invited->invited.clear();
    for (const pk::U2GS_PLInvitedInfo& entry : msg.invited)
        m_invited->invited.emplace_back(entry.userId, entry.unused2);
    // Touches the page only while it is the current one.
    if (m_invitePage && m_page == 1)
        m_invitePage->refreshFriendState();
}

bool CFriendMainPeLmoUI::isInvited(int64_t accountId) const
{
    if (!m_invited)
        return false;
    for (const auto& entry : m_invited->invited)
        if (entry.first == accountId)
            return true;
    return false;
}

void CFriendMainPeLmoUI::onRecvPelmoSetting(const pk::GS2U_PelmoSetting& msg)
{
    // Closed before the hero test, so the waiting window does not stay up when there is no hero.
    CWaitingUI::instance()->Close();
    CPlayer* h = game::heroPlayer();
    if (!h)
        return;
    if (!m_setting)
        m_setting = std::make_unique<int32_t>(0);
    *m_setting = msg.setting;
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    // The hero's role is searched among the player's own account roles. If they have not arrived
    // yet nothing is found, and the stored setting is applied when they do.
    auto it = m_roleMap.find(self ? self->user_id : std::string());
    if (it != m_roleMap.end()) {
        for (SPelmoGameRoleInfo* role : it->second) {
            if (role->roleId == h->getActorID()) {
                role->state = static_cast<uint8_t>(msg.setting & 0xFF);
                break;
            }
        }
    }
    if (m_installedPage)
        m_installedPage->updateState(h->getActorID());
}

// Passed to each page that exists, not just the visible one, since the same picture can belong to
// rows on several pages and hidden pages are not rebuilt when shown again.
void CFriendMainPeLmoUI::onGetPelmoImage(const char* url)
{
    if (m_installedPage)
        m_installedPage->refreshFriendHead(url);
    if (m_invitePage)
        m_invitePage->refreshFriendHead(url);
    if (m_fightPage)
        m_fightPage->refreshFriendHead(url);
}

// Updates only a visible page; a hidden one is refilled by fillPage() when its tab is chosen.
void CFriendMainPeLmoUI::onGameFriendListChanged()
{
    if (m_page == 2 && m_gameFriendPage)
        m_gameFriendPage->updateUI();
    else if (m_page == 4 && m_blacklistPage)
        m_blacklistPage->updateUI();
}

void on_get_pelmo_friends(const PelmoFriendList& installed, const PelmoFriendList& uninstalled)
{
    Log::GetInstance()->debug_out("pelmo friends: %zu installed, %zu not installed", installed.size(),
                                  uninstalled.size());
    CFriendMainPeLmoUI::instance()->onGetPelmoFriend(installed, uninstalled);
}

void on_get_pelmo_image(const char* url)
{
    // The null test is for the log's %s; the window gets the pointer unchanged.
    Log::GetInstance()->debug_out("pelmo image: %s", url ? url : "");
    CFriendMainPeLmoUI::instance()->onGetPelmoImage(url);
}

void on_game_friend_list_changed() { CFriendMainPeLmoUI::instance()->onGameFriendListChanged(); }

// Closes the window only in the in-game state; in other states, or without a scene, nothing
// happens.
void refresh_rt_res_ui()
{
    GameScene* scene = GameScene::GetScene();
    if (scene && scene->getGameState() == GAME_STATE_GAME)
        CFriendMainPeLmoUI::instance()->close();
}

namespace {

// Ties the window to the main program without calls from elsewhere. The singleton is fetched
// inside the lambdas, so it is looked up when a step runs and not when this constant is built.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CFriendMainPeLmoUI::update",
               [](float dt) { CFriendMainPeLmoUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CFriendMainPeLmoUI::uninit", [] { CFriendMainPeLmoUI::instance()->uninit(); }),
};

}  // namespace
