// Messages that change the session or what the client keeps: the
// data-update answer, the server's web addresses, channel-login names, the
// camp battle's gather objects, cue texts, and bad frames, which are
// dropped with a log line while the connection stays.
#include "CustomerCenter/CustomerCenter.h"
#include "CustomerCenter/CustomerCenterImpl.h"
#include "common/tables/JinYinDaoCfg.h"
#include "game/map/MapCfg.h"
#include "protocol/handlers/HandlerGlobals.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"

namespace {

class SessionHandlers : public handlertest::HandlerWorld {};

// Records the pages it is asked to open.
class RecordingPages : public CustomerCenterImpl {
public:
    // The vector is borrowed, not owned, so it has to outlive this object; the test reads it
    // afterwards to see which addresses were opened.
    explicit RecordingPages(std::vector<std::string>* opened) : m_opened(opened) {}
    void open(const char* url) override { m_opened->push_back(url); }
    void openLocalFile(const char*) override {}
    void onEnd() override {}

private:
    std::vector<std::string>* m_opened;
};

// Builds a frame by hand, so a test can pair any id with any body. The header is six bytes, four
// of length and two of id, and the length counts the header too: a body of 3 bytes gives 9.
std::string rawFrame(int id, const std::string& body)
{
    std::string frame(6, '\0');
    const uint32_t length = uint32_t(body.size() + 6);
    const uint16_t word = uint16_t(id);
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &word, 2);
    return frame + body;
}

}  // namespace

TEST_F(SessionHandlers, UnknownIdsAndShortBodiesAreDroppedWithALineAndTheConnectionStays)
{
    // The message carries the new balance and not a difference: starting from 10, an amount of 500
    // must end at 500, where adding would give 510.
    hero->setmoney(10);
    pk::PlayerMoneyChanged money{};
    money.kind = 0;
    money.amount = 500;
    const std::string whole = QV_FRAME(PlayerMoneyChanged, money);
    // Skips the six header bytes and keeps three of the body; rawFrame then writes a length that
    // matches the cut body. The frame itself is well formed and just its contents fail to decode.
    const std::string shortBody = rawFrame(pk::MSG_PlayerMoneyChanged, whole.substr(6, 3));
    pk::Chat2Player chat;
    chat.text = "after";
    std::string chatFrame = QV_FRAME(Chat2Player, chat);
    const std::string cutChat = rawFrame(pk::MSG_Chat2Player, chatFrame.substr(6, chatFrame.size() - 6 - 9));
    // All five frames are delivered together with the good one last, so it is read correctly only
    // if each dropped frame was skipped by its full length.
    deliver(rawFrame(2000, "abc") + rawFrame(2001, "") + shortBody + cutChat + whole);
    // The logged size covers the two id bytes as well as the body: "abc" gives 5 and the empty
    // body gives 2. The decode line further down counts the body alone, 3 bytes.
    EXPECT_EQ(1, logCount("message id 2000 of 5 bytes is not a received message: dropped"));
    EXPECT_EQ(1, logCount("message id 2001 of 2 bytes is not a received message: dropped"));
    EXPECT_EQ(1, logCount("message PlayerMoneyChanged(733) dropped: body of 3 bytes does not decode"));
    EXPECT_EQ(1, logCount("message Chat2Player(815) dropped"));
    EXPECT_TRUE(CChat::instance()->getChatTexts().empty());
    EXPECT_EQ(500, hero->getmoney()) << "the whole message after the bad ones still applies";
    EXPECT_TRUE(g_Net.IsConnected());
}

TEST_F(SessionHandlers, TheDataUpdateAnswerClosesFirstAndChangesStateAfterTheRead)
{
    ASSERT_EQ(GAME_STATE_GAME, GameScene::GetScene()->getGameState());
    pk::Chat2Player late;
    late.channel = 1;
    late.text = "buffered with the old world";
    // Both frames go out in one send, so the chat message can already be waiting behind the update
    // answer when the connection closes.
    ASSERT_TRUE(server.sendAll(QV_FRAME(GS2U_UpdatePackageResult, pk::GS2U_UpdatePackageResult{}) +
                               QV_FRAME(Chat2Player, late)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    GAME_STATE stateWhenClosed = GAME_STATE_NONE;
    // Steps the game until the close is seen, for at most five seconds, so a close that does not
    // come ends in a failed assertion and not in a hang.
    while (g_Net.IsConnected() && std::chrono::steady_clock::now() < deadline) {
        frame(0.f);
        // The state is sampled right after the step that closed the connection, since the frames
        // that follow move it on to the update state.
        if (!g_Net.IsConnected())
            stateWhenClosed = GameScene::GetScene()->getGameState();
    }
    ASSERT_FALSE(g_Net.IsConnected());
    EXPECT_EQ(GAME_STATE_GAME, stateWhenClosed) << "the world is not torn down inside the read";
    frame(0.f);
    frame(0.f);
    EXPECT_EQ(GAME_STATE_UPDATE, GameScene::GetScene()->getGameState());
    EXPECT_TRUE(CChat::instance()->getChatTexts().empty()) << "the frame after it went with the old world";
}

TEST_F(SessionHandlers, ServerAddressesReplaceTheStoredOnesOnlyWhenHttpsOnAnAllowedHost)
{
    const std::string giftBefore = g_WebGiftURL;
    ASSERT_TRUE(CustomerCenter::isAllowedUrl(giftBefore.c_str())) << "the built-in address is allowed";
    struct Case {
        std::string url;
        bool taken;
    };
    const Case cases[] = {
        {"https://event.velqomart.com/gift.php?x=1", true}, {"http://event.velqomart.com/gift.php", false},
        {"https://evil.example/gift.php", false},           {"https://velqomart.com.evil.example/", false},
        {"https://user@event.velqomart.com/", false},       {"", false},  // an empty address keeps the stored one
    };
    for (const Case& c : cases) {
        // Read anew in each round, because an accepted address becomes the stored one: after the
        // first case the refused ones must leave that address in place, not the built-in one.
        const std::string before = g_WebGiftURL;
        pk::GS2U_GetLotterAddr msg;
        msg.url = c.url;
        pk::GS2U_GetColorEggAddr egg;
        egg.url = c.url;
        const std::string eggBefore = g_WebEggURL;
        deliver(QV_FRAME(GS2U_GetLotterAddr, msg) + QV_FRAME(GS2U_GetColorEggAddr, egg));
        EXPECT_EQ(c.taken ? c.url : before, g_WebGiftURL) << c.url;
        EXPECT_EQ(c.taken ? c.url : eggBefore, g_WebEggURL) << c.url;
    }
    // Four of the six cases are refused with a line: plain http, the two foreign hosts and the
    // address with a user part. The accepted address and the empty one add no line.
    EXPECT_EQ(4, logCount("OnGS2U_GetLotterAddr address refused: not https on an allowed host"));
    pk::GS2U_HelperUrl helper;
    deliver(QV_FRAME(GS2U_HelperUrl, helper));
    EXPECT_EQ("", g_helperURL) << "an empty helper address empties it";
}

TEST_F(SessionHandlers, TheForumAddressOpensOnlyOnTheTapOfItsBox)
{
    std::vector<std::string> opened;
    CustomerCenter::instance()->setImpl(std::make_unique<RecordingPages>(&opened));
    CWaitingUI::instance()->Open();
    pk::GS2U_ResponseBBSUrl bad;
    bad.url = "http://bbs.velqomart.com/";
    deliver(QV_FRAME(GS2U_ResponseBBSUrl, bad));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << "a refused address offers nothing";
    EXPECT_FALSE(CWaitingUI::instance()->getWindow() && CWaitingUI::instance()->getWindow()->isVisible());

    pk::GS2U_ResponseBBSUrl good;
    good.url = "https://bbs.velqomart.com/forum.php";
    deliver(QV_FRAME(GS2U_ResponseBBSUrl, good));
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_TRUE(opened.empty()) << "nothing opens before the tap";
    EXPECT_EQ(good.url, pendingForumUrl());
    UI* box = MessageBoxUI::getBoxes().front()->getWindow();
    ASSERT_NE(nullptr, box);
    // Calls the button's handler directly with the widget the box holds under that name. The tap
    // has two effects, checked next: the address is opened and the pending one is cleared.
    MessageBoxUI::OnBtnYes(box->findUI("YES"), nullptr);
    EXPECT_EQ(std::vector<std::string>{good.url}, opened);
    EXPECT_EQ("", pendingForumUrl());

    deliver(QV_FRAME(GS2U_ResponseBBSUrl, good));
    // One box again means that the answered one has left the list; the same address now goes
    // through the other button.
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    MessageBoxUI::OnBtnNo(MessageBoxUI::getBoxes().front()->getWindow()->findUI("NO"), nullptr);
    EXPECT_EQ(1u, opened.size()) << "closing the box opens nothing";
    // Takes the recorder out while the vector it writes to still exists.
    CustomerCenter::instance()->setImpl(nullptr);
}

TEST_F(SessionHandlers, ChannelLoginAnswersStoreTheAccount)
{
    pk::LS2U_Login_Jorv jorv;
    jorv.accountName = "jorv-user";
    deliver(QV_FRAME(LS2U_Login_Jorv, jorv));
    EXPECT_EQ("jorv-user", GameScene::GetScene()->getAccountName());
    pk::LS2U_Login_Facebook_result facebook;
    facebook.account = "fb-1234";
    deliver(QV_FRAME(LS2U_Login_Facebook_result, facebook));
    EXPECT_EQ("fb-1234", GameScene::GetScene()->getAccountName());
    EXPECT_EQ("fb-1234", GameScene::GetScene()->getAccountID());
}

TEST_F(SessionHandlers, GatherObjectsReplaceTheMapsDynamicObjects)
{
    MapData* map = MapCfg::instance()->getMapCfgData(1);
    ASSERT_NE(nullptr, map);
    pk::GS2U_BattleGatherObj first;
    first.mapId = 1;
    // The values run server id, data id, type, x, y and the trailing integers. They all differ, so
    // that two swapped fields would show.
    first.objects.push_back(pk::battleGatherObj{7, 3, 9, -20, 40, {1, 2}});
    first.objects.push_back(pk::battleGatherObj{8, 4, 9, 30, -50, {}});
    pk::GS2U_BattleGatherObj second;
    second.mapId = 1;
    second.objects.push_back(pk::battleGatherObj{9, 5, 10, 1, 2, {}});
    deliver(QV_FRAME(GS2U_BattleGatherObj, first));
    ASSERT_EQ(2u, map->dynamicObjects.size());
    EXPECT_EQ(7, map->dynamicObjects[0].serverObjectId);
    EXPECT_EQ(9, map->dynamicObjects[0].type);
    EXPECT_EQ(3, map->dynamicObjects[0].dataId);
    EXPECT_EQ(-20, map->dynamicObjects[0].x) << "the sign is kept";
    EXPECT_EQ(-50, map->dynamicObjects[1].y);
    EXPECT_TRUE(map->dynamicObjects[0].params.empty()) << "the trailing integers are not kept";
    deliver(QV_FRAME(GS2U_BattleGatherObj, second));
    ASSERT_EQ(1u, map->dynamicObjects.size());
    EXPECT_EQ(9, map->dynamicObjects[0].serverObjectId);
    pk::GS2U_BattleGatherObj unknown;
    unknown.mapId = -3;  // 65533 unsigned: no such map
    deliver(QV_FRAME(GS2U_BattleGatherObj, unknown));
    EXPECT_EQ(1, logCount("OnGS2U_BattleGatherObj map[65533] dropped"));
    pk::GS2U_BattleGatherObj none;
    // An empty list for a known map is a valid answer: it clears the objects instead of leaving
    // the last ones standing.
    none.mapId = 1;
    deliver(QV_FRAME(GS2U_BattleGatherObj, none));
    EXPECT_TRUE(map->dynamicObjects.empty());
}

TEST_F(SessionHandlers, CueTextsPostTheirPartToTheChat)
{
    JinYinDaoCfg::Instance()->initJinYinDaoCfg();
    struct Case {
        int id, part;
        const char* text;
    };
    // Cue 7 holds "first,second,third". Part 1 is the text before the first comma, part 2 is
    // everything after it, so "second,third" stays together, and part 0 is the whole. Without a
    // comma, part 2 gives the whole text.
    const Case cases[] = {{7, 1, "first"}, {7, 2, "second,third"}, {7, 0, "first,second,third"}, {8, 2, "no comma"}};
    for (const Case& c : cases) {
        pk::GS2U_JinDaoText msg{};
        msg.textId = c.id;
        msg.part = int8_t(c.part);
        deliver(QV_FRAME(GS2U_JinDaoText, msg));
        ASSERT_FALSE(CChat::instance()->getChatTexts().empty());
        EXPECT_EQ(c.text, CChat::instance()->getChatTexts().front().m_content);
        EXPECT_EQ(5, CChat::instance()->getChatTexts().front().m_type);
    }
    // The lines of the cues above are still in the chat, so the unknown cue is checked by an
    // unchanged count and not by an empty list.
    const size_t lines = CChat::instance()->getChatTexts().size();
    pk::GS2U_JinDaoText missing{};
    missing.textId = 99;
    deliver(QV_FRAME(GS2U_JinDaoText, missing));
    EXPECT_EQ(lines, CChat::instance()->getChatTexts().size());
    EXPECT_EQ(1, logCount("OnGS2U_JinDaoText cue[99] dropped"));
}
