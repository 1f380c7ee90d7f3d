/*
 * Shows the login server's list of game servers, takes the player's choice and connects to it. The
 * list handler switches the scene to this state and hands over the servers, which are sorted, laid
 * out as buttons and given a default selection; the login button sends the choice, and the answer
 * leads to the connect and the game login. Buttons carry pointers into m_servers, so that vector
 * must not change without the buttons being set up again. In reconnect mode the same two message
 * handlers pass the window by and serve the re-login instead.
 */
#include "game/login/CGameServerListState.h"

#include <algorithm>
#include <cstdlib>

#include "Statistics/CStatistics.h"
#include "UI/CWaitingUI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollView.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/login/CLoginState.h"
#include "gameui/login/LoginBack.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

int platformId() { return updateGlobal::getInstance()->m_platformId; }

// Looked up by layout name on each use instead of being kept, so no pointer to a removed window
// stays behind.
UI* window() { return UIManager::Instance()->findUI(CGameServerListState::kLayout); }

UI* element(const char* name)
{
    UI* win = window();
    return uiparts::part(win, name);
}

CGameServerListState* currentListState()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CGameServerListState*>(scene->GetState()) : nullptr;
}

void changeScene(GAME_STATE state)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(state);
}

// A plain element that ignores touches, with the picture at its own size.
UI* picture(const std::string& image)
{
    UIData data;
    UI* mark = data.createUI();
    if (!mark)
        return nullptr;
    mark->setImage(image, true);
    mark->setIgnoreTouch(true);
    return mark;
}

void sendGameLogin(const pk::LS2U_SelGameServerResult& result)
{
    pk::U2GS_RequestLogin request;
    request.accountId = result.accountId;
    request.loginKey = result.loginKey;
    request.mode = 3;
    request.Send();
    // Kept for sendReLogin, which presents this id and key to the login server after a lost
    // connection.
    g_lastUserID = result.accountId;
    g_lastRandIdentity = result.loginKey;
}

// The selection answer in hand while its game server is being connected.
pk::LS2U_SelGameServerResult s_connecting;

// The connect of a first login ended.
void gameServerConnected(bool connected, void*)
{
    if (connected) {
        // The callback is given no data of its own, so the account id and key come from the answer
        // stored before the connect began.
        sendGameLogin(s_connecting);
        return;
    }
    // The message shows the address the connection last tried, or the host from the answer when
    // none was recorded.
    const std::string& dotted = g_Net.lastConnectAddress();
    char address[256];
    std::snprintf(address, sizeof address, "%s", dotted.empty() ? s_connecting.host.c_str() : dotted.c_str());
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36),
                               checkedFormat(texts->GetText(124).c_str(), address, s_connecting.port), 1,
                               ConnectGSFailedMsfBox, nullptr, nullptr);
}

// The connect of a re-login ended.
void gameServerReconnected(bool connected, void*)
{
    // A failure counts against the re-login's attempts; when that state is no longer current, the
    // login state follows instead.
    if (!connected) {
        if (!CDisconnectionLoginState::report(905, Dis_Login_Countdown))
            changeScene(GAME_STATE_LOGIN);
        return;
    }
    // Reported before the login is sent, which gives the game-server step its own full time limit.
    CDisconnectionLoginState::report(904, Dis_Login_GameServer);
    sendGameLogin(s_connecting);
}

}  // namespace

// Orders by the number in the id, highest first: \"12\" comes before \"9\", which a text
// comparison would reverse. Ids with equal numbers, or without leading digits (0), count as equal,
// and the strict comparison is what std::sort requires.
bool compare_sid(const GameServerInfo& a, const GameServerInfo& b)
{
    return std::atoi(a.serverId.c_str()) > std::atoi(b.serverId.c_str());
}

void showIndicateArrow(bool up, bool down)
{
    if (UI* arrow = element("SeverUp1"))
        arrow->setVisible(up);
    if (UI* arrow = element("SeverDown1"))
        arrow->setVisible(down);
}

CGameServerListState::CGameServerListState() = default;

CGameServerListState::~CGameServerListState() { OnDestroy(); }

void CGameServerListState::EnterState()
{
    m_pSelected = nullptr;
    CStatistics* stats = CStatistics::instance();
    stats->begin(8, 81);
    stats->begin(8, 82);
    stats->begin(8, 83);
    stats->begin(8, 84);
    LoginBack::instance()->Show(true);
    CWaitingUI::instance()->Close();
    // A window that is still loaded has its handlers and scroll bar already, so showing it is
    // enough; wiring it again would add a second bar.
    if (UI* win = window()) {
        win->setVisible(true);
        return;
    }
    UI* win = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!win)
        return;
    UI* login = win->findUI("LoginButtonLServer1");
    if (!login)
        return;
    login->setEvent(TE_TOUCH_DOWN, onGameListLoginClick, nullptr);
    UI* back = win->findUI("LoginButtonRLoginUI1");
    if (!back)
        return;
    back->setEvent(TE_TOUCH_DOWN, onGameListGoBackToLoginStateClick, nullptr);
    auto* list = win->find<UIScrollView>("ServerList");
    if (!list)
        return;
    list->setEvent(TE_DRAG, onGameListScrollViewMoveTouch, nullptr);
    list->SetScrollType(4);
    const eng::Size all(10.f, 480.f);
    const eng::Size view(10.f, static_cast<float>(list->getHeight() - 10));
    if (UIScrollBar* bar =
            UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, nullptr, &view, "Scroll1.png", nullptr, 0)) {
        bar->setName("ScrollBar");
        win->addChild(bar);
        bar->setPosition(list->getPositionX() + list->getWidth() - bar->getWidth(), list->getPositionY() + 5);
        // The bar is a child of the window, not of the list, so the drag handler needs this
        // pointer to reach it.
        list->setUserData(win);
    }
    UI* content = list->loadChild("ServerList.ui");
    if (!content)
        return;
    content->setPositionY(-280.f);
    if (UI* cell = win->findUI("ServerButtonSelect_Cell")) {
        // Leaving the old parent gives up that parent's reference. The extra one keeps the cell
        // alive until the new parent holds it, and is then given back.
        cell->retain();
        cell->removeFromParentAndCleanup(false);
        content->addChild(cell);
        cell->release();
        cell->setIgnoreTouch(true);
        cell->setVisible(false);
    }
    if (UI* recommend = win->findUI("ServerButtonSelect_Remmond")) {
        recommend->setIgnoreTouch(true);
        recommend->setVisible(false);
    }
    win->setVisible(true);
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    win->setPosition(screen.width / 2, screen.height / 2);
    UI* mark = win->findUI("keltomo");
    UI* uid = win->findUI("KMUID");
    if (mark)
        mark->setVisible(false);
    if (uid)
        uid->setVisible(false);
    // Both elements stay hidden except on platform id 6, where the account's id text from the
    // scene is filled in.
    if (platformId() == 6 && mark && uid) {
        mark->setVisible(true);
        uid->setVisible(true);
        if (GameScene* scene = GameScene::GetScene())
            uid->setText(scene->getKeltoMoUID());
    }
}

void CGameServerListState::OnDraw() {}

void CGameServerListState::OnDestroy()
{
    // Also reached from the destructor, when the UI manager may already be gone. The buttons go
    // with the window, so the cell list and the selection, which only point at them, have to be
    // dropped too.
    CStatistics::instance()->end(8, 81);
    if (UIManager* ui = UIManager::Instance())
        ui->removeUI(kLayout);
    clear_server_list();
    m_pSelected = nullptr;
}

void CGameServerListState::onRecvGameServerInfo(const std::vector<GameServerInfo>& servers)
{
    m_servers = servers;
    std::string ids;
    for (const GameServerInfo& s : m_servers)
        ids += s.serverId + ",";
    Log::GetInstance()->info_out("Before sort...%s", ids.c_str());
    // Sorting has to be finished before the buttons are built: each stores the address of an
    // element, and moving the elements afterwards would make a button stand for another server.
    std::sort(m_servers.begin(), m_servers.end(), compare_sid);
    ids.clear();
    for (const GameServerInfo& s : m_servers)
        ids += s.serverId + ",";
    Log::GetInstance()->info_out("After sort...%s", ids.c_str());
    reset_server_list();
    // Twelve servers fill four rows of three; from the thirteenth on, the down arrow hints at
    // more. The list starts at its top, so the up arrow is off.
    showIndicateArrow(false, m_servers.size() > 12);
}

// Forgets the pointers only; the buttons themselves are children of the list view, which removes
// them.
void CGameServerListState::clear_server_list() { m_cells.clear(); }

void CGameServerListState::reset_server_list()
{
    UI* win = window();
    auto* list = win ? win->find<UIScrollView>("ServerList") : nullptr;
    // May point at a cell destroyed below, and on_select_server reaches into the old selection to
    // hide its frame.
    m_pSelected = nullptr;
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    clear_server_list();

    const int servers = static_cast<int>(m_servers.size());
    // At least nine cells, rounded up to full rows of three: 10 servers give (10 + 2) / 3 * 3 = 12
    // cells, and none still give 9. Spare cells are clickable but get no server.
    int cells = std::max(servers, 9);
    cells = (cells + 2) / 3 * 3;
    for (int i = 0; i < cells; ++i) {
        UIData data;
        data.m_type = 2;
        data.m_width = kCellWidth;
        data.m_height = kCellHeight;
        data.m_strImage = "ServerButton.png";
        UI* cell = data.createUI();
        if (!cell)
            continue;
        cell->setSize(kCellWidth, kCellHeight);
        cell->setImage("ServerButton.png", false);
        cell->setEvent(TE_CLICK, onSelectServer, nullptr);
        list->addChild(cell);
        // The y axis points up, so lower rows subtract more. Cell 4 is row 1, column 1: x is 210 +
        // 22 = 232 and y lies 58 below the first row.
        const int row = i / 3, column = i % 3;
        cell->setPosition(static_cast<float>(210 * column + 22),
                          static_cast<float>(list->getHeight() - 58 * row - kCellHeight - 5));
        m_cells.push_back(cell);
    }
    list->GetScrollMax();

    int best = -1;
    std::vector<int> recommended, fresh;
    // Also limited by the cells, since one that could not be created was skipped above and leaves
    // fewer of them.
    for (int i = 0; i < servers && i < static_cast<int>(m_cells.size()); ++i) {
        set_server_state(m_cells[i], m_servers[i]);
        // Only a ranking above 0 counts, and the strict comparison lets the earlier server win a
        // tie: rankings 0, 5, 5 choose index 1.
        if (m_servers[i].ranking > 0 && (best < 0 || m_servers[i].ranking > m_servers[best].ranking))
            best = i;
        if (m_servers[i].recommended > 0 && recommended.size() < 3)
            recommended.push_back(i);
        if (m_servers[i].isNew != 0 && fresh.size() < 3)
            fresh.push_back(i);
    }
    // An index past the end gives -1, which later hides the quick button.
    auto at = [](const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : -1; };
    int quick[3];
    // Without a ranked server the three quick buttons show the recommended ones, or the new ones
    // when none is recommended; the two groups are not mixed.
    if (best < 0) {
        const std::vector<int>& from = recommended.empty() ? fresh : recommended;
        for (size_t i = 0; i < 3; ++i)
            quick[i] = at(from, i);
    } else {
        quick[0] = best;
        // The best server leads, followed by two recommended ones without repeating it. With 2, 5
        // and 7 recommended, a best of 2 gives 2, 5, 7; a best of 5 gives 5, 2, 7; a best of 4
        // gives 4, 2, 5.
        if (best == at(recommended, 0)) {
            quick[1] = at(recommended, 1);
            quick[2] = at(recommended, 2);
        } else {
            quick[1] = at(recommended, 0);
            quick[2] = best == at(recommended, 1) ? at(recommended, 2) : at(recommended, 1);
        }
    }
    static const char* const kQuick[3] = {"ServerButton1", "ServerButton2", "ServerButton3"};
    for (int i = 0; i < 3; ++i) {
        UI* button = win->findUI(kQuick[i]);
        if (!button)
            continue;
        button->setVisible(quick[i] >= 0);
        if (quick[i] < 0)
            continue;
        button->setEvent(TE_CLICK, onSelectServer, nullptr);
        set_server_state(button, m_servers[quick[i]]);
    }
    // Something is selected from the start, so the login button works without a click: the first
    // quick button, else the first cell, which holds the highest id. An empty list leaves no
    // selection.
    UI* first = win->findUI(kQuick[0]);
    if (first && quick[0] >= 0)
        on_select_server(first, nullptr);
    else if (servers > 0 && !m_cells.empty())
        on_select_server(m_cells[0], nullptr);
}

void CGameServerListState::set_server_state(UI* button, GameServerInfo& server)
{
    if (!button)
        return;
    // Button text is read as markup, so the name is escaped to keep its characters from acting as
    // tags.
    button->setText(MarkupEscape(server.name));  // the login server's text
    button->setUserData(&server);
    // A button dressed before loses its marks first.
    for (int tag : {kFrameTag + 1, kFrameTag + 2})
        if (eng::Node* old = button->getChildByTag(tag))
            old->removeFromParentAndCleanup(true);
    // Status values count from 0 and the pictures from 1, so status 0 loads ServerStatus1.png. The
    // tag lets the next call find and remove it.
    if (UI* status = picture(checkedFormat("ServerStatus%d.png", server.status + 1))) {
        status->setPosition(static_cast<float>(button->getWidth() - status->getWidth() - 10),
                            static_cast<float>(button->getHeight() / 2 - status->getHeight() / 2));
        button->addChild(status, 1, kFrameTag + 1);
    }
    // A server that is both new and recommended gets the new mark only.
    const char* markImage = server.isNew != 0         ? "NewServer.png"
                            : server.recommended >= 1 ? "RecommendServer.png"
                                                      : nullptr;
    if (markImage) {
        if (UI* mark = picture(markImage)) {
            mark->setPosition(0.f, static_cast<float>((button->getHeight() - mark->getHeight()) / 2 - 1));
            button->addChild(mark, 1, kFrameTag + 2);
        }
    }
}

void CGameServerListState::on_select_server(UI* button, void*)
{
    if (!button)
        return;
    // Clicking the selected button again is harmless: its frame is hidden here and shown again at
    // the end.
    if (m_pSelected)
        if (eng::Node* frame = m_pSelected->getChildByTag(kFrameTag))
            frame->setVisible(false);
    m_pSelected = button;
    eng::Node* frame = button->getChildByTag(kFrameTag);
    // The frame is made on a button's first selection and afterwards only shown or hidden. It is
    // added at order 0, beneath the status and the mark at order 1.
    if (!frame) {
        if (UI* made = picture("ServerButtonSelect.png")) {
            made->setPosition(0.f, static_cast<float>(button->getHeight() / 2 - made->getHeight() / 2));
            button->addChild(made, 0, kFrameTag);
            frame = made;
        }
    }
    if (frame)
        frame->setVisible(true);
}

void CGameServerListState::onLoginGameServerBtn()
{
    if (!m_pSelected)
        return;
    CStatistics::instance()->end(8, 84);
    auto* server = static_cast<GameServerInfo*>(m_pSelected->getUserData());
    // A spare cell can be selected but has no server, so nothing is sent for it.
    if (!server)
        return;
    Log::GetInstance()->info_out("U2LS_RequestSelGameServer serverID:%s", server->logId.c_str());
    CWaitingUI::instance()->Open();
    pk::U2LS_RequestSelGameServer request;
    request.serverId = server->serverId;
    request.Send();
    CWaitingUI::instance()->Open();

    // The re-login looks for this id in a newly received list to choose the same server again.
    g_lastServerID = server->serverId;
    g_ServerName = server->name;
    GameScene* scene = GameScene::GetScene();
    if (scene) {
        scene->setGameServerID(static_cast<unsigned short>(std::atoi(server->serverId.c_str())));
        scene->setGameServerName(server->name);
    }
    updateGlobal::getInstance()->setServerName(server->name);

    const int platform = platformId();
    // Starts true so that platforms without a Java call go on to save the choice.
    bool found = true;
    if (platform == 21 || platform == 31)
        found = bridge::callStaticVoid(kC2Java, "sendServerName", "(Ljava/lang/String;)V", {server->name});
    else if (platform == 27)
        found = bridge::callStaticVoid(kC2Java, "setSververId", "(S)V",
                                       {static_cast<int>(scene ? scene->getGameServerID() : 0)});
    // The request has already gone out, so the login itself goes on; only the saving of the choice
    // below is skipped.
    if (!found) {
        Log::GetInstance()->error_out("%s:%d the Java part has no server-name method", __FILE__, __LINE__);
        return;
    }
    if (platform == 34)
        return;  // this channel keeps no remembered server
    // Written before the login server has answered, so a server that then refuses is remembered as
    // well.
    g_ClientSetup.setOldServerID(server->serverId);
    g_ClientSetup.saveToFile("ClientSetup.xml");
}

void CGameServerListState::ConnectAndLoginGS(const pk::LS2U_SelGameServerResult& result)
{
    Log::GetInstance()->info_out("ConnectAndLoginGS userID:%lld", static_cast<long long>(result.accountId));
    // The connect ends after this call has returned, so the answer is copied first;
    // gameServerConnected reads the copy, not the message.
    s_connecting = result;
    g_Net.connectAsync(result.host, result.port, gameServerConnected, nullptr);
}

// ---- element callbacks ----------------------------------------------------------------------

void onSelectServer(UI* sender, void* data)
{
    // A click that arrives while another run state is current is dropped.
    if (CGameServerListState* state = currentListState())
        state->on_select_server(sender, data);
}

void onGameListLoginClick(UI* sender, void*)
{
    CGameServerListState* state = currentListState();
    if (state && sender)
        state->onLoginGameServerBtn();
}

void onGameListScrollViewMoveTouch(UI* sender, void*)
{
    auto* list = dynamic_cast<UIScrollView*>(sender);
    if (!list)
        return;
    // Each arrow shows while more than 10 units remain on its side. With a maximum of 200, a start
    // of 0 shows only the down arrow, 100 shows both and 195 only the up arrow.
    const float start = list->getStartPos().y;
    const float max = list->getMaxPt().y;
    showIndicateArrow(start > 10.f, max - start > 10.f);
    auto* owner = static_cast<UI*>(list->getUserData());
    if (auto* bar = owner ? owner->find<UIScrollBar>("ScrollBar") : nullptr)
        bar->onScrollPos(start);
}

void onGameListGoBackToLoginStateClick(UI*, void*)
{
    // On platform id 30 the way back depends on the Java call: when it reports false, the player
    // stays in the list.
    if (platformId() == 30 && !bridge::callStaticVoid(kC2Java, "CloseFloatWindow", "()V"))
        return;
    CStatistics::instance()->end(8, 82);
    CWaitingUI::instance()->Open();
    if (UI* start = UIManager::Instance()->findUI(CLoginState::kLayout))
        start->setVisible(true);
    changeScene(GAME_STATE_LOGIN);
}

void ConnectGSFailedMsfBox(enMSG, void*, void*) { changeScene(GAME_STATE_LOGIN); }

// ---- login-server messages -----------------------------------------------------------------

void pk::OnLS2U_GameServerList(pk::LS2U_GameServerList* msg)
{
    if (!msg)
        return;
    if (IsReconnectMode()) {
        for (const GameServerInfo& server : msg->servers) {
            // Ids are compared as text, unlike in the sorting, so the remembered id must match
            // exactly.
            if (server.serverId != g_lastServerID)
                continue;
            if (CDisconnectionLoginState* relogin = CDisconnectionLoginState::current())
                relogin->ChangeState(Dis_Login_SelServer);
            pk::U2LS_RequestSelGameServer request;
            request.serverId = server.serverId;
            request.Send();
            g_lastServerID = server.serverId;
            return;
        }
        // The remembered server is not in the list: the re-login goes to its next countdown, or
        // the login state follows when no re-login is current.
        if (!CDisconnectionLoginState::report(903, Dis_Login_Countdown))
            changeScene(GAME_STATE_LOGIN);
        return;
    }
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    Log::GetInstance()->info_out("Geted GameServerList username:%s", scene->getAccountName().c_str());
    // The new state has to be current when this returns, because the next lines look it up to hand
    // over the servers; otherwise the list would be lost.
    scene->ChangeState(GAME_STATE_SERVERLIST);
    if (CGameServerListState* state = currentListState())
        state->onRecvGameServerInfo(msg->servers);
}

void pk::OnLS2U_SelGameServerResult(pk::LS2U_SelGameServerResult* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    if (IsReconnectMode()) {
        s_connecting = *msg;
        g_Net.connectAsync(msg->host, msg->port, gameServerReconnected, nullptr);
        return;
    }
    Log::GetInstance()->info_out("OnLS2U_SelGameServerResult errorCode:%d", msg->result);
    int text = 0;
    switch (msg->result) {
    case 0:
        // The player may have left the list while the answer was on its way; no connection is
        // opened then.
        if (currentListState()) {
            CGameServerListState::ConnectAndLoginGS(*msg);
            CWaitingUI::instance()->Close();
        }
        return;
    // Codes -1 to -4 map to texts 121 to 124 and -6 to 789. Other codes, -5 among them, show no
    // message, though the waiting window is already closed.
    case -1: text = 121; break;
    case -2: text = 122; break;
    case -3: text = 123; break;
    case -4: text = 124; break;
    case -6: text = 789; break;
    default: return;
    }
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36), texts->GetText(text), 1);
}
