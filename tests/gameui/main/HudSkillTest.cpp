// The HUD's skill side over the sample world: the skill wheel (layout,
// coasting and snapping, its share of the touches, a real GL frame), the
// skill tips window, what a tap on a shortcut sends for each kind of skill
// and target, and the hot-spring page that takes the bar's place.
#include <functional>

#include "gameui/HudTestSupport.h"

#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CProgressBar.h"
#include "UI/MarkupMarker.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "common/tables/SkillCfg.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/CMonster.h"
#include "game/item/ItemMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/main/SkillTips.h"
#include "gameui/main/Target.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/shortcut/CShortcut.h"
#include "gameui/shortcut/CShortcutItem.h"
#include "gameui/talent/CTalentCfg.h"
#include "platform/services/HostDriver.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_spa.h"

namespace {

using hudtest::HudTest;
using hudtest::outputFile;
using hudtest::Pixel;

eng::Point centreOfItem(UI* item)
{
    // The rectangle is in screen points with y up, so the result can go straight to touchDown and
    // touchUp.
    const eng::Rect r = item->getGlobalRect();
    return eng::Point(r.origin.x + r.size.width / 2.f, r.origin.y + r.size.height / 2.f);
}

// A touch of the wheel's own steps at a screen point (y up) on a screen of
// that height; a second call moves it.
void place(eng::Touch& touch, const eng::Point& at, float height = 640.f)
{
    // The touch keeps its point with y down, so the height flips it: a point at y 100 on a 640
    // point screen is stored at 540. Start and current point are the same here; a drag comes from
    // calling this again on the same touch.
    const eng::Point inView(at.x, height - at.y);
    touch.setTouchInfo(0, inView, inView, height);
}

// The fixture for all the cases of the HUD's skills. It fills a hero and a bar with known skills,
// then reads the result back from three sides: the state of the bar and the wheel, the navigation
// task, and the frames sent to the server.
class HudSkill : public HudTest {
protected:
    static constexpr long long kNear = 3001;  // 80 points east of the hero
    static constexpr long long kFar = 3002;   // beyond every skill's reach

    // Skills learnt: the common attack 1, 101, 111, 121 (self), 131 (ground),
    // the seven-star skill 601. Bar: 101, 121, 131, 111 in slots 0 to 3.
    CHero* enterWithSkills()
    {
        // A world that fails to load gives a null hero, which is passed on so that the test's own
        // assertion reports it instead of a crash in the lines below.
        CHero* hero = enterWorld(10);
        if (!hero)
            return nullptr;
        for (int id : {1, 101, 111, 121, 131, 601})
            hero->addHeroSkill(id, 0, 0, 0, 0, 0);
        // This comes after the world and its HUD were built, so the wheel learns of the skill only
        // at a later redraw. The first wheel case depends on that order.
        hero->setSevenStarSkill(601);
        hero->setAttackSpeed(1000);
        // The braces zero the whole message, so the slots not set below arrive as empty entries of
        // type 0. Slots 4 to 11 are therefore free in every case that starts here.
        pk::PlayerAllShortcut all{};
        all.slot[0] = packShortData(1, 101);
        all.slot[1] = packShortData(1, 121);
        all.slot[2] = packShortData(1, 131);
        all.slot[3] = packShortData(1, 111);
        // The message handler is called directly, so the bar is filled the way a server message
        // would fill it, without a connection.
        pk::OnPlayerAllShortcut(&all);
        return hero;
    }
    static CShortPage* bar() { return CShortPage::instance(); }
    static CShortcut* wheel() { return bar()->getShortCut(); }
    static NavigationModule* navigation() { return GameScene::GetHeroNavigation(); }

    // The skill requests among the frames sent.
    static std::vector<pk::U2GS_UseSkillRequest> skillRequests(const std::vector<worldtest::Sent>& sent)
    {
        // Other messages are skipped, and a request whose body does not parse is left out too. A
        // malformed request therefore looks to the caller like one that was never sent.
        std::vector<pk::U2GS_UseSkillRequest> out;
        for (const worldtest::Sent& s : sent) {
            if (s.id != pk::MSG_U2GS_UseSkillRequest)
                continue;
            pk::U2GS_UseSkillRequest r;
            pk::Reader in(s.body.data(), s.body.data() + s.body.size());
            if (pk::ReadU2GS_UseSkillRequest(in, r))
                out.push_back(r);
        }
        return out;
    }
    // Frames until a skill request goes out (or the limit); the requests sent.
    std::vector<pk::U2GS_UseSkillRequest> runUntilRequest(int limit)
    {
        // Every pass takes all frames sent so far, so messages of other kinds that go out
        // meanwhile are gone for the caller. The limit is part of some cases: with 1 the request
        // has to leave within a single frame.
        std::vector<pk::U2GS_UseSkillRequest> got;
        for (int i = 0; i < limit && got.empty(); ++i) {
            frame();
            got = skillRequests(sent());
        }
        return got;
    }
    // The hero's attack ends before the next case: the state machine takes a new one.
    void settleHero(CHero* hero)
    {
        // A running attack would hold back or mix with the next skill. The limit of 240 frames
        // only keeps the loop finite; reaching it is not reported here.
        for (int i = 0; i < 240 && hero->GetStateMachine()->getCurrentState() == eCharactorState_Attack; ++i)
            frame();
    }
    static bool tipShown(const std::string& text)
    {
        // A tip may still wait in the queue when a test looks, so both the shown and the pending
        // tips are searched. A part of the text is enough for a match, and tips of earlier steps
        // count as well, so each step should look for a text of its own.
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            if (tip.label && tip.label->getText().find(text) != std::string::npos)
                return true;
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            if (tip.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

}  // namespace

// ---- the wheel ----------------------------------------------------------------------------

TEST_F(HudSkill, TheWheelLaysItsRingOutAroundItsCentreAndShowsTheBarsSlots)
{
    ASSERT_NE(nullptr, enterWithSkills());
    CShortcut* w = wheel();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(GameScene::GetUI(), w->getParent());
    CShortcutItem* first = w->getRingItem(0);
    const int iw = first->getWidth(), ih = first->getHeight();
    // The item's centre lies half its height inside the circle of radius 210, so that its outer
    // edge touches the circle.
    const float r = 210.f - float(ih) / 2.f;
    auto localCentre = [](CShortcutItem* item) {
        return item->getPosition() + eng::Point(float(item->getWidth()) / 2.f, float(item->getHeight()) / 2.f);
    };
    // Slot 0 is at nine o'clock, level with the centre, and slot 3 is at the top. These two fix
    // the start and the direction before the loop checks the whole ring by formula.
    EXPECT_NEAR(210.f - r, localCentre(w->getRingItem(0)).x, 0.01f);
    EXPECT_NEAR(210.f, localCentre(w->getRingItem(0)).y, 0.01f);
    EXPECT_NEAR(210.f, localCentre(w->getRingItem(3)).x, 0.01f);
    EXPECT_NEAR(210.f + r, localCentre(w->getRingItem(3)).y, 0.01f);
    // Slot by slot clockwise, 30 degrees apart.
    for (int i = 0; i < CShortcut::kRingItems; ++i) {
        // The angle falls by 30 degrees per slot from 180: slot 3 stands at 90, slot 6 at 0, and
        // slot 11 at -150, which is 30 degrees below slot 0.
        const double a = 3.14159265358979 - i * 3.14159265358979 / 6.0;
        EXPECT_NEAR(210.0 + r * std::cos(a), localCentre(w->getRingItem(i)).x, 0.01) << i;
        EXPECT_NEAR(210.0 + r * std::sin(a), localCentre(w->getRingItem(i)).y, 0.01) << i;
    }
    // With the local centre at (210, 210) this puts the middle of the ring at (kWidth - iw + 20,
    // ih), near the bottom right corner. Only about the upper left quarter of the ring is on the
    // screen.
    EXPECT_EQ(eng::Point(float(kWidth - 210 - iw + 20), float(-210 + ih)), w->getPosition());
    ASSERT_NE(nullptr, w->getClip());
    // The clip is in the wheel's own coordinates. It runs from half an item below the centre line
    // to the ring's top at 420, and from 210 points left of the wheel to half an item right of the
    // centre.
    EXPECT_EQ(eng::Rect(-210.f, float(210 - iw / 2), float(420 + iw / 2), float(210 + iw / 2)), *w->getClip());
    CShortcutItem* middle = w->getMiddleItem();
    // The middle item is centred on the ring and then moved 30 points left and 5 up.
    EXPECT_EQ(eng::Point(float(210 - middle->getWidth() / 2 - 30), float(210 - middle->getHeight() / 2 + 5)),
              middle->getPosition());
    CShortcutItem* special = w->getSpecialItem();
    // Its right edge stands 10 points left of the wheel's own box. The clip's start at -210 is
    // what leaves room for it there.
    EXPECT_EQ(eng::Point(float(-special->getWidth() - 10), float(210 + special->getHeight() / 2 + 20)),
              special->getPosition());
    // Ring item i shows slot i; the middle the common attack, the special the seven-star skill.
    for (int i = 0; i < CShortcut::kRingItems; ++i)
        EXPECT_EQ(&bar()->getSetting()[i], w->getRingItem(i)->getSetting()) << i;
    ASSERT_NE(nullptr, middle->getSetting());
    // Type 5 is the common attack. Its entry needs no skill id; the skill is worked out when it is
    // used.
    EXPECT_EQ(5, middle->getSetting()->type);
    // The redraw gives the wheel its settings before it reads the hero's seven-star
    // skill: the special item takes it from the next redraw on.
    EXPECT_EQ(nullptr, special->getSetting());
    bar()->updateShortPage();
    ASSERT_NE(nullptr, special->getSetting());
    EXPECT_EQ(4, special->getSetting()->type);
    EXPECT_EQ(601, special->getSetting()->id);
    // Handle mode 1 shows the wheel and its control panel instead of the bar.
    EXPECT_FALSE(w->isVisible());
    hud()->ChangeHandleMode(1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(bar()->getControlPanel()->isVisible());
    EXPECT_FALSE(bar()->getWindow()->isVisible());
    hud()->ChangeHandleMode(0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(bar()->getWindow()->isVisible());
}

TEST_F(HudSkill, TheShortcutsOfAHeroGoWithTheWorldTheyWereIn)
{
    ASSERT_NE(nullptr, enterWithSkills());
    // The redraw has to come first. Until then the special entry is still empty, and the check
    // after leaving the world would pass without anything having been cleared.
    bar()->updateShortPage();
    ASSERT_EQ(601, bar()->getSpecialSetting()->id);
    bar()->FocusShortCutItem(1);
    ASSERT_EQ(1, bar()->GetSelectedSkillShutCut());
    leaveWorld();
    // The bar object outlives the world, so its entries have to be emptied on leaving, or the next
    // hero would start with the shortcuts of this one.
    EXPECT_EQ(0, bar()->getSpecialSetting()->id);
    EXPECT_EQ(-1, bar()->GetSelectedSkillShutCut()) << "no slot selected without a bar";
    for (int s = 0; s < CShortPage::kSlots; ++s) {
        EXPECT_EQ(0, bar()->getSetting()[s].type) << s;
        EXPECT_EQ(0, bar()->getSetting()[s].id) << s;
    }

    // The next hero has none: the wheel's special item stays empty.
    ASSERT_NE(nullptr, enterWorld(10));
    ASSERT_NE(nullptr, wheel());
    EXPECT_EQ(nullptr, wheel()->getSpecialItem()->getSetting());
    // A second redraw is needed for the proof, since it is the step at which the special item
    // takes a seven-star skill if the hero has one.
    bar()->updateShortPage();
    EXPECT_EQ(nullptr, wheel()->getSpecialItem()->getSetting());
}

// The wheel's touch handlers and its update are called directly, so each call is one exact step of
// the drag, the coasting or the snap, with no frame loop adding steps of its own.
TEST_F(HudSkill, AThrownRingCoastsSlowsDownAndSnapsAnItemLevel)
{
    ASSERT_NE(nullptr, enterWithSkills());
    CShortcut* w = wheel();
    ASSERT_NE(nullptr, w);
    hud()->ChangeHandleMode(1);
    const eng::Rect box = w->getGlobalRect();
    const eng::Point centre(box.origin.x + 210.f, box.origin.y + 210.f);
    // The expected values fit a speed that loses 0.01 before each turn. Held to 0.2, a throw turns
    // 0.19 + 0.18 + ... + 0.01 = 1.9 in 19 frames; one of 0.055 turns 0.045 + 0.035 + 0.025 +
    // 0.015 + 0.005 = 0.125 in 5.
    struct Case {
        const char* name;
        double throwAngle;  // of the last move, radians
        int turningFrames;  // coasting frames that turn the ring
        double coastTurn;   // radians turned while coasting
    } cases[] = {
        {"a fast throw is held to 0.2 a frame", 0.5, 19, 1.9},
        {"the same the other way", -0.5, 19, -1.9},
        {"a slow throw", 0.055, 5, 0.125},
    };
    for (const Case& c : cases) {
        eng::Touch touch;
        // Off every item: inside the ring, above and left of its middle.
        const double start = 2.0944;
        const float radius = 100.f;
        place(touch, centre + eng::Point(radius * float(std::cos(start)), radius * float(std::sin(start))));
        w->ccTouchBegan(&touch, nullptr);
        EXPECT_FALSE(w->isCoasting()) << c.name;
        // The move stays on the same circle, so the angle between the two points is exactly the
        // throw: 0.5 radians lead from 120 to about 149 degrees.
        const double end = start + c.throwAngle;
        place(touch, centre + eng::Point(radius * float(std::cos(end)), radius * float(std::sin(end))));
        w->ccTouchMoved(&touch, nullptr);
        // While the finger is down the speed is the full angle of the last move, 0.5 in the first
        // case. The limit of 0.2 applies only on release, which the check after ccTouchEnded
        // shows.
        EXPECT_NEAR(c.throwAngle, w->getVelocity(), 1e-4) << c.name;
        w->ccTouchEnded(&touch, nullptr);
        ASSERT_TRUE(w->isCoasting()) << c.name;
        EXPECT_LE(std::fabs(w->getVelocity()), 0.2f + 1e-6f) << c.name;
        // The angle is read after the release, so the turn made by the drag itself does not count
        // as coasting.
        const float before = w->getAngle();
        float coasted = before;
        int turning = 0;
        for (int i = 0; i < 100 && w->isCoasting(); ++i) {
            const float a = w->getAngle();
            // The ring turns although the time passed is zero: its speeds are per call of update,
            // not per second.
            w->update(0.f);
            // The call that ends the coasting is left out of both figures, because from then on
            // the turn belongs to the snap.
            if (w->isCoasting()) {
                turning += w->getAngle() != a ? 1 : 0;
                coasted = w->getAngle();
            }
        }
        EXPECT_EQ(c.turningFrames, turning) << c.name;
        EXPECT_NEAR(c.coastTurn, double(coasted - before), 1e-3) << c.name;
        // The snap turns at 0.015 a frame until an item's centre is level with the ring's.
        for (int i = 0; i < 400 && w->isSnapping(); ++i)
            w->update(0.f);
        // Items are 30 degrees or 0.5236 radians apart, which is at most 35 steps of 0.015. The
        // 400 calls allowed are far more, so a failure here means that the snap does not settle.
        EXPECT_FALSE(w->isSnapping()) << c.name;
        float closest = 1e9f;
        for (int i = 0; i < CShortcut::kRingItems; ++i) {
            CShortcutItem* item = w->getRingItem(i);
            // Level means that an item's centre has the local height 210 of the ring's centre. At
            // 150 points from the centre one full step of 0.015 moves an item by more than 2
            // points, so the limit of 0.05 requires the last step to land exactly.
            closest = std::min(closest, std::fabs(item->getPositionY() + float(item->getHeight()) / 2.f - 210.f));
        }
        EXPECT_LT(closest, 0.05f) << c.name;
    }

    // A last move that turned nothing: the coasting flag is set and turns nothing, no snap.
    eng::Touch still;
    // This is the same free spot as above, about 120 degrees and 100 points out. Pressing and
    // moving at one point gives a last move of angle 0.
    const eng::Point at = centre + eng::Point(-50.f, 87.f);
    place(still, at);
    w->ccTouchBegan(&still, nullptr);
    place(still, at);
    w->ccTouchMoved(&still, nullptr);
    w->ccTouchEnded(&still, nullptr);
    EXPECT_TRUE(w->isCoasting());
    const float angle = w->getAngle();
    for (int i = 0; i < 5; ++i)
        w->update(0.f);
    EXPECT_EQ(angle, w->getAngle());
    EXPECT_TRUE(w->isCoasting());
    EXPECT_FALSE(w->isSnapping());
    // The flag set by the still release would otherwise stay, so beginning a new touch has to
    // clear it.
    place(still, at);
    w->ccTouchBegan(&still, nullptr);
    EXPECT_FALSE(w->isCoasting()) << "a new touch stops the ring";
}

TEST_F(HudSkill, TheWheelTakesTouchesInsideItsRingAndTapsUseTheItemsEntry)
{
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    ASSERT_NE(nullptr, monster(kNear, 640, 400));
    hud()->ChangeHandleMode(1);
    CShortcut* w = wheel();
    ASSERT_NE(nullptr, w);
    // One frame lets the mode change settle, and the messages sent so far are dropped, so that the
    // checks below see only what the taps cause.
    frame();
    sent();
    const eng::Rect box = w->getGlobalRect();
    const eng::Point centre(box.origin.x + 210.f, box.origin.y + 210.f);

    // 211 points from the centre is outside; 209 inside; the control panel's button is its own.
    touchDown(centre.x - 211.f, centre.y);
    // isBegining tells whether the wheel took the touch. Its area is the circle of 210 points, not
    // the square box around it.
    EXPECT_FALSE(w->isBegining());
    touchUp(centre.x - 211.f, centre.y);
    touchDown(centre.x - 209.f, centre.y + 1.f);
    EXPECT_TRUE(w->isBegining());
    touchUp(centre.x - 209.f, centre.y + 1.f);
    UI* tab = bar()->getControlPanel()->findUI("Tab1");
    ASSERT_NE(nullptr, tab);
    const eng::Point tabAt = centreOf(tab);
    // The button has to lie inside the circle. Otherwise the wheel would refuse the touch for its
    // distance, and the check below would say nothing about the button.
    ASSERT_LT(tabAt.distance(centre), 210.f);
    touchDown(tabAt.x, tabAt.y);
    EXPECT_FALSE(w->isBegining()) << "a touch on another element never reaches the wheel";
    touchUp(tabAt.x, tabAt.y);
    // The button's action runs with the next frame, so the new target can be read only after it.
    frame();
    EXPECT_EQ(kNear, Target::instance()->getTargetID()) << "the target switch chose the monster";
    // The target is dropped again, so that the tap on slot 0 has to choose one by itself.
    Target::instance()->HideTargetInfo();

    // A tap on ring slot 0 (skill 101): the automatic target, a one-shot fight, no focus.
    bar()->FocusShortCutItem(2);
    const float angle = w->getAngle();
    const eng::Point slot0 = centreOfItem(w->getRingItem(0));
    touchDown(slot0.x, slot0.y);
    // The finger lifts 3 points beside the press, still on the same item, and the ring must not
    // take that for a turn.
    touchUp(slot0.x + 3.f, slot0.y);
    EXPECT_EQ(angle, w->getAngle());
    EXPECT_EQ(kNear, Target::instance()->getTargetID());
    EXPECT_EQ(-1, bar()->GetSelectedSkillShutCut()) << "a wheel pick removes the focus";
    // The task is looked up after a frame, once the navigation has made it the current one.
    frame();
    NavigationTask* task = navigation()->GetCurTask();
    ASSERT_NE(nullptr, task);
    ASSERT_EQ(FightOnceTaskType, task->GetNavigationTaskType());
    EXPECT_EQ(101, static_cast<FightOnceTask*>(task)->getSkillID());
    std::vector<pk::U2GS_UseSkillRequest> got = runUntilRequest(60);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(101, got[0].skillId);
    EXPECT_EQ(std::vector<int64_t>{kNear}, got[0].targetIds);
    // Three steps separate the parts of this case: the task is cancelled, the running attack plays
    // out, and the frames sent are thrown away. Without them a late request of this tap could pass
    // for the result of the next.
    navigation()->CancelNavigation();
    settleHero(hero);
    sent();

    // The middle item does not turn the ring; lifted in its enlarged rectangle it uses the common attack.
    CShortcutItem* middle = w->getMiddleItem();
    const eng::Point m = centreOfItem(middle);
    touchDown(m.x, m.y);
    // Moves of this size would turn the ring if they had begun on its free area. Begun on the
    // middle item they leave both the angle and the drag distance untouched.
    touchMove(m.x - 150.f, m.y + 60.f);
    touchMove(m.x - 100.f, m.y - 40.f);
    EXPECT_EQ(angle, w->getAngle());
    EXPECT_EQ(eng::Point(), w->getDragDistance());
    // The lift is 0.8 of the width right of the centre and 0.9 of the height below it. The item
    // itself reaches only 0.5 each way, so just the enlarged rectangle can accept it.
    touchUp(m.x + float(middle->getWidth()) * 0.8f, m.y - float(middle->getHeight()) * 0.9f);
    got = runUntilRequest(60);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(1, got[0].skillId) << "the common attack of camp 0";
    navigation()->CancelNavigation();
    settleHero(hero);
    sent();

    // A ring item pressed and lifted over another item reports nothing.
    const eng::Point slot1 = centreOfItem(w->getRingItem(1));
    touchDown(slot0.x, slot0.y);
    // No move is sent between press and lift, so it is the place of the lift alone that cancels
    // the tap.
    touchUp(slot1.x, slot1.y);
    EXPECT_EQ(nullptr, navigation()->GetCurTask());
    // A slot still cooling down reports nothing either.
    hero->getHeroSkill(101)->cdRemaining = 2.f;
    // An update of zero seconds brings the new cool-down to the shortcuts before the tap and takes
    // no time off it.
    bar()->update(0.f);
    touchDown(slot0.x, slot0.y);
    touchUp(slot0.x, slot0.y);
    EXPECT_EQ(nullptr, navigation()->GetCurTask());
    // No task right after the tap could also mean that one is still to come, so a few more frames
    // run before the sent requests are found empty.
    frames(5, 1.f / 60.f);
    EXPECT_TRUE(skillRequests(sent()).empty());
}

TEST_F(HudSkill, AGlFrameShowsTheWheelsVisibleQuarterWithACoolDownRing)
{
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    hud()->ChangeHandleMode(1);
    CShortcut* w = wheel();
    ASSERT_NE(nullptr, w);
    // The icons load in the background. Counting pixels before the loader is idle would measure
    // missing pictures.
    ASSERT_TRUE(frameUntil([&] { return eng::ResourceLoader::getInstance()->pendingCount() == 0; }));
    frames(30, 1.f / 60.f);
    hero->getHeroSkill(101)->cdRemaining = 1.5f;
    frame();
    // 1.5 seconds left show as 50, so the skill's full cool-down is 3 seconds. The tolerance of 1
    // covers the time the frame itself takes off.
    EXPECT_NEAR(50.f, w->getRingItem(0)->getCoolDownPercent(), 1.f);
    EXPECT_FLOAT_EQ(0.f, w->getRingItem(1)->getCoolDownPercent());
    frame();
    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("hud_wheel.png").string()));

    auto gold = [](const Pixel& p) { return p.r > 170 && p.g > 130 && p.b < 120 && p.r > p.b + 60; };
    auto box = [&](CShortcutItem* item, int grow, auto pred) {
        const eng::Rect r = item->getGlobalRect();
        // The count covers the item's rectangle on the screen, widened by grow points on every
        // side; the pixels are read with y up, like the rectangle.
        return count(px, int(r.origin.x) - grow, int(r.origin.y) - grow, int(r.origin.x + r.size.width) + grow,
                     int(r.origin.y + r.size.height) + grow, pred);
    };
    // Slots 1 and 2 stand in the drawn quarter: their gold rims show.
    EXPECT_GT(box(w->getRingItem(1), 0, gold), 150);
    EXPECT_GT(box(w->getRingItem(2), 0, gold), 150);
    // Slot 11 lies below the clip's bottom edge, on the screen but not drawn.
    const eng::Rect r11 = w->getRingItem(11)->getGlobalRect();
    // The item has to reach more than 10 points above the screen's bottom edge. If it were off the
    // screen, finding no gold would not prove that the clip works.
    ASSERT_GT(r11.origin.y + r11.size.height, 10.f);
    // The clip's origin is relative to the wheel, so the wheel's place on the screen is added. The
    // count then stops one row below that edge, which keeps a blended border row out of it.
    const int clipBottom = int(w->getRealPos().y + w->getClip()->origin.y);
    EXPECT_EQ(0, count(px, int(r11.origin.x), 0, int(r11.origin.x + r11.size.width), clipBottom - 1, gold));
    // The middle item's attack disc (deep red).
    auto attackRed = [](const Pixel& p) { return p.r > 130 && p.g < 70 && p.b < 60; };
    EXPECT_GT(box(w->getMiddleItem(), 0, attackRed), 800);
    // Slot 0's ring darkens half of its icon.
    const eng::Point c0 = centreOfItem(w->getRingItem(0));
    auto brightness = [&](int x0, int y0, int x1, int y1) {
        // The result is the mean of red, green and blue added together, from 0 to 765 per pixel,
        // which makes areas comparable whatever their size.
        long sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Pixel p = rendertest::pixelAt(px, kWidth, kHeight, x, y);
                sum += p.r + p.g + p.b;
            }
        }
        return double(sum) / double((x1 - x0) * (y1 - y0));
    };
    // Two strips of 20 by 40 points are compared, leaving 12 points free around the centre line
    // where the edge of the ring's shade runs.
    const double left = brightness(int(c0.x) - 26, int(c0.y) - 20, int(c0.x) - 6, int(c0.y) + 20);
    const double right = brightness(int(c0.x) + 6, int(c0.y) - 20, int(c0.x) + 26, int(c0.y) + 20);
    // The larger value is divided by the smaller, so the test does not fix which half is dark,
    // only that one side is at least half as bright again as the other.
    EXPECT_GT(std::max(left, right), 1.5 * std::min(left, right)) << left << " " << right;
}

// ---- the bar ------------------------------------------------------------------------------

TEST_F(HudSkill, DraggingAFilledCellUpRemovesItsShortcutWithAFallingPreview)
{
    // The clock is static because a lambda without captures, turned into a plain function pointer
    // by the plus sign, can reach only variables of static storage.
    static int32_t clock = 100000;
    CShortPage::setClock(+[]() -> int32_t { return clock; });
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    frames(10, 1.f / 60.f);
    UI* cell = bar()->getCell(3);
    ASSERT_NE(nullptr, cell);
    const eng::Point at = centreOf(cell);
    const float w = float(cell->getWidth());
    // The cases stand on both sides of the limits: removal needs at least 100 points upwards and
    // at most 40 points beyond the cell's side edge. The removing case has to be last, since it
    // empties slot 3 and its preview is examined after the loop.
    struct Case {
        const char* name;
        float dx, dy;  // the last move from the press, y up
        bool removed;
    } cases[] = {
        {"99 points up", 0.f, 99.f, false},
        {"down any distance", 0.f, -300.f, false},
        {"100 points up but 41 points left of the cell", -(w / 2.f + 41.f), 100.f, false},
        {"100 points up, 40 points right of the cell", w / 2.f + 40.f, 100.f, true},
    };
    for (const Case& c : cases) {
        // Frames sent by the step before are dropped, so the list read after the drag belongs to
        // this case alone.
        sent();
        // A frame between the steps runs each queued callback with its own touch position.
        touchDown(at.x, at.y);
        frame();
        touchMove(at.x + c.dx / 2.f, at.y + c.dy / 2.f);
        frame();
        touchMove(at.x + c.dx, at.y + c.dy);
        frame();
        touchUp(at.x + c.dx, at.y + c.dy);
        frame();
        const std::vector<worldtest::Sent> out = sent();
        if (!c.removed) {
            EXPECT_EQ(1, bar()->getSetting()[3].type) << c.name;
            EXPECT_TRUE(bar()->getMoveList().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(0, bar()->getSetting()[3].type) << c.name;
        ASSERT_EQ(1u, bar()->getMoveList().size()) << c.name;
        EXPECT_EQ(cell, bar()->getMoveList().front().ui->getParent());
        // (slot + 1, 0) for every empty slot: 5 to 12, the dragged one among them.
        std::vector<int> cleared;
        // Zero as the second value means that the slot is cleared. The first value counts from 1,
        // so the dragged slot 3 arrives as 4.
        for (const worldtest::Sent& f : out)
            if (f.id == pk::MSG_ShortcutSet && f.field<int32_t>(1) == 0)
                cleared.push_back(f.field<int8_t>(0));
        std::sort(cleared.begin(), cleared.end());
        // A slot may be reported more than once, so duplicates are removed after sorting. The
        // check fixes which slots are cleared, not how often each is sent.
        cleared.erase(std::unique(cleared.begin(), cleared.end()), cleared.end());
        EXPECT_EQ((std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}), cleared) << c.name;
    }
    // The preview jumps up and falls back while fading; it goes at 500 ms.
    UI* preview = bar()->getMoveList().front().ui;
    const float y0 = preview->getPositionY();
    const float speed = bar()->getMoveList().front().speed;
    EXPECT_LT(speed, 800.f) << "the frames since it was made pulled it back";
    clock += 100;
    bar()->update(0.1f);
    // The step uses the speed from before the pull and lowers it afterwards. At a speed of 700 the
    // preview would rise 70 points in 0.1 seconds and go on with 450, a loss of 2500 per second.
    EXPECT_NEAR(y0 + speed * 0.1f, preview->getPositionY(), 0.01f);
    EXPECT_NEAR(speed - 250.f, bar()->getMoveList().front().speed, 0.01f);
    EXPECT_EQ(230, preview->getColor().a);
    // 100 and 399 make 499 ms since the preview was made, the last millisecond at which it stays.
    // One more ends it, although update is given no time at all.
    clock += 399;
    bar()->update(0.f);
    EXPECT_EQ(1u, bar()->getMoveList().size()) << "499 ms";
    clock += 1;
    bar()->update(0.f);
    EXPECT_TRUE(bar()->getMoveList().empty()) << "500 ms";
    // The bar outlives the test, so the test's clock is taken out again.
    CShortPage::setClock(nullptr);
}

TEST_F(HudSkill, TheFocusFrameGoesOnTheSlotsCellAndCoversItOnceItsSpriteHasCome)
{
    ASSERT_NE(nullptr, enterWithSkills());
    bar()->FocusShortCutItem(2);
    UI* cell = bar()->getCell(2);
    ASSERT_NE(nullptr, cell);
    // The animation is looked up by name beneath the cell. The cast also gives null if something
    // else carries that name.
    auto* focus = dynamic_cast<QVUIAnimation*>(cell->findUI("SkillAnimation"));
    ASSERT_NE(nullptr, focus) << "on the cell even before the sprite's data has come";
    ASSERT_FALSE(focus->getAnimation()->GetSprite(0)->IsDataLoaded()) << "no frame since the HUD asked for it";
    EXPECT_TRUE(focus->isVisible());
    // Only once the sprite's data has loaded does the frame have a size to compare with the cell.
    spritetest::settle();
    spritetest::expectCoversHost(focus, 8, cell);
    bar()->FocusShortCutItem(-1);
    // Taking the focus away removes the animation from the cell; it is not just hidden.
    EXPECT_EQ(nullptr, cell->findUI("SkillAnimation"));
}

TEST_F(HudSkill, APageSwitchSlidesBothPagesFor23FramesAtSixtyASecond)
{
    ASSERT_NE(nullptr, enterWithSkills());
    UI* first = bar()->getCell(0);
    // A page holds six cells, so cell 6 is the first of the second page and starts hidden.
    UI* seventh = bar()->getCell(6);
    ASSERT_TRUE(first && seventh);
    EXPECT_FALSE(seventh->isVisible());
    bar()->switchPage();
    EXPECT_EQ(1, bar()->getCurPage());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(seventh->isVisible());
    // The page going out shrinks to 0.8 at once, before any update, while the one coming in starts
    // at full size.
    EXPECT_FLOAT_EQ(0.8f, first->getScaleX());
    EXPECT_FLOAT_EQ(1.f, seventh->getScaleX());
    int n = 0;
    while (bar()->isPageMoving() && n < 100) {
        bar()->update(1.f / 60.f);
        ++n;
        // The last update hides the old page, so both can be expected visible only while the move
        // is still running.
        if (bar()->isPageMoving()) {
            EXPECT_TRUE(first->isVisible()) << n;
            EXPECT_TRUE(seventh->isVisible()) << n;
        }
    }
    // 23 steps of a sixtieth are about 0.383 seconds and 22 about 0.367, so the slide's length
    // lies between the two.
    EXPECT_EQ(23, n);
    // At the end the new page rests at y 30 with full opacity, and the old one is parked below at
    // -61 and hidden.
    EXPECT_FLOAT_EQ(30.f, seventh->getPositionY());
    EXPECT_EQ(255, seventh->getColor().a);
    EXPECT_FLOAT_EQ(-61.f, first->getPositionY());
    EXPECT_FALSE(first->isVisible());
    // And back.
    bar()->switchPage();
    EXPECT_EQ(0, bar()->getCurPage());
    for (int i = 0; i < 100 && bar()->isPageMoving(); ++i)
        bar()->update(1.f / 60.f);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(seventh->isVisible());
}

TEST_F(HudSkill, ATalentResetDropsTheSkillsItNoLongerAllows)
{
    ASSERT_NE(nullptr, enterWithSkills());
    connect();
    frame();
    // Skill 131 in slot 2 needs talent 2.
    CTalentCfg::instance()->setCurActiveTalence(2);
    // Earlier messages are dropped first. With the needed talent active the refresh must change
    // nothing and send nothing.
    sent();
    bar()->refreshSkillsWhileTalenceReset();
    frame();
    EXPECT_EQ(131, bar()->getSetting()[2].id);
    EXPECT_TRUE(sent().empty());
    CTalentCfg::instance()->setCurActiveTalence(1);
    bar()->refreshSkillsWhileTalenceReset();
    frame();
    EXPECT_EQ(0, bar()->getSetting()[2].type);
    EXPECT_EQ(1, bar()->getSetting()[0].type) << "skills without a talent stay";
    std::vector<int> indexes;
    for (const worldtest::Sent& f : sent())
        if (f.id == pk::MSG_ShortcutSet)
            indexes.push_back(f.field<int8_t>(0) * 1000 + f.field<int32_t>(1));
    EXPECT_EQ(std::vector<int>{3000}, indexes);
    // The talent settings are shared by the whole program, so the talent goes back to 0 for the
    // tests that follow.
    CTalentCfg::instance()->setCurActiveTalence(0);
}

// ---- the skill tips -----------------------------------------------------------------------

TEST_F(HudSkill, TheSkillTipsShowOneSkillNextToThePoint)
{
    // The texts are replaced before the world is entered. Texts 367 to 369 name the three trigger
    // types a skill can have.
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(
        hudtest::hudTexts({{70, "Level "}, {71, "Needs "}, {367, "Active"}, {368, "Passive"}, {369, "Special"}}));
    ASSERT_NE(nullptr, enterWithSkills());
    SkillTips* tips = SkillTips::instance();
    ASSERT_NE(nullptr, tips->getWindow());
    ASSERT_EQ(window("TipsSkill1.ui"), tips->getWindow());
    ASSERT_NE(nullptr, tips->getIcon());
    EXPECT_EQ("skillicon", tips->getIcon()->getName());
    const SkillInfo* fire = SkillCfg::instance()->getSkillCfgData(111);
    const SkillInfo* guard = SkillCfg::instance()->getSkillCfgData(121);
    ASSERT_TRUE(fire && guard);

    tips->ShowTips(guard, eng::Point(700.f, 500.f));
    // The other skill was shown just before, so each label checked below had to be overwritten and
    // not only filled.
    tips->ShowTips(fire, eng::Point(400.f, 100.f));
    UI* win = tips->getWindow();
    EXPECT_TRUE(win->isVisible());
    // The window stands 165 points left of the given x: 400 gives 235, and the later 500 gives
    // 335. Its height is always half the screen's.
    EXPECT_EQ(eng::Point(235.f, float(kHeight) / 2.f), win->getPosition()) << "the point's y is ignored";
    EXPECT_EQ("Fire", tips->getNameLabel()->getText());
    EXPECT_EQ("Passive", tips->getTypeLabel()->getText());
    EXPECT_EQ("Burns a foe from afar", tips->getDescLabel()->getText());
    EXPECT_EQ("Level 10", tips->getLevelLabel()->getText());
    EXPECT_EQ("250", tips->getMoneyLabel()->getText());
    EXPECT_EQ("Needs Bag key", tips->getItemLabel()->getText());
    EXPECT_TRUE(tips->getIcon()->isVisible());
    ASSERT_TRUE(frameUntil([&] { return eng::ResourceLoader::getInstance()->pendingCount() == 0; }));
    frames(5, 1.f / 60.f);
    std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("skill_tips.png").string()));
    // The frame's navy fill around the window's place, the icon's red with its yellow disc.
    const eng::Point at = win->getRealPos();
    auto navy = [](const Pixel& p) { return p.b > 50 && p.b < 90 && p.r < 45 && p.g < 60; };
    // The area counted is 280 by 200 points around the window's position, 56000 pixels in all, so
    // texts and icon may cover much of the fill.
    EXPECT_GT(count(px, int(at.x) - 140, int(at.y) - 100, int(at.x) + 140, int(at.y) + 100, navy), 8000);
    const eng::Point icon = centreOf(tips->getIcon());
    auto yellow = [](const Pixel& p) { return p.r > 200 && p.g > 170 && p.b < 110; };
    EXPECT_GT(count(px, int(icon.x) - 20, int(icon.y) - 20, int(icon.x) + 20, int(icon.y) + 20, yellow), 300);
    // Text pixels (light) in the name label.
    const eng::Point name = centreOf(tips->getNameLabel());
    auto light = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(count(px, int(name.x) - 100, int(name.y) - 15, int(name.x) + 100, int(name.y) + 15, light), 20);

    // The next skill overwrites every label; a trigger type of 2 and no item.
    tips->ShowTips(guard, eng::Point(500.f, 0.f));
    EXPECT_EQ("Guard", tips->getNameLabel()->getText());
    EXPECT_EQ("Special", tips->getTypeLabel()->getText());
    EXPECT_EQ("Level 8", tips->getLevelLabel()->getText());
    EXPECT_EQ("150", tips->getMoneyLabel()->getText());
    // A skill that needs no item shows an empty label, not the word for the need on its own.
    EXPECT_EQ("", tips->getItemLabel()->getText());
    EXPECT_EQ(335.f, win->getPositionX());
    const SkillInfo* strike = SkillCfg::instance()->getSkillCfgData(1);
    ASSERT_NE(nullptr, strike);
    tips->ShowTips(strike, eng::Point(500.f, 0.f));
    EXPECT_EQ("Active", tips->getTypeLabel()->getText());

    // The close button hides it; so does a null skill; it stays loaded.
    const eng::Point close = centreOf(win->findUI("TipsClose1"));
    tap(close);
    // The button's action runs with the next frame; the window is still open right after the tap.
    frame();
    EXPECT_FALSE(win->isVisible());
    tips->ShowTips(fire, eng::Point(400.f, 0.f));
    EXPECT_TRUE(win->isVisible());
    tips->ShowTips(nullptr, eng::Point());
    EXPECT_FALSE(win->isVisible());
    tips->unInit();
    // The flag is read through the class because calling instance() would set everything up again
    // and make it true.
    EXPECT_FALSE(SkillTips::m_bIsInit);
    EXPECT_EQ(win, SkillTips::instance()->getWindow()) << "built again over the loaded window";
    EXPECT_TRUE(SkillTips::m_bIsInit);
}

// The item a skill needs may be one the server named: its name shows as the characters it holds.
TEST_F(HudSkill, TheSkillTipsShowAServerItemNameAsItsCharacters)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{71, "Needs "}}));
    ASSERT_NE(nullptr, enterWithSkills());
    const SkillInfo* fire = SkillCfg::instance()->getSkillCfgData(111);
    ASSERT_NE(nullptr, fire);
    constexpr int kItem = 930451;
    const std::string name = uitest::markedName(11);
    itemtest::serverItem(kItem, name);
    // A copy is changed, since the table's own entry is shared with every other reader.
    SkillInfo skill = *fire;
    skill.UseItemID = kItem;
    // The watch has to exist before the tips are shown, so that it sees any markup parsed while
    // the label is filled.
    uitest::MarkerWatch watch;
    SkillTips::instance()->ShowTips(&skill, eng::Point(400.f, 100.f));
    // The name must appear character by character, with nothing in it read as markup.
    EXPECT_EQ("Needs " + name, uitest::shownText(SkillTips::instance()->getItemLabel()));
    uitest::expectNoneParsed(watch);
}

// ---- activation ---------------------------------------------------------------------------

TEST_F(HudSkill, WhatATapSendsForEachKindOfSkillAndTarget)
{
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    CMonster* near = monster(kNear, 640, 400);
    CMonster* far = monster(kFar, 300, 100);
    ASSERT_TRUE(near && far);
    frame();
    const long long heroId = hero->getActorID();
    auto alive = [](CMonster* m, bool on) {
        // Only the dead bit changes and the other state flags stay. A monster marked dead is
        // passed over by the automatic choice of a target.
        const unsigned flags = m->getStateFlag();
        m->setStateFlag(on ? flags & ~Actor::kStateDead : flags | Actor::kStateDead);
    };

    struct Case {
        const char* name;
        ShortData entry;
        int slot;
        std::function<void()> setup;
        int skill;              // the request's skill, 0 for none
        long long target;       // its first target
        int frames;             // how long to wait for it
        long long frameTarget;  // the target frame's actor afterwards
    };
    // Each case names the request expected and the target left afterwards, which need not agree. A
    // self skill goes to the hero while the target frame stays at 0, and a skill that is refused
    // leaves the chosen target in place.
    const Case cases[] = {
        {"a dead target and none to choose: the frame keeps its target",
         {1, 101},
         0,
         [&] { Target::instance()->SetCurTargetID(kFar), alive(near, false), alive(far, false); },
         0,
         0,
         20,
         kFar},
        {"no target and none to choose", {1, 101}, 0, [&] { alive(near, false), alive(far, false); }, 0, 0, 20, 0},
        {"the target in reach", {1, 101}, 0, [&] { Target::instance()->SetCurTargetID(kNear); }, 101, kNear, 60, kNear},
        {"the target out of reach: the hero walks first",
         {1, 111},
         3,
         [&] { Target::instance()->SetCurTargetID(kFar); },
         0,
         0,
         2,
         kFar},
        {"a dead target gives way to the automatic choice",
         {1, 101},
         0,
         [&] { Target::instance()->SetCurTargetID(kFar), alive(far, false); },
         101,
         kNear,
         60,
         kNear},
        {"no target: the automatic choice", {1, 111}, 3, [] {}, 111, kNear, 60, kNear},
        {"a self skill starts at once on the hero", {1, 121}, 1, [] {}, 121, heroId, 1, 0},
        {"a self skill cooling down", {1, 121}, 1, [&] { hero->getHeroSkill(121)->cdRemaining = 4.f; }, 0, 0, 20, 0},
        {"a ground skill is not aimed",
         {1, 131},
         2,
         [&] { Target::instance()->SetCurTargetID(kNear); },
         0,
         0,
         20,
         kNear},
        {"a skill the table lacks", {1, 999}, 5, [&] { Target::instance()->SetCurTargetID(kNear); }, 0, 0, 20, kNear},
        {"the special skill on the hero", {4, 601}, -1, [] {}, 601, heroId, 1, 0},
        {"the common attack at the target",
         {5, 0},
         -1,
         [&] { Target::instance()->SetCurTargetID(kNear); },
         1,
         kNear,
         60,
         kNear},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state: no task, the hero back at its place, both
        // monsters alive, no cool-downs, no target and no focus. The case's own setup comes after
        // all of this, or the reset would undo it.
        navigation()->CancelNavigation();
        hero->setPosition(eng::Point(560.f, 400.f));
        alive(near, true);
        alive(far, true);
        for (Skill* s : hero->getHeroSkillContainer())
            s->cdRemaining = s->clientCdRemaining = 0.f;
        Target::instance()->HideTargetInfo();
        bar()->FocusShortCutItem(-1);
        settleHero(hero);
        sent();
        c.setup();
        // useShortKey takes a pointer to a changeable entry and the case is const, so it gets a
        // copy.
        ShortData entry = c.entry;
        bar()->useShortKey(&entry, c.slot);
        // The number of frames is part of the expectation: 1 for skills that start at once, 60
        // where the hero may have to get ready, 2 where he must still be walking.
        std::vector<pk::U2GS_UseSkillRequest> got = runUntilRequest(c.frames);
        if (c.skill == 0) {
            EXPECT_TRUE(got.empty()) << c.name << ": skill " << (got.empty() ? 0 : got[0].skillId);
        } else {
            ASSERT_FALSE(got.empty()) << c.name;
            EXPECT_EQ(c.skill, got[0].skillId) << c.name;
            ASSERT_FALSE(got[0].targetIds.empty()) << c.name;
            EXPECT_EQ(c.target, got[0].targetIds[0]) << c.name;
        }
        EXPECT_EQ(c.frameTarget, Target::instance()->getTargetID()) << c.name;
    }

    // The out-of-reach case left a one-shot fight walking to the far monster, its slot focused.
    navigation()->CancelNavigation();
    hero->setPosition(eng::Point(560.f, 400.f));
    Target::instance()->SetCurTargetID(kFar);
    // Unlike useShortKey above, this is the path of a tap on a cell: it looks up the slot's entry
    // itself.
    bar()->onChickShortKey(3);
    frame();
    NavigationTask* task = navigation()->GetCurTask();
    ASSERT_NE(nullptr, task);
    ASSERT_EQ(FightOnceTaskType, task->GetNavigationTaskType());
    EXPECT_EQ(kFar, static_cast<FightOnceTask*>(task)->GetTargetID());
    EXPECT_EQ(far->getPosition(), static_cast<FightOnceTask*>(task)->GetTargetPos());
    EXPECT_EQ(111, static_cast<FightOnceTask*>(task)->getSkillID());
    EXPECT_EQ(3, bar()->GetSelectedSkillShutCut());
    // A second tap during that fight queues the skill into it, and the skill filter takes it alone.
    bar()->onChickShortKey(0);
    EXPECT_EQ(task, navigation()->GetCurTask()) << "no new task";
    // The skills waiting to be used are kept by the task's target, so the queue is read from there
    // and not from the task.
    auto* aim = static_cast<ActorTarget*>(task->GetTarget());
    ASSERT_NE(nullptr, aim);
    EXPECT_EQ(std::vector<int>{101}, aim->getToBeUsingSkills());
    EXPECT_EQ(0, bar()->GetSelectedSkillShutCut());
    EXPECT_EQ(kFar, SkillFilterModule::instance()->getTarget());

    // During a fixed fight the tapped skill becomes the only queued one.
    navigation()->CancelNavigation();
    // From AddTask on the test leaves the task to the navigation and only compares its address.
    auto* fight = new FixFightTask(navigation());
    fight->SetTargetID(kNear);
    navigation()->AddTask(fight);
    frame();
    ASSERT_EQ(fight, navigation()->GetCurTask());
    Target::instance()->SetCurTargetID(kNear);
    bar()->onChickShortKey(3);
    EXPECT_EQ(fight, navigation()->GetCurTask());
    // A count of 1 shows that the tap did not line up a second fight behind the running one.
    EXPECT_EQ(1u, navigation()->GetTaskCount());
    auto* fightAim = static_cast<ActorTarget*>(fight->GetTarget());
    ASSERT_NE(nullptr, fightAim);
    EXPECT_EQ(std::vector<int>{111}, fightAim->getToBeUsingSkills());
    EXPECT_EQ(3, bar()->GetSelectedSkillShutCut());

    // Hanging up on monsters: the skill filter's queue takes it.
    navigation()->CancelNavigation();
    navigation()->AddTask(new HangUpMonsterTask(navigation()));
    frame();
    ASSERT_NE(nullptr, navigation()->GetCurTask());
    bar()->onChickShortKey(0);
    // While hanging up on monsters the skill waits in the filter module, not in the task's target
    // as in the two fights before.
    EXPECT_EQ(std::vector<int>{101}, SkillFilterModule::instance()->getToBeUsingSkills());
    EXPECT_EQ(0, bar()->GetSelectedSkillShutCut());
    navigation()->CancelNavigation();

    // A menu button opens its screen: the mail button asks for the mail list.
    sent();
    // Type 3 is a menu button and 16 is the one for the mail.
    ShortData mail{3, 16};
    bar()->useShortKey(&mail, 4);
    frame();
    const std::vector<int> ids = worldtest::ids(sent());
    // Opening the screen may send other messages too, so the mail request is only looked for among
    // them.
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), pk::MSG_RequestMailList));
}

TEST_F(HudSkill, AnItemShortcutUsesOnePieceOrLeavesTheCountToTheQuantityDialog)
{
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    // The bag's pages with their cells, as the item windows' set-up builds them.
    ItemBag::instance()->init();
    hero->setmaxEnabledBagCells(108);
    ItemBag::instance()->onHeroCreated();
    // Item 1001 has a "useMaxCount" of 5, the bag key 101 one of 1.
    struct Case {
        const char* name;
        int dataId;
        int amount;    // in the bag, 0 for none
        bool usedNow;  // one piece goes out at once
    } cases[] = {
        {"one piece is used at once", 1001, 1, true},
        {"seven pieces open the quantity dialog, nothing is sent yet", 1001, 7, false},
        {"a use limit of one uses one piece of many at once", 101, 5, true},
        {"an item that is not in the bag", 1002, 0, false},
    };
    long long nextId = 70;
    for (const Case& c : cases) {
        std::vector<pk::ItemInfo> items;
        if (c.amount > 0) {
            pk::ItemInfo info{};
            // Each case gets a new item id in the same cell, so nothing kept for the item before
            // can pass for this one.
            info.itemId = ++nextId;
            info.itemDataId = c.dataId;
            info.location = 0;
            info.cell = 3;
            info.amount = c.amount;
            items.push_back(info);
        }
        pk::PlayerBagInit bag;
        bag.items = items;
        // The message brings the whole bag, so the item of the case before is gone. With an amount
        // of 0 the list stays empty, which is the case of the missing item.
        pk::OnPlayerBagInit(&bag);
        frame();
        sent();
        // A type 2 entry names the kind of item, not one piece. One piece goes out at once when
        // the bag holds one or the use limit is 1; seven pieces with a limit of 5 leave a choice,
        // so the dialog asks.
        ShortData entry{2, c.dataId};
        bar()->useShortKey(&entry, 4);
        frame();
        int uses = 0;
        for (const worldtest::Sent& f : sent()) {
            if (f.id != pk::MSG_PlayerRequestUseItem)
                continue;
            pk::PlayerRequestUseItem use{};
            pk::Reader in(f.body.data(), f.body.data() + f.body.size());
            ASSERT_TRUE(pk::ReadPlayerRequestUseItem(in, use)) << c.name;
            EXPECT_EQ(0, use.flag) << c.name;
            // The request names the cell that the item was found in, which is cell 3 as set above.
            EXPECT_EQ(3, use.cell) << c.name;
            EXPECT_EQ(1, use.count) << c.name;
            ++uses;
        }
        EXPECT_EQ(c.usedNow ? 1 : 0, uses) << c.name;
        // The answer unlocks the cell for the next case.
        pk::PlayerUseItemResult result{};
        result.location = 0;
        result.cell = 3;
        pk::OnPlayerUseItemResult(&result);
    }
    // Both objects are shared by all tests, so the items and cells made here are cleared away.
    ItemMgr::instance()->Uninitialize();
    ItemBag::instance()->release();
}

TEST_F(HudSkill, AnEmptySlotOpensTheChooserForThatSlot)
{
    ASSERT_NE(nullptr, enterWithSkills());
    UI* chooser = hud()->getShortcutChooser();
    ASSERT_NE(nullptr, chooser);
    // Slot 7 is empty; slot 5 holds a skill of id 0.
    bar()->getSetting()[5] = ShortData{1, 0};
    // Slot 5 has the type of a skill but no id, and has to be treated like slot 7, which has
    // neither.
    for (int slot : {7, 5}) {
        // Both marks are reset on each pass, so the chooser opened for slot 7 cannot satisfy the
        // check for slot 5.
        chooser->setVisible(false);
        chooser->setUserData(nullptr);
        bar()->onChickShortKey(slot);
        frames(30, 1.f / 60.f);
        EXPECT_TRUE(chooser->isVisible()) << slot;
        ASSERT_NE(nullptr, chooser->getUserData()) << slot;
        // The chooser learns its slot through a pointer to an int kept as its user data.
        EXPECT_EQ(slot, *static_cast<int*>(chooser->getUserData())) << slot;
    }
    // An empty entry picked on the wheel does nothing: no chooser.
    chooser->setVisible(false);
    // This is the wheel's way in. It shares the entries with the bar but has no slot to offer the
    // chooser.
    bar()->onSelect(&bar()->getSetting()[7]);
    frame();
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(HudSkill, ATapOnASkillSlotSendsTheRequestAndTheServersAnswerRunsTheRing)
{
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    ASSERT_NE(nullptr, monster(kNear, 640, 400));
    Target::instance()->SetCurTargetID(kNear);
    Target::instance()->update();
    frames(30, 1.f / 60.f);
    sent();
    UI* cell = bar()->getCell(0);
    ASSERT_NE(nullptr, cell);
    EXPECT_FLOAT_EQ(0.f, bar()->getMaskPercent(0));
    // What a script's wait for a cool-down reads at the slot's place (pixels from the top left).
    const eng::Point at = centreOf(cell);
    // Screen pixels count from the top and the HUD's points from the bottom, so y is turned over
    // before the lookup.
    const auto coolDownThere = [&at] { return hostdriver::coolDownAt(at.x, float(kHeight) - at.y); };
    EXPECT_FLOAT_EQ(0.f, coolDownThere());
    tap(centreOf(cell));
    EXPECT_EQ(0, bar()->GetSelectedSkillShutCut()) << "the queued skill's slot is focused";
    std::vector<pk::U2GS_UseSkillRequest> got = runUntilRequest(60);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(101, got[0].skillId);
    EXPECT_EQ(std::vector<int64_t>{kNear}, got[0].targetIds);

    // The server's answer starts the cool-down; the slot's ring follows it down.
    pk::GS2U_UseSkillToObject answer{};
    answer.attackerId = hero->getActorID();
    answer.skillId = 101;
    answer.targetIds = {kNear};
    // The answer carries the combat id of the request just sent, which ties it to that use of the
    // skill.
    answer.combatId = got[0].combatId;
    answer.cooldownMs = 3000;
    pk::OnGS2U_UseSkillToObject(&answer);
    frame();
    // 3 percent of 3 seconds are 90 ms, so the ring has to start nearly full after one frame.
    EXPECT_GT(bar()->getMaskPercent(0), 97.f);
    EXPECT_FLOAT_EQ(bar()->getMaskPercent(0), coolDownThere());
    frames(90, 1.f / 60.f);
    // 90 frames of a sixtieth are 1.5 of the 3 seconds. The tolerance of 2 allows about 60 ms
    // either way.
    EXPECT_NEAR(50.f, bar()->getMaskPercent(0), 2.f);
    EXPECT_FLOAT_EQ(0.f, bar()->getMaskPercent(1));
    frames(100, 1.f / 60.f);
    // With the 100 further frames about 3.2 seconds have passed, so the ring has run out and must
    // read exactly 0.
    EXPECT_FLOAT_EQ(0.f, bar()->getMaskPercent(0));
    EXPECT_FLOAT_EQ(0.f, coolDownThere());
}

// ---- the hot-spring page ------------------------------------------------------------------

TEST_F(HudSkill, TheHotSpringPageTakesTheBarsPlaceAndSendsActionsAtABather)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{1748, "%d min left"}, {1749, "Time is up"}}));
    CHero* hero = enterWithSkills();
    ASSERT_NE(nullptr, hero);
    connect();
    UI* page = bar()->getSpaWindow();
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(page->isVisible());
    // The mount panel is a window of its own beside the bar, so the page has to hide it and bring
    // it back separately.
    UI* mount = window("Main_mountUI.ui");
    ASSERT_NE(nullptr, mount);

    bar()->ShowSpaUI(true);
    EXPECT_TRUE(bar()->isShowSpaUI());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(bar()->getWindow()->isVisible());
    EXPECT_FALSE(mount->isVisible());
    hud()->ChangeHandleMode(1);
    EXPECT_EQ(0, hud()->getHandleMode()) << "the handle mode stays while the page shows";
    EXPECT_FALSE(wheel()->isVisible());

    // A water cell and a dry one of the town.
    Map* town = map();
    eng::Point water, dry;
    bool haveWater = false;
    for (int y = 0; y < 24 && !haveWater; ++y) {
        for (int x = 0; x < 40 && !haveWater; ++x) {
            if (town->IsWater(x, y)) {
                // A cell is 32 points wide and 16 more lead to its middle: cell (3, 2) gives (112,
                // 80). The first water cell found is enough.
                water = eng::Point(float(x * 32 + 16), float(y * 32 + 16));
                haveWater = true;
            }
        }
    }
    ASSERT_TRUE(haveWater);
    dry = eng::Point(560.f, 400.f);
    // 560 / 32 and 400 / 32 are cut to cell (17, 12). The assertion keeps the test honest should
    // the town's map change.
    ASSERT_FALSE(town->IsWater(int(dry.x / 32), int(dry.y / 32)));

    // The two actions differ only in this: the kiss has a cool-down of 10 seconds, the other one
    // has none.
    hero->setflyKissCDTime(10.f);
    hero->setSpoofCDTime(0.f);
    UI* kiss = page->findUI("PointLiveBlue101");
    UI* spoof = page->findUI("PointLiveGreen101");
    ASSERT_TRUE(kiss && spoof);
    frame();
    sent();
    auto spaSends = [&] {
        std::vector<pk::U2GS_useHotspringEffect> out;
        // Reading takes the frames away, so each call gives only the actions sent since the call
        // before.
        for (const worldtest::Sent& s : sent()) {
            if (s.id != pk::MSG_U2GS_useHotspringEffect)
                continue;
            pk::U2GS_useHotspringEffect r;
            pk::Reader in(s.body.data(), s.body.data() + s.body.size());
            if (pk::ReadU2GS_useHotspringEffect(in, r))
                out.push_back(r);
        }
        return out;
    };
    // No target, then a dry hero, then a dry bather: a tip each and nothing sent.
    tap(centreOf(kiss));
    frame();
    EXPECT_TRUE(tipShown("t1750"));
    CMonster* bather = monster(kNear, int(dry.x) + 40, int(dry.y));
    ASSERT_NE(nullptr, bather);
    Target::instance()->SetCurTargetID(kNear);
    // Hero and bather both stand on dry ground now, so the tip that appears shows which of the two
    // is tested first.
    hero->setPosition(dry);
    tap(centreOf(kiss));
    frame();
    EXPECT_TRUE(tipShown("t1805")) << "the hero's tile is tested first";
    hero->setPosition(water);
    tap(centreOf(kiss));
    frame();
    EXPECT_TRUE(tipShown("t1806"));
    EXPECT_TRUE(spaSends().empty());
    // A refused action must not start the cool-down, or the first valid kiss below would be held
    // back.
    EXPECT_FALSE(hero->isFlyKissCDIng());

    // Both in the water: the first kiss is sent and starts its cool-down; the second is refused.
    bather->setPosition(water + eng::Point(8.f, 0.f));
    tap(centreOf(kiss));
    frame();
    tap(centreOf(kiss));
    frame();
    std::vector<pk::U2GS_useHotspringEffect> got = spaSends();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(1, got[0].effect);
    EXPECT_EQ(kNear, got[0].targetId);
    EXPECT_TRUE(hero->isFlyKissCDIng());
    // An action without a cool-down time goes out on every tap.
    tap(centreOf(spoof));
    frame();
    tap(centreOf(spoof));
    frame();
    got = spaSends();
    // The kiss was already taken by the call before, so both of these are the second action, one
    // for each tap.
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(2, got[1].effect);

    // The masks and the bathing time.
    hero->setflyKissRemainTime(5.f);
    // Whole minutes are shown and the rest is cut off: 59 seconds read 0 and 600 read 10. Only 0
    // seconds changes to the text for the end of the bath.
    hero->setSpaRemainTime(59);
    bar()->update(0.f);
    // 5 seconds left of the cool-down of 10 fill half the mask, while the action without a
    // cool-down time stays at 0.
    EXPECT_NEAR(50.f, bar()->getSpaMask(1)->getPercentage(), 0.01f);
    EXPECT_FLOAT_EQ(0.f, bar()->getSpaMask(2)->getPercentage());
    EXPECT_EQ("0 min left", bar()->getSpaTimeLabel()->getText());
    hero->setSpaRemainTime(600);
    bar()->update(0.f);
    EXPECT_EQ("10 min left", bar()->getSpaTimeLabel()->getText());
    frames(5, 1.f / 60.f);
    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("hud_spa.png").string()));
    auto green = [](const Pixel& p) { return p.g > 150 && p.r < 100 && p.b < 130; };
    const eng::Point s = centreOf(spoof);
    // The area is 60 by 60 points, so 1500 of its 3600 pixels have to be green.
    EXPECT_GT(count(px, int(s.x) - 30, int(s.y) - 30, int(s.x) + 30, int(s.y) + 30, green), 1500);
    hero->setSpaRemainTime(0);
    bar()->update(0.f);
    EXPECT_EQ("Time is up", bar()->getSpaTimeLabel()->getText());

    // Leaving: the bar and the mount panel again, the handle mode free.
    bar()->ShowSpaUI(false);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(bar()->getWindow()->isVisible());
    EXPECT_TRUE(mount->isVisible());
    // The same call was ignored while the page was open, so its success here shows that leaving
    // lifts the block.
    hud()->ChangeHandleMode(1);
    EXPECT_EQ(1, hud()->getHandleMode());
}
