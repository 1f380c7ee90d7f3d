/*
 * Runs the team window and the member menu that opens over it. Rows are built from the team model,
 * the map's actors, the friend list or a server reply, and each row's button carries its player id
 * to a free callback, which sends a request or calls the model. load() must have found the layouts
 * before anything can be shown; without them the methods return early. The menu actions share the
 * id and name that OpenTeamMenu stores, and the list pane shares infoButtonState, which says which
 * page a late reply would meet.
 */
#include "gameui/team/TeamUI.h"

#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPlayer.h"
#include "game/map/Map.h"
#include "gameui/chat/CChat.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriend.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_team.h"

TeamUI M_TeamUI;

namespace {

using uiparts::part;
// The format must take exactly one int. Names longer than 47 characters are cut by snprintf, which
// still ends the string.
std::string numbered(const char* format, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Null while there is no scene, for example between maps, so callers test the result before they
// use it.
ActorManager* actors() { return RootScene::GetScene() ? RootScene::GetActorManager() : nullptr; }

// Gives 0 when there is no hero yet, and callers compare that value with player ids.
long long heroId()
{
    CHero* hero = game::hero();
    return hero ? hero->getActorID() : 0;
}

// Texts 242 to 245 name camps 0 to 3; 0 for another camp.
int campText(int camp) { return camp >= 0 && camp <= 3 ? 242 + camp : 0; }

// The player id travels in the button's 64-bit parameter and not in the callback's void*, which
// would be too narrow for a long long on a 32-bit platform.
void setButton(UI* button, int textId, UIEventFun fun, long long param)
{
    if (!button)
        return;
    button->setText(text(textId));
    button->setParam64(param);
    button->setEvent(TE_CLICK, fun, nullptr);
}

void setLevel(UI* label, int level)
{
    if (label)
        label->setText(std::to_string(level), 18);
}

// For a camp outside 0 to 3 the label keeps the text it already has. Camp 2, for example, shows
// text 244.
void setCamp(UI* label, int camp)
{
    if (label && campText(camp) != 0)
        label->setText(text(campText(camp)));
}

void sendLookPlayer(long long id)
{
    pk::RequestLookPlayer look;
    look.playerId = id;
    look.Send();
}

}  // namespace

TeamUI* TeamUI::Instance() { return &M_TeamUI; }

// The fraction is cut, not rounded: 50 percent gives 111, 10 percent gives 22 from 22.2, and 9
// percent gives 19 from 19.98, which the row then hides.
int TeamUI::hpBarWidth(int hpPercent)
{
    return static_cast<int>(static_cast<float>(hpPercent) / 100.f * static_cast<float>(kFullHpWidth));
}

// Loads the window first and the menu second. If the window fails, the menu is not tried; if only
// the menu fails, the window still works and OpenTeamMenu does nothing. Single parts may be absent
// from a layout, so each one is tested before use.
void TeamUI::load()
{
    UIManager* ui = UIManager::Instance();
    root = ui->loadUI(kWindow, true, 0);
    if (!root) {
        Log::GetInstance()->error_out("TeamUI: the layout %s did not load", kWindow);
        return;
    }
    teamList = uiparts::find<UIScrollView>(root, "FrameType1");
    infoList = uiparts::find<UIScrollView>(root, "FrameType2");
    for (UIScrollView* pane : {teamList, infoList})
        if (pane)
            pane->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    static constexpr int kPages[3] = {3, 1, 2};  // friends, teams on the map, players in view
    for (int i = 0; i < 3; ++i) {
        // The buttons are named from 1 while the array starts at 0, and their order differs from
        // the page numbers: PageButton1 carries page 3, PageButton2 page 1 and PageButton3 page 2.
        pageButtons[i] = part(root, numbered("PageButton%d", i + 1).c_str());
        if (pageButtons[i])
            pageButtons[i]->setEvent(TE_CLICK, on_chang_infoBUTDown,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(kPages[i])));
    }
    switchOffMark = part(root, "ChooseUI11");
    switchOnMark = part(root, "ChooseUI12");
    // The marks only show the state, so they ignore touches and cannot take a click meant for a
    // switch.
    for (UI* mark : {switchOffMark, switchOnMark})
        if (mark)
            mark->setIgnoreTouch(true);
    for (int i = 0; i < 2; ++i) {
        chooseMarks[i] = part(root, numbered("ChooseUI%d", i).c_str());
        switchButtons[i] = part(root, numbered("TeamF%d", i).c_str());
        if (UI* s = switchButtons[i]) {
            // The index itself is the callback's data: switch 0 passes a null pointer, which
            // on_choose reads as off, and switch 1 a non-null one, read as on.
            s->setEvent(TE_CLICK, on_choose, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
            s->setPlayEffect(true);
            s->setUIEffectType(UI_EFFECT_SELECT);
        }
    }
    closeButton = part(root, "CloseButton1");
    if (closeButton) {
        closeButton->setEvent(TE_CLICK, on_closeBUTDown, nullptr);
        closeButton->setUIEffectType(UI_EFFECT_CLOSE);
    }
    preparePanelWindow(root, {.exclusive = true});
    infoButtonState = 1;
    // The switch marks start as the model's flags stand.
    switchAffirmInvite(CTeam_logicCfg::Instance()->GetInivtState());

    menuRoot = ui->loadUI(kMenu, true, 0);
    if (!menuRoot) {
        Log::GetInstance()->error_out("TeamUI: the layout %s did not load", kMenu);
        return;
    }
    preparePanelWindow(menuRoot, {.monopolize = false});
    struct MenuButton {
        const char* name;
        UIEventFun fun;
    };
    // The actions get no data. They work on the member that OpenTeamMenu remembered, so one set of
    // buttons serves any member.
    static constexpr MenuButton kMenuButtons[] = {
        {"Button12", onTeamMenuAddFriend},   {"Button13", onTeamMenuTrade},
        {"Button14", onTeamMenuPrivateChat}, {"Button15", onTeamMenuLeaveTeam},
        {"Button16", onTeamMenuGiveLeader},  {"CloseButton1", onTeamMenuCloseBtnUP},
        {"Button17", onTeamMenuCheckPlayer}, {"Button11", onTeamMenuCheckPlayerConSales},
        {"Button18", onTeamMenuGiveFlowers},
    };
    for (const MenuButton& b : kMenuButtons) {
        if (UI* button = part(menuRoot, b.name)) {
            button->setEvent(TE_CLICK, b.fun, nullptr);
            // The close button is recognised by its callback, so a table row needs no extra field
            // for the effect.
            if (b.fun == onTeamMenuCloseBtnUP)
                button->setUIEffectType(UI_EFFECT_CLOSE);
        }
    }
    menuLeaveButton = part(menuRoot, "Button15");
    menuLeaderButton = part(menuRoot, "Button16");
}

// Forgets the widgets without deleting them. The pointers must not outlive the layouts, and once
// they are null the other methods fall back to their early returns until load() runs again.
void TeamUI::unInit()
{
    root = nullptr;
    closeButton = nullptr;
    for (UI*& b : pageButtons)
        b = nullptr;
    for (int i = 0; i < 2; ++i)
        chooseMarks[i] = switchButtons[i] = nullptr;
    switchOffMark = switchOnMark = nullptr;
    teamList = infoList = nullptr;
    menuRoot = menuLeaveButton = menuLeaderButton = nullptr;
    menuPlayerId = 0;
    menuPlayerName.clear();
    infoButtonState = 1;
}

bool TeamUI::isShown() const { return root && root->isVisible(); }

void TeamUI::show(bool open)
{
    if (!root)
        return;
    if (open) {
        // The window is opened before it is filled, because updateTeamInfoUI returns at once while
        // root is not visible.
        CMainUIOpenCloseHandle::instance()->OpenUI(root);
        updateTeamInfoUI();
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(root);
    }
}

// Rebuilds the whole member pane from the model instead of patching rows. A hidden window is
// skipped, which is why show(true) has to call this again. A hero without a team gets an empty
// pane.
void TeamUI::updateTeamInfoUI()
{
    if (!root || !root->isVisible() || !teamList)
        return;
    teamList->removeAllChildrenWithCleanup(true);
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    if (!team->ChickMySelfInTeam())
        return;
    const long long self = heroId();
    const bool leads = team->isHeroTeamLeader();
    // The hero's own row is tested first, so a leader gets the leave button on it and the remove
    // button on the others. Members who do not lead get no button on other rows.
    auto kindOf = [&](const TeamMemberData& m) {
        if (m.playerId == self)
            return TeamInfoButton_Leave;
        return leads ? TeamInfoButton_Kick : TeamInfoButton_None;
    };
    const int x = 10;
    // y starts 10 below the pane's top edge and drops by kRowStep before each row. With a pane 400
    // high the first row sits at 285 and the second at 180.
    int y = teamList->getHeight() - 10;
    // The leader is drawn ahead of the loop so that the row comes first whatever the model's
    // order. When the lookup finds nobody, the loop alone draws the members.
    const TeamMemberData* leader = team->getMemberDataByPlayerID(team->getLeaderId());
    int rows = 0;
    if (leader) {
        y -= kRowStep;
        Make_TeamInfo_Unit(x, y, leader, kindOf(*leader));
        ++rows;
    }
    for (const TeamMemberData& m : team->getMemberDatas()) {
        // Skips the row already drawn. The test compares addresses, so it holds only while the
        // lookup and getMemberDatas give out the same objects.
        if (&m == leader)
            continue;
        y -= kRowStep;
        Make_TeamInfo_Unit(x, y, &m, kindOf(m));
        ++rows;
    }
    Log::GetInstance()->info_out("TeamUI: the team pane shows %d members", rows);
}

// Builds one row inside the team pane and returns it, or null without a pane, a member or the
// layout. The caller chooses the button through kind; the row itself asks the model only for the
// leader mark.
UI* TeamUI::Make_TeamInfo_Unit(int x, int y, const TeamMemberData* member, TeamInfoListButtonType kind)
{
    if (!teamList || !member)
        return nullptr;
    UI* row = teamList->loadChild(kMemberRow);
    if (!row) {
        Log::GetInstance()->error_out("TeamUI: the layout %s did not load", kMemberRow);
        return nullptr;
    }
    row->setPosition(static_cast<float>(x), static_cast<float>(y));
    if (UI* holder = part(row, "PetHead")) {
        UIData record;
        record.m_width = 75;
        record.m_height = 90;
        record.m_align = 4;
        if (UI* portrait = record.createUI()) {
            // Each camp has two pictures in a row, one per sex, counted from 1: camp 1 with sex 0
            // gives 1 * 2 + 0 + 1, so ph3.png.
            portrait->setImageByFullPath(numbered("Icon/PlayerIcon/ph%d.png", member->camp * 2 + member->sex + 1),
                                         false);
            portrait->setPosition(5.f, 5.f);
            // The portrait lies inside the holder and must not swallow clicks.
            portrait->setIgnoreTouch(true);
            holder->addChild(portrait);
        }
    }
    if (UI* name = part(row, "PlayerName"))
        name->setText(MarkupEscape(member->name));
    if (UI* mark = part(row, "TeamLeaderN"))
        mark->setVisible(CTeam_logicCfg::Instance()->isMemberTeamLeader(member->playerId));
    UI* level = part(row, "TeamLevelMate");
    UI* offline = part(row, "TeamOffline");
    // Level and offline mark exclude each other, and both branches set both parts, so the result
    // does not depend on how the layout left them.
    if (member->online) {
        setLevel(level, member->level);
        if (offline)
            offline->setVisible(false);
    } else {
        if (level)
            level->setText("");
        if (offline)
            offline->setVisible(true);
    }
    if (UI* hp = part(row, "TeamHpInfo")) {
        const int width = hpBarWidth(member->hpPercent);
        hp->setWidth(width);
        // Bars of 19 or less are hidden: 9 percent gives 19 and shows none, 10 percent gives 22
        // and shows one.
        hp->setVisible(width > 19);
    }
    if (UI* button = part(row, "Button")) {
        switch (kind) {
        // Leaving concerns the hero alone, so no id is stored; removing needs the member's id,
        // which on_KickOutButtonDown reads back.
        case TeamInfoButton_Leave: setButton(button, 96, on_OutGroupButtonDown, 0); break;
        case TeamInfoButton_Kick: setButton(button, 95, on_KickOutButtonDown, member->playerId); break;
        default: button->setVisible(false); break;
        }
    }
    if (UI* frame = part(row, "chickframe")) {
        // Clicking the frame opens the member menu for this id. The hero's own row is wired as
        // well, but OpenTeamMenu turns that id away.
        frame->setParam64(member->playerId);
        frame->setEvent(TE_CLICK, onTeamMenuOpen, nullptr);
    }
    return row;
}

// Clears the pane and then fills it by page. Pages 2 and 3 are filled at once from local data,
// while page 1 stays empty until the server's reply reaches show_TeamInfo_Unit. An unknown page
// leaves infoButtonState as it was.
void TeamUI::DealChooseBut(int page)
{
    if (!infoList)
        return;
    infoList->removeAllChildrenWithCleanup(true);
    switch (page) {
    case 1: {
        // Set before the request goes out, because the reply adds rows only while this is 1.
        infoButtonState = 1;
        pk::teamQueryLeaderInfoRequest ask;
        Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
        // The server's map id is sent; without a scene or a map it is 0.
        ask.mapId = map ? map->getServerMapID() : 0;
        ask.Send();
        break;
    }
    case 2:
        infoButtonState = 2;
        ShowPlayerList();
        break;
    case 3:
        infoButtonState = 3;
        ShowFriendList();
        break;
    default: break;
    }
}

void TeamUI::show_TeamInfo_Unit(const pk::teamQueryLeaderInfoOnMyMap* list)
{
    if (!infoList)
        return;
    infoList->removeAllChildrenWithCleanup(true);
    if (infoButtonState != 1 || !list)
        return;
    int i = 0;
    for (const pk::teamQueryLeaderInfo& leader : list->leaders) {
        // Rows go down from 148 below the top in steps of kListStep: in a pane 400 high, rows 0, 1
        // and 2 sit at 252, 178 and 104.
        Make_Info_Unit(i, TeamPageInfo_Leader, infoList, -50, infoList->getHeight() - 148 - kListStep * i, nullptr,
                       &leader);
        ++i;
    }
}

// Lists visible players on the map who are neither the hero nor already in the hero's team. It is
// a snapshot: nothing here updates the rows when a player walks away, so the button's callback
// looks the actor up again.
void TeamUI::ShowPlayerList()
{
    if (!infoList)
        return;
    infoList->removeAllChildrenWithCleanup(true);
    ActorManager* a = actors();
    if (!a)
        return;
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    int i = 0;
    for (const auto& [id, actor] : a->GetMapActors()) {
        if (!actor || actor->getActorType() != ACTORTYPE_PLAYER || !actor->isVisible() || team->isPlayerInTeam(id))
            continue;
        auto* player = dynamic_cast<CPlayer*>(actor);
        // The type test alone does not drop the hero, so the CHero cast does. A failed CPlayer
        // cast is skipped too, since the row reads name, level and camp through it.
        if (!player || dynamic_cast<CHero*>(actor))
            continue;
        Make_Info_Unit(i, TeamPageInfo_Player, infoList, -50, infoList->getHeight() - 148 - kListStep * i, player,
                       nullptr);
        // Counts placed rows, not actors looked at, so skipped actors leave no gaps.
        ++i;
    }
}

// Shows only friends who are online. It builds its rows itself, because Make_Info_Unit takes a
// CPlayer or a leader record and a friend need not be on the map.
void TeamUI::ShowFriendList()
{
    if (!infoList)
        return;
    infoList->removeAllChildrenWithCleanup(true);
    int i = 0;
    for (const Friend_Info* entry : CFriend::Instance()->GetVecData(EFriend_Friend)) {
        if (!entry || !entry->online)
            continue;
        UI* row = infoList->loadChild(kListRow);
        if (!row)
            continue;
        row->setPosition(-50.f, static_cast<float>(infoList->getHeight() - 148 - kListStep * i));
        // Raised only after a row has loaded, so offline friends and failed rows take up no place.
        ++i;
        if (UI* name = part(row, "PlayerName"))
            name->setText(MarkupEscape(entry->name));
        setLevel(part(row, "PlayerLevel"), entry->level);
        setCamp(part(row, "PlayerCareer"), entry->camp);
        setButton(part(row, "Button"), 111, onTeamFriendInviteBtnDown, entry->id);
    }
}

// Fills a row from leader or from player, as kind says; the other pointer may be null. When kind
// and pointer do not match, the row is still returned, with the layout's own contents.
UI* TeamUI::Make_Info_Unit(int index, TeamPageInfoTyep kind, UIScrollView* pane, int x, int y, CPlayer* player,
                           const pk::teamQueryLeaderInfo* leader)
{
    if (!pane)
        return nullptr;
    UI* row = pane->loadChild(kListRow);
    if (!row)
        return nullptr;
    row->setPosition(static_cast<float>(x), static_cast<float>(y));
    UI* button = part(row, "Button");
    if (kind == TeamPageInfo_Leader && leader) {
        if (UI* name = part(row, "PlayerName"))
            name->setText(MarkupEscape(leader->name));
        setLevel(part(row, "PlayerLevel"), leader->level);
        setButton(button, 120, on_JoinTeamButtonDown, leader->playerId);
    } else if (kind == TeamPageInfo_Player && player) {
        if (UI* name = part(row, "PlayerName"))
            name->setText(MarkupEscape(player->GetName()));
        setLevel(part(row, "PlayerLevel"), player->getLevel());
        setCamp(part(row, "PlayerCareer"), player->getCamp());
        setButton(button, 111, on_PlayerInfoUI_ButtonDown, player->getActorID());
        // The tag packs the row and the kind: index 0 with kind 2 gives 10002, index 3 gives
        // 40002. Adding 1 keeps the first row's tag apart from a bare kind.
        if (button)
            button->setTag((index + 1) * 10000 + kind);
    }
    return row;
}

// Does nothing for somebody who has left the team since the row was drawn, or for the hero, who
// cannot trade or chat with himself.
void TeamUI::OpenTeamMenu(long long playerId)
{
    const TeamMemberData* member = CTeam_logicCfg::Instance()->getMemberDataByPlayerID(playerId);
    if (!member || member->playerId == heroId() || !menuRoot)
        return;
    if (UI* name = part(menuRoot, "PlayerName"))
        name->setText(MarkupEscape(member->name));
    // Id and name are copied, because the menu stays open while the model may change or drop the
    // member.
    menuPlayerId = member->playerId;
    menuPlayerName = member->name;
    // Paired with the reset to null in CloseTeamMenu, so the menu must be closed through that
    // method and not by closing menuRoot alone.
    UIManager::Instance()->setOnlyMessage(menuRoot);
    CMainUIOpenCloseHandle::instance()->OpenUI(menuRoot);
}

void TeamUI::CloseTeamMenu()
{
    if (menuRoot)
        CMainUIOpenCloseHandle::instance()->CloseUI(menuRoot);
    UIManager::Instance()->setOnlyMessage(nullptr);
}

// One switch drives two flags, the answer to invitations and the answer to join requests. The
// model is set before the root test, so the flags change even when the window has not loaded.
// Telling the server is left to on_choose, so load() can call this without sending anything.
void TeamUI::switchAffirmInvite(bool on)
{
    CTeam_logicCfg::Instance()->SetPlayerInviteState(on);
    CTeam_logicCfg::Instance()->SetLeaderReqseJoinState(on);
    if (!root)
        return;
    if (switchOffMark)
        switchOffMark->setVisible(!on);
    if (switchOnMark)
        switchOnMark->setVisible(on);
}

void TeamUI::onMenuAddFriend()
{
    CFriend::Instance()->AddFriend(menuPlayerId, menuPlayerName, EFriend_Friend);
    CloseTeamMenu();
}

void TeamUI::onMenuTrade()
{
    CPlayerTrade::InviteTrade(menuPlayerId, menuPlayerName);
    CloseTeamMenu();
}

// Sets the chat's target first, then enlarges a small chat: large when the handle mode is not 0,
// otherwise middle. The team window is closed along with the menu.
void TeamUI::onMenuPrivateChat()
{
    if (CChat* chat = CChat::instance()) {
        chat->setChatToPlayer(menuPlayerName);
        if (chat->getChatUIType() == ChatUI_Small)
            chat->switchChatUI(CGameMainUI::instance()->getHandleMode() != 0 ? ChatUI_Large : ChatUI_Middle);
    }
    if (root)
        CMainUIOpenCloseHandle::instance()->CloseUI(root);
    CloseTeamMenu();
}

// Removes the menu's member from the team, which only the leader may ask for. Others get tip 647,
// the same one the server's result -8 shows. The hero's own exit goes through
// on_OutGroupButtonDown.
void TeamUI::onMenuLeaveTeam()
{
    if (CTeam_logicCfg::Instance()->isHeroTeamLeader()) {
        pk::teamKickOutPlayer kick;
        kick.playerId = menuPlayerId;
        kick.Send();
    } else {
        game::showTextTip(647);
    }
    CloseTeamMenu();
}

// Only sends the request. The new leader appears once the server's teamChangeLeader message has
// reached the model.
void TeamUI::onMenuGiveLeader()
{
    if (CTeam_logicCfg::Instance()->isHeroTeamLeader()) {
        pk::teamChangeLeaderRequest change;
        change.playerId = menuPlayerId;
        change.Send();
    } else {
        game::showTextTip(647);
    }
    CloseTeamMenu();
}

void TeamUI::onMenuCheckPlayer()
{
    sendLookPlayer(menuPlayerId);
    CloseTeamMenu();
}

void TeamUI::onMenuCheckPlayerConSales()
{
    CConSalesBank::instance()->onCheckPlayerItems(menuPlayerId, menuPlayerName);
    CloseTeamMenu();
}

void TeamUI::onMenuGiveFlowers()
{
    CFlowersUI::instance()->Open(menuPlayerId, menuPlayerName);
    CloseTeamMenu();
}

// ---- callbacks ---------------------------------------------------------------------------

void on_closeBUTDown(UI*, void*) { TeamUI::Instance()->show(false); }

void on_chang_infoBUTDown(UI*, void* data)
{
    TeamUI::Instance()->DealChooseBut(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

// Sets the local flags and marks at once and then reports the state to the server, without waiting
// for a reply.
void on_choose(UI*, void* data)
{
    const bool on = data != nullptr;
    TeamUI::Instance()->switchAffirmInvite(on);
    pk::beenInviteState state;
    state.on = on ? 1 : 0;
    state.Send();
}

void on_OutGroupButtonDown(UI*, void*)
{
    pk::teamQuitRequest quit;
    quit.unused = 0;
    quit.Send();
}

// Sends the id stored when the row was built. The pane is not touched here; a refusal comes back
// as a result code with its tip.
void on_KickOutButtonDown(UI* ui, void*)
{
    if (!ui)
        return;
    pk::teamKickOutPlayer kick;
    kick.playerId = ui->getParam64();
    kick.Send();
}

void onTeamMenuOpen(UI* ui, void*)
{
    // An id of 0 stands for no player and opens nothing.
    if (ui && ui->getParam64() != 0)
        TeamUI::Instance()->OpenTeamMenu(ui->getParam64());
}

void on_JoinTeamButtonDown(UI* ui, void*)
{
    if (ui)
        CTeam_logicCfg::Instance()->inviteCreateJoinTeam(ui->getParam64());
}

void on_PlayerInfoUI_ButtonDown(UI* ui, void*)
{
    if (!ui)
        return;
    ActorManager* a = actors();
    // The list may be older than the map's state, so the player is looked up again; one who has
    // gone gives tip 646 instead of a request.
    if (a && a->FindActor(ui->getParam64()))
        CTeam_logicCfg::Instance()->inviteCreateJoinTeam(ui->getParam64());
    else
        game::showTextTip(646);
}

// Unlike the players in view, a friend is not looked up among the actors, since friends may be on
// another map.
void onTeamFriendInviteBtnDown(UI* ui, void*)
{
    if (ui)
        CTeam_logicCfg::Instance()->inviteCreateJoinTeam(ui->getParam64());
}

void onTeamMenuCloseBtnUP(UI*, void*) { TeamUI::Instance()->CloseTeamMenu(); }
void onTeamMenuAddFriend(UI*, void*) { TeamUI::Instance()->onMenuAddFriend(); }
void onTeamMenuTrade(UI*, void*) { TeamUI::Instance()->onMenuTrade(); }
void onTeamMenuPrivateChat(UI*, void*) { TeamUI::Instance()->onMenuPrivateChat(); }
void onTeamMenuLeaveTeam(UI*, void*) { TeamUI::Instance()->onMenuLeaveTeam(); }
void onTeamMenuGiveLeader(UI*, void*) { TeamUI::Instance()->onMenuGiveLeader(); }
void onTeamMenuCheckPlayer(UI*, void*) { TeamUI::Instance()->onMenuCheckPlayer(); }
void onTeamMenuCheckPlayerConSales(UI*, void*) { TeamUI::Instance()->onMenuCheckPlayerConSales(); }
void onTeamMenuGiveFlowers(UI*, void*) { TeamUI::Instance()->onMenuGiveFlowers(); }

namespace {

// Registers the clean-up for the Leaving phase through a static object, so no other code has to
// call unInit.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "TeamUI::unInit", [] { TeamUI::Instance()->unInit(); }),
};

}  // namespace
