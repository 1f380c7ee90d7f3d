// The tower window over the sample world with the run's layouts and the
// sample tower: the pass's texts, rewards without gaps, the ranking rewards
// of at most four a row and the storey marker; the result codes; the cleared
// pass's effect, which enters the next pass by itself with auto-next on or
// opens the window, and which ends when the hero leaves the tower map.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "game/actor/CPlayer.h"
#include "gameui/copymap/CZhuXianTaUI.h"
#include "gameui/copymap/ZXTCfg.h"
#include "protocol/pk_player_dungeons.h"

namespace {

using hudtest::HudTest;

// Builds the server's answer for one pass. A set passed starts the cleared effect instead of
// filling the window, and finished goes into hideButton, which takes the enter button away. The
// other values are fixed and lie inside the sample tower.
pk::GS2U_RequestZXTDataResult towerData(int storey, int pass, int passed = 0, int finished = 0)
{
    pk::GS2U_RequestZXTDataResult d{};
    d.resetsUsed = 1;
    d.storey = storey;
    d.pass = pass;
    d.seconds = 3725;
    d.value5 = 2;
    d.bestStorey = 1;
    d.bestPass = 1;
    d.passed = int8_t(passed);
    d.hideButton = int8_t(finished);
    return d;
}

class TowerWindow : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(10));
        // The text table is replaced by a short one. Number 996 is left out on purpose of the
        // list: a text that is not there reads as "t" and its number, which the result codes test
        // expects.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{994, "Not open"},
                                                             {998, "Cannot"},
                                                             {999, "Reset"},
                                                             {1000, "No resets"},
                                                             {1002, "Not now"},
                                                             {1003, "Enter"},
                                                             {1004, "Next"},
                                                             {1008, "None yet"},
                                                             {1022, "Leave?"}}));
        connect();
        // Messages sent while entering and connecting are dropped, so the tests can compare whole
        // lists.
        sent();
        tower = CZhuXianTaUI::instance();
        ASSERT_TRUE(tower->isBuilt());
        ASSERT_NE(nullptr, tower->getWindow());
    }
    void TearDown() override
    {
        CZhuXianTaUI::instance()->unInit();
        HudTest::TearDown();
    }
    std::string textOf(const char* name) const
    {
        UI* e = tower->getWindow()->findUI(name);
        return e ? e->getText() : "<missing>";
    }
    // False means hidden or absent from the layout; true needs the widget to be there and visible.
    bool shown(const char* name) const
    {
        UI* e = tower->getWindow()->findUI(name);
        return e && e->isVisible();
    }
    // What the tower sent.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        // These tests run frames, in which the regular points poll can go out, so it is left out
        // of the list.
        for (const worldtest::Sent& s : sentBesidesPointsPoll())
            out.push_back(s.id);
        return out;
    }
    // The town becomes a pass of storey 3, so the hero stands on a tower map.
    static void townIsATowerMap()
    {
        ZXTData town;
        town.storey = 3;
        town.pass = 1;
        town.name = "Town pass";
        town.copyMapID = 1;
        ZXTCfg::instance()->addZXTData(town);
    }
    // Opening takes some frames. The wait gives up after 120 of them without failing, so callers
    // check visibility themselves.
    void waitWindowShown()
    {
        for (int i = 0; i < 120 && !tower->getWindow()->isVisible(); ++i)
            frame();
    }
    CZhuXianTaUI* tower = nullptr;
};

}  // namespace

TEST_F(TowerWindow, TheDataFillTheWindowAndItsRewardsWithoutGaps)
{
    pk::GS2U_RequestZXTDataResult d = towerData(1, 2);
    // Values beyond the normal range are sent on purpose: one counter shows its -1 as it is, the
    // other stops at 0, and best storey 9 has no record to name.
    d.resetsUsed = 3;
    d.value5 = -4;
    d.bestStorey = 9;
    tower->OnGS2U_RequestZXTDataResult(&d);
    waitWindowShown();
    EXPECT_TRUE(tower->getWindow()->isVisible());
    EXPECT_EQ("Storey 1, pass 2", textOf("noncestorey"));
    EXPECT_EQ("None yet", textOf("weekmax")) << "a best pass outside the table";
    // 3725 seconds again, this time padded with zeros to two places.
    EXPECT_EQ("01:02:05", textOf("NumGridBase1"));
    EXPECT_EQ("600", textOf("nonceexp")) << "400 at level 10 times 1.5";
    EXPECT_EQ("-1", textOf("NumGridBase2"));
    EXPECT_EQ("0", textOf("NumGridBase3"));
    EXPECT_EQ("Enter", textOf("Button11"));
    EXPECT_TRUE(shown("Button11"));
    EXPECT_FALSE(shown("Button12")) << "no leaving outside the tower";
    // Item 9999 is missing and the count of 1002 is 0: the next item takes the next cell.
    const int rewards[] = {1001, 2001, 0, 0, 0, 0};
    for (int i = 0; i < CZhuXianTaUI::kRewardCells; ++i)
        EXPECT_EQ(rewards[i], CZhuXianTaUI::cellItem(tower->getRewardCell(i))) << i;
    // Five rewards of the first place, four cells a row.
    const int awards[3][4] = {{1001, 1002, 2001, 1001}, {1001, 1002, 0, 0}, {1001, 0, 0, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(awards[row][column], CZhuXianTaUI::cellItem(tower->getAwardCell(row, column)))
                << row << "," << column;
    }

    UI* marker = tower->getWindow()->findUI("zhuxiango1");
    ASSERT_NE(nullptr, marker);
    // Storeys 8 and 0 are expected at the point of storey 2, the case just before them. Storey 1
    // comes last and has its own point, which shows that the marker still moves after them.
    const struct {
        int storey, pass;
        eng::Point at;
    } storeys[] = {{2, 1, {-163, -146}}, {8, 1, {-163, -146}}, {0, 1, {-163, -146}}, {1, 1, {-258, -233}}};
    for (const auto& s : storeys) {
        pk::GS2U_RequestZXTDataResult m = towerData(s.storey, s.pass);
        tower->OnGS2U_RequestZXTDataResult(&m);
        EXPECT_EQ(s.at, marker->getPosition()) << "storey " << s.storey;
    }
    // Data of a pass outside the table leave the rewards empty and the texts as they were.
    pk::GS2U_RequestZXTDataResult unknown = towerData(1, 9);
    tower->OnGS2U_RequestZXTDataResult(&unknown);
    EXPECT_EQ(0, CZhuXianTaUI::cellItem(tower->getRewardCell(0)));
    EXPECT_EQ("Storey 1, pass 1", textOf("noncestorey"));
}

TEST_F(TowerWindow, ResultCodesShowTheirTips)
{
    // The same code means different things to the two handlers: 1 is silent for an entry but
    // confirms a reset, and -1 is "Not open" for one and "No resets" for the other. Codes without
    // a text must stay silent.
    const struct {
        int code;
        const char* enter;  // tip of an entry answer, null none
        const char* reset;  // tip of a reset answer
    } cases[] = {{1, nullptr, "Reset"},   {-1, "Not open", "No resets"}, {-3, "t996", "Not now"},
                 {-5, "Cannot", nullptr}, {-6, nullptr, nullptr},        {2, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MessageTips::instance()->unInit();
        pk::GS2U_EnterZXTResult enter{};
        enter.result = int8_t(c.code);
        tower->OnGS2U_EnterZXTResult(&enter);
        pk::GS2U_RequestResetZXTResult reset{};
        reset.result = int8_t(c.code);
        tower->OnGS2U_RequestResetZXTResult(&reset);
        std::vector<std::string> expected;
        // The entry answer is handled before the reset answer, so its tip is expected first. A
        // null stands for no tip and is skipped.
        for (const char* t : {c.enter, c.reset})
            if (t)
                expected.push_back(t);
        // Tips on screen are listed before the waiting ones, which keeps the order in which they
        // were raised.
        std::vector<std::string> shownTips;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            shownTips.push_back(activitytest::tipText(tip));
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            shownTips.push_back(tip.text);
        EXPECT_EQ(expected, shownTips);
    }
}

TEST_F(TowerWindow, AClearedPassWithAutoNextEntersTheNextPassAfterTheEffect)
{
    townIsATowerMap();
    // This call toggles the setting, so the check after it also proves that auto-next was off at
    // the start.
    tower->changeAutoNextState();
    ASSERT_TRUE(tower->IsAutoToNext());
    pk::GS2U_RequestZXTDataResult cleared = towerData(1, 1, 1, 0);
    tower->OnGS2U_RequestZXTDataResult(&cleared);
    EXPECT_FALSE(tower->getWindow()->isVisible()) << "no refresh";
    EXPECT_FLOAT_EQ(3.f, CZhuXianTaUI::effectSeconds());
    // Asked for during the effect, the data request is held back, and the empty list two frames
    // later confirms it.
    tower->sendRequestMessage();
    frame(1.f);
    frame(1.f);
    EXPECT_EQ(std::vector<int>{}, sentIds()) << "no data request while the effect runs, no entry before its end";
    // The third second uses up the 3 of the effect, and its end sends the entry.
    frame(1.f);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_EnterZXT}, sentIds()) << "entered without a question";
    EXPECT_FLOAT_EQ(0.f, CZhuXianTaUI::effectSeconds());
    frame(1.f);
    EXPECT_TRUE(sentIds().empty()) << "once";

    // The last pass cleared: the window opens after the effect, without the enter button.
    pk::GS2U_RequestZXTDataResult last = towerData(1, 1, 1, 1);
    tower->OnGS2U_RequestZXTDataResult(&last);
    EXPECT_FALSE(tower->getWindow()->isVisible());
    // Four seconds cover the effect of three; the wait after them covers the opening of the
    // window.
    frames(4, 1.f);
    waitWindowShown();
    EXPECT_TRUE(tower->getWindow()->isVisible());
    EXPECT_TRUE(sentIds().empty());
    EXPECT_FALSE(shown("Button11"));
    ASSERT_TRUE(shown("Button12")) << "on a tower map";
    // Finished: the leave button leaves without a question.
    tap(centreOf(tower->getWindow()->findUI("Button12")));
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_LeaveCopyMap}, sentIds());
}

TEST_F(TowerWindow, LeavingTheTowerMapEndsTheEffect)
{
    townIsATowerMap();
    tower->changeAutoNextState();
    pk::GS2U_RequestZXTDataResult cleared = towerData(1, 1, 1, 0);
    tower->OnGS2U_RequestZXTDataResult(&cleared);
    // The effect must be running before the map changes, or the 0 afterwards would prove nothing.
    ASSERT_FLOAT_EQ(3.f, CZhuXianTaUI::effectSeconds());
    // Only the town was added as a tower map, so map 3 takes the hero out of the tower.
    worldplay::changeMap(3, 300, 300);
    EXPECT_FLOAT_EQ(0.f, CZhuXianTaUI::effectSeconds());
    // This is a second longer than the whole effect, so an entry that was still pending would have
    // gone out by now.
    frames(4, 1.f);
    // Only the entry is ruled out, as the map change may send messages of its own. Reading them
    // here also empties the list for the exact comparison below.
    for (int id : sentIds())
        EXPECT_NE(pk::MSG_U2GS_EnterZXT, id);
    // With the effect gone the same call that was held back in the test before sends its request
    // again.
    tower->sendRequestMessage();
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_RequestZXTData}, sentIds());
}

TEST_F(TowerWindow, TheHudsTowerButtonAsksForTheTowerData)
{
    UI* button = part("Main_Map.ui", "zhuxiantabutton1");
    ASSERT_NE(nullptr, button);
    // The wired handler is fetched and called with its own data instead of tapping the screen, so
    // the test does not depend on where the button lies or what covers it.
    const EventFunData& click = button->getEvent(TE_CLICK);
    ASSERT_NE(nullptr, click.fun) << "the tower button is wired";
    click.fun(button, click.data);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_RequestZXTData}), sentIds());
}
