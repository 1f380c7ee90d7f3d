// The battlefield over the sample world (the camp battlefield is map 40):
// the states across map changes with the windows each shows, the enrolment
// and entering answers, the scores, the start and leave countdowns, and the
// result list's rows, sorting and buttons.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "gameui/battle/CBattleUI.h"
#include "protocol/pk_player_campbattle.h"

namespace {

using hudtest::HudTest;

// Both ids go to worldplay::changeMap as the hero's map, and 40 is also the mapId the enrolment
// and entering messages carry, so the two must stay the same number.
constexpr int kBattleMap = 40;
constexpr int kTown = 1;

// The battlefield is a singleton, so its state would carry over from test to test. SetUp and
// TearDown therefore both put it back to state 0, and SetUp also empties the tips and the list of
// sent messages before the test body runs.
class Battlefield : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(20));
        // The texts are swapped only after the world is entered, so the battlefield's messages
        // format the short strings below. The tests compare against these strings, so a changed
        // text here needs the same change in the expectations.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{874, "%s: %d enrolled"},
                                                             {877, "Enter %s?"},
                                                             {881, "Enrolled for %s"},
                                                             {882, "Not open"},
                                                             {888, "Failed"},
                                                             {889, "Leaving in %d"},
                                                             {934, "Busy"},
                                                             {935, "Closed"},
                                                             {936, "Full"},
                                                             {1567, "Guardians"},
                                                             {1568, "Rangers"}}));
        connect();
        // Reading the list empties it. What connecting sent is thrown away here, so a test sees
        // only the messages it caused itself.
        sent();
        MessageTips::instance()->unInit();
        ASSERT_TRUE(battle()->isInit()) << "the HUD built the battlefield's windows";
        battle()->ChangeState(0);
    }
    void TearDown() override
    {
        battle()->ChangeState(0);
        HudTest::TearDown();
    }
    static CBattleUI* battle() { return CBattleUI::instance(); }
    // Each call takes the messages sent since the last one. Comparing the whole vector therefore
    // proves both that the expected message went out and that nothing else did in between.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    std::string lastTip() const
    {
        // A tip still waiting in the queue is newer than those on screen, so the pending list is
        // asked first. With neither pending nor shown tips the answer is an empty string, which
        // the tests use to check that a code has no tip.
        const auto& pending = MessageTips::instance()->getPendingTips();
        if (!pending.empty())
            return pending.back().text;
        const auto& shownTips = MessageTips::instance()->getShownTips();
        return shownTips.empty() ? "" : activitytest::tipText(shownTips.back());
    }
    static bool visible(const char* win, const char* name = nullptr)
    {
        // A window or part that is not found counts as not visible, so the helper can be called
        // before a window exists. Without a part name the window itself is asked.
        UI* e = name ? part(win, name) : window(win);
        return e && e->isVisible();
    }
    void enrol(int mapId)
    {
        // Result 1 is the one code in the answer table that enrols: it stores the map id and moves
        // the battlefield to state 1.
        pk::GS2U_BattleEnrollResult msg{};
        msg.result = 1;
        msg.mapId = int16_t(mapId);
        battle()->OnGS2U_BattleEnrollResult(&msg);
    }
    void mayEnter(int mapId)
    {
        pk::GS2U_NowCanEnterBattle msg{};
        msg.mapId = int16_t(mapId);
        battle()->OnGS2U_NowCanEnterBattle(&msg);
    }
    void end()
    {
        pk::GS2U_BattleEnd msg{};
        battle()->OnGS2U_BattleEnd(&msg);
    }
    void score(int first, int second)
    {
        // The arguments are crossed on purpose: the first goes to score2 and the second to score1.
        // After score(7, 3) the label Score1 reads 3 and Score2 reads 7.
        pk::GS2U_BattleScore msg{};
        msg.score2 = int16_t(first);
        msg.score1 = int16_t(second);
        battle()->OnGS2U_BattleScore(&msg);
    }
    static pk::battleResult fighter(long long id, const char* name, int camp, int kills, int deaths, int damage)
    {
        // Fields not set here stay zero. Camp, kills and deaths are narrowed to the message's
        // small integer types, so test values must fit them.
        pk::battleResult r{};
        r.playerId = id;
        r.name = name;
        r.camp = int8_t(camp);
        r.kills = int16_t(kills);
        r.deaths = int16_t(deaths);
        r.damage = damage;
        return r;
    }
    void results(std::vector<pk::battleResult> list)
    {
        pk::BattleResultList msg;
        msg.results = std::move(list);
        battle()->OnBattleResultList(&msg);
    }
    static std::vector<long long> order()
    {
        // The ids come in the order the battlefield holds its members, which is what the title
        // buttons rearrange. This lets a test check a sort without reading the row texts.
        std::vector<long long> ids;
        for (const BattleMember& m : battle()->getMembers())
            ids.push_back(m.playerId);
        return ids;
    }
};

}  // namespace

TEST_F(Battlefield, StatesFollowMapChangesAndSetTheWindowsUp)
{
    // Arriving on the battle map turns states 1 and 2 into 3. Leaving it turns 3 back into 2,
    // since the battle may still be entered, while 1 and 4 drop to 0. A change that does not cross
    // the border of the battle map keeps the state.
    const struct {
        const char* what;
        int from;      // map the hero stands on first
        int state;     // state set there
        int to;        // map changed to
        int expected;  // state after the change
    } cases[] = {
        {"enrolled, town to town", kTown, 1, kTown, 1},
        {"may enter, town to town", kTown, 2, kTown, 2},
        {"may enter, into the battle", kTown, 2, kBattleMap, 3},
        {"enrolled, into the battle", kTown, 1, kBattleMap, 3},
        {"in battle, out of it: still open", kBattleMap, 3, kTown, 2},
        {"finished, out of it", kBattleMap, 4, kTown, 0},
        {"enrolled on the battle map, out of it", kBattleMap, 1, kTown, 0},
        {"in battle, battle map anew", kBattleMap, 3, kBattleMap, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hero is placed first and the state set afterwards, because this map change may
        // itself move the state left by the previous case.
        worldplay::changeMap(c.from, 300, 300);
        battle()->ChangeState(c.state);
        // If the state were not taken, the check after the second map change would measure the
        // wrong start, so the case stops here.
        ASSERT_EQ(c.state, battle()->getState());
        worldplay::changeMap(c.to, 300, 300);
        EXPECT_EQ(c.expected, battle()->getState());
        // The button on the main map belongs to states 1 to 3, the score board to state 3 alone.
        const bool button = c.expected >= 1 && c.expected <= 3;
        EXPECT_EQ(button, visible("Main_Map.ui", "Battle1"));
        EXPECT_EQ(c.expected == 3, visible("BattleScore.ui"));
    }
    // The last case of the table ended in state 3, so reading 3 again shows that the unknown
    // number was ignored and did not reset anything.
    battle()->ChangeState(7);
    EXPECT_EQ(3, battle()->getState()) << "no such state: nothing changes";
}

TEST_F(Battlefield, EnrolmentAndEnteringAnswersShowTheirTipsAndMoveTheState)
{
    // Only code 1 leaves state 0. Codes -9 and 0 are expected to stay silent, with neither a tip
    // nor a change of state.
    const struct {
        int code;
        const char* tip;
        int state;
    } cases[] = {
        {-1, "Not open", 0}, {-7, "Failed", 0}, {-8, "Busy", 0},
        {-9, "", 0},         {0, "", 0},        {1, "Enrolled for Camp battlefield", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The tips are emptied for each case. Otherwise code -9, which shows none, would still
        // find the "Busy" of the case before it.
        MessageTips::instance()->unInit();
        battle()->ChangeState(0);
        pk::GS2U_BattleEnrollResult msg{};
        msg.result = int8_t(c.code);
        msg.mapId = kBattleMap;
        battle()->OnGS2U_BattleEnrollResult(&msg);
        EXPECT_EQ(c.tip, lastTip());
        EXPECT_EQ(c.state, battle()->getState());
    }
    EXPECT_EQ(kBattleMap, battle()->getMapId());

    // An unknown map stores the id but neither asks nor moves on.
    mayEnter(999);
    // The loop ended with the successful enrolment, so state 1 is the starting point for the
    // entering messages; the known map then moves it on to 2.
    EXPECT_EQ(1, battle()->getState());
    EXPECT_EQ(999, battle()->getMapId());
    mayEnter(kBattleMap);
    EXPECT_EQ(2, battle()->getState());

    // The tips are not cleared here, but the two texts differ from each other and from the
    // enrolment tip, so an old one cannot pass for the expected one.
    for (const auto& [code, text] : {std::pair{-1, "Closed"}, std::pair{-2, "Full"}}) {
        pk::GS2U_EnterBattleResult msg{};
        msg.result = int8_t(code);
        battle()->OnGS2U_EnterBattleResult(&msg);
        EXPECT_EQ(text, lastTip());
        EXPECT_EQ(2, battle()->getState()) << "a refusal leaves the state";
    }
}

TEST_F(Battlefield, TheEnrolmentBoxNamesTheMapAndTheButtonAsksByState)
{
    // Enrolling first gives state 1 and the map whose name the box shows later. In that state the
    // button asks the server for the enrolment figures, and the box opens with the answer.
    enrol(kBattleMap);
    battle()->OnBattleBtnCheck();
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_requestEnrollInfo}, sentIds());
    pk::GS2U_sendEnrollInfo info{};
    info.count = 12;
    // The value 99 differs from the count so that a mix-up of the two fields would show in the
    // box's text, which must say 12.
    info.unused2 = 99;
    battle()->OnGS2U_sendEnrollInfo(&info);
    EXPECT_EQ("Camp battlefield: 12 enrolled", part("BattleEnroll.ui", "textBox")->getText());
    EXPECT_TRUE(visible("BattleEnroll.ui"));

    // In the battle the same button asks for the result list instead of the enrolment figures.
    battle()->ChangeState(3);
    battle()->OnBattleBtnCheck();
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_RequestBattleResultList}, sentIds());
    for (int state : {0, 4}) {
        battle()->ChangeState(state);
        // These states have no use for the button, so it is forced visible to reach the handler.
        // Pressing it must send nothing and hide it again.
        part("Main_Map.ui", "Battle1")->setVisible(true);
        battle()->OnBattleBtnCheck();
        EXPECT_TRUE(sentIds().empty());
        EXPECT_FALSE(visible("Main_Map.ui", "Battle1"));
    }
}

TEST_F(Battlefield, TheBattleEndsIntoTheResultOnlyFromTheBattle)
{
    // The same message gives two outcomes: from state 3 it leads to the result in state 4, from 1
    // or 2 it resets to 0.
    for (int state : {1, 2, 3}) {
        SCOPED_TRACE(state);
        battle()->ChangeState(state);
        end();
        EXPECT_EQ(state == 3 ? 4 : 0, battle()->getState());
    }
    // The loop's last round went from 3 to 4, so the leave countdown has just been set and no
    // Update has run it down yet.
    EXPECT_FLOAT_EQ(CBattleUI::kLeaveSeconds, battle()->getLeaveTime());
}

TEST_F(Battlefield, ScoresCountOnlyInTheBattleAndSwapTheirOrder)
{
    // State 2 is before the battle, so the score message is dropped and the stored score stays 0.
    // Entering state 3 then shows the board with that zero.
    battle()->ChangeState(2);
    score(5, 6);
    EXPECT_EQ(0, battle()->getScore1());
    battle()->ChangeState(3);
    EXPECT_FALSE(visible("TaskShortCutUI.ui")) << "the shortcuts give way to the score board";
    EXPECT_EQ("0", part("BattleScore.ui", "Score1")->getText());
    score(7, 3);
    EXPECT_EQ("3", part("BattleScore.ui", "Score1")->getText());
    EXPECT_EQ("7", part("BattleScore.ui", "Score2")->getText());
    battle()->ChangeState(0);
    EXPECT_TRUE(visible("TaskShortCutUI.ui"));
}

TEST_F(Battlefield, TheStartCountdownPopsEachNumberAndHidesAfterZero)
{
    battle()->ChangeState(3);
    pk::GS2U_LeftOpenTime open{};
    // The number shown is the whole seconds left, rounded down: the first update leaves 2.98
    // seconds and shows 2, and 0 stands during the last second. That is why 3 is missing from the
    // expected list.
    open.seconds = 3;
    battle()->OnGS2U_LeftOpenTime(&open);
    UI* number = part("BattleStartTime.ui", "number");
    ASSERT_NE(nullptr, number);
    std::vector<std::string> shown;
    // Three seconds in steps of 0.02 take about 150 updates. The limit of 400 only ends the loop
    // if the countdown never reaches zero.
    for (int i = 0; i < 400 && battle()->getStartTime() > 0.f; ++i) {
        const std::string before = number->getText();
        battle()->Update(0.02f);
        if (number->getText() != before) {
            shown.push_back(number->getText());
            // A new number starts at scale 6 and the same update already shrinks it by 7 per
            // second, so 0.02 seconds take 0.14 off and 5.86 is read.
            EXPECT_FLOAT_EQ(6.f - 0.02f * 7.f, number->getScale()) << "popped in at six times, then shrinking";
        }
        if (battle()->getStartTime() > 0.f) {
            EXPECT_TRUE(visible("BattleStartTime.ui"));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"2", "1", "0"}), shown);
    // Shrinking stops at 1.5. From 6 that takes 4.5 / 7, about 0.64 seconds, so the last number
    // has settled well before its second is over.
    EXPECT_FLOAT_EQ(1.5f, number->getScale());
    EXPECT_FALSE(visible("BattleStartTime.ui"));
    // The comparison is exact because the time is held at zero and does not run slightly below it
    // on the last step.
    EXPECT_EQ(0.f, battle()->getStartTime());
}

TEST_F(Battlefield, TheLeaveCountdownCountsDownAndLeavesOnce)
{
    battle()->ChangeState(3);
    end();
    ASSERT_EQ(4, battle()->getState());
    UI* leave = part("Rank_Battle.ui", "leaveText");
    ASSERT_NE(nullptr, leave);
    std::vector<std::string> texts;
    // Thirty updates show 29 down to 0 while the state is still 4, and the thirty-first leaves.
    // The limit of 40 keeps a countdown that never leaves from looping forever.
    for (int i = 0; i < 40 && battle()->getState() == 4; ++i) {
        battle()->Update(1.f);
        // Leaving clears the text, so it is collected only while the result is still showing.
        if (battle()->getState() == 4)
            texts.push_back(leave->getText());
    }
    ASSERT_EQ(30u, texts.size());
    EXPECT_EQ("Leaving in 29", texts.front());
    EXPECT_EQ("Leaving in 0", texts.back());
    EXPECT_EQ(0, battle()->getState());
    EXPECT_EQ("", leave->getText());
    // Exactly one leave request may have gone out over the entire countdown, not one for each
    // update.
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_LeaveBattleScene}, sentIds());
}

TEST_F(Battlefield, TheResultListShowsFiftyRowsEscapedAndSortsStably)
{
    std::vector<pk::battleResult> list;
    for (int i = 0; i < 60; ++i)
        list.push_back(fighter(100 + i, "p", i % 2 ? 4 : 1, i % 3, i, 10 * i));
    // The name carries colour markup to show that a player's name is escaped before it reaches a
    // label that understands markup.
    list[0].name = "<C=255,0,0>Red</C>";
    results(list);
    for (int i = 0; i < CBattleUI::kRows; ++i)
        ASSERT_TRUE(battle()->getRow(i)->isVisible()) << i;
    // There are fewer rows than fighters, but the members are all kept, so a sort can bring up
    // someone who had no row before.
    EXPECT_EQ(60u, battle()->getMembers().size());
    UI* first = battle()->getRow(0);
    EXPECT_EQ(std::string::npos, first->findUI("PlayerName")->getText().find("<C=")) << "a name is no markup";
    EXPECT_EQ("<O=13>Guardians</O>", first->findUI("Camp")->getText());
    EXPECT_EQ("<O=14>Rangers</O>", battle()->getRow(1)->findUI("Camp")->getText());
    EXPECT_EQ("<O=14>10</O>", battle()->getRow(1)->findUI("DamageRe")->getText());

    // The arrival order puts id 3 before 5, both with two kills, which lets the two sorts below be
    // told apart. The negative id checks that the sign survives.
    results({fighter(3, "c", 1, 2, 0, 0), fighter(9, "a", 1, 5, 0, 0), fighter(5, "b", 1, 2, 0, 0),
             fighter(-4, "d", 1, 7, 0, 0)});
    // A shorter list replaces the longer one, and rows left over from it must be hidden: with four
    // fighters the fifth row goes.
    EXPECT_FALSE(battle()->getRow(4)->isVisible());
    onNameTitleUP(nullptr, nullptr);
    EXPECT_EQ((std::vector<long long>{9, 5, 3, -4}), order()) << "by player id, not by name";
    onSkillTitleUP(nullptr, nullptr);
    // Kills run from high to low: 7, 5, 2, 2. Ids 5 and 3 tie and keep the order of the id sort
    // before, not their order of arrival, so the sort works on the current list.
    EXPECT_EQ((std::vector<long long>{-4, 9, 5, 3}), order()) << "equal kills keep their order";
    EXPECT_EQ("<O=13>7</O>", battle()->getRow(0)->findUI("Killer")->getText());
    EXPECT_EQ(-4, static_cast<long long>(battle()->getRow(0)->findUI("check")->getParam64()));

    OnResultUIMemberCheck(nullptr, battle()->getRow(2));
    ASSERT_TRUE(battle()->getHighlight()->isVisible());
    // The highlight is moved to the chosen row, so comparing the heights is enough to know which
    // row it marks.
    EXPECT_EQ(battle()->getRow(2)->getPosition().y, battle()->getHighlight()->getPosition().y);
}

TEST_F(Battlefield, ClosingTheResultListLeavesOnlyAfterTheBattle)
{
    battle()->ChangeState(3);
    results({fighter(1, "a", 1, 0, 0, 0)});
    onResultCloseBtnUP(nullptr, nullptr);
    EXPECT_TRUE(sentIds().empty()) << "in the battle closing only closes";
    // The end message moves the state from 3 to 4, and from then on the same close button also
    // asks the server to leave.
    end();
    onResultCloseBtnUP(nullptr, nullptr);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_LeaveBattleScene}, sentIds());
}

// The sample layout's rows: each cell under its header and inside the list's view, the row
// as wide as the headers, the first row at the list's top.
TEST_F(Battlefield, TheResultRowsStandUnderTheirHeaders)
{
    battle()->ChangeState(3);
    results({fighter(1, "Garton", 1, 0, 0, 0), fighter(2, "Brann", 4, 4, 2, 5200)});
    // Headers, list and cells have different parents, so they are compared by their global
    // rectangles.
    const eng::Rect list = part("Rank_Battle.ui", "List")->getGlobalRect();
    UI* row = battle()->getRow(0);
    const std::pair<const char*, const char*> columns[] = {{"titleName", "PlayerName"},
                                                           {"titleCamp", "Camp"},
                                                           {"titleSkill", "Killer"},
                                                           {"titleDead", "Dead"},
                                                           {"titleDamage", "DamageRe"}};
    for (const auto& [header, cell] : columns) {
        const eng::Rect head = part("Rank_Battle.ui", header)->getGlobalRect();
        const eng::Rect at = row->findUI(cell)->getGlobalRect();
        // The centre is tested and not the edges, so a cell may be wider than its header as long
        // as it stands under it.
        const eng::Point centre(at.getMidX(), at.getMidY());
        EXPECT_TRUE(list.containsPoint(centre)) << cell << " lies outside the list's view";
        EXPECT_GE(centre.x, head.getMinX()) << cell;
        EXPECT_LE(centre.x, head.getMaxX()) << cell << " is not under " << header;
    }
    const eng::Rect check = row->findUI("check")->getGlobalRect();
    EXPECT_LE(check.getMinX(), part("Rank_Battle.ui", "titleName")->getGlobalRect().getMinX());
    EXPECT_GE(check.getMaxX(), part("Rank_Battle.ui", "titleDamage")->getGlobalRect().getMaxX());
    EXPECT_GE(list.getMaxY(), check.getMaxY()) << "the first row lies inside the view";
    // The y axis points up, so the greatest y is the top edge. The gap between the list's top and
    // the row's top may be 45 units at most.
    EXPECT_LE(list.getMaxY() - check.getMaxY(), 45.f) << "the first row stands at the list's top";
}
