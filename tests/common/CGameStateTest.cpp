// The in-game state: the heartbeat, the delay indicator, the in-game loading
// screen, the selection result, the kick-out and leaving the world.

#include <gtest/gtest.h>

#include "AppCoreTestSupport.h"
#include "LoopbackPeer.h"
#include "app/CLoadingState.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "engine/Console.h"
#include "engine/TextureCache.h"
#include "game/login/CLoginState.h"
#include "gameui/quiz/CQuestionManager.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_toplist.h"

using testsupport::CoreFixture;
using testsupport::LoopbackPeer;

namespace {

// Compared with whole message ids, so it also fixes the wire bytes: 1013 is 0x3F5, sent low byte
// first as F5 03.
constexpr int kHeartBeat = 1013;
// Compared only after the sequence bits above the low eleven have been masked off the received id.
constexpr int kLookSpecialData = 1424;

// The helpers work on the scene owned by CoreFixture. The main window has to be added with
// addIndicators() before indicator() or ack() is used to look at the delay display, since
// indicator() dereferences what it finds.
class CGameStateTest : public CoreFixture {
protected:
    // Runs one full frame after the switch, so callers see the world after its first update and
    // draw. The result is null when the scene did not end up in a CGameState, which is why most
    // callers assert on it first.
    CGameState* enterWorld()
    {
        scene->ChangeState(GAME_STATE_GAME);
        frame();
        return dynamic_cast<CGameState*>(scene->GetState());
    }
    // The three indicators of the main screen: which are shown.
    std::string indicator() const
    {
        UI* main = UIManager::Instance()->findUI(CGameState::kMainMapUI);
        std::string out;
        // The order gives the digits their meaning: "100" is fast alone, "010" normal alone and
        // "001" slow alone.
        for (const char* name : {CGameState::kNetFast, CGameState::kNetNormal, CGameState::kNetSlow})
            out += main->findUI(name)->isVisible() ? "1" : "0";
        return out;
    }
    // Hides all three at the start, so "000" means that no measurement has been shown yet.
    void addIndicators()
    {
        UI* main =
            addWindow(CGameState::kMainMapUI, {CGameState::kNetFast, CGameState::kNetNormal, CGameState::kNetSlow});
        for (const char* name : {CGameState::kNetFast, CGameState::kNetNormal, CGameState::kNetSlow})
            main->findUI(name)->setVisible(false);
    }
    // One acknowledgement for a heartbeat that left `delay` ms of one-way delay ago.
    void ack(CGameState* game, int oneWayMs)
    {
        // The state halves the round trip, so the send time is put back by twice the wanted delay:
        // 500 ms one way means a heartbeat sent 1000 ms ago.
        game->setHeartSendTime(CGameState::nowMilliseconds() - 2 * oneWayMs);
        CGameState::onHeartBeatAck();
    }
};

TEST_F(CGameStateTest, HeartbeatOnlyInLobbyCreationLoadingAndWorldAndTenSecondsApart)
{
    LoopbackPeer server;
    ASSERT_TRUE(server.connect());
    // Taken once before the loop. The tolerance of two seconds further down covers the time the
    // cases themselves take.
    const int now = static_cast<int>(std::time(nullptr));
    struct Case {
        GAME_STATE state;
        bool sends;
    };
    for (Case c : {Case{GAME_STATE_ZHONGGAO, false}, Case{GAME_STATE_LOGIN, false}, Case{GAME_STATE_SERVERLIST, false},
                   Case{GAME_STATE_CHARLOBBY, true}, Case{GAME_STATE_CREATEPLAYER, true},
                   Case{GAME_STATE_LOADING, true}, Case{GAME_STATE_UPDATE, false}}) {
        scene->ChangeState(c.state);
        // Changing to the login state can drop the connection. Without a new one, a later state
        // that should send would stay silent for the wrong reason.
        if (!g_Net.IsConnected()) {
            ASSERT_TRUE(server.connect()) << "the login state closed the connection it found";
        }
        // Zero puts the last heartbeat far in the past, so the ten-second limit cannot hold it
        // back and the state alone decides.
        g_lastHeartTime = 0;
        ClientToGSOnHeart();
        const std::string sent = server.received(c.sends ? 50 : 15);
        EXPECT_EQ(c.sends ? std::vector<int>{kHeartBeat} : std::vector<int>{}, LoopbackPeer::ids(sent)) << c.state;
        if (c.sends) {
            // The length is passed explicitly because the literal contains zero bytes, which would
            // otherwise end the string after its first character. The first four bytes hold the
            // total length, 6, and the last two the id.
            EXPECT_EQ(std::string("\x06\x00\x00\x00\xf5\x03", 6), sent) << "6 bytes, no sequence stamp";
            EXPECT_NEAR(now, g_lastHeartTime, 2);
        }
    }

    // The states call it every frame, but it goes out at most every 10 s. Eight seconds
    // back, so that the clock's next second during the frames does not reach ten.
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    g_lastHeartTime = static_cast<int>(std::time(nullptr)) - 8;
    frames(5, 0.1f);
    EXPECT_TRUE(server.received().empty());
    // Turns the eight seconds into ten. The first of the five frames then sends and renews the
    // time, so the other four stay silent and exactly one id arrives.
    g_lastHeartTime -= 2;
    frames(5, 0.1f);
    EXPECT_EQ(std::vector<int>{kHeartBeat}, LoopbackPeer::ids(server.received()));
    // A clock set back sends at once.
    g_lastHeartTime = static_cast<int>(std::time(nullptr)) + 3600;
    // Here the last time lies an hour ahead, so the elapsed time is negative. A plain test for ten
    // seconds elapsed would block heartbeats until the clock caught up.
    ClientToGSOnHeart();
    EXPECT_EQ(std::vector<int>{kHeartBeat}, LoopbackPeer::ids(server.received()));
}

TEST_F(CGameStateTest, EnteringTheWorldNamesTheDumpAndAsksForTheOwnProfile)
{
    LoopbackPeer server;
    ASSERT_TRUE(server.connect());
    // Different numbers for platform, login server, game server and user make a swapped field
    // visible in the dump name, which lists them in this order.
    updateGlobal::getInstance()->m_platformId = 77;
    scene->setLoginServerID(3);
    scene->setGameServerID(14);
    scene->setUserID(123456789012LL);
    // Marks a heartbeat as just sent. Otherwise entering the world could add a 1013 to the list of
    // ids compared below.
    g_lastHeartTime = static_cast<int>(std::time(nullptr));
    CGameState* game = enterWorld();
    ASSERT_NE(nullptr, game);
    const std::string name = game->getDumpName();
    EXPECT_NE(std::string::npos, name.find("_v60_77_3_14_123456789012_by_dorquin_test")) << name;
    EXPECT_EQ(1, logCount("print dump name----+++++++++++++++++++++++------------" + name));
    EXPECT_NE(nullptr, SceneInstance::instance().getSFXModule()) << "scene effects exist in the world";

    // The HUD's set-up asks for the statues' champions (1458), the experience
    // bonus (1251) and the sign-in state (963), the run state for the card
    // game's turns (1131), then the own profile.
    std::string sent = server.received();
    std::vector<int> ids;
    for (int id : LoopbackPeer::ids(sent))
        ids.push_back(id & 0x7FF);
    // The order matters as well as the content, because the next step drops exactly four messages
    // to reach the profile request.
    ASSERT_EQ((std::vector<int>{1458, 1251, 963, 1131, kLookSpecialData}), ids);
    // The first byte is the low byte of the message length, enough to step over messages shorter
    // than 256 bytes. The cast keeps lengths from 128 up from turning negative where char is
    // signed.
    for (int skip = 0; skip < 4; ++skip)
        sent = sent.substr(static_cast<unsigned char>(sent[0]));
    // id with sequence 0, then the user id and kind 1.
    EXPECT_EQ(std::string("\x0f\x00\x00\x00", 4), sent.substr(0, 4));
    // Skips the four bytes with length and sequence and the two with the id. The total of 15
    // (0x0F) leaves nine: eight for the user id and one for the kind.
    const std::string body = sent.substr(6);
    ASSERT_EQ(9u, body.size());
    long long id = 0;
    // The user id is little-endian, so reading starts at its highest byte, index 7, and shifts the
    // lower ones in behind it.
    for (int i = 7; i >= 0; --i)
        id = id << 8 | static_cast<unsigned char>(body[i]);
    EXPECT_EQ(123456789012LL, id);
    EXPECT_EQ(1, body[8]);
    // Writes the same record with the generated code, so the hand-decoded layout and the
    // serializer have to agree byte for byte.
    pk::U2GS_lookSpecialData expected{123456789012LL, 1};
    std::string written(pk::SizeOfU2GS_lookSpecialData(expected), '\0');
    char* out = written.data();
    pk::WriteU2GS_lookSpecialData(out, expected);
    EXPECT_EQ(written, body) << "the generated record's body";
}

TEST_F(CGameStateTest, DelayIndicatorThresholds)
{
    addIndicators();
    struct Case {
        int ms;
        const char* shown;
    };
    // Both edges are covered: 100 is still fast, 101 to 299 is normal, and 300 is already slow.
    // The -1 case has to follow a slow one, as it expects the earlier "001" to remain.
    for (Case c : {Case{0, "100"}, Case{100, "100"}, Case{101, "010"}, Case{299, "010"}, Case{300, "001"},
                   Case{5000, "001"}, Case{-1, "001"}}) {
        CGameState::showNetStateBtn(c.ms);
        EXPECT_EQ(c.shown, indicator()) << c.ms << " (a negative delay changes nothing)";
    }
    // Without all three elements nothing is touched.
    UI* main = UIManager::Instance()->findUI(CGameState::kMainMapUI);
    // With one name no longer found, a delay of 50 would normally switch to fast. The slow element
    // staying visible shows that the call stopped before changing anything.
    main->findUI(CGameState::kNetNormal)->setName("renamed");
    CGameState::showNetStateBtn(50);
    EXPECT_TRUE(main->findUI(CGameState::kNetSlow)->isVisible());
}

TEST_F(CGameStateTest, FirstAcknowledgementShowsAtOnceThenEveryThirdWithTheMean)
{
    addIndicators();
    CGameState* game = enterWorld();
    ASSERT_NE(nullptr, game);
    // 500 ms is at least 300, so slow appears without waiting for more samples.
    ack(game, 500);
    EXPECT_EQ("001", indicator()) << "the first sample alone";
    ack(game, 20);
    ack(game, 20);
    EXPECT_EQ("001", indicator()) << "waits for the third";
    // Only the three samples after the first count here, with a mean of 20. Had the 500 been kept
    // in the group, the display would have changed one acknowledgement earlier, at a mean of 180.
    ack(game, 20);
    EXPECT_EQ("100", indicator());
    ack(game, 50);
    ack(game, 200);
    // The last sample alone would show slow and the first alone fast. Only the mean, (50 + 200 +
    // 500) / 3 = 250, gives normal.
    ack(game, 500);  // mean 250
    EXPECT_EQ("010", indicator());

    // Outside the world the acknowledgement is dropped.
    scene->ChangeState(GAME_STATE_LOADING);
    CGameState::onHeartBeatAck();
}

// Looks the state up when the callback runs instead of holding a pointer from when it was queued,
// and does nothing outside the world.
void requestLoading(int)
{
    if (auto* game = dynamic_cast<CGameState*>(GameScene::GetScene()->GetState()))
        game->showInGameLoading();
}

TEST_F(CGameStateTest, LoadingWindowStaysForAsManyDrawnFramesAsRequests)
{
    // Gives the picture a known region pointer, so the test can tell which image the window shows.
    testsupport::ScopedRegion gameName("GameName");
    UI* window = addWindow(CGameState::kLoadingUI, {"GameName1"});
    window->setVisible(false);
    CGameState* game = enterWorld();
    ASSERT_NE(nullptr, game);
    EXPECT_FALSE(game->isLoading()) << "the first drawn frame ended the entry's loading";
    frame();
    EXPECT_EQ(0, game->getLoadingCount());
    EXPECT_EQ(nullptr, game->getLoadingWindow()) << "the entry's loading had no window to close";

    // Two map changes handled within one frame, as the main loop runs them.
    scene->addMainCallBack(requestLoading, 0);
    scene->addMainCallBack(requestLoading, 0);
    // Queued behind both requests, so it sees the counter at two before any draw has lowered it,
    // with the window already open.
    scene->addMainCallBack(
        [](int) {
            auto* game = dynamic_cast<CGameState*>(GameScene::GetScene()->GetState());
            EXPECT_EQ(2, game->getLoadingCount());
            EXPECT_TRUE(game->getLoadingWindow() && game->getLoadingWindow()->isVisible());
        },
        0);
    frame();  // first draw
    EXPECT_EQ(window, game->getLoadingWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(gameName.get(), window->findUI("GameName1")->getImage().m_pNormal) << "shows Origin/GameName.png";
    EXPECT_TRUE(game->isLoading());
    // Two requests need two draws. The second only marks the end, so the window is still visible
    // after this frame and goes in the update of the third.
    frame();  // second draw: ends in the next update
    EXPECT_EQ(CGameState::kLoadingEnds, game->getLoadingCount());
    EXPECT_TRUE(window->isVisible());
    frame();
    EXPECT_EQ(0, game->getLoadingCount());
    EXPECT_EQ(nullptr, game->getLoadingWindow());
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI(CGameState::kLoadingUI)) << "removed from the UI manager";
}

TEST_F(CGameStateTest, BeginLoadingWithTheWindowOpenChangesNothing)
{
    UI* window = addWindow(CGameState::kLoadingUI, {"GameName1"});
    CGameState* game = enterWorld();
    game->beginLoading();
    testsupport::ScopedRegion mark("mark");
    // Replaces the picture by hand. If the second beginLoading() set the window up again, it would
    // put the game name back and the mark would be lost.
    window->findUI("GameName1")->setImage("mark.png", false);
    game->beginLoading();
    EXPECT_EQ(mark.get(), window->findUI("GameName1")->getImage().m_pNormal);
    game->endLoading();
    // Ending twice has to be harmless, because the first call has already given up the window.
    game->endLoading();
    EXPECT_EQ(nullptr, game->getLoadingWindow());
}

TEST_F(CGameStateTest, ARequestRightAfterTheLastDrawKeepsTheWindow)
{
    UI* window = addWindow(CGameState::kLoadingUI, {"GameName1"});
    CGameState* game = enterWorld();
    game->showInGameLoading();
    frame();
    ASSERT_EQ(CGameState::kLoadingEnds, game->getLoadingCount()) << "drawn once; closes in the next update";
    // Arrives between the last draw and the update that would close the window. It has to replace
    // the end marker with a count, so the next frame draws and only the one after it closes.
    game->showInGameLoading();
    frame();
    EXPECT_TRUE(window->isVisible()) << "the new request is drawn first";
    frame();
    EXPECT_EQ(nullptr, game->getLoadingWindow());
    // The counter did not get stuck below zero: the next request counts again.
    game->showInGameLoading();
    EXPECT_EQ(1, game->getLoadingCount());
    EXPECT_TRUE(game->isLoading());
}

TEST_F(CGameStateTest, LeavingTheWorldClosesTheLoadingWindowAndTearsDown)
{
    UI* window = addWindow(CGameState::kLoadingUI, {"GameName1"});
    // Leaving the world removes every window, yet this pointer is read afterwards. The extra
    // reference keeps the object alive until the release at the end of the test.
    window->retain();
    // A window unrelated to loading, to show that the teardown clears more than the state's own
    // windows.
    addWindow("SomeFeature.ui");
    CGameState* game = enterWorld();
    game->showInGameLoading();
    Variant::instance().setWorldVariant(4, 1);
    Variant::instance().setPlayerVariant(22, 9);
    // A quiz under way: its question with the helps left and its rank rows.
    pk::GS2U_AnswerQuestion question{};
    question.questionId = 1;
    question.slotAnswer[0] = 1;
    question.slotAnswer[1] = 2;
    question.slotAnswer[2] = 3;
    question.slotAnswer[3] = 4;
    question.rightLeft = 1;
    CQuestionManager::instance()->OnGS2U_AnswerQuestion(question);
    pk::GS2U_AnswerTopList ranks;
    ranks.rows.resize(2);
    CQuestionManager::instance()->OnGS2U_AnswerTopList(ranks);
    // These two checks give the null results after leaving their meaning: the quiz data really was
    // there before.
    ASSERT_NE(nullptr, CQuestionManager::instance()->getCurQuestion());
    ASSERT_NE(nullptr, CQuestionManager::instance()->getRankRows());
    auto* texture = new eng::Texture2D();
    eng::TextureCache::getInstance()->addTexture(texture, "still/held.png");
    // Drops the creator's reference, so the cache holds the only one. That is the rc=1 expected in
    // the report.
    texture->release();
    std::vector<std::string> console;
    eng::Console::setSink(
        [&](eng::Console::Channel, const std::string&, const std::string& text) { console.push_back(text); });

    // Out of the world into no state, so no next screen adds windows or lines.
    scene->ChangeState(static_cast<GAME_STATE>(11));
    // The sink captures a local vector by reference, so it has to be taken off before the test
    // returns.
    eng::Console::setSink(nullptr);
    // The cache is shared by the whole process, so the texture must not remain for later tests.
    eng::TextureCache::getInstance()->removeTextureForKey("still/held.png");
    // The texture cache tells what it still holds, after the last log line.
    ASSERT_GE(console.size(), 2u);
    EXPECT_NE(console[console.size() - 2].find("\"still/held.png\" rc=1"), std::string::npos) << console[0];
    EXPECT_NE(console.back().find("TextureCache: 1 textures"), std::string::npos) << console.back();
    EXPECT_FALSE(window->isVisible()) << "the loading window closed";
    EXPECT_EQ(0, Variant::instance().getWorldVariant(4));
    EXPECT_EQ(0, Variant::instance().getPlayerVariant(22));
    EXPECT_EQ(nullptr, SceneInstance::instance().getSFXModule());
    EXPECT_EQ(nullptr, CQuestionManager::instance()->getCurQuestion()) << "the next character's quiz starts afresh";
    EXPECT_EQ(nullptr, CQuestionManager::instance()->getRankRows());
    EXPECT_FALSE(CQuestionManager::instance()->isCanUseSpecialFunc(0));
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI("SomeFeature.ui")) << "UI manager cleared";
    EXPECT_EQ(0u, GameScene::GetUI()->getChildrenCount()) << "every window removed";
    EXPECT_EQ(1, logCount("CGameState::OnDestroy begin"));
    EXPECT_EQ(1, logCount("CGameState::OnDestroy end"));
    window->release();
}

TEST_F(CGameStateTest, SelectionResult)
{
    // Success: the loading state holds every message back until the map change.
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    // Starts from a nonzero type, so that the 0 set by a successful selection can be seen.
    CLoadingState::setLoadType(1);
    CGameState::onSelPlayerResult(0);
    EXPECT_EQ(GAME_STATE_LOADING, scene->getGameState());
    EXPECT_EQ(0, CLoadingState::getLoadType());
    EXPECT_EQ(728, g_Net.getWaitCmd());
    // The wait belongs to the global connection and would go on holding messages back in the
    // following cases, so it is lifted by hand.
    g_Net.waitUntilReceived(-1);
    g_Net.clearFrameSkipCounter();

    // -1 to -3 explain themselves, any other result goes straight back to login.
    for (int result : {-1, -2, -3, 5}) {
        scene->ChangeState(GAME_STATE_CHARLOBBY);
        CGameState::onSelPlayerResult(result);
        EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState()) << result;
        EXPECT_EQ(result < 0 ? 1u : 0u, MessageBoxUI::getBoxes().size()) << result;
        if (!MessageBoxUI::getBoxes().empty()) {
            EXPECT_EQ("Selection failed", MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
        }
        // Empties the list, so each result's count covers its own box alone.
        MessageBoxUI::deleteAllBox();
    }

    // When the switch does not bring up a loading state, nothing is held.
    scene->ChangeState(GAME_STATE_LOADING);
    // The scene still counts as loading, but its state object is a plain CRunState. The result
    // handler then finds no CLoadingState, so the load type stays 1 and no wait is set.
    GameSceneTestAccess::setState(scene, new CRunState());
    CLoadingState::setLoadType(1);
    CGameState::onSelPlayerResult(0);
    EXPECT_EQ(1, CLoadingState::getLoadType());
    EXPECT_EQ(-1, g_Net.getWaitCmd());
}

TEST_F(CGameStateTest, KickOut)
{
    LoopbackPeer server;
    struct Case {
        int reason;
        const char* text;
    };
    for (Case c : {Case{0, "Kicked out"}, Case{1, "Logged in elsewhere"}, Case{2, "Server closing"},
                   Case{3, "Account locked"}, Case{4, nullptr}, Case{9, nullptr}}) {
        // Each round enters again, because confirming the previous box led back to login. The
        // connection is also new, since every kick-out closes it.
        enterWorld();
        ASSERT_TRUE(server.connect());
        CGameState::onKickOut(c.reason);
        EXPECT_FALSE(g_Net.IsConnected()) << c.reason;
        // Reasons 4 and 9 have no text: the connection closes without a box, so there is no button
        // to press.
        if (!c.text) {
            EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << c.reason;
            continue;
        }
        ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
        EXPECT_EQ(c.text, MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
        // Presses the only button path back to login. The next round again expects exactly one
        // box, so this one has to be gone by then.
        MessageBoxUI::getBoxes()[0]->getWindow()->findUI("YES")->OnEvent(TE_CLICK, nullptr);
        frame();
        EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState()) << c.reason;
    }
}

TEST_F(CGameStateTest, PlayerModuleMessagesReachTheirHandlers)
{
    // Message word then an int32 body, as the dispatcher receives them.
    auto dispatch = [](int id, int value) {
        // The id goes out low byte first: 840 is 0x348 and becomes 48 03.
        char msg[6] = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
        // Shifting an unsigned value keeps negative numbers well defined: -2 becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i)
            msg[2 + i] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
        DoMessage(msg, static_cast<int>(sizeof msg));
    };
    scene->ChangeState(GAME_STATE_CHARLOBBY);
    dispatch(840, -2);  // GS2U_SelPlayerResult
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    // Removes the selection box, so the single box found after the kick-out can only come from
    // that message.
    MessageBoxUI::deleteAllBox();

    enterWorld();
    dispatch(734, 2);  // PlayerKickOuted
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("Server closing", MessageBoxUI::getBoxes()[0]->getTextLabel()->getText());
}

TEST_F(CGameStateTest, HeartbeatAcknowledgementReachesTheDelayMeasurement)
{
    // GS2U_HeartBeatAck: the message word alone, as the dispatcher receives it.
    auto acknowledge = [] {
        char msg[2] = {static_cast<char>(pk::MSG_GS2U_HeartBeatAck & 0xFF),
                       static_cast<char>(pk::MSG_GS2U_HeartBeatAck >> 8)};
        // A failed ASSERT inside a lambda leaves only the lambda, so the test itself would carry
        // on to the indicator checks.
        ASSERT_TRUE(DoMessage_player(msg, static_cast<int>(sizeof msg)));
    };
    addIndicators();
    // Outside the world it is dropped: the first sample is still waiting afterwards.
    scene->ChangeState(GAME_STATE_LOADING);
    acknowledge();
    EXPECT_EQ("000", indicator());

    CGameState* game = enterWorld();
    ASSERT_NE(nullptr, game);
    // 400 ms one way is slow. Had the dropped acknowledgement used up the first sample, this one
    // would wait for two more and the display would stay "000".
    game->setHeartSendTime(CGameState::nowMilliseconds() - 2 * 400);
    acknowledge();
    EXPECT_EQ("001", indicator()) << "the first acknowledgement shows at once";
    // Three samples complete the next group. Their mean of about 10 ms switches the display from
    // slow to fast.
    for (int i = 0; i < 3; ++i) {
        game->setHeartSendTime(CGameState::nowMilliseconds() - 2 * 10);
        acknowledge();
    }
    EXPECT_EQ("100", indicator());
}

}  // namespace
