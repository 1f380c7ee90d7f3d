// The team screen "TeamMain.ui": the team pane lists the members, leader first,
// with portrait, name, leader mark, level or offline mark, HP bar and a leave or
// remove button; the list pane shows the teams on the hero's map, the players in
// view or the online friends, each with a team-up button; two switches set the
// automatic answers. A member's row opens the member menu "TeamMassage.ui".
#pragma once

#include "protocol/pk_team.h"
#include <cstdint>
#include <string>

class UI;
class UIScrollView;
class CPlayer;
struct TeamMemberData;
namespace pk {
struct teamQueryLeaderInfo;
struct teamQueryLeaderInfoOnMyMap;
}  // namespace pk

enum TeamInfoListButtonType {
    TeamInfoButton_Leave = 1,  // the hero's own row
    TeamInfoButton_Kick = 2,   // the leader's view of another member
    TeamInfoButton_None = 3,
};

enum TeamPageInfoTyep {
    TeamPageInfo_Leader = 1,  // a team leader on the map
    TeamPageInfo_Player = 2,  // a player in view
    TeamPageInfo_None = 3,
};

class TeamUI {
public:
    static constexpr const char* kWindow = "TeamMain.ui";
    static constexpr const char* kMenu = "TeamMassage.ui";
    static constexpr const char* kMemberRow = "TeamInfoN.ui";
    static constexpr const char* kListRow = "TeamPlayerListN.ui";
    static constexpr int kFullHpWidth = 222;
    static constexpr int kRowStep = 105;
    static constexpr int kListStep = 74;

    // The one screen, M_TeamUI.
    static TeamUI* Instance();

    void load();
    void unInit();
    void show(bool open);
    bool isShown() const;
    void updateTeamInfoUI();
    void DealChooseBut(int page);
    void show_TeamInfo_Unit(const pk::teamQueryLeaderInfoOnMyMap* list);
    void ShowPlayerList();
    void ShowFriendList();
    UI* Make_TeamInfo_Unit(int x, int y, const TeamMemberData* member, TeamInfoListButtonType kind);
    UI* Make_Info_Unit(int index, TeamPageInfoTyep kind, UIScrollView* pane, int x, int y, CPlayer* player,
                       const pk::teamQueryLeaderInfo* leader);
    void OpenTeamMenu(long long playerId);
    void CloseTeamMenu();
    void switchAffirmInvite(bool on);

    void onMenuAddFriend();
    void onMenuTrade();
    void onMenuPrivateChat();
    void onMenuLeaveTeam();
    void onMenuGiveLeader();
    void onMenuCheckPlayer();
    void onMenuCheckPlayerConSales();
    void onMenuGiveFlowers();

    int getInfoButtonState() const { return infoButtonState; }
    UI* getRoot() const { return root; }
    UI* getMenuRoot() const { return menuRoot; }
    UIScrollView* getTeamList() const { return teamList; }
    UIScrollView* getInfoList() const { return infoList; }
    long long getMenuPlayerId() const { return menuPlayerId; }

    // The width of the HP bar of a member at that percent; shown above 19.
    static int hpBarWidth(int hpPercent);

private:
    UI* root = nullptr;
    UI* closeButton = nullptr;
    UI* pageButtons[3] = {};
    UI* chooseMarks[2] = {};
    UI* switchButtons[2] = {};
    UI* switchOffMark = nullptr;
    UI* switchOnMark = nullptr;
    UIScrollView* teamList = nullptr;
    UIScrollView* infoList = nullptr;
    int infoButtonState = 1;
    UI* menuRoot = nullptr;
    UI* menuLeaveButton = nullptr;
    UI* menuLeaderButton = nullptr;
    long long menuPlayerId = 0;
    std::string menuPlayerName;
};

extern TeamUI M_TeamUI;

void on_closeBUTDown(UI* ui, void* data);
void on_chang_infoBUTDown(UI* ui, void* data);
void on_choose(UI* ui, void* data);
void on_OutGroupButtonDown(UI* ui, void* data);
void on_KickOutButtonDown(UI* ui, void* data);
void onTeamMenuOpen(UI* ui, void* data);
void on_JoinTeamButtonDown(UI* ui, void* data);
void on_PlayerInfoUI_ButtonDown(UI* ui, void* data);
void onTeamFriendInviteBtnDown(UI* ui, void* data);
void onTeamMenuCloseBtnUP(UI* ui, void* data);
void onTeamMenuAddFriend(UI* ui, void* data);
void onTeamMenuTrade(UI* ui, void* data);
void onTeamMenuPrivateChat(UI* ui, void* data);
void onTeamMenuLeaveTeam(UI* ui, void* data);
void onTeamMenuGiveLeader(UI* ui, void* data);
void onTeamMenuCheckPlayer(UI* ui, void* data);
void onTeamMenuCheckPlayerConSales(UI* ui, void* data);
void onTeamMenuGiveFlowers(UI* ui, void* data);
