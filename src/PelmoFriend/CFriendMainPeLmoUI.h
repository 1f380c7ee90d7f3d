// The Pelmo edition's friend window: five pages (friends who play, friends
// to invite, game friends, fight ranking, blacklist), the friends' game roles,
// the invitation record, the gift being confirmed and fly-to.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PelmoFriend/CPeLmoSDK.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class UI;
class CPelmoFriendInstalledQV;
class CPelmoFriendUnInstalledQV;
class CPeLmoGameFriendPage;
class CPelmoFriendFightTop;
class CPeLmoGameBlacklist;

namespace pk {
struct PelmoGameRoleInfo;
struct GS2U_PelmoFriendGiveGiftRet;
struct GS2U_PelmoFriendFlyToRet;
struct GS2U_PelmoFriendInviteGameRet;
struct GS2U_MyPelmoFriendInvitedInfo;
struct GS2U_PelmoRspGamesRolesInfo;
struct GS2U_PelmoSetting;
struct GS2U_tSendGiftList;
}  // namespace pk

// One game role of a platform account.
struct SPelmoGameRoleInfo {
    uint8_t state = 0;  // 0 a gift may be given; 1 refused; 2 given already
    int64_t accountId = 0;
    int16_t level = 0;
    int16_t job = 0;
    int32_t fightPower = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int64_t roleId = 0;
    std::string accountText;
    std::string name;

    static SPelmoGameRoleInfo fromRecord(const pk::PelmoGameRoleInfo& record);
};

using PelmoRoleList = std::vector<SPelmoGameRoleInfo*>;

struct SPelmoInvitedInfo {
    int32_t successCount = 0;
    std::vector<std::pair<int64_t, int32_t>> invited;
};

// A platform user id as a number: a text holding a minus sign anywhere loses
// its first character; the rest reads as leading decimal digits, clamped to
// the int64 range.
int64_t pelmo_uid_str_to_int64(const char* text);

class CFriendMainPeLmoUI {
public:
    static constexpr int kPages = 5;
    static constexpr int kGiftItem = 741;
    static constexpr const char* kLayout = "Friend_Main_PeLmo.ui";
    static constexpr const char* kAvatarArt = "Origin/AvatarPeLmo.png";

    // The gift being confirmed: ids by value, looked up again when used, so a
    // new friend list or roles answer frees nothing it needs.
    struct SGiftInfo {
        bool active = false;
        int64_t roleId = 0;
        int64_t accountId = 0;
        std::string accountText;
        std::string userId;
    };

    static CFriendMainPeLmoUI* instance();
    ~CFriendMainPeLmoUI();

    void open();
    void close();
    void update(float dt);
    void init();
    void uninit();
    void setPage(int page);
    UI* loadPage(int page);
    void giveGift(SPelmoGameRoleInfo* role);
    void confirmGift();
    void flyTo(SPelmoGameRoleInfo* role);
    PelmoRoleList* getRoles(const char* accountText);
    void resetGameRoles();
    void getInvitedInfo();
    void getSendedGiftList();
    void getRankInfo(const PelmoFriendList& friends);
    bool isInvited(int64_t accountId) const;
    bool isInvited(const char* userIdText) const { return isInvited(pelmo_uid_str_to_int64(userIdText)); }
    int32_t getSuccessInvitedCount() const { return m_invited ? m_invited->successCount : 0; }
    const SPelmoInvitedInfo* invitedInfo() const { return m_invited.get(); }

    void onGetPelmoFriend(const PelmoFriendList& installed, const PelmoFriendList& uninstalled);
    void onGetPelmoImage(const char* url);
    void onGameFriendListChanged();
    void onSendPelmoMsgResp(const char* userId, int result, int kind);
    void onRecvPelmoFriendGiveGiftRet(const pk::GS2U_PelmoFriendGiveGiftRet& msg);
    void onRecvPelmoFriendFlyToRet(const pk::GS2U_PelmoFriendFlyToRet& msg);
    void onRecvPelmoFriendInviteGameRet(const pk::GS2U_PelmoFriendInviteGameRet& msg);
    void onRecvPelmoFriendInvitedInfoRet(const pk::GS2U_MyPelmoFriendInvitedInfo& msg);
    void onRecvPelmoRspGamesRolesInfo(const pk::GS2U_PelmoRspGamesRolesInfo& msg);
    void onRecvPelmoSetting(const pk::GS2U_PelmoSetting& msg);
    void onRecvSendedGiftList(const pk::GS2U_tSendGiftList& msg);

    void onBtn_Button1_Click() { setPage(0); }
    void onBtn_Button2_Click() { setPage(1); }
    void onBtn_Button3_Click() { setPage(2); }
    void onBtn_Button4_Click() { setPage(3); }
    void onBtn_Button5_Click() { setPage(4); }
    void onBtn_CloseButton1_Click() { close(); }

    // Read by the pages and tests.
    int currentPage() const { return m_page; }
    bool pageFilled(int page) const { return page >= 0 && page < kPages && m_filled[page] != 0; }
    UI* root() const { return m_root; }
    bool isShown() const;
    const PelmoRoleList& roleList() const { return m_roleList; }
    const SGiftInfo& giftInProgress() const { return m_gift; }
    const int32_t* platformSetting() const { return m_setting.get(); }
    CPelmoFriendInstalledQV* installedPage() const { return m_installedPage.get(); }
    CPelmoFriendUnInstalledQV* invitePage() const { return m_invitePage.get(); }
    CPeLmoGameFriendPage* gameFriendPage() const { return m_gameFriendPage.get(); }
    CPelmoFriendFightTop* fightPage() const { return m_fightPage.get(); }
    CPeLmoGameBlacklist* blacklistPage() const { return m_blacklistPage.get(); }
    // The player's own account id (the login's account name as a number).
    static int64_t ownAccountId();

private:
    friend class Singleton<CFriendMainPeLmoUI>;
    CFriendMainPeLmoUI() = default;
    CFriendMainPeLmoUI(const CFriendMainPeLmoUI&) = delete;
    CFriendMainPeLmoUI& operator=(const CFriendMainPeLmoUI&) = delete;
    friend CFriendMainPeLmoUI* makePelmoFriendWindow();
    void fillPage(int page);

    int m_page = -1;
    UI* m_pageRoots[kPages] = {};
    uint8_t m_filled[kPages] = {};
    std::unique_ptr<CPelmoFriendFightTop> m_fightPage;
    std::unique_ptr<CPelmoFriendInstalledQV> m_installedPage;
    std::unique_ptr<CPelmoFriendUnInstalledQV> m_invitePage;
    std::unique_ptr<CPeLmoGameFriendPage> m_gameFriendPage;
    std::unique_ptr<CPeLmoGameBlacklist> m_blacklistPage;
    std::map<std::string, PelmoRoleList> m_roleMap;
    PelmoRoleList m_roleList;
    bool m_rolesReceived = false;
    bool m_friendsReceived = false;
    std::unique_ptr<SPelmoInvitedInfo> m_invited;
    std::unique_ptr<int32_t> m_setting;
    SGiftInfo m_gift;
    UIHandle m_root = nullptr;
    UI* m_tabs[kPages] = {};
    UI* m_closeButton = nullptr;
};

void on_get_pelmo_friends(const PelmoFriendList& installed, const PelmoFriendList& uninstalled);
void on_get_pelmo_image(const char* url);
void on_game_friend_list_changed();
void refresh_rt_res_ui();
void onGiveGiftComfirm(enMSG result, void* friendInfo, void* role);
// The text id a platform message result shows.
int pelmoMsgResultText(int result);
