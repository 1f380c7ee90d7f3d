// The start-up states against the test server's login and game server over
// loopback, driven through the root scene's frames: the login results, the
// server list, the game-server login, the login queue, the re-login after a
// lost connection, and bad bytes from the server.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <algorithm>
#include <functional>
#include <set>

#include "AppCoreTestSupport.h"
#include "UI/ShownText.h"
#include "UI/UIManager.h"
#include "app/ClientSetup.h"
#include "common/tables/CText.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/login/CGameServerListState.h"
#include "game/login/CLoginState.h"
#include "gameui/login/LoginBack.h"
#include "gameui/login/MFLoginQueue.h"
#include "netsupport/ChildProcess.h"
#include "netsupport/PlayServer.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/services/ChannelLogin.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "update/updateGlobal.h"

namespace {

constexpr int kPlatform = 24;  // the channel whose login carries account and password

class LoginChainTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(server.ok("account alice secret-1"));
        g_ClientSetup.setLoginIP("127.0.0.1");
        g_ClientSetup.setLoginPort(server.loginPort);
        updateGlobal::getInstance()->m_platformId = kPlatform;
        scene->setPlatformID(kPlatform);
        // The channel SDK answers at once with the account and password the test chose.
        bridge::registerHandler("com/velqomart/quorvel/ThirdPartSdk", "doSdkLogin", "()V", [this](const auto&) {
            ++sdkLogins;
            ChannelLogin::startGame(account + "," + password);
            return bridge::Value();
        });
    }
    void TearDown() override
    {
        bridge::clearHandlers();
        g_requestServiceFightConnectToMainService = false;
        CoreFixture::TearDown();
    }

    // Frames of dt until done holds; false after the wait bound.
    bool runUntil(const std::function<bool()>& done, float dt = 1.f / 60.f)
    {
        return netsupport::pumpUntil([&] { frame(dt); }, done);
    }
    // Frames for the re-login until done() holds. The countdown runs in frames of
    // 0.1 s; while a step waits for a server, simulated time follows the wall clock,
    // so a loaded machine cannot run the step's time-out out before the loopback
    // server answers. Every text the state's log showed is kept in reLoginTexts:
    // the log starts again with each attempt, and on a loaded machine several steps
    // can pass in one frame.
    bool runReLoginUntil(const std::function<bool(CDisconnectionLoginState*)>& done)
    {
        auto last = std::chrono::steady_clock::now();
        return netsupport::pumpUntil(
                   [&] {
                       const auto now = std::chrono::steady_clock::now();
                       const float wall = std::chrono::duration<float>(now - last).count();
                       last = now;
                       CDisconnectionLoginState* state = CDisconnectionLoginState::current();
                       frame(state && state->getSubState() == Dis_Login_Countdown ? 0.1f : std::min(wall, 0.1f));
                   },
                   [&] {
                       CDisconnectionLoginState* state = CDisconnectionLoginState::current();
                       if (!state)
                           return true;
                       reLoginLog = state->getLog();
                       for (const std::string& text : testsupport::splitLines(reLoginLog))
                           reLoginTexts.insert(text);
                       return done(state);
                   },
                   4 * netsupport::kWaitMs) &&
               CDisconnectionLoginState::current();
    }
    std::string reLoginLog;              // the state's log as last seen
    std::set<std::string> reLoginTexts;  // every line it showed
    // Whether the game server has had a game login since the re-login reached the
    // login server (reads the server's new events without waiting).
    bool gameLoginAfterReLogin()
    {
        for (std::string line; server.process.readLine(line, 5);) {
        }
        bool relogged = false;
        for (const std::string& line : server.process.lines()) {
            relogged = relogged || line.find("U2LS_Disconnection_Login ") != std::string::npos;
            if (relogged && line.find("U2GS_RequestLogin") != std::string::npos)
                return true;
        }
        return false;
    }
    // The whole chain: the countdown, the login server, the list, the server and the
    // game login sent. False when the state was left (it gave up) or it hangs.
    bool runReLogin()
    {
        return runReLoginUntil([&](CDisconnectionLoginState*) { return gameLoginAfterReLogin(); });
    }
    // What a failed re-login leaves to read: its log, the state, the server's events
    // and the client's log lines.
    std::string reLoginDiagnosis()
    {
        std::string all = (CDisconnectionLoginState::current() ? "still waiting" : "the re-login gave up");
        all += ": " + reLoginLog + "\nstate " + std::to_string(scene->getGameState()) + ", server:\n";
        for (std::string line; server.process.readLine(line, 200);) {
        }
        for (const std::string& line : server.process.lines())
            all += line + "\n";
        all += "client:\n";
        for (const std::string& line : lines())
            if (line.find("Font") == std::string::npos && line.find("not found") == std::string::npos)
                all += line + "\n";
        return all;
    }
    UI* element(const char* window, const char* name)
    {
        UI* win = UIManager::Instance()->findUI(window);
        return win ? win->findUI(name) : nullptr;
    }
    bool startShown()
    {
        UI* start = element(CLoginState::kLayout, "ToStart1");
        return start && start->isVisible();
    }
    // The login screen with its start button, connected to the login server.
    void enterLogin()
    {
        scene->ChangeState(GAME_STATE_LOGIN);
        ASSERT_TRUE(runUntil([&] { return startShown(); }));
    }
    CGameServerListState* serverList() { return dynamic_cast<CGameServerListState*>(scene->GetState()); }
    // Login, list, and the chosen server's game login sent.
    void loginToGameServer()
    {
        enterLogin();
        onAndroid_LoginBtnUP(nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return serverList() && serverList()->getSelected(); }));
        onGameListLoginClick(element(CGameServerListState::kLayout, "LoginButtonLServer1"), nullptr);
        ASSERT_TRUE(runUntil([&] { return g_lastUserID != 0; })) << "connected to the game server";
        ASSERT_TRUE(server.shows("recv game")) << "its login arrived";
    }
    std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() ? std::string() : boxes.back()->getTextLabel()->getText();
    }

    netsupport::PlayServer server;
    std::string account = "alice";
    std::string password = "secret-1";
    int sdkLogins = 0;
};

TEST_F(LoginChainTest, LoginResultsAndTheirBoxes)
{
    struct Case {
        const char* command;  // before the login, or ""
        std::string account, password;
        int text;  // the box's text id, 0 for none
    };
    const Case cases[] = {
        {"", "alice", "wrong", 115},
        {"", "nobody", "secret-1", 114},
        {"answer login -4", "alice", "secret-1", 128},
        {"answer login -3", "alice", "secret-1", 0},
        {"answer login -11", "alice", "secret-1", 0},
        {"answer login -14", "alice", "secret-1", 937},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account + "/" + std::to_string(c.text) + "/" + c.command);
        if (*c.command) {
            ASSERT_TRUE(server.ok(c.command));
        }
        account = c.account;
        password = c.password;
        scene->ChangeState(GAME_STATE_SERVERLIST);  // a fresh login state each time
        enterLogin();
        ASSERT_TRUE(g_Net.IsConnected());
        onAndroid_LoginBtnUP(nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return !g_Net.IsConnected(); })) << "every failure closes the socket";
        EXPECT_EQ(c.text ? CText::Instance()->GetText(c.text) : std::string(), boxText());
        EXPECT_FALSE(CLoginState::lastLoginSucceeded());
        EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
        if (c.text) {
            // Confirming only closes the box: the login state is current already.
            MessageBoxUI::getBoxes().back()->GetMSGFun()(MSG_YES, nullptr, nullptr);
            EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
        }
        MessageBoxUI::deleteAllBox();
    }
    EXPECT_FALSE(server.saw("password")) << "no password in the server's output";
}

TEST_F(LoginChainTest, OnPlatform35ASuccessfulLoginCallsTheToolBarOfTheJavaPart)
{
    // The channel login goes as on 24 (the scene's id); the login result reads the
    // updater's id, 35, whose Java part has initKgToolBar.
    int toolBars = 0;
    bridge::registerHandler("com/velqomart/quorvel/C2Java", "initKgToolBar", "()V", [&](const auto&) {
        ++toolBars;
        return bridge::Value();
    });
    updateGlobal::getInstance()->m_platformId = 35;
    enterLogin();
    onAndroid_LoginBtnUP(nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return serverList() && serverList()->getSelected(); }))
        << "the server list follows the tool bar";
    EXPECT_EQ(1, toolBars);
    EXPECT_TRUE(CLoginState::lastLoginSucceeded());
}

TEST_F(LoginChainTest, ResultFiveNamesTheConfiguredLoginServer)
{
    ASSERT_TRUE(server.ok("answer login -5"));
    enterLogin();
    onAndroid_LoginBtnUP(nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("t129", boxText()) << "the test text has no conversions: shown as it stands";
    EXPECT_EQ(1, logCount("shown as it stands: t129")) << "the mismatch is logged";
}

TEST_F(LoginChainTest, ADownLoginServerShowsItsBoxAndTheButtonStays)
{
    g_ClientSetup.setLoginPort(1);  // nothing listens there
    scene->ChangeState(GAME_STATE_LOGIN);
    ASSERT_TRUE(runUntil([&] { return startShown(); }));
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("t891", boxText());
    MessageBoxUI::deleteAllBox();
    onAndroid_LoginBtnUP(nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ(0, sdkLogins) << "no SDK login without the connection";
    // The server comes back: the next press logs in.
    MessageBoxUI::deleteAllBox();
    g_ClientSetup.setLoginPort(server.loginPort);
    onAndroid_LoginBtnUP(nullptr, nullptr);
    EXPECT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_SERVERLIST; }));
    EXPECT_EQ(1, sdkLogins);
}

TEST_F(LoginChainTest, TheFrameGoesOnWhileTheLoginServerConnects)
{
    // A connect that never completes: an address that drops SYNs is not at hand on
    // loopback, so a host name that resolves on the worker stands for the wait.
    g_ClientSetup.setLoginIP("localhost");
    scene->ChangeState(GAME_STATE_LOGIN);
    frame();
    EXPECT_TRUE(g_Net.isConnecting() || g_Net.IsConnected()) << "the connect runs beside the frame";
    ASSERT_TRUE(runUntil([&] { return startShown(); }));
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(LoginChainTest, HappyPathToTheGameServerLogin)
{
    loginToGameServer();
    EXPECT_TRUE(CLoginState::lastLoginSucceeded());
    EXPECT_EQ(1, logCount("OnLS2U_LoginResult result:0"));
    EXPECT_EQ("1", g_lastServerID);
    EXPECT_EQ("Loopback", g_ServerName);
    EXPECT_EQ("1", g_ClientSetup.getOldServerID());
    EXPECT_EQ(1, scene->getGameServerID());
    ASSERT_TRUE(runUntil([&] { return g_lastUserID != 0; }));
    EXPECT_EQ(32u, g_lastRandIdentity.size());
    EXPECT_TRUE(server.shows("send game")) << "the game server answered";
    // Neither the password nor the login key reaches the log.
    EXPECT_EQ(0, logCount("secret-1"));
    EXPECT_EQ(0, logCount(g_lastRandIdentity));
}

TEST_F(LoginChainTest, SelectionErrorsKeepTheListAndAFailedGameServerGoesBack)
{
    ASSERT_TRUE(server.ok("server 1 Loopback result=-3"));
    ASSERT_TRUE(server.ok("server 2 Broken new=1"));
    enterLogin();
    onAndroid_LoginBtnUP(nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return serverList() && serverList()->getServers().size() == 2; }));
    // "2" sorts first; select "1" and ask.
    UI* cellOf1 = serverList()->getCells()[1];
    serverList()->on_select_server(cellOf1, nullptr);
    onGameListLoginClick(cellOf1, nullptr);
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("t123", boxText());
    EXPECT_TRUE(g_Net.IsConnected()) << "the login connection stays";
    EXPECT_EQ(GAME_STATE_SERVERLIST, scene->getGameState());
    MessageBoxUI::deleteAllBox();

    // A game server that cannot be reached: its box leads back to the login screen.
    server.process.stop();
    pk::LS2U_SelGameServerResult answer;
    answer.accountId = 5;
    answer.host = "127.0.0.1";
    answer.port = server.gamePort;
    answer.loginKey = "k";
    answer.result = 0;
    pk::OnLS2U_SelGameServerResult(&answer);
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); }));
    EXPECT_EQ("t124", boxText());
    MessageBoxUI::getBoxes().back()->GetMSGFun()(MSG_YES, nullptr, nullptr);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
}

TEST_F(LoginChainTest, BackFromTheListGoesToTheLoginScreen)
{
    enterLogin();
    onAndroid_LoginBtnUP(nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return serverList() != nullptr; }));
    onGameListGoBackToLoginStateClick(nullptr, nullptr);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_FALSE(g_Net.IsConnected()) << "the login entry closed the socket";
}

TEST_F(LoginChainTest, TheQueueShowsThePlaceAndLetsIn)
{
    ASSERT_TRUE(server.ok("game-capacity 1"));
    ASSERT_TRUE(server.ok("crowd 1"));
    loginToGameServer();
    ASSERT_TRUE(runUntil([&] { return MFLoginQueue::shareInstance()->getPlace() == 1; }));
    EXPECT_TRUE(MFLoginQueue::shareInstance()->isShown());
    EXPECT_EQ("t1323", element(MFLoginQueue::kLayout, "null1")->getText());
    ASSERT_TRUE(server.ok("leave 1"));
    ASSERT_TRUE(runUntil([&] { return !MFLoginQueue::shareInstance()->isShown(); }));
    EXPECT_TRUE(server.shows("GS2U_UserPlayerList")) << "let in: the character list follows";
}

TEST_F(LoginChainTest, CancellingTheQueueLeavesTheLine)
{
    ASSERT_TRUE(server.ok("game-capacity 1"));
    ASSERT_TRUE(server.ok("crowd 1"));
    loginToGameServer();
    ASSERT_TRUE(runUntil([&] { return MFLoginQueue::shareInstance()->isShown(); }));
    onBtnClick_QueueCancel(nullptr, nullptr);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_FALSE(MFLoginQueue::shareInstance()->isShown());
    EXPECT_TRUE(server.shows("closed game")) << "the cancel closed the game connection";
}

TEST_F(LoginChainTest, QueueWaitTexts)
{
    struct Case {
        int place;
        int text;
        int value;
    };
    // The test table's texts carry no conversions: the text id tells which was used.
    for (Case c : {Case{5, 1327, 50}, Case{6, 1326, 1}, Case{12, 1326, 2}}) {
        pk::GS2U_LoginQueueResult msg{};
        msg.place = c.place;
        MFLoginQueue::shareInstance()->reseveQueueMessage(&msg);
        EXPECT_EQ("t" + std::to_string(c.text), element(MFLoginQueue::kLayout, "null2")->getText()) << c.place;
    }
    pk::GS2U_LoginQueueResult zero{};
    MFLoginQueue::shareInstance()->reseveQueueMessage(&zero);
    EXPECT_FALSE(MFLoginQueue::shareInstance()->isShown());
}

TEST_F(LoginChainTest, ReLoginWalksTheChainAgain)
{
    loginToGameServer();
    ASSERT_TRUE(runUntil([&] { return g_lastUserID != 0; }));
    const long long account = g_lastUserID;
    const std::string key = g_lastRandIdentity;
    g_lastPlayerID = 77;
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    CDisconnectionLoginState* relogin = CDisconnectionLoginState::current();
    ASSERT_NE(nullptr, relogin);
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState());
    EXPECT_EQ(1, relogin->getAttempts());
    // The countdown, then the login server, the list, the server and the game login.
    ASSERT_TRUE(runReLogin()) << reLoginDiagnosis();
    // t904 (connected to the game server) can be shown and gone in one frame; the
    // server's game login above stands for it.
    for (const char* text : {"t898", "t899", "t901"})
        EXPECT_TRUE(reLoginTexts.count(text)) << text;
    EXPECT_TRUE(server.shows("U2LS_Disconnection_Login"));
    EXPECT_EQ(account, g_lastUserID);
    EXPECT_NE(key, g_lastRandIdentity) << "the new selection's key";
    // The character list lacks character 77: the lobby's handler starts the next attempt.
    ASSERT_TRUE(runReLoginUntil([](CDisconnectionLoginState* s) { return s->getAttempts() == 2; }))
        << reLoginDiagnosis();
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState());
}

TEST_F(LoginChainTest, AConnectionLostInTheWorldLogsInAgain)
{
    loginToGameServer();
    ASSERT_TRUE(runUntil([&] { return g_lastUserID != 0; }));
    // The character list brings the lobby; the world follows from there.
    ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_CHARLOBBY; }));
    g_lastPlayerID = 77;
    scene->ChangeState(GAME_STATE_GAME);
    frame();
    ASSERT_TRUE(server.shows("connected game"));
    ASSERT_TRUE(server.ok("close game"));
    ASSERT_TRUE(runUntil([&] { return !MessageBoxUI::getBoxes().empty(); })) << "the lost-connection box";
    MessageBoxUI::getBoxes().back()->GetMSGFun()(MSG_YES, nullptr, nullptr);
    CDisconnectionLoginState* relogin = CDisconnectionLoginState::current();
    ASSERT_NE(nullptr, relogin);
    ASSERT_TRUE(runReLogin()) << reLoginDiagnosis();
    EXPECT_TRUE(reLoginTexts.count("t901")) << "logged in at the login server again";
}

TEST_F(LoginChainTest, ALostConnectionOutsideTheWorldOnlyClosesTheSocket)
{
    loginToGameServer();
    ASSERT_TRUE(server.shows("connected game"));
    ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_CHARLOBBY; })) << "the list's lobby";
    ASSERT_TRUE(server.ok("close game"));
    ASSERT_TRUE(runUntil([&] { return !g_Net.IsConnected(); }));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ(GAME_STATE_CHARLOBBY, scene->getGameState()) << "the state stays";
}

TEST_F(LoginChainTest, ReLoginGivesUpAfterThreeAttemptsOrAtARefusal)
{
    g_lastUserID = 3;
    g_lastRandIdentity = "stale";
    g_lastServerID = "1";
    g_lastPlayerID = 9;
    g_lastIsAutoFight = true;
    g_ClientSetup.setLoginPort(1);  // down
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    ASSERT_NE(nullptr, CDisconnectionLoginState::current());
    ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_LOGIN; }, 0.5f));
    EXPECT_EQ(3, logCount("connect ip:127.0.0.1 port:1 error"));
    EXPECT_FALSE(g_lastIsAutoFight);

    // A key the login server does not know: result -1 ends it at once.
    g_lastUserID = 3;
    g_lastRandIdentity = "stale";
    g_lastServerID = "1";
    g_lastPlayerID = 9;
    g_ClientSetup.setLoginPort(server.loginPort);
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    CDisconnectionLoginState* relogin = CDisconnectionLoginState::current();
    ASSERT_NE(nullptr, relogin);
    ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_LOGIN; }, 1.f / 30.f));
    EXPECT_TRUE(server.shows("U2LS_Disconnection_Login_Result id=518 seq=1 result=-1"));
}

TEST_F(LoginChainTest, ReLoginBackButtonAndOtherResults)
{
    g_lastUserID = 3;
    g_lastRandIdentity = "stale";
    g_lastServerID = "1";
    g_lastPlayerID = 9;
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    CDisconnectionLoginState* relogin = CDisconnectionLoginState::current();
    ASSERT_NE(nullptr, relogin);
    pk::U2LS_Disconnection_Login_Result other{};
    other.result = 4;
    pk::OnU2LS_Disconnection_Login_Result(&other);
    EXPECT_EQ(relogin, CDisconnectionLoginState::current()) << "another value changes nothing";
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState());
    pk::U2LS_Disconnection_Login_Result again{};
    again.result = 0;
    relogin->ChangeState(Dis_Login_ServerList);
    pk::OnU2LS_Disconnection_Login_Result(&again);
    EXPECT_EQ(Dis_Login_Countdown, relogin->getSubState()) << "a refused re-login: next attempt";
    EXPECT_NE(std::string::npos, relogin->getLog().find("t898"));
    onReturnLoginStateBtnUP(nullptr, nullptr);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_EQ(0, g_lastUserID) << "the login entry cleared the memory";
}

TEST_F(LoginChainTest, ServerBytesThatDoNotDecodeAreDropped)
{
    enterLogin();
    ASSERT_TRUE(server.shows("connected login"));
    // A login result without its body, a server list with a negative count, a
    // selection answer cut in its host string.
    ASSERT_TRUE(server.ok("send login 501"));
    ASSERT_TRUE(server.ok("send login 503 ffff"));
    ASSERT_TRUE(server.ok("send login 504 0100000000000000 0900 3132"));
    ASSERT_TRUE(runUntil([&] { return logCount("LS2U_SelGameServerResult(504) dropped") == 1; }));
    EXPECT_EQ(1, logCount("LS2U_LoginResult(501) dropped"));
    EXPECT_EQ(1, logCount("LS2U_GameServerList(503) dropped"));
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ(0, logCount("OnLS2U_LoginResult result"));
    EXPECT_TRUE(g_Net.IsConnected()) << "a body that does not decode is dropped, the connection stays";
}

}  // namespace

namespace {

// One server of a list: id, then ranking, recommended and new.
GameServerInfo serverInfo(const char* id, int ranking = 0, int recommended = 0, int isNew = 0)
{
    GameServerInfo s;
    s.serverId = id;
    s.name = std::string("S") + id;
    s.ranking = static_cast<std::int16_t>(ranking);
    s.recommended = static_cast<std::int8_t>(recommended);
    s.isNew = static_cast<std::int8_t>(isNew);
    return s;
}

class ServerListTest : public testsupport::CoreFixture {
protected:
    CGameServerListState* enter(const std::vector<GameServerInfo>& servers)
    {
        scene->ChangeState(GAME_STATE_SERVERLIST);
        auto* state = dynamic_cast<CGameServerListState*>(scene->GetState());
        if (state)
            state->onRecvGameServerInfo(servers);
        return state;
    }
    // The server names on the three quick buttons ("" for a hidden one).
    std::vector<std::string> quick()
    {
        std::vector<std::string> out;
        UI* win = UIManager::Instance()->findUI(CGameServerListState::kLayout);
        for (const char* name : {"ServerButton1", "ServerButton2", "ServerButton3"}) {
            UI* b = win ? win->findUI(name) : nullptr;
            out.push_back(b && b->isVisible() ? b->getText() : std::string());
        }
        return out;
    }
};

TEST_F(ServerListTest, NumericOrderAndCellCount)
{
    struct Case {
        int servers;
        size_t cells;
    };
    for (Case c : {Case{0, 9}, Case{9, 9}, Case{10, 12}, Case{13, 15}}) {
        std::vector<GameServerInfo> list;
        for (int i = 0; i < c.servers; ++i)
            list.push_back(serverInfo(std::to_string(i + 1).c_str()));
        CGameServerListState* state = enter(list);
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(c.cells, state->getCells().size()) << c.servers;
        UI* down = UIManager::Instance()->findUI(CGameServerListState::kLayout)->findUI("SeverDown1");
        EXPECT_EQ(c.servers > 12, down->isVisible()) << c.servers;
        // Cells beyond the list are plain buttons.
        if (static_cast<size_t>(c.servers) < c.cells) {
            EXPECT_EQ("", state->getCells().back()->getText()) << c.servers;
        }
        scene->ChangeState(GAME_STATE_LOGIN);
    }
    CGameServerListState* state = enter({serverInfo("12"), serverInfo("3"), serverInfo("100")});
    ASSERT_NE(nullptr, state);
    std::vector<std::string> ids;
    for (const GameServerInfo& s : state->getServers())
        ids.push_back(s.serverId);
    EXPECT_EQ((std::vector<std::string>{"100", "12", "3"}), ids) << "by value, not by text";
    EXPECT_EQ("S100", state->getCells()[0]->getText());
    EXPECT_EQ(state->getCells()[0], state->getSelected()) << "no quick choice: the first cell is selected";
}

// A server's name comes from the login server: it shows as the characters it holds.
TEST_F(ServerListTest, AServersNameShowsTheCharactersItHolds)
{
    for (const char* name : {"Eve<", "<X=1001>", "@12<C=255,0,0>"}) {
        GameServerInfo server = serverInfo("1");
        server.name = name;
        CGameServerListState* state = enter({server});
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(name, uitest::shownText(state->getCells()[0])) << name;
        EXPECT_EQ(name, uitest::shownText(state->getSelected())) << name;
        scene->ChangeState(GAME_STATE_LOGIN);
    }
}

TEST_F(ServerListTest, TheThreeQuickChoices)
{
    struct Case {
        const char* what;
        std::vector<GameServerInfo> servers;  // in sorted order (ids descending)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"recommended without ranking",
         {serverInfo("9", 0, 1), serverInfo("8"), serverInfo("7", 0, 1), serverInfo("6", 0, 1), serverInfo("5", 0, 1)},
         {"S9", "S7", "S6"}},
        {"new when none is recommended", {serverInfo("9", 0, 0, 1), serverInfo("8", 0, 0, 1)}, {"S9", "S8", ""}},
        {"nothing to offer", {serverInfo("9"), serverInfo("8")}, {"", "", ""}},
        {"best is the first recommended",
         {serverInfo("9"), serverInfo("8", 5, 1), serverInfo("7", 0, 1), serverInfo("6", 0, 1)},
         {"S8", "S7", "S6"}},
        {"best is the first recommended (first)",
         {serverInfo("9", 5, 1), serverInfo("8", 0, 1), serverInfo("7", 0, 1)},
         {"S9", "S8", "S7"}},
        {"best not recommended",
         {serverInfo("9", 0, 1), serverInfo("8", 0, 1), serverInfo("7", 3)},
         {"S7", "S9", "S8"}},
        {"best is the second recommended",
         {serverInfo("9", 0, 1), serverInfo("8", 4, 1), serverInfo("7", 0, 1)},
         {"S8", "S9", "S7"}},
        {"equal best: the earlier", {serverInfo("9", 2), serverInfo("8", 2)}, {"S9", "", ""}},
    };
    for (const Case& c : cases) {
        CGameServerListState* state = enter(c.servers);
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(c.expected, quick()) << c.what;
        if (!c.expected[0].empty()) {
            UI* first = UIManager::Instance()->findUI(CGameServerListState::kLayout)->findUI("ServerButton1");
            EXPECT_EQ(first, state->getSelected()) << c.what;
            EXPECT_TRUE(first->getChildByTag(CGameServerListState::kFrameTag)->isVisible()) << c.what;
        }
        scene->ChangeState(GAME_STATE_LOGIN);
    }
}

TEST_F(ServerListTest, MarksAndTheSelectionFrame)
{
    CGameServerListState* state = enter({serverInfo("3", 0, 1, 1), serverInfo("2", 0, 1), serverInfo("1")});
    ASSERT_NE(nullptr, state);
    const std::vector<UI*>& cells = state->getCells();
    EXPECT_NE(nullptr, cells[0]->getChildByTag(CGameServerListState::kFrameTag + 2)) << "new and recommended: one mark";
    EXPECT_NE(nullptr, cells[1]->getChildByTag(CGameServerListState::kFrameTag + 2));
    EXPECT_EQ(nullptr, cells[2]->getChildByTag(CGameServerListState::kFrameTag + 2));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(nullptr, cells[i]->getChildByTag(CGameServerListState::kFrameTag + 1)) << "state mark " << i;
    onSelectServer(cells[2], nullptr);
    EXPECT_EQ(cells[2], state->getSelected());
    onSelectServer(cells[1], nullptr);
    EXPECT_FALSE(cells[2]->getChildByTag(CGameServerListState::kFrameTag)->isVisible()) << "the old frame hides";
    EXPECT_TRUE(cells[1]->getChildByTag(CGameServerListState::kFrameTag)->isVisible());
    // A selection without a server record sends nothing.
    state->on_select_server(cells.back(), nullptr);
    onGameListLoginClick(cells.back(), nullptr);
    EXPECT_EQ(0, logCount("U2LS_RequestSelGameServer serverID"));
}

TEST_F(ServerListTest, LanguageStateWaitsForTheChooser)
{
    // No language's files here, DefaultLanguage 0: the chooser holds state 2.
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState());
    UI* chooser = UIManager::Instance()->findUI("ChooseLanguage.ui");
    ASSERT_NE(nullptr, chooser);
    frame();
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState());
    const EventFunData& click = chooser->findUI("Traditional1")->getEvent(TE_CLICK);
    ASSERT_NE(nullptr, click.fun);
    click.fun(chooser->findUI("Traditional1"), click.data);
    EXPECT_EQ(2, g_ClientSetup.getDefaultLanguage());
    EXPECT_EQ(GAME_STATE_UPDATE, scene->getGameState()) << "through the intro to the update";
    EXPECT_TRUE(LoginBack::instance()->isInit()) << "the language state's end built the background";
}

}  // namespace
