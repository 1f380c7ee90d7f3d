// The cultivation windows over the sample resource set: the practice hub's
// covers and selection frame by the hero's level, the peak level's
// conversion animation stepped frame by frame, and the seven-stars window's
// requests and redraws.
#include "gameui/HudTestSupport.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIScrollView.h"
#include "app/Variant.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/peak/CPeakLevel.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/practice/CPlayerExperienceUI.h"
#include "gameui/practice/CStarsCfg.h"
#include "gameui/practice/PracticeUI.h"
#include "gameui/talent/CTalentCfg.h"
#include "gameui/talent/CTalentSkillUI.h"
#include "gameui/talent/CTalentUI.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"

namespace {

using hudtest::HudTest;

// Tests of the practice hub. openAt sets the hero's level and shows the hub, and covers and
// framedOn then read its state back. The hub is a singleton that outlives a test, so TearDown
// uninitialises it while the world is still up.
class PracticeHub : public HudTest {
protected:
    void TearDown() override
    {
        PracticeUI::getInstance()->unInit();
        HudTest::TearDown();
    }
    // Brings the hub up at a given level. It enters the world only when there is no hero yet, so a
    // test can call it in a loop for several levels. The checks are EXPECT and not ASSERT because
    // gtest's ASSERT macros can only be used in functions returning void; callers assert on the
    // window themselves.
    PracticeUI* openAt(int level)
    {
        CHero* hero = GameScene::GetActorManager() ? game::hero() : nullptr;
        if (!hero)
            hero = enterWorld(level);
        EXPECT_NE(nullptr, hero);
        // The level has to be set before show(true), since the covers and the frame are judged by
        // the level the hero has when the hub is shown.
        if (hero)
            hero->setLevel(level);
        PracticeUI* hub = PracticeUI::getInstance();
        EXPECT_NE(nullptr, hub->getWindow());
        hub->show(true);
        settle();
        return hub;
    }
    // Runs 40 frames so that what a show, close or tap has started can play out before positions
    // are read or the next tap is aimed.
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }
    // Reads the covers as one vector, true for a covered entry, so that a case compares the whole
    // row at once. A cover that does not exist reads as false, the same as an opened entry;
    // CoversNameTheirOpeningLevels asserts separately that each cover exists.
    static std::vector<bool> covers(PracticeUI* hub)
    {
        std::vector<bool> shown;
        for (int i = 0; i < PracticeUI::kEntries; ++i)
            shown.push_back(hub->getCover(i) && hub->getCover(i)->isVisible());
        return shown;
    }
    // The frame counts as being on an entry when its tag is the entry's index and it stands 10 to
    // the left and 10 below in coordinates: an item at (110, 60) needs the frame at (100, 50).
    // Visibility is not looked at, so a test that cares must check it as well.
    static bool framedOn(PracticeUI* hub, int index)
    {
        UI* frame = hub->getSelectUI();
        UI* item = hub->getItem(index);
        return frame && item && frame->getTag() == index && frame->getPosition().x == item->getPosition().x - 10.f &&
               frame->getPosition().y == item->getPosition().y - 10.f;
    }
};

TEST_F(PracticeHub, CoversAndFrameFollowTheHeroLevel)
{
    struct Case {
        int level;
        std::vector<bool> covered;
        int framed;  // -1: no frame shown
    };
    // The entries open at 41, 60, 65 and 65. Level 59 therefore has only the first open, 62 and 64
    // have two, and 65 opens the last two together. Once an entry is open the frame starts on
    // entry 0; at 40 nothing is open and no frame shows.
    const Case cases[] = {
        {40, {true, true, true, true}, -1},    {41, {false, true, true, true}, 0},
        {59, {false, true, true, true}, 0},    {62, {false, false, true, true}, 0},
        {64, {false, false, true, true}, 0},   {65, {false, false, false, false}, 0},
        {90, {false, false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PracticeUI* hub = openAt(c.level);
        ASSERT_NE(nullptr, hub->getWindow());
        EXPECT_EQ(c.covered, covers(hub));
        EXPECT_EQ(c.framed >= 0, hub->getSelectUI()->isVisible());
        if (c.framed >= 0) {
            EXPECT_TRUE(framedOn(hub, c.framed));
        }
        // Hidden between cases, so that each level is read from a fresh show and not from a hub
        // left open at the level before.
        hub->show(false);
        settle();
    }
}

TEST_F(PracticeHub, CoversNameTheirOpeningLevels)
{
    PracticeUI* hub = openAt(40);
    ASSERT_NE(nullptr, hub->getWindow());
    // The last two entries share a level, which is why the table above goes from two open entries
    // straight to four.
    const char* expected[] = {"Lv 41", "Lv 60", "Lv 65", "Lv 65"};
    for (int i = 0; i < PracticeUI::kEntries; ++i) {
        ASSERT_NE(nullptr, hub->getCover(i));
        EXPECT_EQ(expected[i], hub->getCover(i)->getText());
        EXPECT_EQ(hub->getItem(i)->getPosition().x, hub->getCover(i)->getPosition().x);
    }
    // A tap on a covered entry lands on its cover: the frame stays hidden.
    tap(centreOf(hub->getItem(1)));
    // Level 40 leaves the four entries covered, so there is nothing the frame could mark, and the
    // tap must not close the hub either.
    EXPECT_FALSE(hub->getSelectUI()->isVisible());
    EXPECT_TRUE(hub->getWindow()->isVisible());
}

TEST_F(PracticeHub, TapsMarkAnEntryAndTheFrameOpensIt)
{
    // Level 62 gives two open entries, 0 and 1, to move the mark between, and a covered one, 2, to
    // be refused.
    PracticeUI* hub = openAt(62);
    ASSERT_NE(nullptr, hub->getWindow());
    EXPECT_TRUE(framedOn(hub, 0));
    tap(centreOf(hub->getItem(1)));
    EXPECT_TRUE(framedOn(hub, 1));
    // A covered entry is not marked.
    tap(centreOf(hub->getItem(2)));
    EXPECT_TRUE(framedOn(hub, 1));
    // Tapping an entry only moves the frame onto it. The frame then lies over the entry and takes
    // the second tap, which closes the hub and opens the marked entry's window, here the seven
    // stars of entry 1.
    tap(centreOf(hub->getSelectUI()));
    settle();
    EXPECT_FALSE(hub->getWindow()->isVisible());
    UI* seven = window("SevenStarsMain.ui");
    ASSERT_NE(nullptr, seven);
    EXPECT_TRUE(seven->isVisible());
    CMainUIOpenCloseHandle::instance()->CloseUI(seven);
    settle();
    // Entry 0 opens the acupoint window.
    hub->show(true);
    settle();
    // The mark stood on entry 1 when the hub closed. Showing the hub again puts it back on entry
    // 0, so this tap opens the acupoints and not the seven stars a second time.
    tap(centreOf(hub->getSelectUI()));
    settle();
    ASSERT_NE(nullptr, CAcupointUI::instance()->getFrame());
    EXPECT_TRUE(CAcupointUI::instance()->getFrame()->isVisible());
    CAcupointUI::instance()->Close();
    CAcupointUI::instance()->unInit();
}

TEST_F(PracticeHub, LevelChangeReopensOnlyAVisibleHub)
{
    // Level 59 is one below the second entry's opening level, so a single level up changes exactly
    // one cover.
    PracticeUI* hub = openAt(59);
    ASSERT_NE(nullptr, hub->getWindow());
    hub->refreshSelectUIPosition(0);
    game::hero()->setLevel(60);
    hub->onPlayerLevelChange();
    // No frames are run after the level change: the covers must be right as soon as the call
    // returns.
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), covers(hub));
    EXPECT_TRUE(framedOn(hub, 0));
    hub->show(false);
    settle();
    // At 65 the remaining entries would open too, but a hidden hub must not pop up because the
    // hero gained a level.
    game::hero()->setLevel(65);
    hub->onPlayerLevelChange();
    settle();
    EXPECT_FALSE(hub->getWindow()->isVisible());
}

// ---- peak level ---------------------------------------------------------------------

class PeakLevel : public HudTest {
protected:
    // The peak level object is a singleton, so it is uninitialised before the world is entered.
    // Otherwise a level reported in an earlier test would stand, and the first report here would
    // not count as the first.
    void SetUp() override
    {
        HudTest::SetUp();
        CPeakLevel::instance()->unInit();
        hero = enterWorld(80);
        ASSERT_NE(nullptr, hero);
        peak = CPeakLevel::instance();
        ASSERT_TRUE(peak->isInit());
    }
    void TearDown() override
    {
        CPeakLevel::instance()->unInit();
        HudTest::TearDown();
    }
    // Delivers a peak level report through the protocol handler, the way a server message arrives.
    // The first report after unInit sets level and experience; later ones move only the
    // experience.
    void report(int level, int exp, int notice = 0)
    {
        pk::GS2U_peakLevelInfo msg{};
        msg.notice = int8_t(notice);
        msg.peakLevel = level;
        msg.peakExp = exp;
        pk::OnGS2U_peakLevelInfo(&msg);
    }
    // Presses the conversion button by calling its handler directly. The hero's experience is the
    // amount converted, so it must be set before the call.
    void press(int heroExp)
    {
        hero->setexp(heroExp);
        onCPeakLevelChange(nullptr, nullptr);
    }
    // Runs one animation frame and returns the value the bar then shows. The time passed is 0
    // because the bar advances by a set amount for each update and not by elapsed time, which
    // makes the frame sequences exact. Before the first report the value is -1.
    std::int64_t step()
    {
        peak->update(0.f);
        return peak->getShownExp();
    }
    static std::string text(const char* name)
    {
        UI* ui = part("PlayerSoar.ui", name);
        return ui ? ui->getText() : "";
    }

    CHero* hero = nullptr;
    CPeakLevel* peak = nullptr;
};

TEST_F(PeakLevel, IdleFollowsTheReportsExperienceAndTheFirstReportsLevel)
{
    // Nothing is bound before the first report.
    EXPECT_EQ(-1, step());
    report(5, 250000000);
    EXPECT_EQ(250000000, step());
    EXPECT_EQ("5", text("Level"));
    EXPECT_EQ("250000000/500000000", text("Number"));
    // The texts pair the present bonus with that of the next level. Attack grows by 150 a level,
    // so level 5 gives 750 and then 900; defence grows by 1500, giving 7500 and then 9000.
    EXPECT_EQ("750-><O=4>900", text("Attack"));
    EXPECT_EQ("7500-><O=4>9000", text("Def"));
    UI* bar = part("PlayerSoar.ui", "ExpNow1");
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->getClip());
    // The bar is drawn by clipping: 250,000,000 of 500,000,000 is one half, so the clip is half as
    // wide as the bar.
    EXPECT_FLOAT_EQ(float(bar->getWidth()) / 2.f, bar->getClip()->size.width);
    // A later report moves the experience, never the level: only the first report sets it.
    report(6, 1000);
    EXPECT_EQ(1000, step());
    EXPECT_EQ(5, CPeakLevel::m_peakLevel);
    EXPECT_EQ("5", text("Level"));
    // Nor does the answer of a conversion once it has run: only the animation raises it.
    press(10000000);
    report(9, 10001000);
    // The loop is bounded, so an animation that never ends fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 20 && peak->GetBtnClickState(); ++i)
        step();
    ASSERT_FALSE(peak->GetBtnClickState());
    // The sum is 1,000 + 10,000,000 = 10,001,000, which stays inside the level. The level remains
    // 5 although the answer said 9.
    EXPECT_EQ(10001000, step());
    EXPECT_EQ(5, CPeakLevel::m_peakLevel);
    EXPECT_EQ("5", text("Level"));
}

TEST_F(PeakLevel, ConversionsAnimateFrameByFrame)
{
    struct Case {
        const char* name;
        int startLevel;
        int startExp;
        int heroExp;
        int endLevel;
        int endExp;
        std::vector<std::int64_t> frames;  // the bar's value each frame until it ends
    };
    // A frame adds 4,000,000 and may overshoot; the last frame sets the exact sum. From
    // 100,000,000 with 10,000,000 to add, the bar shows 104, 108 and 112 million, then 110. In the
    // second case 490 + 30 = 520 million crosses the end at 500: the bar shows 502, starts the
    // next level at 4, and ends on 20.
    const Case cases[] = {
        {"inside a level", 0, 100000000, 10000000, 0, 110000000, {104000000, 108000000, 112000000, 110000000}},
        {"over a level's end",
         3,
         490000000,
         30000000,
         4,
         20000000,
         {494000000, 498000000, 502000000, 4000000, 8000000, 12000000, 16000000, 16000000, 20000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own first report, since only that one sets the starting level.
        // Without unInit the second case would keep the level left by the first. The pointer is
        // fetched again because step() works through it.
        CPeakLevel::instance()->unInit();
        peak = CPeakLevel::instance();
        report(c.startLevel, c.startExp);
        // One idle frame puts the reported experience on the bar, so the conversion starts from
        // the case's starting value.
        step();
        press(c.heroExp);
        ASSERT_TRUE(peak->GetBtnClickState());
        // The answer comes while the bar moves: the level stays the animation's.
        report(c.endLevel, c.endExp);
        EXPECT_EQ(c.startLevel, CPeakLevel::m_peakLevel);
        std::vector<std::int64_t> seen;
        for (int i = 0; i < 20 && peak->GetBtnClickState(); ++i)
            seen.push_back(step());
        EXPECT_EQ(c.frames, seen);
        EXPECT_FALSE(peak->GetBtnClickState());
        EXPECT_EQ(c.endLevel, CPeakLevel::m_peakLevel);
        // One more frame after the end: the idle bar must hold the reported experience and not
        // drift from the final value.
        EXPECT_EQ(c.endExp, step());
        EXPECT_EQ(std::to_string(c.endExp) + "/500000000", text("Number"));
    }
}

TEST_F(PeakLevel, LevelEndRaisesTheShownLevelOnce)
{
    report(3, 490000000);
    step();
    press(30000000);
    report(4, 20000000);
    // These frames show 494, 498 and 502 million. The third is already past the end of the level,
    // yet the level text still reads 3; only the following frame, which restarts the bar, raises
    // it.
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_EQ("3", text("Level"));
    step();
    EXPECT_EQ(4, CPeakLevel::m_peakLevel);
    EXPECT_EQ("4", text("Level"));
    EXPECT_EQ("600-><O=4>750", text("Attack"));
    // The rest of the 30,000,000 stays within level 4. The answer also named level 4, and it must
    // not be counted on top of the animation's own step.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(4, CPeakLevel::m_peakLevel);
}

TEST_F(PeakLevel, AZeroExperiencePressEndsAtTheNextFrame)
{
    report(2, 7000);
    step();
    // Nothing to convert still starts the animation state; the next frame ends it with experience
    // and level unchanged. This matters because the button would otherwise stay in its pressed
    // state. A negative amount, as below, is treated the same way.
    press(0);
    EXPECT_TRUE(peak->GetBtnClickState());
    EXPECT_EQ(7000, step());
    EXPECT_FALSE(peak->GetBtnClickState());
    EXPECT_EQ(2, CPeakLevel::m_peakLevel);
    // A second press with nothing starts again and ends again.
    press(-5);
    step();
    EXPECT_FALSE(peak->GetBtnClickState());
}

TEST_F(PeakLevel, TheHighestLevelRefusesThePress)
{
    // Level 999 is the top, so there is no next level to fill and the press must not start the
    // animation even with experience to spend.
    report(999, 0);
    step();
    press(1000);
    EXPECT_FALSE(peak->GetBtnClickState());
}

TEST_F(PeakLevel, ExperienceNearTheIntLimitSumsWithoutWrapping)
{
    report(0, 400000000);
    step();
    press(INT_MAX);
    // 400,000,000 + 2,147,483,647 = 2,547,483,647 does not fit a 32-bit int, hence the 64-bit sum.
    // At 500,000,000 a level it comes to 5 levels and 47,483,647 left over, and both of these fit
    // the int fields of the report.
    const std::int64_t total = std::int64_t(400000000) + INT_MAX;
    report(int(total / CPeakLevel::kLevelExp), int(total % CPeakLevel::kLevelExp));
    int frames = 0;
    std::int64_t low = INT64_MAX, high = INT64_MIN;
    // The amount needs about 537 frames, so the limit of 2000 leaves ample room and is reached
    // only if the animation does not end.
    while (peak->GetBtnClickState() && frames < 2000) {
        const std::int64_t v = step();
        low = std::min(low, v);
        high = std::max(high, v);
        ++frames;
    }
    EXPECT_FALSE(peak->GetBtnClickState());
    // A sum that wrapped would show as a negative value. The upper bound allows for a single
    // overshoot, because the bar may pass the end of a level by at most one step before it
    // restarts.
    EXPECT_GE(low, 0);
    EXPECT_LE(high, CPeakLevel::kLevelExp + CPeakLevel::kStep);
    // Every 4,000,000 of the amount takes a frame.
    EXPECT_NEAR(double(INT_MAX) / double(CPeakLevel::kStep), double(frames), 3.0);
    EXPECT_EQ(total / CPeakLevel::kLevelExp, CPeakLevel::m_peakLevel);
    EXPECT_EQ(total % CPeakLevel::kLevelExp, step());
}

// ---- acupoints: inlay page, compose page, digging page ------------------------------

// The sample jewels (items.tbl): red 7101-7103, blue 7111-7113; the compose charm 7199.
pk::ItemInfo bagItem(int64_t id, int dataId, int cell, int amount, bool bound = false)
{
    // Value-initialised, so fields the helper does not set are zero. The cell matters to the
    // tests: jewels are listed in the order of their cells.
    pk::ItemInfo i{};
    i.itemId = id;
    i.itemDataId = dataId;
    i.location = 0;
    i.cell = int16_t(cell);
    i.amount = amount;
    i.bound = bound ? 1 : 0;
    return i;
}

// Tests of the acupoint window and its three pages: 0 inlays, 1 composes, 2 digs. bag and detail
// feed it the server's messages, open shows it, and putIn and placed work the compose list. A bag
// must be sent before the page that lists it is looked at.
class AcupointWindow : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(60);
        ASSERT_NE(nullptr, hero);
        // The bag's cells for the items the test sends.
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->init();
        // The enabled cells are set before the bag is told of the hero. The tests place items in
        // cells up to 34, so 40 are enough.
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
        detail({});
    }
    // The window, the variants, the items and the bag are singletons; they are emptied here so
    // that jewels or dig levels of one test do not show up in the next.
    void TearDown() override
    {
        CAcupointUI::instance()->unInit();
        Variant::instance().Uninitialize();
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        HudTest::TearDown();
    }
    void bag(const std::vector<pk::ItemInfo>& items)
    {
        pk::PlayerBagInit msg;
        msg.items = items;
        pk::OnPlayerBagInit(&msg);
    }
    // Hands the window a full list of inlaid jewels as pairs of acupoint id and jewel level. Each
    // call replaces the earlier list, and an empty one means nothing is inlaid.
    void detail(const std::vector<std::pair<int, int>>& gems)
    {
        pk::GS2U_DiamondDetail msg;
        for (const auto& [slot, gem] : gems)
            msg.gems.push_back(pk::diamondSlot{int8_t(slot), int8_t(gem)});
        CAcupointUI::instance()->OnGS2U_DiamondDetail(&msg);
    }
    CAcupointUI* open()
    {
        CAcupointUI* w = CAcupointUI::instance();
        w->Open();
        for (int i = 0; i < 40; ++i)
            frame();
        return w;
    }
    // Taps a stack of the compose page's list twice: chosen, then put in.
    void putIn(CAcupointUI* w, int cell)
    {
        tap(centreOf(w->getListCell(cell)));
        tap(centreOf(w->getListCell(cell)));
    }
    // The compose list: each stack's item id and count.
    static std::vector<std::pair<int64_t, int>> placed(const CAcupointUI* w)
    {
        // Keeps the order of placing, so comparing with an expected list checks which stack went
        // in first as well as the counts.
        std::vector<std::pair<int64_t, int>> out;
        for (const CAcupointUI::JewelCompose& e : w->getComposeList())
            out.emplace_back(e.itemId, e.count);
        return out;
    }
    CHero* hero = nullptr;
};

TEST_F(AcupointWindow, AcupointIdsAndColourGroupsByCampAndIcon)
{
    struct Case {
        int camp, index, id, group;
    };
    // Each camp has 13 acupoints, so the id is camp * 13 + index + 1: camp 2, index 8 gives 35,
    // and camp 3, index 12 gives 52. Camp 7 is out of range and counts as camp 0, so index 2 gives
    // 3. The colour group depends on the icon's index alone.
    const Case cases[] = {{0, 0, 1, 0},  {0, 12, 13, 3}, {1, 0, 14, 0},  {1, 4, 18, 1},
                          {2, 8, 35, 2}, {3, 9, 49, 3},  {3, 12, 52, 3}, {7, 2, 3, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, CAcupointUI::acupointIdOf(c.camp, c.index)) << c.camp << "/" << c.index;
        EXPECT_EQ(c.group, CAcupointUI::colourGroup(c.index)) << c.index;
    }
}

TEST_F(AcupointWindow, OpeningShowsPageZeroWithoutSelectionAndTotalsTheInlaidLevels)
{
    detail({{1, 2}, {4, 1}, {2, 1}});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    EXPECT_TRUE(w->getPage(0)->isVisible());
    EXPECT_FALSE(w->getPage(1)->isVisible());
    EXPECT_EQ(-1, w->getSelectedIcon());
    EXPECT_TRUE(w->getTipText().empty());
    // Levels 2 + 1 + 1; acupoints 1 and 4 (red) give attack 200 + 100, 2 (blue) defence 100.
    EXPECT_EQ(4, w->getTotalLevel());
    // Asserted first because at(1) below would throw on a missing key and end the test without a
    // useful message.
    ASSERT_EQ(1u, w->getProperty().count(1));
    EXPECT_EQ(300, w->getProperty().at(1).value);
    EXPECT_EQ(100, w->getProperty().at(2).value);
    // Each jewel adds to property 3 whatever its colour: 400 for the level 2 one and 200 for each
    // of level 1.
    EXPECT_EQ(400 + 200 + 200, w->getProperty().at(3).value);
    EXPECT_EQ("4", w->getPage(0)->findUI("allLevel")->getText());
    EXPECT_TRUE(w->getLevelPicture(0)->isVisible());
    EXPECT_FALSE(w->getLevelPicture(2)->isVisible());
}

TEST_F(AcupointWindow, TipOfAnEmptyAcupointEndsWithItsHintAndShowsTheNextLevel)
{
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    // Icons count from 0 and acupoints from 1, so icon 1 is acupoint 2, which takes blue jewels.
    tap(centreOf(w->getIcon(1)));
    EXPECT_EQ(1, w->getSelectedIcon());
    const std::string tip = w->getTipText();
    EXPECT_NE(std::string::npos, tip.find("Heaven Pillar"));
    // The test texts: 1377 "t1377", the blue hint 1374 "t1374", the next level 1363.
    EXPECT_NE(std::string::npos, tip.find("(t1377t1374)"));
    EXPECT_NE(std::string::npos, tip.find("t1363"));
    EXPECT_EQ(std::string::npos, tip.find("t1362"));
}

TEST_F(AcupointWindow, RefusalsBeforeAnyRequest)
{
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    const size_t boxes = MessageBoxUI::getBoxes().size();
    // No acupoint is selected after opening, so both buttons must return quietly: no message box
    // and no panel.
    w->OnPutDownBtnCheck();
    w->OnPutUPBtnCheck();
    EXPECT_EQ(boxes, MessageBoxUI::getBoxes().size());
    EXPECT_FALSE(w->getSelectPanel()->isVisible());
}

TEST_F(AcupointWindow, ThePanelListsOnlyTheJewelsTheAcupointTakesInBagOrder)
{
    std::vector<pk::ItemInfo> items = {bagItem(900, 7111, 0, 1), bagItem(901, 7101, 1, 3), bagItem(902, 1001, 2, 5),
                                       bagItem(903, 7102, 3, 1, true)};
    // With these 25 stacks there are 27 red ones, enough to fill each cell of the panel. The blue
    // stack and item 1001 are placed among them to show that they are left out.
    for (int i = 0; i < 25; ++i)
        items.push_back(bagItem(1000 + i, 7101, 10 + i, 1));
    bag(items);
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    tap(centreOf(w->getIcon(0)));  // acupoint 1: red jewels
    tap(centreOf(w->getPage(0)->findUI("Button1")));
    for (int i = 0; i < 30; ++i)
        frame();
    ASSERT_TRUE(w->getSelectPanel()->isVisible());
    for (int i = 0; i < CAcupointUI::kPanelCells; ++i)
        EXPECT_TRUE(w->getPanelIcon(i)->isVisible()) << i;
    // The first red stack in bag order is item 901 in cell 1, with three pieces and not bound. The
    // next is item 903 in cell 3, whose lock shows.
    EXPECT_EQ("3", w->getPanelIcon(0)->getText());
    EXPECT_FALSE(w->getPanelLock(0)->isVisible());
    EXPECT_TRUE(w->getPanelLock(1)->isVisible());  // the bound level-2 jewel
    // Another acupoint while the panel is open: acupoint 2 takes the one blue jewel.
    tap(centreOf(w->getIcon(1)));
    EXPECT_TRUE(w->getPanelIcon(0)->isVisible());
    // The panel is filled anew for the new acupoint, and cells left over from the longer red list
    // must be hidden.
    EXPECT_FALSE(w->getPanelIcon(1)->isVisible());
    EXPECT_EQ("1", w->getPanelIcon(0)->getText());
}

TEST_F(AcupointWindow, ADetailWhileComposingDoesNotRedrawTheInlayPage)
{
    detail({{2, 2}});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    EXPECT_EQ(2, w->getTotalLevel());
    w->SwitchPage(1);
    detail({{1, 3}});
    // The total shown stays at 2 because page 0 is not open. The list itself is taken in, so going
    // back to page 0 totals the latest one: 3 + 1 = 4.
    EXPECT_EQ(2, w->getTotalLevel());
    w->SwitchPage(2);
    detail({{1, 3}, {2, 1}});
    EXPECT_EQ(2, w->getTotalLevel());
    w->SwitchPage(0);
    EXPECT_EQ(4, w->getTotalLevel());
}

TEST_F(AcupointWindow, ComposeSlotsAndRate)
{
    bag({bagItem(900, 7101, 0, 10), bagItem(901, 7101, 1, 3), bagItem(902, 7111, 2, 2), bagItem(903, 1001, 3, 1)});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    w->SwitchPage(1);
    UI* rate = w->getPage(1)->findUI("rate");
    ASSERT_NE(nullptr, rate);
    struct Step {
        const char* what;
        int cell;  // list cell tapped twice; -1 a slot tapped once
        int slot;
        int filled;
        const char* rate;
    };
    // The steps run in order on one window, each starting from the slots the one before left. Each
    // filled slot is worth 25%. A stack of the same jewel tops up the free slots, so the stack of
    // 3 adds only two beside the two still placed, while another kind clears the slots and starts
    // over.
    const Step steps[] = {
        {"a stack of 10 fills four", 0, -1, 4, "100%"},
        {"a slot gives one back", -1, 3, 3, "75%"},
        {"two more", -1, 0, 2, "50%"},
        {"the stack of 3 adds two", 1, -1, 4, "100%"},
        {"another kind replaces them", 2, -1, 2, "50%"},
        {"one less", -1, 1, 1, "25%"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.cell >= 0) {
            putIn(w, s.cell);
        } else {
            // A slot gives its jewel back through the handler, called directly with the slot's
            // index in place of a tap.
            w->OnComposeHandleItemCheck(s.slot);
        }
        int filled = 0;
        for (int i = 0; i < CAcupointUI::kSlots; ++i)
            filled += w->getSlotItem(i) != 0 ? 1 : 0;
        EXPECT_EQ(s.filled, filled);
        EXPECT_EQ(s.rate, rate->getText());
    }
    // Red I makes red II; the charm protects.
    w->ResutComposePage();
    putIn(w, 0);
    EXPECT_EQ(7102, w->getResultItem());
    EXPECT_EQ(7199, w->getProtectItem());
    // A placed stack of 3 asked again: three are in, a fourth is more than the stack.
    w->ResutComposePage();
    putIn(w, 1);
    ASSERT_EQ(1u, w->getComposeList().size());
    EXPECT_EQ(3, w->getComposeList()[0].count);
    tap(centreOf(w->getListCell(1)));
    EXPECT_EQ(3, w->getComposeList()[0].count);
    // Not a jewel with a recipe: refused.
    w->ResutComposePage();
    putIn(w, 2);
    EXPECT_EQ(2, w->getComposeList().empty() ? 0 : w->getComposeList()[0].count);
}

TEST_F(AcupointWindow, AStackOfTheTopCountAfterOnePlacedFillsOnlyTheFreeSlots)
{
    // The compose request at the end needs a connection to be sent on.
    connect();
    bag({bagItem(900, 7101, 0, 1), bagItem(901, 7101, 1, INT_MAX)});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    w->SwitchPage(1);
    UI* rate = w->getPage(1)->findUI("rate");
    ASSERT_NE(nullptr, rate);
    for (int cell : {0, 1})
        putIn(w, cell);
    // One slot is taken by item 900, so only three are free for the big stack. The free slots have
    // to be worked out without adding the counts, since 1 + INT_MAX does not fit an int.
    const std::vector<std::pair<int64_t, int>> expected = {{900, 1}, {901, 3}};
    EXPECT_EQ(expected, placed(w));
    for (int i = 0; i < CAcupointUI::kSlots; ++i)
        EXPECT_EQ(7101, w->getSlotItem(i)) << i;
    EXPECT_EQ("100%", rate->getText());
    // The slots are full: the big stack tapped once more changes nothing.
    tap(centreOf(w->getListCell(1)));
    EXPECT_EQ(expected, placed(w));
    EXPECT_EQ("100%", rate->getText());

    // Reading the sent requests also clears them, so the check below sees only what the button
    // sends.
    sent();
    tap(centreOf(w->getPage(1)->findUI("Button2")));
    const pk::U2GS_DiamondCompose request = onlyRequest(pk::MSG_U2GS_DiamondCompose, pk::ReadU2GS_DiamondCompose);
    std::vector<std::pair<int64_t, int>> asked;
    for (const pk::itemUse& g : request.gems)
        asked.emplace_back(g.itemId, g.count);
    EXPECT_EQ(expected, asked);
    EXPECT_EQ(0, request.option);
}

TEST_F(AcupointWindow, StacksListedEmptyOrBelowPutNothingIn)
{
    // A count of zero and two of INT_MIN: none may fill a slot, and the two negative ones must not
    // be summed, as their total does not fit an int.
    bag({bagItem(900, 7101, 0, 0), bagItem(901, 7101, 1, INT_MIN), bagItem(902, 7101, 2, INT_MIN)});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    w->SwitchPage(1);
    for (int cell : {0, 1, 2})
        putIn(w, cell);
    EXPECT_TRUE(w->getComposeList().empty());
    for (int i = 0; i < CAcupointUI::kSlots; ++i)
        EXPECT_EQ(0, w->getSlotItem(i)) << i;
}

TEST_F(AcupointWindow, AnEmptyStackOfAnotherJewelLeavesThePlacedOnesAsShown)
{
    // Two red jewels placed, then a blue stack listed empty tapped.
    bag({bagItem(900, 7101, 0, 2), bagItem(901, 7111, 1, 0)});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    w->SwitchPage(1);
    for (int cell : {0, 1})
        putIn(w, cell);
    // Another kind of jewel normally replaces those placed. An empty stack has nothing to put in,
    // so it must leave list, slots and rate alone: two slots filled, 50%.
    EXPECT_EQ((std::vector<std::pair<int64_t, int>>{{900, 2}}), placed(w));
    const int shown[CAcupointUI::kSlots] = {7101, 7101, 0, 0};
    for (int i = 0; i < CAcupointUI::kSlots; ++i)
        EXPECT_EQ(shown[i], w->getSlotItem(i)) << i;
    UI* rate = w->getPage(1)->findUI("rate");
    ASSERT_NE(nullptr, rate);
    EXPECT_EQ("50%", rate->getText());
}

TEST_F(AcupointWindow, ASuccessPlaysOnAndClearsTheSlotsAboutOneAndAHalfSecondsLater)
{
    bag({bagItem(900, 7101, 0, 10)});
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    w->SwitchPage(1);
    putIn(w, 0);
    pk::GS2U_DiamondCompose ok{};
    ok.result = 1;
    w->OnGS2U_DiamondCompose(&ok);
    EXPECT_FLOAT_EQ(1.f, w->getComposeTimer());
    EXPECT_EQ(4, w->getComposeList()[0].count);  // still shown
    // 1.1 seconds pass. The compose timer of 1 second has run out and the reset timer is running,
    // but the jewels are still listed. Five more steps bring it to 1.6 seconds, past the reset,
    // and the list is empty. The margins keep rounding of the 0.1 steps from mattering.
    for (int i = 0; i < 11; ++i)
        w->OnUpdate(0.1f);
    EXPECT_FALSE(w->getComposeList().empty());
    EXPECT_GT(w->getResetTimer(), 0.f);
    for (int i = 0; i < 5; ++i)
        w->OnUpdate(0.1f);
    EXPECT_TRUE(w->getComposeList().empty());
    // A failure -3 without the charm clears at once.
    putIn(w, 0);
    pk::GS2U_DiamondCompose lost{};
    lost.result = -3;
    w->OnGS2U_DiamondCompose(&lost);
    EXPECT_TRUE(w->getComposeList().empty());
}

TEST_F(AcupointWindow, TreasureLevelsOpenByPlayerVariant43)
{
    CAcupointUI* w = open();
    ASSERT_NE(nullptr, w->getFrame());
    struct Case {
        int variant;
        std::vector<bool> open;
    };
    // Level 0 is open whatever the variant holds, and bit n opens level n + 1. So 0b1010, with
    // bits 1 and 3 set, opens levels 2 and 4 besides level 0.
    const Case cases[] = {{0, {true, false, false, false, false}},
                          {1, {true, true, false, false, false}},
                          {0b1010, {true, false, true, false, true}},
                          {0b1111, {true, true, true, true, true}}};
    for (const Case& c : cases) {
        // The variant is set before SwitchPage, which redraws the dig buttons from it even when
        // page 2 is already showing.
        Variant::instance().setPlayerVariant(43, c.variant);
        w->SwitchPage(2);
        for (int level = 0; level < CAcupointUI::kDigLevels; ++level) {
            EXPECT_EQ(c.open[size_t(level)], CAcupointUI::GetTanBaoLevelOpenState(level)) << c.variant << "/" << level;
            ASSERT_NE(nullptr, w->getDigButton(level));
            EXPECT_EQ(c.open[size_t(level)], w->getDigButton(level)->isVisible());
            // Level 0 has no closed picture, since it is never closed, so the pointer may be null.
            // Where there is one it shows exactly when the button does not, and it is disabled.
            if (UI* closed = w->getDigClosed(level)) {
                EXPECT_EQ(!c.open[size_t(level)], closed->isVisible());
                EXPECT_FALSE(closed->isEnable());
            }
        }
    }
    EXPECT_TRUE(CAcupointUI::GetTanBaoLevelOpenState(-2));
    EXPECT_EQ(nullptr, w->getDigClosed(0));
    w->UpdateTanBaoRemainCnt(7);
    EXPECT_EQ("7", w->getPage(2)->findUI("null11")->getText());
}

// ---- experience stars ---------------------------------------------------------------

class ExperienceStars : public HudTest {
protected:
    // The page is created on its own and not through a parent window, so the fixture retains it
    // and releases it in TearDown. beforePage runs between entering the world and creating the
    // page, which lets a derived fixture change what the page is built from.
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(30));
        beforePage();
        page = CPlayerExperienceUI::Create();
        page->retain();
    }
    // Runs in the world, before the page is made.
    virtual void beforePage() {}
    void TearDown() override
    {
        page->release();
        HudTest::TearDown();
    }
    // Sends a star record: the points and the highest lit star of each of the six pages. Pages not
    // named in tops get 0, meaning no star lit.
    void record(int points, std::vector<int> tops)
    {
        pk::GS2U_Experience msg{};
        msg.exp = points;
        for (size_t i = 0; i < 6; ++i)
            msg.topStar[i] = i < tops.size() ? tops[i] : 0;
        page->onRecv_Experience(&msg);
    }
    CPlayerExperienceUI* page = nullptr;
};

TEST_F(ExperienceStars, StatesByRecordAndPoints)
{
    const SStar* first = CStarsCfg::instance()->getData(101);
    const SStar* third = CStarsCfg::instance()->getData(103);
    const SStar* far = CStarsCfg::instance()->getData(201);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, third);
    ASSERT_NE(nullptr, far);
    // Without a record nothing is lit or ready.
    EXPECT_FALSE(page->isActived(first));
    EXPECT_FALSE(page->isActivable(first));
    struct Case {
        int points;
        std::vector<int> tops;
        const SStar* star;
        bool active, ready;
    };
    // Star ids are the page times 100 plus the place, so 101 is the first of page 1 and 201 the
    // first of page 2. A star is ready when the one before it is lit and the points suffice; for
    // 201 the one before is 110, the last of page 1. A lit star is no longer ready.
    const Case cases[] = {
        {100, {0}, first, false, true},      // no star before it: ready with the points
        {99, {0}, first, false, false},      // one point short
        {1000, {102}, third, false, true},   // the star before it is lit
        {1000, {101}, third, false, false},  // the one before it is not
        {1000, {103}, third, true, false},   // lit
        {5000, {110}, far, false, true},     // page 2 opens with star 110
        {5000, {109, 0}, far, false, false},
    };
    for (const Case& c : cases) {
        record(c.points, c.tops);
        EXPECT_EQ(c.active, page->isActived(c.star)) << c.star->id << " " << c.points;
        EXPECT_EQ(c.ready, page->isActivable(c.star)) << c.star->id << " " << c.points;
    }
}

TEST_F(ExperienceStars, TheReadyStarIsSelectedAndTheBonusesSum)
{
    // With 102 as the highest lit star and enough points, 103 is the next one ready, so the page
    // selects it by itself.
    record(300, {102});
    EXPECT_EQ(1, page->getCurPage());
    ASSERT_NE(nullptr, page->getSelectedStar());
    EXPECT_EQ(103, page->getSelectedStar()->id);
    UI* main = page->getMainLayout();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ("300", main->findUI("ExperienceNum")->getText());
    // Stars 101 (defence 10) and 102 (life 20).
    EXPECT_NE(std::string::npos, main->findUI("Proper1")->getText().find("+10"));
    EXPECT_NE(std::string::npos, main->findUI("Proper2")->getText().find("+20"));
    // Page 2 is closed until star 110 is lit.
    UI* second = page->getButtonBar()->findUI("Button2");
    EXPECT_TRUE(second->isIgnoreTouch());
    record(300, {110});
    EXPECT_FALSE(second->isIgnoreTouch());
}

TEST_F(ExperienceStars, BonusLines)
{
    struct Case {
        int type, fix, value;
        const char* contains;
    };
    // A negative value is printed without a plus. Percentages come from hundredths and are cut,
    // not rounded: 250 gives 2%. When the second number is not zero the percentage comes from it,
    // so 300 gives 3% whatever the value 99 says.
    const Case cases[] = {{1, 0, 150, "+150"}, {1, 0, -5, " -5"}, {25, 0, 250, "+2%"}, {1, 300, 99, "+3%"}};
    for (const Case& c : cases) {
        char out[512] = "";
        CPlayerExperienceUI::getDescription(c.type, c.fix, c.value, out);
        EXPECT_NE(std::string::npos, std::string(out).find(c.contains)) << out;
    }
    // With both numbers zero there is no line to write and the buffer is left untouched, so a
    // caller must put a terminated string in it beforehand.
    char kept[512] = "kept";
    CPlayerExperienceUI::getDescription(1, 0, 0, kept);
    EXPECT_STREQ("kept", kept);
}

TEST_F(ExperienceStars, SuccessOnAPageEndMovesToTheNextPage)
{
    record(5000, {109});
    ASSERT_NE(nullptr, page->getSelectedStar());
    EXPECT_EQ(110, page->getSelectedStar()->id);
    // Star 110 is the last of page 1. The request goes out first, then result 0 reports success,
    // and the page turns to 2 without waiting for a new record.
    page->onActiveStar();
    pk::GS2U_ActiveExperience ok{};
    ok.result = 0;
    page->onRecv_ActiveExperience(&ok);
    EXPECT_EQ(2, page->getCurPage());
}

// A "null1" that is no scroll view gives no bar of pages; the activate button
// is wired all the same.
class ExperienceWithoutBar : public ExperienceStars {
protected:
    void beforePage() override
    {
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        // Put at the front so that this folder is searched before the sample resources. It has to
        // happen before the page is created, because the layout is read then.
        paths.insert(paths.begin(), std::string(QV_FIXTURE_DIR) + "/experience_without_bar/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        connect();
    }
};

TEST_F(ExperienceWithoutBar, TheActivateButtonIsWiredAllTheSame)
{
    ASSERT_NE(nullptr, page->getMainLayout());
    // Checks the fixture itself: if "null1" were a scroll view here, the test would pass without
    // covering the case it is meant for.
    ASSERT_EQ(nullptr, dynamic_cast<UIScrollView*>(page->getMainLayout()->findUI("null1")));
    EXPECT_EQ(nullptr, page->getButtonBar());
    pk::GS2U_Experience record{};
    record.exp = 300;
    record.topStar[0] = 102;
    page->onRecv_Experience(&record);
    ASSERT_NE(nullptr, page->getSelectedStar());
    sent();
    UI* activate = page->getMainLayout()->findUI("Button1");
    ASSERT_NE(nullptr, activate);
    // The click handler is taken from the button and called directly, so a missing handler is
    // reported as such and not as a tap that did nothing.
    const EventFunData& click = activate->getEvent(TE_CLICK);
    ASSERT_NE(nullptr, click.fun) << "the activate button is wired";
    click.fun(activate, click.data);
    int asked = 0;
    // Other requests may be among those sent, so only the activation ones are counted. Exactly one
    // is expected, with the selected star's id as its first field.
    for (const worldtest::Sent& s : sent()) {
        if (s.id == pk::MSG_U2GS_ActiveExperience) {
            ++asked;
            EXPECT_EQ(page->getSelectedStar()->id, s.field<int32_t>(0));
        }
    }
    EXPECT_EQ(1, asked);
}

// ---- talents -------------------------------------------------------------------------

TEST(TalentPoints, EarnedByLevel)
{
    // Points start at level 20 with one and grow by one every second level up to 26: level 22
    // gives (22 - 20) / 2 + 1 = 2, and level 69 gives 24 + 1 = 25. From 70 on the number stays the
    // same.
    const std::pair<int, int> cases[] = {{1, 0},   {19, 0},  {20, 1},  {21, 1},  {22, 2},
                                         {69, 25}, {70, 26}, {71, 26}, {150, 26}};
    for (const auto& [level, points] : cases)
        EXPECT_EQ(points, CTalentSkillUI::pointsForLevel(level)) << level;
}

class TalentWindows : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(40));
    }
    void TearDown() override
    {
        CTalentUI::instance()->uninit();
        HudTest::TearDown();
    }
    // Sends the talent record with a single branch. Tree 0, not active, stands for a hero who has
    // not chosen a tree yet.
    static void record(int tree, bool active)
    {
        pk::GS2U_talance msg;
        pk::talanceDB r{};
        r.branchId = int16_t(tree);
        r.active = active ? 1 : 0;
        msg.branches.push_back(r);
        pk::OnGS2U_talance(&msg);
    }
    static void branchAnswer(int result)
    {
        pk::GS2U_ActiveTalanceBranchAch msg{};
        msg.result = int8_t(result);
        pk::OnGS2U_ActiveTalanceBranchAch(&msg);
    }
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }
};

TEST_F(TalentWindows, WithoutATreeTheChooserOpensAndAChoiceOpensTheTreeInEitherOrder)
{
    record(0, false);
    // Without a chosen tree, opening the talents leads to the chooser, and the tree's own window
    // is not even created.
    CTalentSkillUI::instance()->open();
    settle();
    UI* chooser = CTalentUI::instance()->getRoot();
    ASSERT_NE(nullptr, chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(nullptr, CTalentSkillUI::instance()->getRoot());

    // The answer first, then the record naming the new tree.
    branchAnswer(0);
    settle();
    EXPECT_FALSE(chooser->isVisible());
    // The answer alone closes the chooser, but which tree to show is known only once the record
    // arrives. The tree opens when both have come.
    EXPECT_EQ(nullptr, CTalentSkillUI::instance()->getRoot());
    record(1, true);
    settle();
    ASSERT_NE(nullptr, CTalentSkillUI::instance()->getRoot());
    EXPECT_TRUE(CTalentSkillUI::instance()->getRoot()->isVisible());
    CTalentSkillUI::instance()->close();
    settle();

    // The record first, then the answer.
    record(0, false);
    CTalentSkillUI::instance()->open();
    settle();
    EXPECT_TRUE(chooser->isVisible());
    record(2, true);
    // The window exists already from the first half, so its visibility can be read directly. It
    // stays hidden until the answer comes.
    EXPECT_FALSE(CTalentSkillUI::instance()->getRoot()->isVisible());
    branchAnswer(0);
    settle();
    EXPECT_TRUE(CTalentSkillUI::instance()->getRoot()->isVisible());
}

TEST_F(TalentWindows, TheMarkedBranchAsksOnTheSecondTap)
{
    record(0, false);
    CTalentUI::instance()->open();
    settle();
    UI* panel = CTalentUI::instance()->getChoosePanel();
    ASSERT_NE(nullptr, panel);
    const size_t boxes = MessageBoxUI::getBoxes().size();
    // The first tap on a branch marks it and a tap on another moves the mark; neither asks
    // anything. Only a tap on the branch already marked opens the question, so a choice cannot be
    // made by a single tap.
    tap(centreOf(panel->findUI("Talent1")));
    tap(centreOf(panel->findUI("Talent2")));
    EXPECT_EQ(boxes, MessageBoxUI::getBoxes().size());
    EXPECT_EQ(2, CTalentUI::instance()->getMarkedBranch());
    ASSERT_NE(nullptr, CTalentUI::instance()->getFrame());
    EXPECT_EQ(panel->findUI("Talent2")->getPosition().x, CTalentUI::instance()->getFrame()->getPosition().x);
    tap(centreOf(panel->findUI("Talent2")));
    EXPECT_EQ(boxes + 1, MessageBoxUI::getBoxes().size());
}

// The server's talent table (1304) of tree 1: slots 1 and 2, one level each,
// named after the copy they came in.
void sendTalentTable(const std::string& copy)
{
    // Row ids are 100 + slot, so both copies of the table hold 101 and 102. Only the names differ,
    // for example "first 1" and "second 1", and they tell which copy a cell was filled from.
    pk::GS2U_TalanceCfg msg;
    for (int slot = 1; slot <= 2; ++slot) {
        pk::talancePoint p{};
        p.id = int16_t(100 + slot);
        p.talentId = 1;
        p.pointId = int8_t(slot);
        p.level = 1;
        p.maxLevel = 1;
        p.icon = int16_t(slot);
        p.name = copy + " " + std::to_string(slot);
        p.description = "point";
        msg.points.push_back(p);
    }
    pk::OnGS2U_TalanceCfg(&msg);
}

class TalentTree : public TalentWindows {
protected:
    // The table and the flag that it came from the server are static and outlive the test. An
    // empty table and a cleared flag put them back before the windows are closed.
    void TearDown() override
    {
        pk::GS2U_TalanceCfg none;
        pk::OnGS2U_TalanceCfg(&none);
        CTalentCfg::s_isCfgFromServ = false;
        TalentWindows::TearDown();
    }
    // The first element of that name anywhere below the root.
    static UI* below(UI* root, const std::string& name)
    {
        if (!root)
            return nullptr;
        // Searches depth first: each child is checked by name, then everything below it, before
        // its next sibling. A child that is not a UI becomes null, so nothing beneath it is
        // searched.
        for (eng::Node* child : root->getChildren()) {
            UI* ui = dynamic_cast<UI*>(child);
            if (ui && ui->getName() == name)
                return ui;
            if (UI* found = below(ui, name))
                return found;
        }
        return nullptr;
    }
    // The assertion ends only this helper, not the calling test, so a missing element is reported
    // here while the test goes on. The extra frame lets the tap take effect.
    void tapOn(UI* element)
    {
        ASSERT_NE(nullptr, element);
        tap(centreOf(element));
        frame();
    }
};

// A second table replaces every row the tree's cells showed, and nothing
// redraws the tree: a cell tapped afterwards shows the row of the new table.
TEST_F(TalentTree, ACellTappedAfterTheTableWasReplacedShowsTheNewRow)
{
    sendTalentTable("first");
    record(1, true);

    // From the hero's portrait: the menu's role entry, the skill tab, its talent button.
    tapOn(part("PlayerHead.ui", "HeroIcon"));
    // Each step waits until the window is at rest, because a tap is aimed at the element's present
    // centre and a window still moving in would be missed.
    ASSERT_TRUE(frameUntil([&] { return hud()->getMainMenuIsShow() && atRest(window("MenuUI1.ui")); }));
    UI* menuList = part("MenuUI1.ui", "FrameType21");
    ASSERT_NE(nullptr, menuList);
    tapOn(dynamic_cast<UI*>(menuList->getChildByTag(1)));
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    ASSERT_TRUE(frameUntil([&] { return info->getWindow() && atRest(info->getWindow()); }));
    tapOn(below(info->getWindow(), "PlayerSkill"));
    ASSERT_TRUE(frameUntil([&] { return info->getSkillPage() && info->getSkillPage()->isVisible(); }));
    tapOn(info->getSkillPage()->findUI("Talent"));
    CTalentSkillUI* tree = CTalentSkillUI::instance();
    ASSERT_TRUE(frameUntil([&] { return atRest(tree->getRoot()); }));
    UI* details = tree->getRoot()->findUI("TalentDis");
    ASSERT_NE(nullptr, details);
    UI* first = tree->getList()->findUI("Talent1");
    UI* second = tree->getList()->findUI("Talent2");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The first raisable cell is selected on opening; a tap selects another.
    ASSERT_EQ(101, tree->getSelectedPoint());
    EXPECT_EQ("first 1:point", details->getText());
    tapOn(second);
    ASSERT_EQ(102, tree->getSelectedPoint());
    EXPECT_EQ("first 2:point", details->getText());

    // From here the rows the cells were filled from are gone. The selection by point id still
    // works, since 101 is in both tables, so the text is what shows that the tap read the new row.
    sendTalentTable("second");
    tapOn(first);
    EXPECT_EQ(101, tree->getSelectedPoint());
    EXPECT_EQ("second 1:point", details->getText());
}

// A slot's label is red while its shown level is below the top and it cannot be
// raised, yellow at the top, green when raisable: a point of one level not yet learnt
// is below its top.
TEST_F(TalentTree, SlotLabelsColourByTheShownLevel)
{
    pk::GS2U_TalanceCfg table;
    struct Row {
        int id, slot, level, maxLevel, need;
    };
    // Slot 1: one level, learnt; slot 2: one level, out of reach; slot 3: raisable.
    for (const Row& r : {Row{101, 1, 1, 1, 0}, Row{201, 2, 1, 1, 5}, Row{301, 3, 1, 2, 0}, Row{302, 3, 2, 2, 1}}) {
        pk::talancePoint p{};
        p.id = int16_t(r.id);
        p.talentId = 1;
        p.pointId = int8_t(r.slot);
        p.level = int8_t(r.level);
        p.maxLevel = int8_t(r.maxLevel);
        // The points that must be spent before the row can be learnt: slot 2 asks for 5 and is out
        // of reach, and slot 3 asks for none at its first level.
        p.activePoint = int8_t(r.need);
        table.points.push_back(p);
    }
    pk::OnGS2U_TalanceCfg(&table);
    pk::GS2U_talance msg;
    pk::talanceDB record{};
    record.branchId = 1;
    record.active = 1;
    // The record stores the id of the learnt row and not a level number: 101 is slot 1 at level 1.
    record.levels1[0] = 101;
    msg.branches.push_back(record);
    pk::OnGS2U_talance(&msg);
    CTalentSkillUI* tree = CTalentSkillUI::instance();
    tree->open();
    ASSERT_NE(nullptr, tree->getList());
    // Each label reads shown level / top level. Slot 1 is learnt and at its top, 1/1 in yellow;
    // slot 2 is 0/1 in red; slot 3 can be raised, 0/2 in green, its top being 2 because it has two
    // rows.
    const std::pair<const char*, const char*> labels[] = {
        {"level1", "<C=255,255,0>1/1</C>"}, {"level2", "<C=255,0,0>0/1</C>"}, {"level3", "<C=0,255,0>0/2</C>"}};
    for (const auto& [name, text] : labels) {
        UI* label = tree->getList()->findUI(name);
        ASSERT_NE(nullptr, label) << name;
        EXPECT_EQ(text, label->getText()) << name;
    }
}

}  // namespace

namespace {

// The seven-stars window on a loopback connection: the buttons' requests and what
// the server's answers redraw.
class SevenStars : public HudTest {
protected:
    // The connection is made before the window opens, and what was sent up to then is dropped at
    // the end, so a test sees only the requests of its own taps.
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(40));
        connect();
        stars()->open();
        settle();
        ASSERT_NE(nullptr, stars()->getWindow());
        sent();
    }
    void TearDown() override
    {
        Variant::instance().setPlayerVariant(CSevenStarsMainUI::kMorphVariant, 0);
        MessageBoxUI::deleteAllBox();
        stars()->unInit();
        HudTest::TearDown();
    }
    static CSevenStarsMainUI* stars() { return CSevenStarsMainUI::instance(); }
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }
    void tapOn(const char* name)
    {
        UI* element = stars()->getWindow()->findUI(name);
        ASSERT_NE(nullptr, element) << name;
        tap(centreOf(element));
        frame();
    }
    // Sets the variant first and then delivers the answer: the window redraws on the answer but
    // takes the morph from the variant.
    static void morphAnswer(int variant)
    {
        Variant::instance().setPlayerVariant(CSevenStarsMainUI::kMorphVariant, variant);
        pk::GS2U_DestinySetResult msg{};
        msg.kind = 1;
        msg.result = 1;
        pk::OnGS2U_DestinySetResult(&msg);
    }
    // The server's answer to a practice request: the waiting indicator closes.
    static void answered()
    {
        EXPECT_TRUE(window(CWaitingUI::kLayout) && window(CWaitingUI::kLayout)->isVisible()) << "waiting";
        pk::GS2U_FixDestinyResult answer{};
        pk::OnGS2U_FixDestinyResult(&answer);
        EXPECT_FALSE(window(CWaitingUI::kLayout)->isVisible());
    }
    static bool shown(const std::string& name)
    {
        UI* element = stars()->getWindow()->findUI(name);
        return element && element->isVisible();
    }
    // The int32 values of the frames of that id sent since the last look.
    std::vector<std::vector<std::int32_t>> bodies(int id)
    {
        // sent() hands over what was sent and clears it, frames of other ids included. Each check
        // therefore has to follow its own tap directly; a second call for the same tap finds
        // nothing.
        std::vector<std::vector<std::int32_t>> out;
        for (const worldtest::Sent& s : sent()) {
            if (s.id != id)
                continue;
            std::vector<std::int32_t> values;
            const std::string& b = s.body;
            // 1452 leads with its int8 kind.
            size_t at = 0;
            // A morph request has one byte of kind followed by an int32, so {1, 159} comes from a
            // body of five bytes. The other requests read here start with an int32 at once.
            if (id == pk::MSG_U2GS_DestinySet && !b.empty())
                values.push_back(std::int8_t(b[at++]));
            for (; at + 4 <= b.size(); at += 4) {
                std::int32_t v = 0;
                // Copied byte by byte because after the leading kind the numbers are not aligned
                // for an int32. A tail shorter than four bytes is left out by the loop's
                // condition.
                std::memcpy(&v, b.data() + at, 4);
                values.push_back(v);
            }
            out.push_back(values);
        }
        return out;
    }
};

// The morph shown, and the one activation mark, follow player variant 2 (156 + the
// morph), whatever the answer's result.
TEST_F(SevenStars, TheMorphShownIsTheOneOfPlayerVariantTwo)
{
    // The morph is the variant less 156, and only 1 to 4 count: 160 gives 4, while 156 gives 0 and
    // 161 would give 5, so both show no morph and no mark.
    const std::pair<int, int> cases[] = {{157, 1}, {158, 2}, {160, 4}, {0, 0}, {156, 0}, {161, 0}};
    for (const auto& [variant, morph] : cases) {
        morphAnswer(variant);
        EXPECT_EQ(morph, CSevenStarsMainUI::getMorph()) << variant;
        EXPECT_EQ(std::to_string(morph), stars()->getWindow()->findUI("Morph")->getText()) << variant;
        for (int n = 1; n <= CSevenStarsMainUI::kMorphs; ++n)
            EXPECT_EQ(n == morph, shown("Activation" + std::to_string(n))) << variant << " mark " << n;
    }
}

TEST_F(SevenStars, ButtonsSendThePracticeAndTheMorphRequests)
{
    // Stars 1 and 2 lit: the practise button asks for star 3.
    pk::GS2U_FixedDestiny lit;
    lit.stars = {pk::activeDestiny{1}, pk::activeDestiny{2}};
    pk::OnGS2U_FixedDestiny(&lit);
    EXPECT_EQ(3, stars()->getSelectedStar());
    EXPECT_TRUE(shown("Lit2"));
    EXPECT_FALSE(shown("Lit3"));
    tapOn("Fix");
    EXPECT_EQ((std::vector<std::vector<std::int32_t>>{{3}}), bodies(pk::MSG_U2GS_FixDestiny));
    answered();

    // Finishing at once asks only while a star is practised, and sends it on yes.
    const size_t boxes = MessageBoxUI::getBoxes().size();
    // No star is being practised yet, so the button must not even ask.
    tapOn("FastFix");
    EXPECT_EQ(boxes, MessageBoxUI::getBoxes().size());
    pk::GS2U_UpdateDestinyInfo practice{};
    practice.starId = 3;
    practice.seconds = 1800;
    pk::OnGS2U_UpdateDestinyInfo(&practice);
    tapOn("FastFix");
    ASSERT_EQ(boxes + 1, MessageBoxUI::getBoxes().size());
    EXPECT_TRUE(bodies(pk::MSG_U2GS_FastFixDestiny).empty()) << "not before the yes";
    // The yes is given to the newest box, the one just opened, by calling its handler with the
    // box's own button.
    MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
    EXPECT_EQ((std::vector<std::vector<std::int32_t>>{{3}}), bodies(pk::MSG_U2GS_FastFixDestiny));
    answered();

    // The star's completion lights it and moves the practise button to star 4.
    pk::GS2U_ActiveDestiny done{};
    done.starId = 3;
    pk::OnGS2U_ActiveDestiny(&done);
    EXPECT_TRUE(shown("Lit3"));
    EXPECT_EQ(4, stars()->getSelectedStar());

    // A morph is asked for only while its mark is not shown.
    morphAnswer(158);
    tapOn("Morph2");
    EXPECT_TRUE(bodies(pk::MSG_U2GS_DestinySet).empty());
    tapOn("Morph3");
    EXPECT_EQ((std::vector<std::vector<std::int32_t>>{{1, 159}}), bodies(pk::MSG_U2GS_DestinySet));
}

// The practice line, its caption with the star and the seconds left, shows only
// while a star is practised: none at first, one from the server's word, none
// once the star is lit.
TEST_F(SevenStars, ThePracticeLineShowsOnlyWhileAStarIsPractised)
{
    UI* value = stars()->getWindow()->findUI("Practice");
    ASSERT_NE(nullptr, value);
    EXPECT_FALSE(shown("PracticeTitle"));
    EXPECT_EQ("", value->getText());
    pk::GS2U_UpdateDestinyInfo practice{};
    practice.starId = 2;
    practice.seconds = 59;
    pk::OnGS2U_UpdateDestinyInfo(&practice);
    EXPECT_TRUE(shown("PracticeTitle"));
    // No frame runs between the message and this check, so the 59 seconds cannot have begun to
    // count down.
    EXPECT_EQ("2, 59 s", value->getText());
    pk::GS2U_ActiveDestiny done{};
    done.starId = 2;
    // Completing the practised star ends the practice, so both the caption and the text must go
    // without a further message.
    pk::OnGS2U_ActiveDestiny(&done);
    EXPECT_FALSE(shown("PracticeTitle"));
    EXPECT_EQ("", value->getText());
}

}  // namespace
