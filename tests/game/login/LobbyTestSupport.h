// Support of the lobby tests: the root scene on a real off-screen GL view at
// the host's design size, on the sample resource set of `make run`, with the
// test server's play mode on loopback; the client's one socket logged in to
// its game server as the login chain leaves it, taps at the places of
// elements and the floating tips and message boxes read back.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "Statistics/CStatSynchroProtocol.h"
#include "Statistics/CStatistics.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UIEditNew.h"
#include "UI/UIText.h"
#include "app/ClientSetup.h"
#include "common/UISceneTestSupport.h"
#include "engine/SettingsStore.h"
#include "game/login/CCharLobbyState.h"
#include "game/login/CCreatePlayerState.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CWelfareUI.h"
#include "netsupport/PlayServer.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "testserver/ServerFixture.h"

namespace lobbytest {

inline const std::string kAccount = "alice";
inline const std::string kPassword = "correct horse";

// Texts with the conversions the screens fill in; every other id reads "t<id>".
inline std::string lobbyTexts()
{
    std::string data;
    for (int id = 0; id <= 2000; ++id) {
        switch (id) {
        case 36: data += "Notice"; break;
        case 372: data += "Seal %s using %s x%d?"; break;
        case 599: data += "Please wait"; break;
        case 659: data += "Yes"; break;
        case 660: data += "No"; break;
        case 773: data += "Move %d from %s?"; break;
        case 920: data += "%d days"; break;
        case 921: data += "%d hours"; break;
        case 922: data += "%d minutes"; break;
        case 1010: data += "Wait"; break;
        case 1041: data += "Deleted %s"; break;
        case 1046: data += "%s level %d"; break;
        default: data += "t" + std::to_string(id);
        }
        data += '^';
    }
    return data;
}

class LobbyFixture : public uitest::UISceneTest {
protected:
    static constexpr int kDesignWidth = 1138;
    static constexpr int kDesignHeight = 640;

    void SetUp() override
    {
        viewWidth = kDesignWidth;
        viewHeight = kDesignHeight;
        UISceneTest::SetUp();
        if (HasFatalFailure())
            return;
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(lobbyTexts());
        // A second apart each: every tip shows at once.
        MessageTips::setClock(+[]() -> int64_t {
            static int64_t now = 0;
            return now += 1000;
        });
        g_strLastCreatePlayerName.clear();
        CCreatePlayerState::m_createRoleName.clear();
        g_requestServiceFightConnectToMainService = false;
        g_ClientSetup.setNoticeInfo(0, "", ClientSetup::TYPE_CLEAR);
        // Usage reports go to a closed loopback port, never out of the machine.
        eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                           "http://127.0.0.1:1/statistics");
        CStatistics::instance()->init();
        g_ClientSetup.setOldPlayerName("");
        ASSERT_TRUE(server.start(storePath()));
        ASSERT_TRUE(server.ok("account " + kAccount + " " + kPassword));
    }
    void TearDown() override
    {
        g_Net.closeSocket();
        testsupport::finishResourceLoads();
        MessageTips::instance()->unInit();
        CWaitingUI::instance()->unInit();
        MessageTips::setClock(nullptr);
        eng::SettingsStore::getInstance()->removeKey(CStatSynchroProtocol::kBaseAddressKey);
        UISceneTest::TearDown();
    }
    // ":memory:" unless a test needs the store on disk (a second server on the same store).
    virtual std::string storePath() { return ":memory:"; }
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", std::string(QV_RUN_RESOURCES) + "/"};
    }

    // Runs frames (of that time each) until the condition holds; false after the time-out.
    bool runUntil(const std::function<bool()>& done, int ms = netsupport::kWaitMs, float dt = 1.f / 60.f)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            frame(dt);
        }
        return true;
    }
    // Runs frames until the server reports a line holding the text.
    bool serverSees(const std::string& text)
    {
        return runUntil([&] {
            std::string line;
            while (server.process.readLine(line, 5))
                ;
            return server.saw(text);
        });
    }

    // The login server's steps on a connection of the test's own, then the
    // client's socket to the game server with the key it issued: the game
    // server answers with the login result and the character list.
    void logInToGameServer()
    {
        testserver::TestClient login;
        ASSERT_TRUE(login.connect(server.loginPort));
        pk::LS2U_ServerInfo info;
        ASSERT_TRUE(EXPECT_PK(login, LS2U_ServerInfo, info));
        ASSERT_TRUE(SEND_PK(login, U2LS_Login_Orvik, testserver::loginRequest(kAccount, kPassword)));
        pk::LS2U_LoginResult result{};
        ASSERT_TRUE(EXPECT_PK(login, LS2U_LoginResult, result));
        ASSERT_EQ(0, result.result);
        pk::U2LS_RequestSelGameServer choice;
        choice.serverId = "1";
        ASSERT_TRUE(SEND_PK(login, U2LS_RequestSelGameServer, choice));
        pk::LS2U_SelGameServerResult& ticket = lastTicket;
        ASSERT_TRUE(EXPECT_PK(login, LS2U_SelGameServerResult, ticket));
        ASSERT_EQ(0, ticket.result);
        login.close();
        ASSERT_TRUE(g_Net.connect("127.0.0.1", ticket.port));
        pk::U2GS_RequestLogin request;
        request.accountId = ticket.accountId;
        request.loginKey = ticket.loginKey;
        request.mode = 3;
        ASSERT_TRUE(request.Send());
    }
    // Logs in and waits for the lobby showing the account's list.
    CCharLobbyState* enterLobby()
    {
        const int lists = logCount("OnGS2U_UserPlayerList player count:");
        logInToGameServer();
        EXPECT_TRUE(runUntil([&] { return logCount("OnGS2U_UserPlayerList player count:") > lists; }));
        return currentLobby();
    }
    // From the login to the world with the character the lobby selects (its
    // first, or the one played last), by the lobby's enter button; done once
    // the server has sent the map change that ends the entry.
    void enterWorldFromLobby()
    {
        CCharLobbyState* lobby = enterLobby();
        ASSERT_NE(nullptr, lobby);
        tapOn(in(CCharLobbyState::kLayout, "LoginButtonLIngame1"));
        ASSERT_TRUE(serverSees("ChangeMap"));
        // A hero of level 12 or more not signed in today finds the welfare centre open on
        // its sign-in page once the state has come: these tests play other features, so
        // it is closed again.
        ASSERT_TRUE(serverSees(" GS2U_PlayerSigninInfo "));
        // It may open some frames after the state: it is closed whenever it shows, until it
        // has stayed shut for 30 frames.
        ASSERT_TRUE(runUntil([] { return CGiftShortUI::instance()->getShortShowAnimation(0, 0); }));
        int shut = 0;
        ASSERT_TRUE(runUntil([&] {
            UI* centre = CWelfareUI::instance()->getWindow();
            if (centre && centre->isVisible()) {
                CWelfareUI::instance()->close();
                shut = 0;
                return false;
            }
            return ++shut >= 30;
        }));
    }
    // Waits for the next character list the lobby shows.
    bool nextList(int before)
    {
        return runUntil([&] { return logCount("OnGS2U_UserPlayerList player count:") > before && currentLobby(); });
    }
    int lists() const { return logCount("OnGS2U_UserPlayerList player count:"); }

    // A tap at the centre of an element, then a frame that runs its callbacks.
    void tapOn(UI* element)
    {
        ASSERT_NE(nullptr, element);
        const eng::Rect r = element->getGlobalRect();
        tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        frame();
        frame();
    }
    UI* window(const char* name) { return UIManager::Instance()->findUI(name); }
    UI* in(const char* windowName, const std::string& element)
    {
        UI* w = window(windowName);
        return w ? w->findUI(element) : nullptr;
    }
    UIEditNew* edit(const char* windowName, const std::string& element)
    {
        return dynamic_cast<UIEditNew*>(in(windowName, element));
    }
    // The text of the newest floating tip without its colour markup, "" without one.
    std::string lastTip()
    {
        const auto& shown = MessageTips::instance()->getShownTips();
        std::string text = shown.empty() || !shown.back().label ? std::string() : shown.back().label->getText();
        const size_t open = text.find('>');
        if (text.rfind("<C=", 0) == 0 && open != std::string::npos && text.size() >= open + 5 &&
            text.compare(text.size() - 4, 4, "</C>") == 0)
            text = text.substr(open + 1, text.size() - open - 5);
        return text;
    }
    // The text of the newest message box, "" without one.
    std::string lastBoxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() || !boxes.back()->getTextLabel() ? std::string() : boxes.back()->getTextLabel()->getText();
    }
    // The picture an element shows, by its region's name ("" for none).
    static std::string picture(UI* element)
    {
        const RenderBatchData* normal = element ? element->getImage().m_pNormal : nullptr;
        return normal ? normal->name : std::string();
    }

    netsupport::PlayServer server;
    // The login server's answer to the last server choice: the account id and login key.
    pk::LS2U_SelGameServerResult lastTicket;
};

}  // namespace lobbytest
