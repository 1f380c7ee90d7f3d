// The five pages of the Pelmo friend window. Each page loads its layout under
// the window's root and keeps one row element per entry inside its "list";
// rows hold ids and texts by value, never records of the bridge or window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "UI/UIHandle.h"

class UI;

namespace pelmo {

// One row as the pages keep it.
struct PageRow {
    UI* element = nullptr;
    std::string userId;     // platform user id, empty for game-only rows
    std::string avatarUrl;  // picture address, empty without one
    int64_t roleId = 0;
    bool own = false;
    std::string text;       // the markup shown (names escaped)
    uint8_t giftState = 0;  // as last drawn
};

// Shared part of the list pages.
class ListPage {
public:
    explicit ListPage(const char* layout, const char* panel = "PanelType22") : m_layout(layout), m_panel(panel) {}
    ~ListPage() = default;
    void init(UI* container);
    void uninit() { m_root = m_list = nullptr; }
    void resetList();
    UI* root() const { return m_root; }
    UI* list() const { return m_list; }
    const std::vector<PageRow>& rows() const { return m_rows; }
    // Redraws the avatar of every row with this address.
    void refreshFriendHead(const char* url);
    // A touch on a row's panel: that row's selection frame shows, every other
    // row's hides; null hides them all.
    void onSelect(UI* clickedPanel);
    // The row last selected, -1 when none.
    int selectedRow() const { return m_selected; }

protected:
    // A row whose element is built from rowLayout when given (else a plain
    // label), its left edge margin units in, gap units into the row above.
    PageRow& addRow(PageRow row, const char* rowLayout = nullptr, int margin = 8, int gap = 12);
    // A row whose element the caller built, placed gap units into the row
    // above, its name left-aligned and vertically centred.
    PageRow& addPlacedRow(PageRow row, int gap);
    // The row's name element shows the markup (font size 20, that alignment).
    void setRowText(PageRow& row, const std::string& markup, int align = 34);

    // The row's panel takes touches and selects the row.
    void wirePanel(UI* rowElement);

    UIHandle m_root = nullptr;  // first field: the window shows and hides it
    UI* m_list = nullptr;
    const char* m_layout;
    const char* m_panel;
    int m_selected = -1;
    std::vector<PageRow> m_rows;
};

// The avatar of a platform friend: the default picture without an address,
// the cached texture, or a download whose arrival redraws it.
void showAvatar(UI* avatar, const std::string& url);
// A row layout built as a free-standing element tree.
UI* rowTree(const char* layout);
// The layout assertion box of the pages.
void pageAssert(const char* function, int line);

// "name (nickname)" with both escaped, then the class and level.
std::string roleRowText(const SPelmoGameRoleInfo& role, const SPelmoFriendInfo* friendInfo);

}  // namespace pelmo

// True when the role is on the hero's server (bits 52 to 62 of the ids agree).
bool is_same_server_role(const SPelmoGameRoleInfo* role);

class CPelmoFriendInstalledQV : public pelmo::ListPage {
public:
    static constexpr const char* kRowLayout = "Friend_Main_PeLmoTabList.ui";

    CPelmoFriendInstalledQV() : ListPage("Friend_Main_PeLmo_Tab1.ui") {}
    void updateUI(const PelmoFriendList& installed);
    void updateState(int64_t roleId);

    // Row actions by row index (the buttons' tags); each looks its role up again.
    void chat(int row);
    void flyTo(int row);
    void giveGift(int row);
    // Sends the own gift setting: 1 refuses gifts, 0 accepts them.
    void sendSetting(int value);

private:
    SPelmoGameRoleInfo* roleOf(int row) const;
    void fillRow(int index, const SPelmoGameRoleInfo& role, const SPelmoFriendInfo& friendInfo);
};

class CPelmoFriendUnInstalledQV : public pelmo::ListPage {
public:
    static constexpr const char* kRowLayout = "Friend_Main_PeLmo_Tab2List2.ui";
    static constexpr const char* kRewardLayout = "Friend_Main_PeLmo_Tab2List1.ui";
    static constexpr int kCountTag = 123322;

    CPelmoFriendUnInstalledQV() : ListPage("Friend_Main_PeLmo_Tab2.ui", "PanelType23") {}
    // The page with its friend list "list2" and its reward tiers in "list".
    void init(UI* container);
    void uninit();
    void updateUI(const PelmoFriendList& uninstalled);
    // One row per reward tier, in table order.
    void setupRewardList();
    const std::vector<UI*>& rewardRows() const { return m_rewardRows; }
    void resetFriendList() { resetList(); }
    void refreshFriendState();
    // Asks to confirm inviting the friend of a row (looked up again by user id).
    void invite(const std::string& userId);
    // The confirmation's answer: yes invites through the platform.
    static void answerInvite(bool yes);
    // Text 1615 with the successful invitations and those missing for the next tier.
    static std::string explanationText(int count);
    const std::string& explanation() const { return m_explanation; }

private:
    void resetRewardList();
    std::string m_explanation;
    std::string m_sendCaption;
    UI* m_rewardList = nullptr;
    std::vector<UI*> m_rewardRows;  // held by the reward list
};

// The game's friend list, rows by the friend model's order.
class CPeLmoGameFriendPage : public pelmo::ListPage {
public:
    CPeLmoGameFriendPage() : ListPage("Friend_Main_PeLmo_Tab1.ui") {}
    void updateUI();
    // The player menu on a row's player.
    void openMenu(int row);
};

// The friends' and the player's current character by fight power, at most 50.
class CPelmoFriendFightTop : public pelmo::ListPage {
public:
    static constexpr int kMaxRows = 50;
    static constexpr const char* kPanelLayout = "Friend_Main_PeLmo_Tab4List2.ui";
    static constexpr const char* kRowLayout = "Friend_Main_PeLmo_Tab4List1.ui";
    CPelmoFriendFightTop() : ListPage("Friend_Main_PeLmo_Tab4.ui", "null1") {}
    // The page with the own-rank panel under its list.
    void init(UI* container);
    void uninit();
    void updateUI(const PelmoRoleList& roles);
    // The current character's rank and the player's avatar in the own-rank panel.
    void setupSelfInfo(const SPelmoGameRoleInfo& role, int rank);
    void refreshFriendHead(const char* url);
    UI* selfPanel() const { return m_selfPanel; }
    // The current character's rank in the last fill, 0 when it was not ranked.
    int ownRank() const { return m_ownRank; }

private:
    static void fillRankRow(UI* row, const SPelmoGameRoleInfo& role, const SPelmoFriendInfo* info, int rank);
    int m_ownRank = 0;
    UI* m_selfPanel = nullptr;
};

class CPeLmoGameBlacklist : public pelmo::ListPage {
public:
    CPeLmoGameBlacklist() : ListPage("Friend_Main_PeLmo_Tab1.ui") {}
    void updateUI();
    // Asks the server to take a row's player off the blacklist, or to befriend it.
    void remove(int row);
    void befriend(int row);
};
