// The timed instances over the sample world with the run's layouts and tables: the
// random dungeon's entries left and its entry through the remembered NPC; the guard
// window's kinds, its opening on its own request only and its tips panel; the gate
// challenge's NPC, gate names, result window and the countdown that asks for the next
// gate once; and the hero's teleport refused while escorting.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "app/Variant.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/copymap/randCopyMap.h"
#include "gameui/copymap/randCopyMapUI.h"
#include "gameui/copymap/shouHuUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"

namespace {

using hudtest::HudTest;

// Setup builds the random dungeon and guard windows itself. The gate challenge is not set up here,
// and its test asserts isInit() before using it.
class InstanceScreens : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(10));
        connect();
        randCopyMapUI::instance()->init();
        shouHuUI::Instance()->init();
        // Draining the messages and clearing the tips come last, so that nothing sent or shown
        // while entering, connecting and building counts in a test.
        sent();
        MessageTips::instance()->unInit();
    }
    void TearDown() override
    {
        // One test has already called uninit() on this screen when it gets here, so a second call
        // must do no harm.
        randCopyMapUI::instance()->uninit();
        shouHuUI::Instance()->unInit();
        // The guard kind, the dungeon, the escort flag and variable 47 are values outside the
        // windows that the tests change. They are put back by hand so the next test starts from
        // the same state.
        shouHuUI::Instance()->setShouHuType(0);
        TeamFightPoints::getInstance()->destory();
        CopyMapUI::instance()->setMapDataID(0);
        ConvoySystem::Instance()->setConvoyFlag(false);
        Variant::instance().setPlayerVariant(47, 0);
        HudTest::TearDown();
    }
    static std::string textOf(UI* window, const char* name)
    {
        UI* e = window ? window->findUI(name) : nullptr;
        return e ? e->getText() : "<missing>";
    }
    // Each call returns only the messages since the call before, because reading empties the list.
    // Even a check that the list is empty therefore uses up what was there.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    // Tips on screen come first, then those still waiting. Unlike sentIds() this only reads, so a
    // test that wants the tips of one step must clear MessageTips before it.
    static std::vector<std::string> tips()
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            out.push_back(activitytest::tipText(tip));
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            out.push_back(tip.text);
        return out;
    }
    // The cells keep their item id in the user data pointer itself, not behind it. A missing
    // widget gives -1, which differs from the 0 of an empty cell.
    static int userValue(UI* e) { return e ? static_cast<int>(reinterpret_cast<intptr_t>(e->getUserData())) : -1; }
};

pk::GS2U_MyCopyMapCDInfo records(std::initializer_list<pk::MyCopyMapCDInfo> list)
{
    pk::GS2U_MyCopyMapCDInfo msg;
    msg.copyMaps = list;
    return msg;
}

}  // namespace

TEST_F(InstanceScreens, TheRandomDungeonShowsTheEntriesLeftAndEntersThroughTheRememberedNpc)
{
    randCopyMapUI* screen = randCopyMapUI::instance();
    UI* window = screen->getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ("t1526", textOf(window, "InstanceInfoList"));
    // The number is 3 less the entries made and never below 0: 3 - 7 = -4 shows 0. There is no
    // upper limit, so -2 entered shows 3 + 2 = 5.
    const struct {
        int entered;
        const char* left;
    } cases[] = {{0, "3"}, {1, "2"}, {3, "0"}, {7, "0"}, {-2, "5"}};
    for (const auto& c : cases) {
        // The count is set before show(), which is what writes the number into the window.
        Variant::instance().setPlayerVariant(47, c.entered);
        screen->show(true);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(c.left, textOf(window, "NumGridBase2")) << c.entered << " entered";
    }
    // No count test on this side: with none left the request still goes, with the NPC.
    Variant::instance().setPlayerVariant(47, 3);
    // This id needs more than 32 bits, so a cut to int anywhere on the way to the message would
    // show.
    screen->setNpcActorID(0x1234567890LL);
    tap(centreOf(window->findUI("Button13")));
    const std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_EnterRandCopyMap, out[0].id);
    EXPECT_EQ(0x1234567890LL, out[0].field<int64_t>(0));
    // The tap closes the window at once, without waiting for the server's answer.
    EXPECT_FALSE(window->isVisible());

    // Two answers are given and one tip is expected: -1 brings text 443, while 2 passes in
    // silence.
    pk::GS2U_EnterRandCopyMap refused{};
    refused.result = -1;
    pk::OnGS2U_EnterRandCopyMap(&refused);
    pk::GS2U_EnterRandCopyMap other{};
    other.result = 2;
    pk::OnGS2U_EnterRandCopyMap(&other);
    EXPECT_EQ(std::vector<std::string>{"t443"}, tips());

    // The random dungeons are exactly 125 to 129 here. The second list tests both neighbours, 124
    // and 130, next to 0, a negative id and ordinary dungeons.
    for (int id : {125, 126, 127, 128, 129})
        EXPECT_TRUE(randCopyMap::instance()->isRandCopyMap(id)) << id;
    for (int id : {1, 3, 124, 130, -1, 0})
        EXPECT_FALSE(randCopyMap::instance()->isRandCopyMap(id)) << id;

    // Before the window is built the server's window message does nothing.
    screen->uninit();
    pk::GS2U_RequestEnterRandCopyMap open{};
    pk::OnGS2U_RequestEnterRandCopyMap(&open);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(nullptr, screen->getWindow());
}

// The path is the same for both kinds: result 1 picks the guard map and asks for the dungeon
// records, and the answer with the records fills and opens the window.
TEST_F(InstanceScreens, TheGuardWindowShowsItsKindAndOpensOnlyOnItsOwnRequest)
{
    shouHuUI* guard = shouHuUI::Instance();
    UI* window = guard->getGuardWindow();
    ASSERT_NE(nullptr, window);
    // Functions 25 and 26: the map, the waves, the description and the rewards of the
    // sample tables (1004 has no item record: its picture is the empty icon).
    const struct {
        int kind;
        int map;
        const char* waves;
        const char* desc;
        std::vector<int> rewards;
    } cases[] = {{0, 109, "38", "t1190", {1001, 1002, 0, 0, 0}}, {1, 121, "40", "t1370", {1001, 1002, 1003, 2001, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        guard->setShouHuType(c.kind);
        // The description follows the kind, so the kind has to be set before this call.
        guard->setDisplayText();
        EXPECT_EQ(c.desc, textOf(window, "Desc"));
        pk::GS2U_EnterShouHuResult open{};
        open.result = 1;
        pk::OnGS2U_EnterShouHuResult(&open);
        EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_QueryMyCopyMapCD}, sentIds());
        EXPECT_EQ(c.map, CopyMapUI::instance()->getMapDataID());
        // This flag remembers that the guard window asked for the records. The answer clears it,
        // which is why the same answer delivered a second time below opens nothing.
        EXPECT_TRUE(guard->isShowGuardWindow());
        EXPECT_FALSE(window->isVisible()) << "the records open it";
        // The answer lists dungeon 3 as well, so the window has to find the record of its own map.
        pk::GS2U_MyCopyMapCDInfo answer = records({{int16_t(c.map), 1, 0}, {3, 2, 3}});
        pk::OnGS2U_MyCopyMapCDInfo(&answer);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(guard->isShowGuardWindow()) << "answered";
        EXPECT_EQ("1", textOf(window, "NumGridBase1"));
        EXPECT_EQ(c.waves, textOf(window, "LeaveText"));
        // The picture widgets are numbered from 1 and the expected list from 0.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(c.rewards[size_t(n - 1)], userValue(window->findUI(checkedFormat("Image%d", n)))) << n;
        tap(centreOf(window->findUI("Button1")));
        EXPECT_FALSE(window->isVisible());
        // Records that come later without a request leave the window closed.
        pk::OnGS2U_MyCopyMapCDInfo(&answer);
        EXPECT_FALSE(window->isVisible());
    }
    // An id without an item record is still kept in the cell; only the picture falls back to the
    // empty icon.
    guard->setMapItem(3, 4242);
    UI* unknown = window->findUI("Image3");
    EXPECT_EQ(4242, userValue(unknown));
    EXPECT_EQ("Icon/ItemIcon/Null.pvr.ccz", unknown->getImage().m_strTexturePath);

    // The enter button asks for the guard map and closes the window.
    window->setVisible(true);
    sent();
    tap(centreOf(window->findUI("Button2")));
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_RealEnterShouHu}, sentIds());
    EXPECT_FALSE(window->isVisible());

    // Each of the three refusal codes has its own text, and any tip for the unlisted code 4 would
    // fail the empty list.
    const struct {
        int code;
        std::vector<std::string> tips;
    } refusals[] = {{-1, {"t1131"}}, {-2, {"t1132"}}, {-3, {"t1180"}}, {4, {}}};
    for (const auto& r : refusals) {
        MessageTips::instance()->unInit();
        pk::GS2U_EnterShouHuResult answer{};
        answer.result = r.code;
        pk::OnGS2U_EnterShouHuResult(&answer);
        EXPECT_EQ(r.tips, tips()) << r.code;
    }
}

TEST_F(InstanceScreens, TheGuardTipsShowOnTheGuardMapsOnly)
{
    shouHuUI* guard = shouHuUI::Instance();
    UI* tips = guard->getTipsWindow();
    ASSERT_NE(nullptr, tips);
    // The second and fourth arguments are the seconds to the next wave and the seconds taken; the
    // third appears unchanged in Num.
    guard->updateGuardTipText(2, 125, 7, 3725);
    EXPECT_FALSE(tips->isVisible()) << "the town is no guard map";

    // Map 109 is the guard map of kind 0. Arriving there does not show the panel; the next update
    // does.
    worldplay::changeMap(109, 300, 300);
    EXPECT_FALSE(tips->isVisible()) << "a map change hides the tips";
    // The time left is minutes and seconds, the time taken has hours too, and neither is padded:
    // 125 is 2 * 60 + 5, so "2:5", and 36000 is ten hours, so "10:0:0".
    const struct {
        int next, taken;
        const char* nextText;
        const char* takenText;
    } cases[] = {{125, 3725, "2:5", "1:2:5"}, {59, 59, "0:59", "0:0:59"}, {600, 36000, "10:0", "10:0:0"}};
    for (const auto& c : cases) {
        guard->updateGuardTipText(3, c.next, 7, c.taken);
        EXPECT_TRUE(tips->isVisible());
        EXPECT_EQ(c.nextText, textOf(tips, "NextTime"));
        EXPECT_EQ(c.takenText, textOf(tips, "CostTime"));
        EXPECT_EQ("7", textOf(tips, "Num"));
    }
    pk::GS2U_ShouHuFinish done{};
    // The hero is still on the guard map, so it is the finish message that hides the panel here.
    pk::OnGS2U_ShouHuFinish(&done);
    EXPECT_FALSE(tips->isVisible());
}

TEST_F(InstanceScreens, TheGateKeeperOpensTheGateChallengeWithItsGateNames)
{
    TeamFightPoints* gates = TeamFightPoints::getInstance();
    ASSERT_TRUE(gates->isInit());
    UI* window = gates->getEnterWindow();
    ASSERT_NE(nullptr, window);
    // The return value tells the caller whether the gate challenge has taken over the talk. For
    // another NPC it is false and nothing is sent; for kNpc it is true and the gate number is
    // requested.
    EXPECT_FALSE(gates->showDialog(1)) << "the normal dialogue";
    EXPECT_TRUE(sentIds().empty());
    EXPECT_TRUE(gates->showDialog(TeamFightPoints::kNpc));
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_getTianGuanNumber}, sentIds());

    // The sample has gates 1 to 3. Numbers on both sides of that range, 0 and 4, and a negative
    // one must give the placeholder name and not read outside the table.
    const struct {
        int gate;
        const char* name;
    } cases[] = {{1, "Gate of reeds"}, {3, "Gate of embers"}, {0, "??"}, {4, "??"}, {-5, "??"}};
    for (const auto& c : cases) {
        pk::GS2U_tianguanNum_Result msg{};
        msg.gate = c.gate;
        msg.count = 2;
        pk::OnGS2U_tianguanNum_Result(&msg);
        EXPECT_EQ(c.name, textOf(window, "Name")) << c.gate;
        EXPECT_EQ("2", textOf(window, "Num"));
    }
    // Half a second of frames runs before the window is checked for being visible. Its texts could
    // be read before that.
    frames(30, 1.f / 60.f);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ("65", textOf(window, "Level"));
    // The awards of the sample's three gates, the other five frames empty.
    const int awards[TeamFightPoints::kAwardFrames] = {1001, 1002, 1003, 0, 0, 0, 0, 0};
    for (int n = 1; n <= TeamFightPoints::kAwardFrames; ++n)
        EXPECT_EQ(awards[n - 1], userValue(window->findUI(checkedFormat("item%d", n)))) << n;
    for (int map : {141, 142, 143})
        EXPECT_TRUE(gates->isTFPMap(map)) << map;
    EXPECT_FALSE(gates->isTFPMap(3));
}

TEST_F(InstanceScreens, AGateResultCountsDownAndAsksForTheNextGateOnce)
{
    TeamFightPoints* gates = TeamFightPoints::getInstance();
    UI* result = gates->getResultWindow();
    ASSERT_NE(nullptr, result);
    // Refused: the tip only, no window, no countdown.
    pk::GS2U_tianguanChallenge_Result refused{};
    refused.outcome = 1;
    pk::OnGS2U_tianguanChallenge_Result(&refused);
    EXPECT_EQ(std::vector<std::string>{"t1123"}, tips());
    EXPECT_TRUE(gates->isIdle());
    // 20 seconds is longer than the whole countdown of 10, so a countdown started by mistake would
    // have sent its request within this step.
    gates->onUpdate(20.f);
    EXPECT_TRUE(sentIds().empty());

    // The countdown starts at 10 and shows whole seconds rounded down: 10 - 2.5 = 7.5 reads "7".
    // Reaching or passing zero hides the number and sends the request in that same step, so 30
    // seconds at once still ask a single time.
    struct Case {
        const char* what;
        std::vector<float> steps;        // frame times after the result
        std::vector<std::string> shown;  // the number after each step ("" hidden)
        int sendsAt;                     // the step whose end sends the request
    } cases[] = {
        {"one second a frame", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {"9", "8", "7", "6", "5", "4", "3", "2", "1", ""}, 9},
        {"a frame longer than the time left", {2.5f, 30.f, 1.f}, {"7", "", ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pk::GS2U_tianguanChallenge_Result failed{};
        // A failed challenge, -1, starts the countdown just as a passed one, 0, does further down.
        failed.outcome = -1;
        pk::OnGS2U_tianguanChallenge_Result(&failed);
        EXPECT_FALSE(gates->isIdle());
        UI* number = result->findUI("number");
        ASSERT_NE(nullptr, number);
        std::vector<int> sendsAt;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            gates->onUpdate(c.steps[i]);
            EXPECT_EQ(c.shown[i], number->isVisible() ? number->getText() : "") << "step " << i;
            // Because sentIds() empties the list, each step sees its own messages only. The
            // indexes of the steps that sent are collected, and a later step asking again would
            // add a second index.
            if (!sentIds().empty())
                sendsAt.push_back(int(i));
        }
        EXPECT_EQ(std::vector<int>{c.sendsAt}, sendsAt) << "sent once";
        EXPECT_TRUE(gates->isIdle());
        // When idle the countdown is back at its full 10, ready for the next result; idle updates,
        // such as the last step of the second case, take nothing off it.
        EXPECT_FLOAT_EQ(10.f, gates->getCountdown());
    }

    // A second result while the countdown runs changes the picture only.
    pk::GS2U_tianguanChallenge_Result passed{};
    passed.outcome = 0;
    pk::OnGS2U_tianguanChallenge_Result(&passed);
    gates->onUpdate(3.f);
    pk::OnGS2U_tianguanChallenge_Result(&passed);
    // 10 - 3 = 7: a restart by the second result would read 10.
    EXPECT_FLOAT_EQ(7.f, gates->getCountdown());
}

TEST_F(InstanceScreens, TheHeroDoesNotTeleportWhileEscorting)
{
    CPlayer* hero = game::heroPlayer();
    ASSERT_NE(nullptr, hero);
    // The answer without an escort is recorded and not assumed to be true, because it may depend
    // on other conditions. The end of the test compares with it.
    const bool free = hero->canTeleport();
    ConvoySystem::Instance()->setConvoyFlag(true);
    // The tips are cleared first, so an empty list afterwards speaks for the canTeleport() call
    // alone.
    MessageTips::instance()->unInit();
    EXPECT_FALSE(hero->canTeleport());
    EXPECT_TRUE(tips().empty()) << "no slide tip for the escort";
    ConvoySystem::Instance()->setConvoyFlag(false);
    EXPECT_EQ(free, hero->canTeleport());
}
