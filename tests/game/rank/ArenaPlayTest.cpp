// The cross-server arena against the test server over loopback: the home server with its
// login side, and a second test server on the same store as the arena. From the world by
// the entry box's buttons: a bad arena address keeps the home connection; a good one moves
// it, and the arena takes the hero; its end (kick-out reason 4) brings the client back
// through the login server with the remembered account, while the main loop keeps drawing
// through the waits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/login/LobbyTestSupport.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class ArenaPlay : public lobbytest::LobbyFixture {
protected:
    // One store for both servers, made fresh once per test.
    std::string storePath() override
    {
        if (!store_.empty())
            return store_;
        const fs::path dir = testsupport::freshDir();
        store_ = (dir / "store.db").string();
        return store_;
    }

    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("character " + lobbytest::kAccount + " Hero level=60 class=2"));
        g_ClientSetup.setOldPlayerName("Hero");
        g_ClientSetup.setLoginIP("127.0.0.1");
        g_ClientSetup.setLoginPort(server.loginPort);
        enterWorldFromLobby();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_GAME && hero(); }));
        // What the login chain remembers for a re-login; the lobby's enter button kept the character.
        g_lastUserID = lastTicket.accountId;
        g_lastRandIdentity = lastTicket.loginKey;
        g_lastServerID = "1";
        ASSERT_NE(0, g_lastPlayerID);
        ASSERT_TRUE(arena.start(storePath()));
        ASSERT_TRUE(arena.ok("arena guest=Homeland rival=Zed rival-server=Eastmarch"));
    }
    void TearDown() override
    {
        g_requestServiceFightConnectToMainService = false;
        LobbyFixture::TearDown();
    }

    static CPlayer* hero() { return game::heroPlayer(); }
    // The arena's offer, then the yes of its box: the request to move.
    void acceptOffer()
    {
        const std::size_t boxes = MessageBoxUI::getBoxes().size();
        ASSERT_TRUE(server.ok("arena-offer game"));
        ASSERT_TRUE(runUntil([&] { return MessageBoxUI::getBoxes().size() > boxes; })) << "the entry box";
        EXPECT_EQ("t1948", lastTip());
        EXPECT_EQ("t1946", lastBoxText());
        for (int i = 0; i < 40; ++i)
            frame();
        UI* yes = MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES");
        ASSERT_NE(nullptr, yes);
        tapOn(yes);
        ASSERT_TRUE(serverSees("U2GS_applyEnterAcrossMap id=1466"));
    }
    // Runs frames until the condition holds; the longest frame's wall time.
    std::chrono::milliseconds longestFrameUntil(const std::function<bool()>& done, bool& held)
    {
        std::chrono::steady_clock::duration longest{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(netsupport::kWaitMs);
        held = false;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
            const auto start = std::chrono::steady_clock::now();
            frame();
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        }
        held = true;
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }
    bool arenaSees(const std::string& text)
    {
        return runUntil([&] {
            std::string line;
            while (arena.process.readLine(line, 5))
                ;
            return arena.saw(text);
        });
    }

    std::string clientLog() const
    {
        std::string all;
        for (const std::string& l : lines())
            if (l.find("TextureCache") == std::string::npos)
                all += l + "\n";
        return all.size() > 6000 ? all.substr(all.size() - 6000) : all;
    }
    // The event lines of a server, to explain a failure.
    static std::string events(const netsupport::PlayServer& of)
    {
        std::string all;
        for (const std::string& l : of.process.lines())
            all += l + "\n";
        return all;
    }

    netsupport::PlayServer arena;
    std::string store_;
};

TEST_F(ArenaPlay, TheConnectionMovesToTheArenaAndComesHomeWhenTheArenaEnds)
{
    const long long heroId = hero()->getActorID();
    // A bad address: the tip, and the home connection stays.
    ASSERT_TRUE(server.ok("arena-server bad..host 7000"));
    acceptOffer();
    ASSERT_TRUE(runUntil([&] { return lastTip() == "t1947"; }));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_FALSE(arena.saw("connected game"));

    // A good one: the next offer comes on the same connection, and the move goes on.
    ASSERT_TRUE(server.ok("arena-server 127.0.0.1 " + std::to_string(arena.gamePort)));
    CIconRemindPage::instance()->addIcon(Icon_Daily, nullptr);
    acceptOffer();
    ASSERT_TRUE(arenaSees("U2GS_EnterAcrossMap id=1468 seq=0 heroId=" + std::to_string(heroId)))
        << "the first message on the arena connection";
    ASSERT_TRUE(runUntil([&] { return HideFunction::isServiceFight(); })) << "the arena's flag\n" << events(arena);
    ASSERT_TRUE(runUntil([&] { return ServiceFightAwardUI::instance()->getOwnSide().size() == 1; }));
    EXPECT_EQ("Hero", ServiceFightAwardUI::instance()->getOwnSide()[0].name);
    EXPECT_EQ("Eastmarch", ServiceFightAwardUI::instance()->getServiceNameByPlayer("Zed"));
    int icons = 0, hidden = 0;
    for (const IconData& icon : CIconRemindPage::instance()->getIcons()) {
        icons += icon.element ? 1 : 0;
        hidden += icon.element && !icon.element->isVisible() ? 1 : 0;
    }
    EXPECT_LT(0, icons);
    EXPECT_EQ(icons, hidden) << "the arena's time hides the reminder icons";
    CPlayer* rival = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& entry : RootScene::GetActorManager()->GetMapActors())
            if (auto* p = dynamic_cast<CPlayer*>(entry.second); p && p != hero() && p->GetName() == "Zed")
                rival = p;
        return rival != nullptr;
    })) << "the rival in view";

    // A fallen participant: the hero is forced into death by its name; the rival falls by its own
    // messages, so the news of its fall, handled first, leaves it standing.
    ASSERT_TRUE(arena.ok("arena-dead Zed"));
    ASSERT_TRUE(arena.ok("arena-dead Hero"));
    ASSERT_TRUE(runUntil([&] { return hero()->GetStateMachine()->getCurrentState() == 4; }));
    EXPECT_NE(4, rival->GetStateMachine()->getCurrentState());

    // The end: settlement, kick-out reason 4, and the way home on main-loop timers.
    ASSERT_TRUE(arena.ok("arena-end won=1"));
    ASSERT_TRUE(runUntil([&] { return ServiceFightAwardUI::instance()->isLeaving(); }));
    // The loading screen comes up first (its layout and pictures load in that frame);
    // the waits run after it.
    ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_LOADING; }));
    frame();
    bool reached = false;
    const auto reLoginSeen = [&] {
        std::string line;
        while (server.process.readLine(line, 5))
            ;
        return server.saw("U2LS_Disconnection_Login id=");
    };
    const std::chrono::milliseconds longest = longestFrameUntil(reLoginSeen, reached);
    ASSERT_TRUE(reached) << "the re-login reached the login server " << server.loginPort << "\n"
                         << events(server) << clientLog();
    // A frame that slept through the 1 s or 2 s pause would take that long; half a
    // second leaves room for a loaded machine.
    EXPECT_LT(longest.count(), 500) << "no frame waits through the pauses";
    std::string reLogin;
    for (const std::string& l : server.process.lines())
        if (l.find("U2LS_Disconnection_Login id=") != std::string::npos)
            reLogin = l;
    EXPECT_NE(std::string::npos, reLogin.find("accountId=" + std::to_string(lastTicket.accountId))) << reLogin;
    EXPECT_NE(std::string::npos, reLogin.find("loginKey=<secret, 32 bytes>")) << "the remembered key: " << reLogin;
    for (const std::string& l : lines())
        EXPECT_EQ(std::string::npos, l.find(lastTicket.loginKey)) << "the key stays out of the client's log";
    ASSERT_TRUE(runUntil([&] {
        return scene->getGameState() == GAME_STATE_GAME && hero() && !HideFunction::isServiceFight();
    })) << "home in the world";
    EXPECT_TRUE(serverSees("U2GS_SelPlayerEnterGame"));
    EXPECT_FALSE(g_requestServiceFightConnectToMainService);
    EXPECT_TRUE(ServiceFightAwardUI::instance()->getDeathPlayers().empty()) << "the arena's fallen are forgotten";
}

}  // namespace
