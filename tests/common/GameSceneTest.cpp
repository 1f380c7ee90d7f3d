// The root scene: run-state switching, the main loop and its callback
// queue, the server clock, touches, the back key, the lost connection and the
// channel re-login step.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <string>
#include <thread>

#include "AppCoreTestSupport.h"
#include "app/CLoadingState.h"
#include "app/SceneInstance.h"
#include "engine/ResourceLoader.h"
#include "game/MapTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/login/CCharLobbyState.h"
#include "game/login/CCutSceneState.h"
#include "game/login/CLoginState.h"
#include "game/login/CZhongGaoState.h"
#include "game/map/Map.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "netsupport/ChildProcess.h"
#include "update/CUpdateState.h"

using testsupport::CoreFixture;

namespace {

std::vector<std::string> g_trace;

// A state that records its calls.
class TraceState : public CRunState {
public:
    explicit TraceState(std::string name) : m_name(std::move(name)) {}
    ~TraceState() override
    {
        g_trace.push_back(m_name + " destroyed");
        if (onDestroyed)
            onDestroyed();
    }
    void OnUpdate(float) override
    {
        g_trace.push_back(m_name + " update");
        if (onUpdate)
            onUpdate();
    }
    void OnDraw() override { g_trace.push_back(m_name + " draw"); }
    std::function<void()> onUpdate;
    std::function<void()> onDestroyed;

private:
    std::string m_name;
};

class TraceSfx : public ISFX {
public:
    void Update(float) override { g_trace.push_back("effects"); }
};

void traceCallback(int n) { g_trace.push_back("callback " + std::to_string(n)); }

void queueFromCallback(int n)
{
    g_trace.push_back("callback " + std::to_string(n));
    GameScene::GetScene()->addMainCallBack(traceCallback, n + 1);
}

void switchToLogin(int) { GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN); }

class GameSceneTest : public CoreFixture {
protected:
    void SetUp() override
    {
        g_trace.clear();
        CoreFixture::SetUp();
    }
    void TearDown() override
    {
        CoreFixture::TearDown();
        g_trace.clear();
    }
    // Enters the world (run state 8) and runs one frame there.
    void enterWorld()
    {
        scene->ChangeState(GAME_STATE_GAME);
        frame();
    }
};

TEST_F(GameSceneTest, EnteringTheSceneSwitchesToTheLanguageState)
{
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState());
    EXPECT_NE(nullptr, dynamic_cast<CZhongGaoState*>(scene->GetState()));
    EXPECT_EQ(1, logCount("ChangeState m_eGameState:0 eState:2"));
    EXPECT_EQ(scene->GetCurMap(), GameScene::GetMap());
    EXPECT_NE(nullptr, GameScene::GetActorManager());
    EXPECT_EQ(GameScene::GetMap(), GameScene::GetActorManager()->getMap());
    EXPECT_NE(nullptr, GameScene::GetHeroNavigation());
    EXPECT_NE(nullptr, GameScene::getAutoCopyMapModule());
    EXPECT_EQ(&g_Net, GameScene::getNetInstance());
}

TEST_F(GameSceneTest, TeardownStopsTheResourceLoadingWorker)
{
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    std::promise<void> started, gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> secondWorked{false}, secondDone{false};
    loader->post(
        nullptr,
        [&, opened] {
            started.set_value();
            opened.wait();
        },
        [] {});
    loader->post(
        nullptr, [&] { secondWorked = true; }, [&] { secondDone = true; });
    started.get_future().wait();
    // Opens the gate once the queued command was taken off (or after the deadline).
    std::thread opener([&] {
        netsupport::pumpUntil([] {}, [&] { return loader->pendingCount() <= 1; });
        gate.set_value();
    });
    eng::Director::getInstance()->reset();  // the scene goes
    opener.join();
    scene = nullptr;
    loader->waitUntilIdle();
    loader->deliverCompletions();
    EXPECT_FALSE(secondWorked);
    EXPECT_TRUE(secondDone) << "a command not worked still completes, as not done";
}

TEST_F(GameSceneTest, ASwitchToTheCurrentStateDoesNothing)
{
    CRunState* state = scene->GetState();
    const int before = logCount("ChangeState");
    scene->ChangeState(GAME_STATE_ZHONGGAO);
    EXPECT_EQ(state, scene->GetState());
    EXPECT_EQ(before, logCount("ChangeState"));
}

TEST_F(GameSceneTest, SkippedIntroGoesToTheUpdateStateWhichIsKeptAcrossSwitches)
{
    g_ClientSetup.setSkipCG(1);
    scene->ChangeState(GAME_STATE_CUTSCENE);
    g_ClientSetup.setSkipCG(0);
    EXPECT_EQ(1, logCount("ChangeState m_eGameState:2 eState:1"));
    EXPECT_EQ(GAME_STATE_UPDATE, scene->getGameState());
    CRunState* update = scene->GetState();
    ASSERT_NE(nullptr, dynamic_cast<CUpdateState*>(update));
    frame();

    scene->ChangeState(GAME_STATE_LOGIN);
    frames(3, 0.1f);
    EXPECT_NE(nullptr, dynamic_cast<CLoginState*>(scene->GetState()));
    scene->ChangeState(GAME_STATE_UPDATE);
    EXPECT_EQ(update, scene->GetState()) << "the same update state comes back";
    EXPECT_EQ(update->getParent(), scene);

    // Without the skip the intro state is entered and hands over to the update at once.
    scene->ChangeState(GAME_STATE_LOGIN);
    scene->ChangeState(GAME_STATE_CUTSCENE);
    EXPECT_EQ(1, logCount("m_eGameState:4 eState:3"));
    EXPECT_EQ(1, logCount("m_eGameState:3 eState:1"));
    EXPECT_EQ(update, scene->GetState());
}

TEST_F(GameSceneTest, ReconnectWithoutRememberedIdsFallsBackToLogin)
{
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_NE(nullptr, dynamic_cast<CLoginState*>(scene->GetState()));
    EXPECT_EQ(1, logCount("eState:10"));

    // Each of the four is needed.
    g_lastUserID = 7;
    g_lastRandIdentity = "id";
    g_lastServerID = "s1";
    g_lastPlayerID = 0;
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());

    // The login state's entry cleared the memory: all four again.
    g_lastUserID = 7;
    g_lastRandIdentity = "id";
    g_lastServerID = "s1";
    g_lastPlayerID = 9;
    scene->ChangeState(GAME_STATE_DISCONNECTION);
    EXPECT_EQ(GAME_STATE_DISCONNECTION, scene->getGameState());
    EXPECT_NE(nullptr, dynamic_cast<CDisconnectionLoginState*>(scene->GetState()));
}

TEST_F(GameSceneTest, ANumberWithoutAStateLeavesNoneCurrent)
{
    frame();
    scene->ChangeState(static_cast<GAME_STATE>(11));
    EXPECT_EQ(nullptr, scene->GetState());
    frames(2, 0.1f);  // nothing to update or draw, and no crash
    scene->ChangeState(GAME_STATE_LOGIN);
    EXPECT_NE(nullptr, dynamic_cast<CLoginState*>(scene->GetState()));
}

TEST_F(GameSceneTest, OldStateIsGoneBeforeTheNewOneStartsOnceItHasLivedAFrame)
{
    enterWorld();
    ASSERT_NE(nullptr, dynamic_cast<CGameState*>(scene->GetState()));
    scene->ChangeState(GAME_STATE_LOADING);
    EXPECT_EQ(1, logCount("CGameState::OnDestroy end")) << "torn down inside the switch";

    // A state switched away in the frame it was made lives to the frame's end.
    scene->ChangeState(GAME_STATE_GAME);
    scene->ChangeState(GAME_STATE_LOGIN);
    EXPECT_EQ(1, logCount("CGameState::OnDestroy end"));
    frame();
    EXPECT_EQ(2, logCount("CGameState::OnDestroy end"));
}

// The background heartbeat step reads the current state under the send lock;
// a switch must not destroy that state while the step may be using it.
TEST_F(GameSceneTest, AStateIsDestroyedOnlyUnderTheSendLock)
{
    auto* state = new TraceState("lobby");
    GameSceneTestAccess::setState(scene, state);
    frame();  // lived a frame: the switch destroys it at once
    std::future<void> heartbeat;
    bool waited = false;
    state->onDestroyed = [&] {
        heartbeat = std::async(std::launch::async, [] { Net::SendGuard guard(g_Net); });
        // With the lock held here the step cannot start; without it, it ends at once.
        waited = heartbeat.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
    };
    scene->ChangeState(GAME_STATE_LOGIN);
    ASSERT_TRUE(heartbeat.valid()) << "destroyed inside the switch";
    heartbeat.get();
    EXPECT_TRUE(waited);
}

TEST_F(GameSceneTest, CampChoiceWindowHidesOnEverySwitchAndShowsAgainForCreation)
{
    UI* camp = addWindow("ChooseCamp.ui");
    scene->ChangeState(GAME_STATE_LOGIN);
    EXPECT_FALSE(camp->isVisible());
    scene->ChangeState(GAME_STATE_CREATEPLAYER);
    EXPECT_TRUE(camp->isVisible());
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    EXPECT_FALSE(camp->isVisible());
}

TEST_F(GameSceneTest, MainLoopRunsItsStepsInOrder)
{
    auto* state = new TraceState("state");
    GameSceneTestAccess::setState(scene, state);
    state->onUpdate = [] {
        GameScene::GetScene()->addMainCallBack(traceCallback, 1);
        UI* button = GameScene::GetUI() ? UIManager::Instance()->findUI("Button.ui") : nullptr;
        if (button)
            button->OnEvent(TE_CLICK, nullptr);
    };
    UI* button = addWindow("Button.ui");
    button->setEvent(
        TE_CLICK, [](UI*, void*) { g_trace.push_back("ui callback"); }, nullptr);
    SceneInstance::instance().Initialize();
    SceneInstance::instance().getSFXModule()->AddSFX(new TraceSfx());
    updateGlobal::getInstance()->m_platformId = 30;
    GameScene::mChangeState = 1;
    bridge::registerHandler("com/velqomart/quorvel/C2Java", "CloseFloatWindow", "()V",
                            [](const std::vector<bridge::Arg>&) {
                                g_trace.push_back("re-login");
                                return bridge::Value();
                            });

    const double clock = scene->getServerTimeStamp();
    g_trace.clear();
    frame(0.5f);
    SceneInstance::instance().UnInitialize();
    EXPECT_DOUBLE_EQ(clock + 0.5, scene->getServerTimeStamp());
    const std::vector<std::string> expected = {"state update", "callback 1", "ui callback",
                                               "effects",      "re-login",   "state destroyed"};
    EXPECT_EQ(expected, g_trace) << "state update, callbacks, UI callbacks, effects, re-login (which leaves the "
                                    "state for the login)";
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_EQ(0, GameScene::mChangeState);
}

TEST_F(GameSceneTest, CallbackQueuedByACallbackRunsNextFrame)
{
    scene->addMainCallBack(queueFromCallback, 1);
    scene->addMainCallBack(traceCallback, 5);
    frame();
    EXPECT_EQ((std::vector<std::string>{"callback 1", "callback 5"}), g_trace);
    frame();
    EXPECT_EQ((std::vector<std::string>{"callback 1", "callback 5", "callback 2"}), g_trace);
    frame();
    EXPECT_EQ(3u, g_trace.size());
}

TEST_F(GameSceneTest, SwitchFromTheStatesOwnWindowWaitsForTheNextStateUpdate)
{
    auto* state = new TraceState("lobby");
    GameSceneTestAccess::setState(scene, state);
    UI* button = addWindow("Lobby.ui");
    // The button callback queues the switch instead of destroying its own state.
    button->setEvent(
        TE_CLICK, [](UI*, void*) { GameScene::GetScene()->addMainCallBack(switchToLogin, 0); }, nullptr);
    button->OnEvent(TE_CLICK, nullptr);
    g_trace.clear();
    frame();
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState()) << "the callback ran after this frame's state update";
    EXPECT_EQ(state, scene->GetState());
    frame();
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    // The state updated once more and was switched away right after that update.
    EXPECT_EQ((std::vector<std::string>{"lobby update", "lobby draw", "lobby update", "lobby destroyed"}), g_trace);
}

TEST_F(GameSceneTest, ServerClock)
{
    // 01:02:03 local time of today.
    time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 1;
    local.tm_min = 2;
    local.tm_sec = 3;
    local.tm_isdst = -1;
    const int stamp = static_cast<int>(std::mktime(&local));
    scene->setServerTimeStamp(stamp);
    EXPECT_EQ(3723, scene->getServerTodaySeconds());
    EXPECT_EQ(1, logCount("setServerTimeStamp:"));
    EXPECT_DOUBLE_EQ(stamp, scene->getServerTimeStamp());

    frames(4, 0.25f);
    EXPECT_DOUBLE_EQ(stamp + 1.0, scene->getServerTimeStamp());
    EXPECT_EQ(3724, scene->getServerTodaySeconds());
    tm* t = scene->getServerTime();
    EXPECT_EQ(t, scene->getServerTime()) << "one record, overwritten by each call";
    EXPECT_EQ(4, t->tm_sec);
}

// The countdowns take the clock's whole seconds for the calendar time converted back: the
// same value, also in a zone's doubled and skipped hours.
TEST_F(GameSceneTest, TheServerClocksWholeSecondsAreItsCalendarTimeConvertedBack)
{
    const char* tz = std::getenv("TZ");
    const std::string savedTz = tz ? tz : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // 02:30 summer time, then 02:30 winter time, of the night the clocks go back; just after
    // they went forward; a stamp a frame has moved on by half a second.
    for (const double stamp : {1792888200.0, 1792891800.0, 1774747800.0, 1792888200.5}) {
        scene->setServerTimeStamp(int(stamp));
        if (stamp != double(int(stamp)))
            frames(2, 0.25f);
        tm copy = *scene->getServerTime();
        EXPECT_EQ(std::mktime(&copy), static_cast<std::time_t>(scene->getServerTimeStamp())) << stamp;
    }
    if (tz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(GameSceneTest, TouchesReachTheMapOnlyInTheWorld)
{
    Map* map = GameScene::GetMap();
    for (GAME_STATE s : {GAME_STATE_LOGIN, GAME_STATE_CHARLOBBY, GAME_STATE_LOADING}) {
        scene->ChangeState(s);
        EXPECT_FALSE(scene->ccTouchBegan(nullptr, nullptr));
        EXPECT_FALSE(scene->ccTouchMoved(nullptr, nullptr));
        EXPECT_FALSE(scene->ccTouchEnd(nullptr, nullptr));
        EXPECT_EQ(-1.f, map->getHoldTime()) << "the map never heard of it";
    }

    enterWorld();
    // The map times a press only while it shows a map.
    maptest::loadMaps(resources, {{maptest::setting(1), maptest::sceneBytes(8, 8, std::vector<uint8_t>(64, 0))}});
    map->initialize(&maptest::table()[1]);
    struct Case {
        float held;
        bool swallowed;
    };
    for (Case c : {Case{0.625f, true}, Case{0.375f, false}, Case{0.5f, true}}) {
        EXPECT_TRUE(scene->ccTouchBegan(nullptr, nullptr)) << "the map takes the press";
        EXPECT_TRUE(scene->ccTouchMoved(nullptr, nullptr));
        frames(static_cast<int>(c.held / 0.125f), 0.125f);
        EXPECT_EQ(c.held, map->getHoldTime());
        // A hold of half a second or more is swallowed; a shorter one gets the
        // map's own answer to the release (a release without a touch is no tap).
        EXPECT_EQ(c.swallowed, scene->ccTouchEnd(nullptr, nullptr)) << c.held;
        EXPECT_EQ(-1.f, map->getHoldTime()) << "hold times reset either way";
    }
}

TEST_F(GameSceneTest, BackTwiceOpensOneQuitBox)
{
    std::vector<std::string> calls;
    registerVoid("com/velqomart/quorvel/C2Java", "exitGame", &calls);
    scene->keyBackClicked();
    scene->keyBackClicked();
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_TRUE(g_bQuitBoxShow);
    UI* box = MessageBoxUI::getBoxes()[0]->getWindow();
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, MessageBoxUI::getBoxes()[0]->getTextLabel());
    EXPECT_EQ("Quit the game?", MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
    EXPECT_TRUE(box->findUI("NO")->isVisible()) << "confirm and cancel";

    // Cancel: back opens it again.
    box->findUI("NO")->OnEvent(TE_CLICK, nullptr);
    frame();
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_FALSE(g_bQuitBoxShow);
    EXPECT_TRUE(calls.empty());
    scene->keyBackClicked();
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());

    // Confirm: the log closes and the Java part exits the game.
    MessageBoxUI::getBoxes()[0]->getWindow()->findUI("YES")->OnEvent(TE_CLICK, nullptr);
    frame();
    EXPECT_EQ((std::vector<std::string>{"exitGame"}), calls);
    EXPECT_FALSE(g_bQuitBoxShow);
    ASSERT_FALSE(lines().empty());
    EXPECT_NE(std::string::npos, lines().back().find("closed")) << "the log's closing line comes last";
}

TEST_F(GameSceneTest, QuitWithoutTheJavaMethodKeepsTheBoxFlag)
{
    g_bQuitBoxShow = true;
    QuitGame(MSG_YES, nullptr, nullptr);
    EXPECT_TRUE(g_bQuitBoxShow) << "back stays ignored";
    QuitGame(MSG_NO, nullptr, nullptr);
    EXPECT_FALSE(g_bQuitBoxShow);
}

TEST_F(GameSceneTest, LostConnectionInTheWorldCountsDownAndReconnects)
{
    g_lastUserID = 11;
    g_lastRandIdentity = "rand";
    g_lastServerID = "3";
    g_lastPlayerID = 12;
    enterWorld();
    CHero* hero = new CHero();
    hero->setActorID(12);
    hero->SetHangUp(true);
    GameScene::GetActorManager()->SetHero(hero);
    hero->release();

    GameScene::CallBackSocketRecvError();
    EXPECT_EQ(1, logCount("CallBackSocketRecvError"));
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    MessageBoxUI* box = MessageBoxUI::getBoxes()[0];
    EXPECT_EQ("Connection lost, retrying in 10 s", box->getTextLabel()->getText());
    EXPECT_FALSE(box->getWindow()->findUI("NO")->isVisible()) << "a single confirm button";

    std::vector<std::string> shown;
    for (int second = 1; second <= 9; ++second) {
        frame(1.f);
        ASSERT_EQ(1u, MessageBoxUI::getBoxes().size()) << second;
        shown.push_back(MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
    }
    EXPECT_EQ("Connection lost, retrying in 9 s", shown.front());
    EXPECT_EQ("Connection lost, retrying in 1 s", shown.back());
    EXPECT_EQ(GAME_STATE_GAME, scene->getGameState());

    // 10 s: the box confirms itself; the click it queues from its window's
    // update runs with the UI callbacks of the same update.
    frame(1.f);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ(GAME_STATE_DISCONNECTION, scene->getGameState());
    EXPECT_TRUE(g_lastIsAutoFight);
    EXPECT_FALSE(g_lastIsAutoCopyMap) << "no automatic dungeon run";
}

// The loading screen waits for the map change: a connection lost then (the
// wait timed out, too much held back) leads to the same reconnect as in the
// world instead of a loading screen that never ends.
TEST_F(GameSceneTest, LostConnectionWhileLoadingCountsDownAndReconnects)
{
    g_lastUserID = 11;
    g_lastRandIdentity = "rand";
    g_lastServerID = "3";
    g_lastPlayerID = 12;
    scene->ChangeState(GAME_STATE_LOADING);
    ASSERT_EQ(GAME_STATE_LOADING, scene->getGameState());
    GameScene::CallBackSocketRecvError();
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("Connection lost, retrying in 10 s", MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
    for (int second = 1; second <= 10; ++second)
        frame(1.f);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ(GAME_STATE_DISCONNECTION, scene->getGameState());
}

TEST_F(GameSceneTest, LostConnectionOutsideTheWorldOnlyLogs)
{
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    GameScene::CallBackSocketRecvError();
    EXPECT_EQ(1, logCount("CallBackSocketRecvError"));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_EQ(GAME_STATE_CHARLOBBY, scene->getGameState());
}

TEST_F(GameSceneTest, ChannelReLoginStep)
{
    std::vector<std::string> calls;
    registerVoid("com/velqomart/quorvel/C2Java", "changeCount", &calls);
    registerVoid("com/velqomart/quorvel/C2Java", "CloseFloatWindow", &calls);

    // Other platforms never run it.
    GameScene::mChangeState = 1;
    frame();
    EXPECT_EQ(1, GameScene::mChangeState);
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState());

    // 11 and 8: an account switch waits for the login server's info.
    updateGlobal::getInstance()->m_platformId = 11;
    frame();
    EXPECT_EQ(2, GameScene::mChangeState);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    EXPECT_TRUE(calls.empty());
    GameScene::m_bVORNreLogin = true;
    frame();
    EXPECT_EQ((std::vector<std::string>{"changeCount"}), calls);
    EXPECT_EQ(0, GameScene::mChangeState);
    EXPECT_FALSE(GameScene::m_bVORNreLogin);

    // 30 closes the channel's floating window first; while its Java method is missing the
    // request stays and is tried again each frame, so it is not lost.
    bridge::clearHandlers();
    calls.clear();
    updateGlobal::getInstance()->m_platformId = 30;
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    GameScene::mChangeState = 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        frame();
        EXPECT_EQ(1, GameScene::mChangeState) << "kept for the next frame";
        EXPECT_EQ(GAME_STATE_CHARLOBBY, scene->getGameState()) << "the frame ended before the switch";
    }
    registerVoid("com/velqomart/quorvel/C2Java", "CloseFloatWindow", &calls);
    frame();
    EXPECT_EQ((std::vector<std::string>{"CloseFloatWindow"}), calls);
    EXPECT_EQ(0, GameScene::mChangeState);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
}

TEST_F(GameSceneTest, LocalVersionsComeFromTheUpdater)
{
    scene->setLocalResVersion("9.9.9");
    scene->setLocalAppVersion("8.8.8");
    EXPECT_EQ("", scene->getLocalResVersion());
    EXPECT_EQ("", scene->getLocalAppVersion());
}

TEST_F(GameSceneTest, LoginIdentityAndThePlatformFromJava)
{
    scene->setUserName("hero");
    scene->setAccessToken("tok");
    scene->setGameServerID(65535);
    EXPECT_EQ("hero", scene->getUserName());
    EXPECT_EQ("tok", scene->getAccessToken());
    EXPECT_EQ(65535, scene->getGameServerID());
    GameScene::setPlatformIDFromJava(1651);
    frame();
    EXPECT_EQ(1651, scene->getPlatformID());
}

}  // namespace
