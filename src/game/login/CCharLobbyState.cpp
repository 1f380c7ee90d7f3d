/*
 * Runs the character selection screen and the login messages around it. The server's list reaches
 * setUserPlayerData, which builds the rows and preselects a character; the buttons then enter the
 * game with the selected one, delete it or rename it. Button callbacks are free functions that
 * find the state through currentLobby, so they do nothing once another state is active. Row tags,
 * setSelectPlayer and selectedIndex count from 1, while players and rowWindows count from 0. In
 * reconnect mode the login result and the list bypass the screen and drive
 * CDisconnectionLoginState.
 */
#include "game/login/CCharLobbyState.h"

#include <list>
#include <memory>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CGameState.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/PlayerClassCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/login/CCreatePlayerState.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/login/CLoginState.h"
#include "game/login/LobbyScreens.h"
#include "gameui/login/CPlayerChangeName.h"
#include "gameui/login/LoginBack.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_login.h"
#include "update/updateGlobal.h"

namespace {

// One mark for each value of job * 2 + sex from 0 to 7, which covers jobs 0 to 3 with sex 0 or 1.
constexpr int kClassMarks = 8;
constexpr const char* kRowPicture = "LoginPlayerSelect.png";
constexpr const char* kSelectedRowPicture = "LoginPlayerSelected.png";
constexpr const char* kNoPicture = "null.png";
// The copies of old top-up prompts still open, each the user data of its box.
std::list<std::unique_ptr<pk::GS2U_WhetherTransferOldRecharge>>& rechargePrompts()
{
    // Each copy has its own allocation, so the raw pointer given to a box stays good while other
    // prompts are added or erased.
    static std::list<std::unique_ptr<pk::GS2U_WhetherTransferOldRecharge>> prompts;
    return prompts;
}

}  // namespace

// Gives null without a scene or while another state is active; callbacks use it to test whether
// they still apply.
CCharLobbyState* currentLobby()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CCharLobbyState*>(scene->GetState()) : nullptr;
}

CCharLobbyState::CCharLobbyState() = default;

// OnDestroy clears what it gives up, so running it again here after an earlier call finds nothing
// left to release.
CCharLobbyState::~CCharLobbyState() { OnDestroy(); }

// Keeps the row count between kMinRows and kMaxRows; characters beyond kMaxRows get no row. The
// comparison is made in size_t, before the narrowing to int.
int CCharLobbyState::rowCount(size_t characters)
{
    if (characters <= size_t(kMinRows))
        return kMinRows;
    return characters > size_t(kMaxRows) ? kMaxRows : int(characters);
}

// Prepares the window, its buttons and the delete dialog. It also runs again on a lobby that is
// already active when a new list arrives, which is why both layouts are searched for before they
// are loaded. Each missing part ends the setup early, and the window is made visible only on the
// last line, after all the parts have been found.
void CCharLobbyState::EnterState()
{
    lobbyscreens::loadPictures();
    LoginBack::instance()->Show(true);
    CWaitingUI::instance()->Close();

    UIManager* manager = UIManager::Instance();
    UI* window = manager->findUI(kLayout);
    if (!window)
        window = manager->loadUI(kLayout, false, 0);
    if (!window)
        return;
    UI* enter = window->findUI("LoginButtonLIngame1");
    if (!enter)
        return;
    enter->setEvent(TE_CLICK, onBtnEnterGame, nullptr);
    auto* list = window->find<UIScrollView>("playerList");
    if (!list)
        return;
    list->SetScrollType(4);

    UI* confirm = manager->findUI(kDeleteLayout);
    if (!confirm) {
        confirm = loadPanelWindow(kDeleteLayout, {.top = false});
        if (!confirm)
            return;
        lobbyscreens::centre(confirm);
    }
    confirmDeleteWindow = confirm;

    UI* back = window->findUI("LoginButtonRServerList1");
    if (!back)
        return;
    back->setEvent(TE_CLICK, onBtnGoBackToGameServerListState, nullptr);
    UI* remove = window->findUI("LoginButtonDelrole1");
    if (!remove)
        return;
    remove->setEvent(TE_CLICK, onBtnDeletePlayer, nullptr);
    UI* rename = window->findUI("ChangeName1");
    if (!rename)
        return;
    // Stays hidden until setSelectPlayer meets a character whose rename count is above 0.
    rename->setVisible(false);
    renameButton = rename;
    rename->setEvent(TE_CLICK, onBtnChangePlayerName, nullptr);
    lobbyscreens::centre(window);
    window->setVisible(true);
}

void CCharLobbyState::OnUpdate(float) { ClientToGSOnHeart(); }

void CCharLobbyState::OnDraw() {}

void CCharLobbyState::OnDestroy()
{
    UIManager* manager = UIManager::Instance();
    // The open/close handler must let go of the dialog before the window is removed, or it would
    // keep a pointer to a window that is gone.
    if (confirmDeleteWindow)
        CMainUIOpenCloseHandle::instance()->forgetPanel(confirmDeleteWindow);
    confirmDeleteWindow = nullptr;
    renameButton = nullptr;
    if (manager->findUI(kDeleteLayout))
        manager->removeUI(kDeleteLayout);
    if (manager->findUI(kLayout))
        manager->removeUI(kLayout);
    // Gives back the references setUserPlayerData took on the rows, which removing the layout does
    // not do.
    freeRows();
}

void CCharLobbyState::freeRows()
{
    // Each release matches one retain; entries are null where the row layout did not load.
    for (UI* row : rowWindows)
        if (row)
            row->release();
    rowWindows.clear();
}

// Turns the 1-based selection into a pointer, or null when it lies outside the list, as it does
// for an empty list. The pointer leads into players and must not be kept across setUserPlayerData.
const pk::UserPlayerData* CCharLobbyState::selected() const
{
    if (selectedIndex < 1 || selectedIndex > int(players.size()))
        return nullptr;
    return &players[size_t(selectedIndex - 1)];
}

// Replaces the list and rebuilds the rows from nothing. It needs the window that EnterState loads;
// without its "playerList" part only the data is stored.
void CCharLobbyState::setUserPlayerData(const std::vector<pk::UserPlayerData>& list)
{
    players = list;
    UI* window = UIManager::Instance()->findUI(kLayout);
    UI* scroll = uiparts::part(window, "playerList");
    if (!scroll)
        return;
    scroll->removeAllChildren();
    freeRows();
    const int rows = rowCount(players.size());
    // Sized up front and filled with null so that index i keeps matching character i even when a
    // row fails to load.
    rowWindows.assign(size_t(rows), nullptr);

    // Rows are laid downwards from the top edge. With a height of 400 and a step of 100 they would
    // stand at 295, 195 and 95. The step is taken before the null test, so a row that failed to
    // load leaves a gap and the others keep their places.
    float y = float(scroll->getHeight()) - 5.f;
    for (int i = 0; i < rows; ++i) {
        UI* row = scroll->loadChild(kRowLayout);
        y -= float(kRowStep);
        if (!row)
            continue;
        // An extra reference keeps the row alive for rowWindows even after the scroll view drops
        // its children.
        row->retain();
        rowWindows[size_t(i)] = row;
        row->setPosition(5.f, y);
    }

    for (int i = 0; i < rows; ++i) {
        UI* row = rowWindows[size_t(i)];
        if (!row)
            continue;
        const bool filled = size_t(i) < players.size();
        const pk::UserPlayerData* player = filled ? &players[size_t(i)] : nullptr;
        const PlayerClassData* cls = player ? PlayerClassCfg::instance()->findClassDataByID(player->job) : nullptr;
        if (UI* button = row->findUI("LoginPlayerSelect2")) {
            // The tag is the position setSelectPlayer receives on a tap. With two characters, the
            // empty third row sends 3, which is past the list and leads to character creation.
            button->setTag(i + 1);
            button->setEvent(TE_CLICK, onBtnSelPlayer, nullptr);
        }
        if (UI* back = row->findUI("LoginPlayerSelect1")) {
            back->setImage(kRowPicture, false);
            back->setText(player ? std::string() : text(131));
        }
        if (UI* head = row->findUI("PlayerHeadImage1")) {
            // The class is null both for an empty row and for a job the class table does not know;
            // either way the blank picture replaces the portrait.
            if (cls)
                head->setImage(player->sex == 1 ? cls->smallIconW : cls->smallIconM, true);
            else
                head->setImage(kNoPicture, true);
        }
        // Names are escaped because the label would otherwise read markup characters in them as
        // formatting.
        if (UI* name = row->findUI("PlayerName1"))
            name->setText(player ? lobbyscreens::escapeMarkup(player->name) : std::string());
        if (UI* level = row->findUI("PlayerLevel1"))
            level->setText(player ? checkedFormat("%d", player->level) : std::string());
        if (UI* camp = row->findUI("CampInfo1"))
            camp->setText(player ? text(229 + player->camp) : std::string());
    }

    // Chooses the preselected row: a character just created comes first, otherwise the one last
    // entered, and row 1 when the name is not in the list.
    if (!players.empty()) {
        const std::string created = g_strLastCreatePlayerName;
        // Cleared once read, so the new character is preferred for one list only and later lists
        // go by the remembered name.
        g_strLastCreatePlayerName.clear();
        int index = 1;
        if (created.empty()) {
            const std::string old = g_ClientSetup.getOldPlayerName();
            for (size_t i = 0; i < players.size(); ++i) {
                if (players[i].name == old) {
                    index = int(i) + 1;
                    break;
                }
            }
        } else {
            for (size_t i = 0; i < players.size(); ++i) {
                if (players[i].name == created) {
                    CCreatePlayerState::m_createRoleName = created;
                    index = int(i) + 1;
                    break;
                }
            }
        }
        // Passing false matters: the index may equal the current selection, and a tap on that row
        // would enter the game.
        setSelectPlayer(index, false);
        return;
    }
    // With no characters there is nothing to select, so the large picture and the class marks of
    // an earlier list are wiped.
    if (UI* picture = window->findUI("PlayerImageWindows"))
        picture->setImage(kNoPicture, true);
    for (int k = 0; k < kClassMarks; ++k)
        if (UI* mark = window->findUI(checkedFormat("JobAddsex%d", k)))
            mark->setVisible(false);
}

// Serves both the tap on a row and the automatic choice after a list arrives. An index outside the
// list asks for the creation screen; a valid one updates the rename button, class mark, large
// picture and row highlight.
void CCharLobbyState::setSelectPlayer(int index, bool fromTap)
{
    if (index < 1 || index > int(players.size())) {
        // The switch is left to a main callback instead of being made here, in the middle of a
        // row's click handling.
        if (GameScene* scene = GameScene::GetScene())
            scene->addMainCallBack(MainCallBack_ChangeToCreatePlayerState, 0);
        return;
    }
    UI* window = UIManager::Instance()->findUI(kLayout);
    if (!window)
        return;
    const pk::UserPlayerData& player = players[size_t(index - 1)];
    if (renameButton)
        renameButton->setVisible(player.rename > 0);
    // Shows the one mark that fits the character: job 1 with sex 1 gives 1 * 2 + 1 = 3, so
    // JobAddsex3 is visible and the others are hidden.
    for (int k = 0; k < kClassMarks; ++k)
        if (UI* mark = window->findUI(checkedFormat("JobAddsex%d", k)))
            mark->setVisible(k == player.job * 2 + player.sex);
    const PlayerClassData* cls = PlayerClassCfg::instance()->findClassDataByID(player.job);
    if (!cls)
        return;
    UI* picture = window->findUI("PlayerImageWindows");
    if (!picture)
        return;
    picture->setImage(player.sex == 1 ? cls->bigIconW : cls->bigIconM, true);
    for (size_t j = 0; j < rowWindows.size(); ++j)
        if (UI* back = rowWindows[j] ? rowWindows[j]->findUI("LoginPlayerSelect1") : nullptr)
            back->setImage(int(j) + 1 == index ? kSelectedRowPicture : kRowPicture, false);
    // A tap on the row that is already selected enters the game. The test must come before the
    // assignment below, or every first tap would count as a second one. A preselected row
    // therefore needs just one tap.
    if (fromTap && index == selectedIndex)
        onSelPlayerToEnterGame();
    selectedIndex = index;
}

// Starts the game with the selected character: platform checks first, then the request, then the
// records that later logins and reconnects rely on.
void CCharLobbyState::onSelPlayerToEnterGame()
{
    const pk::UserPlayerData* player = selected();
    if (!player)
        return;
    const int platform = updateGlobal::getInstance()->m_platformId;
    GameScene* scene = GameScene::GetScene();
    // A bridge method that is missing lets the entry go on, as on platforms without it.
    if (platform == 337 && player->level > 19) {
        int guest = 0;
        if (bridge::callStaticInt("com/velqomart/quorvel/C2Java", "isTempUser", "()I", guest) && guest == 1)
            return;
    }
    if (platform == 3) {
        const std::string id = checkedFormat("%lld", static_cast<long long>(player->playerId));
        const int serverID = scene ? scene->getGameServerID() : 0;
        const std::string serverName = scene ? scene->getGameServerName() : std::string();
        // The arguments must keep the order and types of the signature: two strings, two ints, one
        // string. The player id travels as decimal text for that reason.
        if (!bridge::callStaticVoid("com/velqomart/quorvel/fenlo/ThirdPartFenlo", "sendData",
                                    "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V",
                                    {id, player->name, player->level, serverID, serverName}))
            Log::GetInstance()->error_out("onSelPlayerToEnterGame: sendData of ThirdPartFenlo is missing");
    }
    CWaitingUI::instance()->Open();
    pk::U2GS_SelPlayerEnterGame request{};
    request.playerId = player->playerId;
    request.Send();
    // Reconnect mode searches the new character list for this id and enters with it directly.
    g_lastPlayerID = player->playerId;
    if (scene) {
        scene->setUserID(player->playerId);
        scene->setUserName(player->name);
    }
    // The saved name is what setUserPlayerData looks for when it picks the row for the next list.
    g_ClientSetup.setOldPlayerName(player->name);
    g_ClientSetup.saveToFile(ClientSetup::kSeedFile);
    Log::GetInstance()->info_out("onSelPlayerToEnterGame playerID:%lld name:%s",
                                 static_cast<long long>(player->playerId), player->name.c_str());
}

// Fills and opens the delete dialog for the selected character. Nothing is sent until the player
// types the name and confirms.
void CCharLobbyState::onDeletePlayer()
{
    const pk::UserPlayerData* player = selected();
    if (!player || !confirmDeleteWindow)
        return;
    // Kept as a member because onDeletePlayerResult puts the same description into its tip once
    // the server has answered.
    toDeleteActorText = checkedFormat(text(1046).c_str(), lobbyscreens::escapeMarkup(player->name), player->level);
    CMainUIOpenCloseHandle::instance()->OpenUI(confirmDeleteWindow);
    if (UI* description = confirmDeleteWindow->findUI("null1"))
        description->setText(toDeleteActorText);
    if (UI* no = confirmDeleteWindow->findUI("NO"))
        no->setEvent(TE_CLICK, OnMsgBoxCancelDel, nullptr);
    if (UI* yes = confirmDeleteWindow->findUI("YES"))
        yes->setEvent(TE_CLICK, OnMsgBoxConfimDel, nullptr);
    // Stored unescaped, since OnMsgBoxConfimDel compares it with what the player types; only the
    // displayed copy is escaped.
    deleteName = player->name;
    if (UI* name = confirmDeleteWindow->findUI("playerName"))
        name->setText("<C=255,0,0>" + lobbyscreens::escapeMarkup(deleteName) + "</C>");
}

// Sends the request but leaves players and the rows alone; they change when setUserPlayerData
// receives a list.
void CCharLobbyState::doDeletePlayer()
{
    const pk::UserPlayerData* player = selected();
    if (!player)
        return;
    pk::U2GS_RequestDeletePlayer request{};
    request.playerId = player->playerId;
    request.Send();
    CWaitingUI::instance()->Open();
    g_ClientSetup.setNoticeInfo(0, player->name.c_str(), ClientSetup::TYPE_REMOVE);
    Log::GetInstance()->info_out("doDeletePlayer playerID:%lld", static_cast<long long>(player->playerId));
}

// Result 0 shows the success tip, -2 shows tip 1486 and other values show nothing. The player id
// is not used.
void CCharLobbyState::onDeletePlayerResult(long long, int result)
{
    if (result == 0)
        game::showTip(checkedFormat(text(1041).c_str(), toDeleteActorText));
    else if (result == -2)
        game::showTextTip(1486);
}

void CCharLobbyState::onChangePlayerName()
{
    if (const pk::UserPlayerData* player = selected())
        CPlayerChangeName::instance()->Open(player->playerId, player->name, player->sex);
}

// ---- callbacks -------------------------------------------------------------------------------

void onBtnEnterGame(UI*, void*)
{
    if (CCharLobbyState* lobby = currentLobby())
        lobby->onSelPlayerToEnterGame();
}

void onBtnSelPlayer(UI* ui, void*)
{
    CCharLobbyState* lobby = currentLobby();
    if (lobby && ui)
        lobby->setSelectPlayer(ui->getTag(), true);
}

void onBtnDeletePlayer(UI*, void*)
{
    if (CCharLobbyState* lobby = currentLobby())
        lobby->onDeletePlayer();
}

void onBtnChangePlayerName(UI*, void*)
{
    if (CCharLobbyState* lobby = currentLobby())
        lobby->onChangePlayerName();
}

void onBtnGoBackToGameServerListState(UI*, void*)
{
    if (!currentLobby())
        return;
    CWaitingUI::instance()->Open();
    // Leaves the state change to a main callback, so it is not made inside the click of a button
    // that belongs to this state's window.
    GameScene::GetScene()->addMainCallBack(MainCallBack_ChangeToLoginState, 0);
}

void OnMsgBoxIsDelPlayer()
{
    if (CCharLobbyState* lobby = currentLobby())
        lobby->doDeletePlayer();
}

void OnMsgBoxConfimDel(UI*, void*)
{
    CCharLobbyState* lobby = currentLobby();
    UI* confirm = lobby ? lobby->getConfimDeleteActor() : nullptr;
    if (!confirm)
        return;
    auto* input = confirm->find<UIEditNew>("InputBox1");
    const std::string typed = input ? input->getText() : std::string();
    // The comparison is exact, including case and spaces. On a mismatch the dialog stays open with
    // the typed text in place, and a tip is shown.
    if (typed == lobby->getDeleteName()) {
        // Emptied so that the next opening does not start with a name already typed; cancelling
        // does the same.
        if (input)
            input->setText("");
        OnMsgBoxIsDelPlayer();
        CMainUIOpenCloseHandle::instance()->CloseUI(confirm);
    } else {
        game::showTextTip(1040);
    }
}

void OnMsgBoxCancelDel(UI*, void*)
{
    CCharLobbyState* lobby = currentLobby();
    UI* confirm = lobby ? lobby->getConfimDeleteActor() : nullptr;
    if (!confirm)
        return;
    if (auto* input = confirm->find<UIEditNew>("InputBox1"))
        input->setText("");
    CMainUIOpenCloseHandle::instance()->CloseUI(confirm);
}

void MainCallBack_ChangeToLoginState(int)
{
    // Checked again because the state may have changed between the request and this call.
    if (currentLobby())
        GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
}

void MainCallBack_ChangeToCreatePlayerState(int)
{
    CCharLobbyState* lobby = currentLobby();
    if (!lobby)
        return;
    // Copied before ChangeState, which ends the lobby that owns the list.
    const std::vector<pk::UserPlayerData> copy = lobby->getUserPlaysers();
    GameScene* scene = GameScene::GetScene();
    scene->ChangeState(GAME_STATE_CREATEPLAYER);
    // The cast confirms that the change really produced the creation state before the list is
    // handed over.
    if (auto* create = dynamic_cast<CCreatePlayerState*>(scene->GetState()))
        create->setPlayers(copy);
}

// Returns to the login state whichever way the box was closed; the answer is not read.
void LoginResultAsk(enMSG, void*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

void onMsgBoxConvertRMB(enMSG result, void* userData, void*)
{
    // The pointer is only compared with the list until a match is found, so an answer for a prompt
    // that was already erased is ignored without reading through it.
    auto* prompt = static_cast<pk::GS2U_WhetherTransferOldRecharge*>(userData);
    auto& prompts = rechargePrompts();
    auto it = prompts.begin();
    while (it != prompts.end() && it->get() != prompt)
        ++it;
    if (it == prompts.end())
        return;
    // Every answer other than yes is sent as 0.
    const int answer = result == MSG_YES ? 1 : 0;
    Log::GetInstance()->info_out("onMsgBoxConvertRMB playerId:%lld yesorno:%d",
                                 static_cast<long long>(prompt->playerId), answer);
    pk::U2GS_TransferOldRechargeToPlayer request{};
    request.playerId = prompt->playerId;
    request.answer = static_cast<int8_t>(answer);
    request.Send();
    // Must come last: erasing the entry destroys the record that prompt points to.
    prompts.erase(it);
}

// ---- messages --------------------------------------------------------------------------------

void pk::OnGS2U_LoginResult(pk::GS2U_LoginResult* msg)
{
    if (!msg)
        return;
    CWaitingUI::instance()->Close();
    Log::GetInstance()->info_out("GS2U_LoginResult result:%d", msg->result);
    // While reconnecting, a failure is reported with the countdown step, and a success just waits
    // for the character list that follows.
    if (IsReconnectMode()) {
        if (msg->result != 0)
            CDisconnectionLoginState::report(905, Dis_Login_Countdown);
        return;
    }
    int id = 0;
    // Four failure codes have a text; 0 and the remaining values return without a box.
    switch (msg->result) {
    case -5: id = 581; break;
    case -3: id = 123; break;
    case -2: id = 122; break;
    case -1: id = 121; break;
    default: return;
    }
    MessageBoxUI::UIMessageBox(text(36), text(id), 1, LoginResultAsk, nullptr, nullptr);
}

void pk::OnGS2U_UserPlayerList(pk::GS2U_UserPlayerList* msg)
{
    if (!msg)
        return;
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    // A reconnect skips the selection screen. If the character last entered is in the list, the
    // game is entered with it at once. Otherwise the countdown step is reported, and if that
    // report returns false the scene falls back to the login state.
    if (IsReconnectMode()) {
        g_requestServiceFightConnectToMainService = false;
        bool found = false;
        for (const pk::UserPlayerData& player : msg->players) {
            if (player.playerId == g_lastPlayerID) {
                found = true;
                break;
            }
        }
        if (found) {
            CDisconnectionLoginState::report(906, Dis_Login_EnterGame);
            pk::U2GS_SelPlayerEnterGame request{};
            request.playerId = g_lastPlayerID;
            request.Send();
        } else if (!CDisconnectionLoginState::report(907, Dis_Login_Countdown)) {
            scene->ChangeState(GAME_STATE_LOGIN);
        }
        return;
    }
    Log::GetInstance()->info_out("OnGS2U_UserPlayerList player count:%d", int(msg->players.size()));
    // The list is the handler's record: keep a copy, a state switch may run handlers again.
    const std::vector<pk::UserPlayerData> players = msg->players;
    // An active lobby is set up again in place; otherwise the scene switches to it.
    if (CCharLobbyState* lobby = currentLobby())
        lobby->EnterState();
    else
        scene->ChangeState(GAME_STATE_CHARLOBBY);
    // Looked up afresh because the switch above brings in a new state object, and the rows can be
    // filled only after its window exists.
    if (CCharLobbyState* lobby = currentLobby())
        lobby->setUserPlayerData(players);
}

void pk::OnGS2U_WhetherTransferOldRecharge(pk::GS2U_WhetherTransferOldRecharge* msg)
{
    if (!msg)
        return;
    const std::string prompt = checkedFormat(text(773).c_str(), msg->amount, lobbyscreens::escapeMarkup(msg->name));
    // The box outlives this handler, so it gets a copy of the message and not the handler's own
    // record.
    auto copy = std::make_unique<pk::GS2U_WhetherTransferOldRecharge>(*msg);
    pk::GS2U_WhetherTransferOldRecharge* data = copy.get();
    // Listed before the box opens, because onMsgBoxConvertRMB ignores a pointer it cannot find in
    // the list.
    rechargePrompts().push_back(std::move(copy));
    // A box that did not open will never answer, so its copy, the last one added, is dropped
    // again.
    if (!MessageBoxUI::UIMessageBox(text(36), prompt, 3, onMsgBoxConvertRMB, data, nullptr))
        rechargePrompts().pop_back();
}

void pk::OnGS2U_TransferOldRechargeResult(pk::GS2U_TransferOldRechargeResult* msg)
{
    if (msg)
        Log::GetInstance()->info_out("OnGS2U_TransferOldRechargeResult errorCode:%d", msg->result);
}
