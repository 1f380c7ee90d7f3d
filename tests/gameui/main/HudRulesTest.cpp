// The HUD's rules in the world: the menu's unlock rules by level, quest and
// table row, the short-button row's layout and fold, the direction pad's
// eight directions from real touches, the skill bar's cool-down masks over
// time and its slot table with the server, and the bars' divisions.
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "gameui/HudTestSupport.h"

#include "UI/CProgressBar.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "app/Variant.h"
#include "common/tables/GlobalSetup.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/battle/CBattleUI.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CSevenDaysUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_welfare.h"
#include "update/updateGlobal.h"

namespace {

using hudtest::HudTest;

// Splits the HUD's list by activeId: 0 marks a locked entry, any other value an activated one. The
// order of the list is kept, so the vectors compared below check order as well as content. An
// entry that the HUD leaves out of its list altogether turns up in neither result.
std::vector<int> ids(const std::list<MenuData>& menus, bool locked)
{
    std::vector<int> out;
    for (const MenuData& m : menus)
        if ((m.activeId == 0) == locked)
            out.push_back(m.buttonID);
    return out;
}

// Puts a level 10 hero into the world and runs one frame before each test body. A failed ASSERT in
// SetUp keeps the body from running, so the tests use hero without a null check of their own.
class HudRules : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
    }
    void TearDown() override
    {
        // Variant is a singleton that outlives the test, and several tests set the cross-server
        // bit in world variant 1. Clearing it here also covers a test that stops early at an
        // ASSERT, so the next one doesn't start in a cross-server battle.
        Variant::instance().setWorldVariant(1, 0);
        HudTest::TearDown();
    }
    // Sets the quest's state both ways, so a test can reopen a quest it completed before. An
    // ASSERT in here returns from this helper and not from the calling test: the failure is
    // recorded, but the caller's next lines still run.
    void questDone(int id, bool done)
    {
        CTask* task = tasks()->GetTask(id);
        ASSERT_NE(nullptr, task);
        task->setTaskState(done ? TASKSTATE_DONE : TASKSTATE_ACCEPTED);
    }
    CHero* hero = nullptr;
};

}  // namespace

// ---- the menu -----------------------------------------------------------------------

TEST_F(HudRules, TheMenuShowsActivatedEntriesFirstThenLockedOnesByLevelAndQuest)
{
    struct Case {
        int level;
        bool questDone;
        std::vector<int> active;
        std::vector<int> locked;
    };
    // Rows in table order: 1 5 2 12 (level 1), 13 (5), 3 (10), 8 (10, quest 2), 15 (12), 4 (20),
    // 11 9 16 14 17 18 7 10 (1), 19 (41), 20 (60), 21 (65): the acupoint, seven-stars and
    // spirit entries at the levels the practice hub opens their windows at; row 30 is not
    // shown at all.
    const Case cases[] = {
        {1, false, {1, 5, 2, 12, 11, 9, 16, 14, 17, 18, 7, 10}, {13, 3, 8, 15, 4, 19, 20, 21}},
        {5, false, {1, 5, 2, 12, 13, 11, 9, 16, 14, 17, 18, 7, 10}, {3, 8, 15, 4, 19, 20, 21}},
        {10,
         false,
         {1, 5, 2, 12, 13, 3, 11, 9, 16, 14, 17, 18, 7, 10},
         {15, 4, 19, 20, 21}},  // the guild's quest is open: in neither run
        {10, true, {1, 5, 2, 12, 13, 3, 8, 11, 9, 16, 14, 17, 18, 7, 10}, {15, 4, 19, 20, 21}},
        {20, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10}, {19, 20, 21}},
        {40, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10}, {19, 20, 21}},
        {41, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10, 19}, {20, 21}},
        {59, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10, 19}, {20, 21}},
        {60, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10, 19, 20}, {21}},
        {64, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10, 19, 20}, {21}},
        {65, true, {1, 5, 2, 12, 13, 3, 8, 15, 4, 11, 9, 16, 14, 17, 18, 7, 10, 19, 20, 21}, {}},
    };
    // The level goes in as an argument and the hero himself stays at 10, so the rows can run
    // through levels without changing him. The quest's state is set in each round because the task
    // keeps it from the round before. The pairs 40/41, 59/60 and 64/65 stand on both sides of a
    // threshold.
    for (const Case& c : cases) {
        questDone(2, c.questDone);
        hud()->findMfActivatedMenu(c.level);
        EXPECT_EQ(c.active, ids(hud()->getActiveMenus(), false)) << "level " << c.level << " quest " << c.questDone;
        EXPECT_EQ(c.locked, ids(hud()->getActiveMenus(), true)) << "level " << c.level << " quest " << c.questDone;
        // The list holds one button per entry, each locked one with its padlock.
        ASSERT_NE(nullptr, hud()->getMenuList());
        // At level 1 this is 12 active and 8 locked entries, 20 buttons. At level 10 with the
        // guild's quest open it is 14 and 5, so 19: entry 8 is in neither run and must not leave a
        // button behind.
        EXPECT_EQ(c.active.size() + c.locked.size(), hud()->getMenuList()->getChildren().size());
        for (int id : c.locked) {
            eng::Node* button = hud()->getMenuList()->getChildByTag(id);
            ASSERT_NE(nullptr, button) << id;
            // The button carries the entry's id as its tag within the list, and the padlock
            // carries the same id as its tag within the button. The same lookup made twice
            // therefore goes first to the button and then to its padlock.
            EXPECT_NE(nullptr, button->getChildByTag(id)) << "padlock on " << id;
        }
    }
}

TEST_F(HudRules, ACompletedQuestOrALevelUpUnlocksTheFirstMatchingLockedEntry)
{
    // Built at level 5; the hero is now 10 and completes the guild's quest.
    questDone(2, false);
    // Building at level 5 is what puts entry 8 among the locked ones, as it needs level 10. Built
    // at level 10 with its quest open, it would be in neither run, and completing the quest would
    // have no locked entry to unlock.
    hud()->findMfActivatedMenu(5);
    questDone(2, true);
    hud()->activatingMenuByQuestID(99);
    EXPECT_EQ((std::vector<int>{3, 8, 15, 4, 19, 20, 21}), ids(hud()->getActiveMenus(), true))
        << "no entry waits for quest 99";
    hud()->activatingMenuByQuestID(2);
    EXPECT_EQ((std::vector<int>{3, 15, 4, 19, 20, 21}), ids(hud()->getActiveMenus(), true));
    EXPECT_EQ(nullptr, hud()->getMenuList()->getChildByTag(8)->getChildByTag(8)) << "the padlock went with the redraw";

    // A level-up to 10 opens the pet entry; the guild's stays locked while its quest is open.
    questDone(2, false);
    // Built at level 9, entries 3 and 8 are both locked, and both belong to level 10. The level-up
    // must take 3 out of the locked run and leave 8 there, since 8 also waits for quest 2.
    hud()->findMfActivatedMenu(9);
    hero->setLevel(10);
    hud()->activatingMenuByPlayerLevel();
    EXPECT_EQ((std::vector<int>{8, 15, 4, 19, 20, 21}), ids(hud()->getActiveMenus(), true));
    EXPECT_EQ("10", part("PlayerHead.ui", "PlayerLevel")->getText());
    EXPECT_TRUE(part("Main_Map.ui", "Xianrenzhilu")->isVisible()) << "shown below level 50";
    // Level 41 opens the acupoint entry, as the practice hub opens its window.
    hero->setLevel(41);
    hud()->activatingMenuByPlayerLevel();
    // The hero jumps from 10 straight to 41, so entries 15 (level 12) and 4 (level 20) are still
    // locked although he is past their levels. A level-up opens the entry of the level reached; a
    // full rebuild with findMfActivatedMenu sorts by all levels up to the given one.
    EXPECT_EQ((std::vector<int>{8, 15, 4, 20, 21}), ids(hud()->getActiveMenus(), true));
    hero->setLevel(50);
    hud()->activatingMenuByPlayerLevel();
    EXPECT_FALSE(part("Main_Map.ui", "Xianrenzhilu")->isVisible()) << "level 50 hides the guidance button";
}

TEST_F(HudRules, AfterTheMainScreenUnloadsTheMenuIsEmptyUntilItLoadsAgain)
{
    ASSERT_GT(hud()->getMenuCount(), 0);
    // UnLoad drops the menu table together with the entries, so getMenuTable gives null from here
    // on. The call to findMfActivatedMenu below has to cope with that and leave the list of
    // entries empty.
    hud()->UnLoad();
    EXPECT_EQ(0, hud()->getMenuCount());
    EXPECT_EQ(nullptr, hud()->getMenuTable());
    // The hero's record may come before the next load: no entry to activate.
    hud()->findMfActivatedMenu(20);
    EXPECT_TRUE(hud()->getActiveMenus().empty());
}

TEST_F(HudRules, TheMenuTableLooksUpByIdAndTheCrossServerFightHidesThreeEntries)
{
    ASSERT_NE(nullptr, hud()->getMenuData(17));
    EXPECT_EQ("menu_setting.png", hud()->getMenuData(17)->iconPath);
    EXPECT_NE(nullptr, hud()->getMenuData(30)) << "a row that is not shown is still in the table";
    EXPECT_EQ(nullptr, hud()->getMenuData(99));

    questDone(2, true);
    Variant::instance().setWorldVariant(1, 1 << 20);  // the cross-server battle
    // showMenu builds the entries again from the current world variant, so the variant has to be
    // set before the call. The same holds for the way back: the variant is cleared first, and
    // closing the menu with showMenu(false, 0) then brings mail back into the active run.
    hud()->showMenu(true, 0);
    std::vector<int> shown = ids(hud()->getActiveMenus(), false);
    EXPECT_EQ(shown.end(), std::find(shown.begin(), shown.end(), 16)) << "no mail";
    EXPECT_TRUE(hud()->getMainMenuIsShow());
    Variant::instance().setWorldVariant(1, 0);
    hud()->showMenu(false, 0);
    shown = ids(hud()->getActiveMenus(), false);
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), 16)) << "mail again after the fight";
}

TEST_F(HudRules, OpeningTheMenuAtTheHerosLevelFramesTheEntryThatUnlockedThere)
{
    // Entries 3 and 8 both belong to level 10. With quest 2 open, entry 8 is left out of the list,
    // so entry 3 is the one entry of that level that the frame can go to.
    questDone(2, false);
    // The second argument is the level whose entry gets the frame. A call with 0 matches no entry,
    // which is how the menu is opened without a frame in the other tests.
    hud()->showMenu(true, 10);
    UI* frameAnim = hud()->getMenuFocusAnim();
    ASSERT_NE(nullptr, frameAnim) << "the pet entry of level 10 is framed";
    EXPECT_EQ(3, frameAnim->getTag());
    EXPECT_EQ(hud()->getMenuList()->getChildByTag(3), frameAnim->getParent());
    // Entries of other levels are not framed; a redraw of the list drops the frame.
    hud()->showMenu(true, 0);
    EXPECT_EQ(nullptr, hud()->getMenuFocusAnim());
    // The frame is tagged with the entry's id, just as a padlock is. Entry 3 is active at level 10
    // and has no padlock, so a child with tag 3 could here only be a frame left over from the
    // first call.
    EXPECT_EQ(nullptr, hud()->getMenuList()->getChildByTag(3)->getChildByTag(3));
    hero->setLevel(12);
    hud()->showMenu(true, 12);
    ASSERT_NE(nullptr, hud()->getMenuFocusAnim());
    EXPECT_EQ(15, hud()->getMenuFocusAnim()->getTag()) << "the shop entry of level 12";
}

// The hero's portrait is bound to the HUD's own click function with the HUD as
// its datum; each click turns the menu the other way.
TEST_F(HudRules, TheHeroIconTogglesTheMenuThroughTheHudsClickFunction)
{
    UI* icon = part("PlayerHead.ui", "HeroIcon");
    ASSERT_NE(nullptr, icon);
    // The event keeps a plain function and an untyped datum side by side. The function finds its
    // HUD through the datum, so both must be right: with another datum the click would reach the
    // right function and still not turn this menu.
    EXPECT_EQ(&CGameMainUI::onHeroHeadClick, icon->getEvent(TE_CLICK).fun);
    EXPECT_EQ(static_cast<void*>(hud()), icon->getEvent(TE_CLICK).data);
    UI* menu = window("MenuUI1.ui");
    ASSERT_NE(nullptr, menu);
    ASSERT_FALSE(hud()->getMainMenuIsShow());
    tap(centreOf(icon));
    ASSERT_TRUE(frameUntil([&] { return atRest(menu); })) << "the tap opens the menu";
    CGameMainUI::onHeroHeadClick(icon, hud());
    ASSERT_TRUE(frameUntil([&] { return !hud()->getMainMenuIsShow(); })) << "a click on the open menu closes it";
    CGameMainUI::onHeroHeadClick(icon, hud());
    ASSERT_TRUE(frameUntil([&] { return atRest(menu); })) << "and the next opens it again";
    // The menu is open and at rest here, so a click that took effect would close it. The state is
    // read from the open/close handle's record of the window, whose m_bOpen must still be true.
    CGameMainUI::onHeroHeadClick(icon, nullptr);
    EXPECT_TRUE(CMainUIOpenCloseHandle::instance()->getUIHandleData(menu)->m_bOpen) << "no HUD as its datum: nothing";
    hud()->showMenu(false, 0);
}

TEST_F(HudRules, TouchingAnEntryClosesTheMenuAndRunsItsButton)
{
    connect();
    hud()->showMenu(true, 0);
    // One second of frames lets the menu finish sliding in. The tap is aimed at the entry's
    // centre, which is read once, so it would miss if the window were still moving.
    frames(60, 1.f / 60.f);
    UI* mail = dynamic_cast<UI*>(hud()->getMenuList()->getChildByTag(16));
    ASSERT_NE(nullptr, mail);
    // Called for its side effect: it takes out what connecting and opening the menu have sent, so
    // the list read after the tap holds the tap's own messages.
    sent();
    tap(centreOf(mail));
    frames(60, 1.f / 60.f);
    EXPECT_FALSE(hud()->getMainMenuIsShow());
    std::vector<int> out = worldtest::ids(sent());
    EXPECT_NE(out.end(), std::find(out.begin(), out.end(), pk::MSG_RequestMailList));
}

// ---- the short-button row -----------------------------------------------------------

TEST_F(HudRules, TheShortButtonRowLaysOutFoldsAndUnfolds)
{
    // The server's seven-day state: the first of the seven days, so the button shows.
    pk::GS2U_SevenDaysInfo seven{};
    seven.days = 1;
    pk::OnGS2U_SevenDaysInfo(&seven);
    // The shown buttons stand 55 apart from -140 on, in the order of the rows below: the ninth is
    // at -140 - 8 * 55 = -580. A hidden slot takes no place. In the folded row 10, 9 and 8 share
    // 0, and slot 7 takes the first place at -140, with the rest following at the same distance.
    struct Slot {
        int type, shownX, foldedX;
    };
    // On the town (a field map) the seven-day button comes back; slots 1, 4 and 11 stay empty or hidden.
    const Slot row[] = {{10, -140, 0},   {9, -195, 0},    {8, -250, 0},    {7, -305, -140}, {6, -360, -195},
                        {5, -415, -250}, {3, -470, -305}, {2, -525, -360}, {0, -580, -415}};
    for (const Slot& s : row) {
        const MainShortBtn& b = hud()->getMainShortBtn(s.type);
        ASSERT_NE(nullptr, b.button) << s.type;
        EXPECT_TRUE(b.button->isVisible()) << s.type;
        EXPECT_EQ(s.shownX, b.shownX) << s.type;
        EXPECT_EQ(s.foldedX, b.foldedX) << s.type;
    }
    EXPECT_FALSE(hud()->getMainShortBtn(eMainShortBtn_Ladder).button->isVisible());
    // This slot has no button at all, while the ladder's exists and is hidden. That is why the
    // loops over all slots test the pointer before they use the button.
    EXPECT_EQ(nullptr, hud()->getMainShortBtn(eMainShortBtn_Unused).button);

    // Unfold afresh: the buttons slide left at 500 a second and ignore touches while they move.
    if (!hud()->isShortBtnFolded())
        hud()->ChangeMainShortBtnShowState();
    // The call before this one folds the row if it was unfolded, so this toggle always goes from
    // folded to unfolded. That way the timer starts again at 10, whatever time had run off before.
    hud()->ChangeMainShortBtnShowState();
    ASSERT_FALSE(hud()->isShortBtnFolded());
    EXPECT_FLOAT_EQ(10.f, hud()->getShortBtnFoldTimer());
    for (int i = 0; i < eMainShortBtn_Count; ++i)
        if (UI* b = hud()->getMainShortBtn(i).button)
            b->setPositionX(0.f);
    // From 0, a step of 0.1 s at 500 a second moves a button by 50, hence -50. Three more steps
    // would carry the welfare button to -200, past its place at -140, so it has to be stopped
    // there. The mail button's place is -525, so it is still on its way and still ignores touches.
    hud()->updateShortBtnPos(0.1f);
    UI* welfare = hud()->getMainShortBtn(10).button;
    UI* mail = hud()->getMainShortBtn(2).button;
    EXPECT_FLOAT_EQ(-50.f, welfare->getPositionX());
    EXPECT_TRUE(welfare->isIgnoreTouch());
    for (int i = 0; i < 3; ++i)
        hud()->updateShortBtnPos(0.1f);
    EXPECT_FLOAT_EQ(-140.f, welfare->getPositionX()) << "placed exactly once there";
    EXPECT_FALSE(welfare->isIgnoreTouch());
    EXPECT_TRUE(mail->isIgnoreTouch());
    EXPECT_EQ(-145.f, mail->getPositionY());

    // Ten seconds later the row folds: the rank, notice and welfare buttons go to 0, the rest close up.
    float left = hud()->getShortBtnFoldTimer();
    // left counts down along with the row's own timer and bounds the loop: if the row never
    // folded, the loop would still end about a second after the timer should have run out, and the
    // ASSERT below would report it.
    while (!hud()->isShortBtnFolded() && left > -1.f) {
        hud()->updateShortBtnPos(0.5f);
        left -= 0.5f;
    }
    ASSERT_TRUE(hud()->isShortBtnFolded());
    // A folded row keeps -1 as its timer, which means that no fold is pending. Unfolding sets it
    // to 10 again.
    EXPECT_FLOAT_EQ(-1.f, hud()->getShortBtnFoldTimer());
    for (int i = 0; i < 4; ++i)
        hud()->updateShortBtnPos(0.5f);
    EXPECT_FLOAT_EQ(0.f, welfare->getPositionX());
    EXPECT_FLOAT_EQ(-360.f, mail->getPositionX());

    // The toggle unfolds it again, with a fresh timer.
    tap(centreOf(part("Main_Map.ui", "buttonHide")));
    frame();
    EXPECT_FALSE(hud()->isShortBtnFolded());
    // The frame that handles the tap may already take its own time off the timer, so the value is
    // compared with a tolerance and not exactly.
    EXPECT_NEAR(10.f, hud()->getShortBtnFoldTimer(), 0.1f);
    // The seven-day state from the packet above is held by a singleton. It is dropped here so that
    // it doesn't decide which buttons later tests see.
    CSevenDaysUI::instance()->uninit();
}

TEST_F(HudRules, ShowingOrHidingAButtonRelaysTheRowAndBadSlotsChangeNothing)
{
    // The ladder button takes the first place, -140, and pushes welfare one step of 55 on to -195.
    // With the notice button hidden, the rank button moves up from -305 to -250, as the row closes
    // the gap.
    hud()->showMainShortBtn(eMainShortBtn_Ladder, true);
    EXPECT_EQ(-140, hud()->getMainShortBtn(11).shownX);
    EXPECT_EQ(-195, hud()->getMainShortBtn(10).shownX);
    hud()->showMainShortBtn(eMainShortBtn_Notice, false);
    EXPECT_EQ(-250, hud()->getMainShortBtn(8).shownX);
    std::vector<int> before;
    for (int i = 0; i < eMainShortBtn_Count; ++i)
        before.push_back(hud()->getMainShortBtn(i).shownX);
    // Slot 4 is inside the table but has no button; -1 and 12 lie just outside it on either side.
    // Both calls must return without touching a button, and the positions noted before must all
    // come out the same.
    for (int bad : {4, -1, 12}) {
        hud()->showMainShortBtn(bad, false);
        hud()->showMainShortBtnAnimation(bad, true);
    }
    for (int i = 0; i < eMainShortBtn_Count; ++i)
        EXPECT_EQ(before[i], hud()->getMainShortBtn(i).shownX) << i;
    // In the cross-server arena the mall, VIP, rank, welfare and seven-day buttons go, and all fold to 0.
    Variant::instance().setWorldVariant(1, 1 << 20);
    hud()->updateShortBtnPos();
    for (int gone : {5, 6, 8, 10, 0})
        EXPECT_FALSE(hud()->getMainShortBtn(gone).button->isVisible()) << gone;
    EXPECT_EQ(0, hud()->getMainShortBtn(2).foldedX);
    EXPECT_EQ(0, hud()->getMainShortBtn(7).foldedX);
}

// ---- the direction pad --------------------------------------------------------------

TEST_F(HudRules, TouchesOnThePadGiveTheEightDirections)
{
    hud()->ChangeHandleMode(1);
    CDirectHandleUI* pad = CDirectHandleUI::instance();
    ASSERT_TRUE(pad->getWindow() && pad->getWindow()->isVisible());
    EXPECT_FALSE(window("SkillUI.ui")->isVisible()) << "mode 1 hides the skill bar";
    // The point (118, 106) is the pad's centre within its window. Converted to world coordinates,
    // it is the zero point for all touch offsets below, so the test doesn't depend on where the
    // window stands.
    const eng::Point origin = pad->getWindow()->convertToWorldSpace(eng::Point(118.f, 106.f));
    struct Case {
        float degrees;
        int direction;
    };
    // The directions are sums of 1 for left, 2 for right, 4 for up and 8 for down, so 45 degrees
    // gives 4 + 2 = 6 and 225 degrees gives 8 + 1 = 9. The angles run anticlockwise from the
    // right, with y pointing up.
    const Case cases[] = {{90, 4},  {0, 2},   {270, 8},  {45, 6},  {30, 6},  {10, 2},  {180, 1},
                          {135, 5}, {225, 9}, {315, 10}, {200, 9}, {160, 5}, {120, 4}, {300, 8}};
    for (const Case& c : cases) {
        const float r = c.degrees * 3.14159265f / 180.f;
        touchDown(origin.x, origin.y);
        touchMove(origin.x + 50.f * std::cos(r), origin.y + 50.f * std::sin(r));
        EXPECT_EQ(c.direction, pad->getDirection()) << c.degrees << " degrees";
        touchUp(origin.x + 50.f * std::cos(r), origin.y + 50.f * std::sin(r));
        // Lifting must clear the direction as well as the tracked finger; -1 stands for none. If
        // either stayed set, the hero would walk on or the next case's touch would meet a pad
        // still following the last one.
        EXPECT_EQ(0, pad->getDirection()) << "lifting stops";
        EXPECT_EQ(-1, pad->getTrackedTouch());
    }
    // Far outside, the knob stays on the 73-unit circle.
    touchDown(origin.x, origin.y);
    touchMove(origin.x + 300.f, origin.y);
    UI* knob = pad->getKnob();
    // The finger is 300 to the right but the knob's centre stops at 118 + 73 = 191. The knob's
    // position is its left edge, so half its width is taken off.
    EXPECT_FLOAT_EQ(118.f + 73.f - float(knob->getWidth() / 2), knob->getPositionX());
    // A second finger on the pad takes it over; the first one's moves are ignored.
    touchDown(origin.x, origin.y + 10.f, 1);
    EXPECT_EQ(1, pad->getTrackedTouch());
    // Finger 0 goes below the centre, which would give 8 if its moves counted. The direction stays
    // at the 4 that finger 1 gave by landing 10 above the centre.
    touchMove(origin.x, origin.y - 60.f, 0);
    EXPECT_EQ(4, pad->getDirection()) << "the second finger's start above the centre";
    touchUp(origin.x, origin.y, 1);
    EXPECT_EQ(0, pad->getDirection());
    touchUp(origin.x, origin.y, 0);
    // A touch away from the pad is not claimed.
    eng::Touch away;
    const eng::Point inView(600.f, float(kHeight) - 300.f);
    // The touch is built by hand and passed straight to the pad, since what is checked is the
    // return value: false leaves the touch to whatever else lies under the finger.
    away.setTouchInfo(7, inView, inView, float(kHeight));
    EXPECT_FALSE(pad->onTouchBegin(&away));
    hud()->ChangeHandleMode(0);
    EXPECT_FALSE(pad->getWindow()->isVisible());
}

TEST_F(HudRules, TheHandleModeMovesTheRideReminderAndGainWindows)
{
    CItemGetUI::instance()->init();
    UI* remind = CIconRemindPage::instance()->getRoot();
    UI* gain = CItemGetUI::instance()->getWindow();
    UI* ride = hud()->getMountWindow();
    ASSERT_TRUE(remind && gain && ride);
    struct Case {
        int mode;
        int expectMode;
        eng::Point ride, remind, gain;
    };
    const Case cases[] = {
        {1, 1, {0, 50}, {265, 213}, {160, 140}},
        {1, 1, {0, 50}, {265, 213}, {160, 140}},  // a second switch leaves them
        {0, 0, {0, 0}, {265, 163}, {140, 100}},
        {2, 0, {0, 0}, {265, 163}, {140, 100}},  // not a mode
    };
    // The rows build on one another. Mode 1 lifts the ride and reminder windows by 50 and moves
    // the gain window by (20, 40); were the shift added on each call, the second row would find
    // the ride window at 100 instead of 50. Mode 2 comes after mode 0 and must leave the mode at
    // 0.
    for (const Case& c : cases) {
        hud()->ChangeHandleMode(c.mode);
        EXPECT_EQ(c.expectMode, hud()->getHandleMode()) << c.mode;
        EXPECT_EQ(c.ride, ride->getPosition()) << c.mode;
        EXPECT_EQ(c.remind, remind->getPosition()) << c.mode;
        EXPECT_EQ(c.gain, gain->getPosition()) << c.mode;
    }
    CItemGetUI::instance()->unInit();
}

TEST_F(HudRules, PadDirectionBands)
{
    struct Case {
        float x, y;
        int direction;
    };
    // The bands are not equally wide. Going up from the right, 10 degrees is still right and 30 is
    // already diagonal, but (0.66, 0.75), about 49 degrees, counts as straight up. The length of
    // the vector doesn't matter, as (0, -0.2) gives the same as (0, -1), and the zero vector gives
    // up.
    const Case cases[] = {{0, 0, 4},          {0, 1, 4},         {1, 0, 2},         {-1, 0, 1},     {0, -1, 8},
                          {1, 1, 6},          {-1, 1, 5},        {1, -1, 10},       {-1, -1, 9},    {0.866f, 0.5f, 6},
                          {0.985f, 0.17f, 2}, {0.66f, 0.75f, 4}, {0.8f, -0.6f, 10}, {0.f, -0.2f, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(c.direction, CDirectHandleUI::directionOf(eng::Point(c.x, c.y))) << c.x << "," << c.y;
}

// ---- the skill bar ------------------------------------------------------------------

TEST_F(HudRules, TheSkillBarsCoolDownMaskFollowsTheTime)
{
    // The hero must know skill 101 before the slots arrive: the cool-down is set on his own record
    // of the skill, which is fetched below and used without a null check. The shortcuts are packed
    // as kind and id, kind 1 being a skill and kind 2 an item.
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    pk::PlayerAllShortcut all{};
    all.slot[0] = packShortData(1, 101);
    all.slot[2] = packShortData(2, 1001);
    pk::OnPlayerAllShortcut(&all);
    CShortPage* bar = CShortPage::instance();
    EXPECT_FLOAT_EQ(0.f, bar->getMaskPercent(0) > 0.f ? -1.f : 0.f);
    hero->getHeroSkill(101)->cdRemaining = 3.f;
    struct Step {
        int frames;
        float percent;
    };
    // A 3000 ms cool-down seen every half second.
    const Step steps[] = {{1, 100.f}, {30, 83.3f}, {30, 66.7f}, {60, 33.3f}, {60, 0.f}, {30, 0.f}};
    float shown = -1.f;
    for (const Step& s : steps) {
        frames(s.frames, 1.f / 60.f);
        shown = bar->getMaskPercent(0);
        EXPECT_NEAR(s.percent, shown, 1.5f) << "after " << s.frames << " more frames";
    }
    // An item that is in no bag: a full mask.
    EXPECT_FLOAT_EQ(100.f, bar->getMaskPercent(2));
    EXPECT_TRUE(bar->getIcon(2)->isVisible());
}

TEST_F(HudRules, TheSlotTableTravelsToAndFromTheServer)
{
    connect();
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    pk::PlayerAllShortcut all{};
    // Slot 3 holds an item and slot 8 a skill, both with id 101. getShortKey(1, 101) has to answer
    // 8 and not 3, so the search must compare the kind along with the id.
    all.slot[3] = packShortData(2, 101);
    // The kind sits above the low 24 bits and the id within them, so this value is kind 1 with id
    // 0. It is not the same as a slot value of 0, which is an empty slot of kind 0.
    all.slot[4] = static_cast<int32_t>(1u << 24);
    all.slot[8] = packShortData(1, 101);
    all.slot[9] = packShortData(5, 0);
    pk::OnPlayerAllShortcut(&all);
    CShortPage* bar = CShortPage::instance();
    EXPECT_EQ(2, bar->getSetting()[3].type);
    EXPECT_EQ(101, bar->getSetting()[3].id);
    EXPECT_EQ(1, bar->getSetting()[4].type) << "kind 1 with id 0 stays";
    EXPECT_EQ(0, bar->getSetting()[4].id);
    EXPECT_EQ(0, bar->getSetting()[9].type) << "a common attack has no place among the slots";
    EXPECT_EQ(8, bar->getShortKey(1, 101));
    frame();
    sent();
    // Skill 101 into slot 2 while slot 8 holds it: slot 8 is cleared first.
    bar->setShortKey(2, 1, 101, true);
    frame();
    std::vector<std::pair<int, int>> sets;
    // Other messages may have gone out in the same frame, so the shortcut ones are picked out, in
    // the order sent. In the packet the slot is one byte at offset 0 and the packed value four
    // bytes at offset 1.
    for (const worldtest::Sent& s : sent())
        if (s.id == pk::MSG_ShortcutSet)
            sets.emplace_back(s.field<int8_t>(0), s.field<int32_t>(1));
    ASSERT_EQ(2u, sets.size());
    // The packet counts slots from 1 and the bar from 0: 9 with value 0 empties slot 8, and 3 is
    // slot 2. The clearing must be sent before the setting, so that the skill is never in two
    // slots on the server.
    EXPECT_EQ(std::make_pair(9, 0), sets[0]);
    EXPECT_EQ(std::make_pair(3, packShortData(1, 101)), sets[1]);
    EXPECT_EQ(0, bar->getSetting()[8].type);
    EXPECT_EQ(2, bar->getShortKey(1, 101));
    // A slot outside the table changes nothing.
    bar->setShortKey(12, 1, 111, true);
    bar->setShortKey(-1, 1, 111, true);
    EXPECT_EQ(-1, bar->getShortKey(1, 111));
    // A tap on an empty cell opens the chooser with the slot as its datum.
    tap(centreOf(bar->getCell(5)));
    frames(30, 1.f / 60.f);
    UI* chooser = hud()->getShortcutChooser();
    EXPECT_TRUE(chooser->isVisible());
    ASSERT_NE(nullptr, chooser->getUserData());
    // The chooser's user data is an untyped pointer to an int with the slot number, so it has to
    // be read through a cast to exactly that type, and after the null check above.
    EXPECT_EQ(5, *static_cast<int*>(chooser->getUserData()));
}

// ---- the head's indicators ---------------------------------------------------------

TEST_F(HudRules, ThePkButtonThePenaltyClockAndTheVipBadges)
{
    UI* pk = part("PlayerHead.ui", "Pet_StateButton1");
    hud()->setPKKill(false, 0);
    EXPECT_EQ("PK off", pk->getText());
    hud()->setPKKill(true, 3);
    EXPECT_EQ("<O=8>PK on</O>\n(3)", pk->getText());
    // 125 seconds are 2 minutes and 5 seconds, shown as 02:05 with both parts padded to two
    // digits. While the penalty runs, the hero's name is put in the same markup as the clock; a
    // time of 0 hides the clock and gives the name back plain.
    hud()->updatePKKillTime(125);
    UI* clock = part("PlayerHead.ui", "KillTime");
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ("<O=8>02:05</O>", clock->getText());
    EXPECT_EQ("<O=8>Hero</O>", part("PlayerHead.ui", "PlayerName")->getText());
    hud()->updatePKKillTime(0);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ("Hero", part("PlayerHead.ui", "PlayerName")->getText());

    struct Case {
        int level;
        long long endsIn;
        bool coloured;
    };
    // endsIn is counted in seconds from now. The coloured badge needs both a high enough level and
    // time left: level 2 with an hour to go has it, level 1 with the same hour and level 3 that
    // ended 10 seconds ago don't. In each case exactly one of the two badges is visible.
    const Case cases[] = {{2, 3600, true}, {1, 3600, false}, {3, -10, false}, {0, 0, false}};
    UI* vip = part("PlayerHead.ui", "Friend_VIP1");
    UI* grey = part("PlayerHead.ui", "Friend_VIP_Black1");
    for (const Case& c : cases) {
        VIPInfo info;
        info.vipLevel = c.level;
        info.expireTime = int(time(nullptr) + c.endsIn);
        hero->setVIPInfo(info);
        hud()->updateVIPIcon();
        EXPECT_EQ(c.coloured, vip->isVisible()) << c.level << " " << c.endsIn;
        EXPECT_EQ(!c.coloured, grey->isVisible()) << c.level << " " << c.endsIn;
    }
}

// ---- the bars -----------------------------------------------------------------------

TEST_F(HudRules, BarsOfANothingMaximumShowNothing)
{
    struct Case {
        double part, whole;
        float fraction;
    };
    // A plain division would give infinity for 5/0, NaN for 0/0 and -5 for 5/-1. A whole of zero
    // or less therefore gives 0, which the bars can use as a width.
    const Case cases[] = {{5, 10, 0.5f}, {5, 0, 0.f}, {0, 0, 0.f}, {5, -1, 0.f}, {10, 10, 1.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.fraction, hudFraction(c.part, c.whole)) << c.part << "/" << c.whole;

    // The boss bar: the slime's 15 of its 30, then 0 of it; an unknown monster changes nothing.
    UI* bossBar = part("Main_Map.ui", "MonsterHp");
    hud()->showMonsterHp(1, 1, 15);
    ASSERT_NE(nullptr, bossBar->getClip());
    // 15 of 30 is half, and half the bar is 100 wide, so a full one is 200.
    EXPECT_FLOAT_EQ(100.f, bossBar->getClip()->size.width);
    EXPECT_TRUE(bossBar->isVisible());
    EXPECT_EQ("Slime", part("Main_Map.ui", "MonsterName")->getText());
    hud()->showMonsterHp(1, 1, 0);
    EXPECT_FLOAT_EQ(0.f, bossBar->getClip()->size.width);
    // The monster 999 comes with 30 points on purpose: the bar stands at 0 from the call before,
    // so a width still at 0 shows that the unknown id was turned away and not drawn.
    hud()->showMonsterHp(1, 999, 30);
    EXPECT_FLOAT_EQ(0.f, bossBar->getClip()->size.width);
    hud()->showMonsterHp(0, 1, 30);
    EXPECT_FALSE(bossBar->isVisible());
    Variant::instance().setWorldVariant(1, 1 << 20);
    hud()->showMonsterHp(1, 1, 30);
    EXPECT_FALSE(bossBar->isVisible()) << "hidden in the cross-server arena";
    Variant::instance().setWorldVariant(1, 0);

    // No power constants: the power bar is empty, not NaN, and a slide is refused.
    GlobalSetup* global = GlobalSetup::instance();
    // GlobalSetup is shared by the whole program, so its two power constants are kept here and
    // written back at the end of this part.
    const int base = global->base_physical_power, per = global->physical_power_per_s;
    global->base_physical_power = 0;
    global->physical_power_per_s = 0;
    hud()->update(1.f / 60.f);
    const eng::Rect* power = part("PlayerHead.ui", "InstanceNow1")->getClip();
    ASSERT_NE(nullptr, power);
    EXPECT_FLOAT_EQ(0.f, power->size.width);
    EXPECT_FALSE(std::isnan(hud()->getPower()));
    global->base_physical_power = 1000;
    global->physical_power_per_s = 10;
    global->base_physical_power = base;
    global->physical_power_per_s = per;

    hero->setLifeMax(0);
    hero->setLife(0);
    // With both values at 0 this is the 0/0 case from the table above, now taken all the way to
    // the width of the drawn bar.
    hud()->updateHeroHPUI(hudFraction(hero->getLife(), hero->getLifeMax()));
    EXPECT_FLOAT_EQ(0.f, part("PlayerHead.ui", "PlayerHP")->getClip()->size.width);
}

// ---- the menu's platform buttons, the quit answer, the battle button -----------------

TEST_F(HudRules, TheMenusPlatformButtonsFollowThePlatform)
{
    GameScene* scene = RootScene::GetScene();
    ASSERT_NE(nullptr, scene);
    // The scene and the updater each hold a platform id of their own, and the menu reads both, so
    // the test sets and restores the two separately. The rows where they differ, such as 13/1651,
    // show which button goes by which id.
    const int platform = scene->getPlatformID();
    const int updaterPlatform = updateGlobal::getInstance()->m_platformId;
    std::vector<std::string> calls;
    struct Case {
        int platform;         // the scene's
        int updaterPlatform;  // the updater's
        int ostremAnswer;     // -1: the method is missing
        bool centre;          // PeLmoButton shown
        const char* account;  // PPButton2's caption, null while hidden
    };
    const Case cases[] = {
        {1, 1, 0, false, nullptr},
        {13, 13, 0, false, "账号管理"},
        {5, 5, 0, false, "账号管理"},
        {17, 17, 0, false, "账号管理"},
        {21, 21, 0, false, "账号管理"},
        {27, 27, 0, false, "账号管理"},
        {1811, 1811, 0, false, "ศูนย์บริการผู้ใช้"},
        {1881, 1881, 0, false, "CSKH"},
        {1651, 1651, 0, true, nullptr},
        {13, 1651, 0, true, "账号管理"},  // the list goes by the scene, the centre by the updater
        {1651, 13, 0, false, nullptr},
        {1771, 1771, 3, false, "회원정보"},
        {1771, 1771, 0, false, nullptr},
        {1771, 1771, -1, false, nullptr},
        {3, 3, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.platform) + "/" + std::to_string(c.updaterPlatform);
        // Handlers stay registered until they are cleared. Without this, the answer for
        // isOstremUser from an earlier row would still be there in the row with -1, which needs
        // the method to be absent.
        bridge::clearHandlers();
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "openAccountMgrPage", "()V",
                                [&calls](const std::vector<bridge::Arg>&) -> bridge::Value {
                                    calls.push_back("openAccountMgrPage");
                                    return std::monostate{};
                                });
        if (c.ostremAnswer >= 0) {
            bridge::registerHandler(
                "com/velqomart/quorvel/ostrem/Quorvel_Ostrem", "isOstremUser", "()I",
                [&calls, answer = c.ostremAnswer](const std::vector<bridge::Arg>&) -> bridge::Value {
                    calls.push_back("isOstremUser");
                    return answer;
                });
        }
        // The menu window anew on this platform.
        if (UI* old = window("MenuUI1.ui"))
            CMainUIOpenCloseHandle::instance()->DelHandleUI(old);
        UIManager::Instance()->removeUI("MenuUI1.ui");
        frame();  // the window goes at the next update
        ASSERT_EQ(nullptr, window("MenuUI1.ui"));
        scene->setPlatformID(c.platform);
        updateGlobal::getInstance()->m_platformId = c.updaterPlatform;
        calls.clear();
        // Several rows share an updater id, so the same log line may already be there from an
        // earlier round. The count before is compared with the count after, which must be exactly
        // one higher.
        const int logged = logCount("platform id  " + std::to_string(c.updaterPlatform));
        hud()->mainMenuUI();
        ASSERT_NE(nullptr, window("MenuUI1.ui")) << where;
        EXPECT_EQ(logged + 1, logCount("platform id  " + std::to_string(c.updaterPlatform))) << where;
        // The question to Java is expected for updater platform 1771 alone, although the handler
        // is registered for the other platforms too. calls was emptied just before mainMenuUI, so
        // an entry at the front can only come from building the menu. An answer of 3 shows the
        // account button; 0 or no method leaves it hidden.
        EXPECT_EQ(c.updaterPlatform == 1771 && c.ostremAnswer >= 0, !calls.empty() && calls[0] == "isOstremUser")
            << where;
        UI* centre = part("MenuUI1.ui", "PeLmoButton");
        UI* first = part("MenuUI1.ui", "PPButton1");
        UI* account = part("MenuUI1.ui", "PPButton2");
        ASSERT_TRUE(centre && first && account);
        EXPECT_FALSE(first->isVisible()) << where;
        EXPECT_EQ(c.centre, centre->isVisible()) << where;
        EXPECT_EQ(c.account != nullptr, account->isVisible()) << where;
        if (c.account) {
            EXPECT_EQ(c.account, account->getText()) << where;
        }
        // The shown buttons answer real taps on the open menu.
        hud()->showMenu(true, 0);
        // The buttons are tapped where they stand, so the window gets 60 frames to arrive before
        // their centres are read.
        for (int i = 0; i < 60; ++i)
            frame();
        ASSERT_TRUE(hud()->getMainMenuIsShow()) << where;
        calls.clear();
        if (c.account) {
            tap(centreOf(account));
            EXPECT_EQ(std::vector<std::string>{"openAccountMgrPage"}, calls) << where;
        }
        if (c.centre) {
            tap(centreOf(centre));
            for (int i = 0; i < 60; ++i)
                frame();
            EXPECT_FALSE(hud()->getMainMenuIsShow()) << where << ": the centre closes the menu";
        }
        hud()->showMenu(false, 0);
        for (int i = 0; i < 60; ++i)
            frame();
    }
    bridge::clearHandlers();
    scene->setPlatformID(platform);
    updateGlobal::getInstance()->m_platformId = updaterPlatform;
}

// Menu ids open their screens; an id without one does nothing.
TEST_F(HudRules, MenuIdsOpenTheirScreens)
{
    const struct {
        int id;
        const char* window;
    } cases[] = {
        {6, "AutoPlay.ui"}, {17, "OptionUIBase.ui"}, {19, "PointLife.ui"}, {20, "SevenStarsMain.ui"}, {21, "God.ui"}};
    for (const auto& c : cases) {
        hud()->OnBtnMenuButton(c.id);
        for (int i = 0; i < 5; ++i)
            frame();
        UI* window = UIManager::Instance()->findUI(c.window);
        ASSERT_NE(nullptr, window) << c.id;
        EXPECT_TRUE(window->isVisible()) << c.id;
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
        // The closing window gets time to finish, so that the next screen opens without the last
        // one still on its way out.
        for (int i = 0; i < 30; ++i)
            frame();
    }
    hud()->OnBtnMenuButton(99);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
}

TEST_F(HudRules, TheQuitAnswerWaitsGoesToTheLoginAndTellsJava)
{
    std::vector<std::string> calls;
    bridge::clearHandlers();
    bridge::registerHandler("com/velqomart/quorvel/C2Java", "CancleCount", "()V",
                            [&calls](const std::vector<bridge::Arg>&) -> bridge::Value {
                                calls.push_back("CancleCount");
                                return std::monostate{};
                            });
    GameScene* scene = RootScene::GetScene();
    // Runs the indicator's clock up to a value above 0. Without this, the check for 0 at the end
    // would also hold if nobody had opened the indicator.
    CWaitingUI::instance()->Update(2.f);  // an indicator that has run a while
    ASSERT_GT(CWaitingUI::instance()->getElapsed(), 0.f);
    // NO has to come first: it leaves the game running, so the question can be asked again, while
    // YES changes to the login state. After both, CancleCount must have been called once.
    for (const char* answer : {"NO", "YES"}) {
        hud()->OnBtnMenuButton(18);
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
        // The newest box is at the back of the list, so this is the question just asked, even if
        // the box from the first round is still in the list.
        UI* box = MessageBoxUI::getBoxes().back()->getWindow();
        ASSERT_NE(nullptr, box);
        UI* button = box->findUI(answer);
        ASSERT_NE(nullptr, button) << answer;
        tap(centreOf(button));
        if (std::string(answer) == "NO") {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(GAME_STATE_GAME, scene->getGameState());
        }
    }
    EXPECT_EQ(std::vector<std::string>{"CancleCount"}, calls);
    EXPECT_EQ(GAME_STATE_LOGIN, scene->getGameState());
    // The login state closes the waiting indicator as it enters; the answer
    // opened it before, which started its time-out anew.
    EXPECT_EQ(0.f, CWaitingUI::instance()->getElapsed()) << "the waiting indicator was opened";
    bridge::clearHandlers();
}

TEST_F(HudRules, TheBattleButtonRunsTheBattlefieldCheck)
{
    UI* battle = part("Main_Map.ui", "Battle1");
    ASSERT_NE(nullptr, battle);
    EXPECT_FALSE(battle->isVisible()) << "hidden while no battle is on";
    // The button is made visible by force, since it is hidden without a battle. This way the tap
    // reaches it, and its being hidden afterwards is the work of the battlefield check.
    battle->setVisible(true);
    CBattleUI::instance()->ChangeState(0);
    tap(centreOf(battle));
    EXPECT_FALSE(battle->isVisible()) << "no battle open: the button hides";
    battle->setVisible(true);
}

// ---- the level-up reports -------------------------------------------------------------

TEST_F(HudRules, TheLevelUpReportsReachThePlatformsJavaMethods)
{
    GameScene* scene = RootScene::GetScene();
    ASSERT_NE(nullptr, scene);
    const int platform = scene->getPlatformID();
    scene->setLoginServerID(7);
    scene->setGameServerID(4471);
    // The id needs more than 32 bits, so a report that cut it down on the way to Java would show
    // another number in the recorded line. The two server ids go over as shorts, which 7 and 4471
    // both fit.
    scene->setUserID(1234567890123LL);
    std::vector<std::string> calls;
    // Makes a handler that writes a call as one line, the method's name followed by its arguments
    // with a space before each, so the expected calls can be given as plain strings. The method's
    // name is kept as a pointer, which is fine for the string literals passed here.
    auto record = [&](const char* method) {
        return [&calls, method](const std::vector<bridge::Arg>& args) -> bridge::Value {
            std::string line = method;
            for (const bridge::Arg& a : args) {
                line += " " + std::visit(
                                  [](const auto& v) {
                                      // The choice must be made at compile time: visit
                                      // instantiates the lambda for each type in the variant, and
                                      // std::to_string has no overload for a string.
                                      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                          return v;
                                      else
                                          return std::to_string(v);
                                  },
                                  a);
            }
            calls.push_back(line);
            return std::monostate{};
        };
    };
    struct Case {
        int platform;
        int level;
        bool javaHasIt;
        std::vector<std::string> calls;
        bool reactionGoesOn;  // the level label follows
    };
    // Platforms 3553, 34 and 37 end the whole reaction when the Java method isn't there, so the
    // label isn't written. Platform 29 skips just its report, and 1 has none to make. On 37 level
    // 11 sends 2 and level 41 sends 4, while 12 sends nothing and so doesn't notice the absent
    // method.
    const Case cases[] = {
        {3553, 10, true, {"PostMsg quorvellevel10report001 7 4471 1234567890123"}, true},
        {3553, 11, true, {}, true},
        {3553, 10, false, {}, false},
        {29, 10, true, {"showLevelPromo level_10 10"}, true},
        {29, 45, true, {"showLevelPromo level_45 45"}, true},
        {29, 46, true, {}, true},
        {29, 60, false, {}, true},  // only the report is skipped
        {34, 33, true, {"setGameRoleNameAndGameLevel 33 1234567890123"}, true},
        {34, 34, false, {}, false},
        {37, 11, true, {"sendDataToServerTJ 2"}, true},
        {37, 41, true, {"sendDataToServerTJ 4"}, true},
        {37, 12, true, {}, true},
        {37, 41, false, {}, false},
        {37, 12, false, {}, true},  // nothing to report at that level
        {1, 10, false, {}, true},
    };
    UI* label = part("PlayerHead.ui", "PlayerLevel");
    ASSERT_NE(nullptr, label);
    for (const Case& c : cases) {
        bridge::clearHandlers();
        if (c.javaHasIt) {
            bridge::registerHandler("com/velqomart/quorvel/ThirdPartSdk", "PostMsg", "(Ljava/lang/String;SSJ)V",
                                    record("PostMsg"));
            bridge::registerHandler("com/velqomart/quorvel/ThirdPartSdk", "showLevelPromo",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", record("showLevelPromo"));
            bridge::registerHandler("com/velqomart/quorvel/C2Java", "setGameRoleNameAndGameLevel", "(IJ)V",
                                    record("setGameRoleNameAndGameLevel"));
            bridge::registerHandler("com/velqomart/quorvel/C2Java", "sendDataToServerTJ", "(I)V",
                                    record("sendDataToServerTJ"));
        }
        calls.clear();
        // The dash is a text the HUD never writes for a level. If it is still there after the
        // call, the reaction stopped before it came to the label; otherwise the level's number
        // stands in its place.
        label->setText("-");
        scene->setPlatformID(c.platform);
        hero->setLevel(c.level);
        hud()->activatingMenuByPlayerLevel();
        const std::string where = std::to_string(c.platform) + " at level " + std::to_string(c.level);
        EXPECT_EQ(c.calls, calls) << where;
        EXPECT_EQ(c.reactionGoesOn ? std::to_string(c.level) : std::string("-"), label->getText()) << where;
    }
    bridge::clearHandlers();
    scene->setPlatformID(platform);
}

TEST_F(HudRules, ThePrayAndLevelGiftEntriesGlowWhileTheyCanBeTaken)
{
    CGiftShortUI* hub = CGiftShortUI::instance();
    struct PrayCase {
        int variant26;
        bool glows;
    };
    for (const PrayCase& c : {PrayCase{0, true}, PrayCase{1, false}, PrayCase{0, true}, PrayCase{-3, false}}) {
        Variant::instance().setPlayerVariant(26, c.variant26);
        // Despite its name the call works both ways: it lights the entry when variant 26 is 0 and
        // puts it out for any other value tried here, negative ones included. The second 0 in the
        // row checks that the glow comes back after it was off.
        hud()->hidePrayAnim();
        EXPECT_EQ(c.glows, hub->getShortShowAnimation(0, 3)) << "variant 26 = " << c.variant26;
    }
    Variant::instance().setPlayerVariant(26, 0);
    struct GiftCase {
        int stage, level;
        bool glows;
    };
    // The level needed rises with the stage already reached: stage 0 glows from level 5 and stage
    // 1 from level 10, with 4 and 9 just below. At stage 3, level 19 is too low and 25 is enough.
    const GiftCase gifts[] = {{0, 4, false}, {0, 5, true}, {1, 9, false}, {1, 10, true}, {3, 25, true}, {3, 19, false}};
    for (const GiftCase& c : gifts) {
        hero->setLevelGiftStage(c.stage);
        hero->setLevel(c.level);
        hud()->upateLevelGiftBtnAnimation();
        EXPECT_EQ(c.glows, hub->getShortShowAnimation(2, 2)) << "stage " << c.stage << " level " << c.level;
    }
    // This entry shares its first index with the pray entry and its second with the level gift's,
    // so it would glow if either of the two updates looked at one index alone.
    EXPECT_FALSE(hub->getShortShowAnimation(0, 2)) << "other entries untouched";
}
