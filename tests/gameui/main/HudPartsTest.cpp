// Parts of the HUD in the world: a shortcut slot's ring, count, icon and hit
// test; the target frame's bar and buffs; the ring menu on a player's head.
#include <cmath>
#include <list>

#include "gameui/HudTestSupport.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/MarkupMarker.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/CMonster.h"
#include "game/actor/CPlayer.h"
#include "game/actor/StateMachine.h"
#include "game/sprite/Animation.h"
#include "game/task/CTask.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/main/BuffListUI.h"
#include "gameui/main/BuffStrip.h"
#include "gameui/main/CTargetHeadMenu.h"
#include "gameui/main/HudElements.h"
#include "gameui/main/MFTimeAndBattery.h"
#include "gameui/main/Target.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/shortcut/CShortcutItem.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

namespace {

using hudtest::HudTest;

// Shared start of these tests: a world with the hero of id 10 in it and one frame already run, so
// the HUD has been through an update before a test reads it. A test that needs messages to the
// server calls connect() itself.
class HudParts : public HudTest {
protected:
    void SetUp() override
    {
        // The buffs' remaining times count against a clock of the test's own,
        // so no second boundary passes between a buff's start and its cell.
        clockNow = 1'700'000'000;
        // The unary plus turns the lambda into a plain function pointer. That works because it
        // captures nothing: clockNow is static, so the body reaches it without an object.
        setBuffClock(+[] { return clockNow; });
        // The clock is in place before the base set-up and the first frame, so buff times read
        // there already come from clockNow.
        HudTest::SetUp();
        hero = enterWorld(10);
        // A fatal failure here makes the test framework skip the test body, so the tests use hero
        // without checking it again. TearDown still runs.
        ASSERT_NE(nullptr, hero);
        frame();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the base takes the HUD down while the test clock is still
        // installed, and the clock goes last.
        HudTest::TearDown();
        setBuffClock(nullptr);
    }
    // Static, so it outlives one test. SetUp writes it anew each time because a test may move it
    // on, as the head strip test does by a second.
    static inline long long clockNow = 0;
    // Makes the monster through the handler of the server's monster list, then looks it up by id.
    // The result is null when no such actor exists or it is of another class, so callers check it.
    // The health is narrowed to eight signed bits: keep it within 0 to 100.
    CMonster* addMonster(long long id, int hpPercent)
    {
        pk::LookInfoMonsterList monsters;
        pk::LookInfoMonster m;
        m.monsterId = id;
        m.monsterDataId = 1;
        m.x = 600;
        m.y = 400;
        m.hpPercent = int8_t(hpPercent);
        monsters.monsters.push_back(m);
        pk::OnLookInfoMonsterList(&monsters);
        return dynamic_cast<CMonster*>(GameScene::GetActorManager()->FindActor(id));
    }
    // A slot in the skill bar's window, owned by it.
    CShortcutItem* slot()
    {
        CShortcutItem* item = CShortcutItem::create();
        // The window's child list keeps the slot alive, so the returned pointer is good until the
        // slot leaves its parent. A test that binds a ShortData on its own stack removes the slot
        // before it returns.
        window("SkillUI.ui")->addChild(item);
        return item;
    }
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(HudParts, AShortcutSlotShowsItsCoolDownCountAndIcon)
{
    CShortcutItem* item = slot();
    // The side of 80 that a slot has before any setting. The hit test further down builds its
    // centre of (40, 40) and its radius of 40 on it.
    EXPECT_EQ(80, item->getWidth());
    // Unbound: the ring stays at 0.
    item->update(0.1f);
    EXPECT_FLOAT_EQ(0.f, item->getCoolDownPercent());

    // A skill with 1.5 s left of its 3000 ms cool-down.
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    // The remaining time is in seconds and the skill's total in milliseconds, so the ring gets 1.5
    // * 1000 / 3000 = 50 percent. The ring shows what is left: it empties to 0 as the skill
    // becomes ready.
    hero->getHeroSkill(101)->cdRemaining = 1.5f;
    // The first value selects the kind of setting: 1 a skill, 2 an item, 5 the common attack, 0
    // nothing. The second is the id within that kind. The slot receives a pointer, so the variable
    // has to outlive its use there.
    ShortData skill{1, 101};
    item->setSetting(&skill, false);
    EXPECT_FALSE(item->getNumberLabel()->isVisible());
    item->update(0.f);
    EXPECT_FLOAT_EQ(50.f, item->getCoolDownPercent());
    hero->getHeroSkill(101)->cdRemaining = 0.f;
    item->update(0.f);
    EXPECT_FLOAT_EQ(0.f, item->getCoolDownPercent());
    // Attack-interval cool-downs count against the hero's attack speed.
    hero->getHeroSkill(101)->cdRemaining = 0.25f;
    // This flag changes what the remaining time is divided by: 0.25 s of an attack speed of 1000
    // ms is 25 percent, where the skill's own 3000 ms would give about 8.
    hero->getHeroSkill(101)->publicCD = true;
    hero->setAttackSpeed(1000);
    item->update(0.f);
    EXPECT_FLOAT_EQ(25.f, item->getCoolDownPercent());
    // The attack speed is the divisor here, so 0 needs an answer of its own.
    hero->setAttackSpeed(0);
    item->update(0.f);
    EXPECT_FLOAT_EQ(0.f, item->getCoolDownPercent()) << "an attack speed of 0 gives an empty ring";

    // An item in neither bag: a full ring, the count 0; the same picture twice loads once.
    ShortData potion{2, 1001};
    // Read as a starting value because binding the skill above may have loaded an icon already.
    // The checks below count from here: one load for two equal settings, a second one when the
    // last argument forces it.
    const int loads = item->getIconLoads();
    item->setSetting(&potion, false);
    item->setSetting(&potion, false);
    EXPECT_EQ(loads + 1, item->getIconLoads());
    item->setSetting(&potion, true);
    EXPECT_EQ(loads + 2, item->getIconLoads()) << "forced";
    EXPECT_TRUE(item->getNumberLabel()->isVisible());
    EXPECT_EQ("0", item->getNumberLabel()->getText());
    // The full ring comes from update(), not from binding the item: an item the hero has none of
    // counts as unusable and shows 100.
    item->update(0.f);
    EXPECT_FLOAT_EQ(100.f, item->getCoolDownPercent());

    // An empty setting clears the icon; a ring that was never built answers 100.
    ShortData empty{0, 0};
    item->setSetting(&empty, false);
    EXPECT_TRUE(item->getShownIconPath().empty());
    // Made by its constructor alone, without create(), so the parts that create() builds are
    // absent. Both calls on it have to cope with that; setMask() has no result to check and merely
    // has to return.
    CShortcutItem bare;
    EXPECT_FLOAT_EQ(100.f, bare.getCoolDownPercent());
    bare.setMask(false);
    // The settings live on this stack: the slot goes before they do.
    item->removeFromParentAndCleanup(true);
}

// The common attack's picture and an empty slot's plain one each give the slot their
// size, and the round hit area follows it.
TEST_F(HudParts, TheCommonAttackAndAnEmptySlotTakeTheirPicturesSize)
{
    CShortcutItem* item = slot();
    item->setPosition(100.f, 100.f);
    ShortData attack{5, 0};
    ShortData empty{0, 0};
    struct Case {
        ShortData* setting;
        const char* picture;
    };
    const Case cases[] = {{&attack, "Attack"}, {&empty, "Control_Button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The expected size is read from the picture's own region, so the test goes on holding
        // when the art changes size.
        const RenderBatchData* region = ImageCenter::instance().GetRenderBatch(c.picture);
        ASSERT_NE(nullptr, region);
        // Without this the second case could pass on a size left by the first. Starting from 50 by
        // 50 shows that setSetting() itself gives the slot its size.
        item->setSize(50, 50);  // shaped otherwise before
        item->setSetting(c.setting, false);
        ASSERT_NE(nullptr, item->getImage().m_pNormal);
        EXPECT_EQ(c.picture, item->getImage().m_pNormal->name);
        EXPECT_EQ(region->width, item->getWidth());
        EXPECT_EQ(region->height, item->getHeight());
        // Worked out after setSetting(), since the slot's size, and with it the centre, has just
        // changed.
        const eng::Point centre =
            item->getRealPos() + eng::Point(float(item->getWidth()) / 2.f, float(item->getHeight()) / 2.f);
        // The mean of the two half sides, (w / 2 + h / 2) / 2, which is (w + h) / 4. A picture of
        // 80 by 60 would give 35. The two probes lie one unit inside and one outside that circle.
        const float radius = float(region->width + region->height) / 4.f;
        EXPECT_TRUE(item->isPointInContentArea(centre + eng::Point(radius - 1.f, 0.f)));
        EXPECT_FALSE(item->isPointInContentArea(centre + eng::Point(radius + 1.f, 0.f)));
    }
    item->removeFromParentAndCleanup(true);
}

TEST_F(HudParts, ASlotIsHitWithinTheMeanOfItsHalfSides)
{
    CShortcutItem* item = slot();
    item->setPosition(100.f, 100.f);
    const eng::Point centre = item->getRealPos() + eng::Point(40.f, 40.f);
    struct Case {
        float dx, dy;
        bool hit;
    };
    // For the 80 by 80 slot the radius is 40 and the edge itself counts as a hit. The diagonal
    // pairs tell a circle from a square: (28, 28) is 39.6 from the centre and hits, (29, 29) is
    // 41.0 away and misses although it lies inside the square.
    const Case cases[] = {{40, 0, true},  {41, 0, false}, {0, -40, true},
                          {0, 41, false}, {28, 28, true}, {29, 29, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, item->isPointInContentArea(centre + eng::Point(c.dx, c.dy))) << c.dx << "," << c.dy;
}

TEST_F(HudParts, TheTargetFrameFollowsItsTargetsHealthAndBuffs)
{
    // Zero health is chosen because the two ways to draw the bar differ there: update() leaves it
    // full, updataTargetHP() clips it to nothing.
    CMonster* monster = addMonster(3001, 0);
    ASSERT_NE(nullptr, monster);
    Target* target = Target::instance();
    // An id no actor has keeps the frame empty.
    target->SetCurTargetID(999);
    EXPECT_EQ(0, target->getTargetID());
    target->SetCurTargetID(3001);
    target->SetCurTargetID(998);
    EXPECT_EQ(3001, target->getTargetID()) << "the previous target stays";
    target->update();
    EXPECT_TRUE(target->getWindow()->isVisible());
    // The bar keeps its width whatever the health is. What changes is the clip rectangle, so the
    // checks compare the clip's width with the element's.
    UI* hp = part("TargetUI.ui", "TargetHp");
    EXPECT_FLOAT_EQ(float(hp->getWidth()), hp->getClip()->size.width) << "no health still draws a full bar";
    target->updataTargetHP();
    EXPECT_FLOAT_EQ(0.f, hp->getClip()->size.width) << "until the per-frame refresh";
    EXPECT_EQ("Slime", part("TargetUI.ui", "TargetName")->getText());

    // Six buffs, newest last, the two newest without a table row would show; all show here.
    const int now = int(clockNow);
    for (int i = 1; i <= 6; ++i) {
        CharactorBuff buff;
        buff.buffID = 100 + i;
        buff.icon = 1;
        buff.startTime = now;
        // The sixth buff has 3606 s left, which is over 3600 and so shows as 3606 / 3600 = 1 hour.
        // The others have a duration of 0, for which the cell stays without text.
        buff.duration = i == 6 ? 3601 + 5 : 0;
        monster->getBuffList().push_back(buff);
    }
    target->updataTargetBuff(0.f);
    // The list is read from its end, so four cells hold ids 106, 105, 104 and 103, and the two
    // oldest buffs find no room.
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_TRUE(target->getBuffCell(cell)->isVisible()) << cell;
        EXPECT_EQ(106 - cell, target->getBuffCell(cell)->getParam64()) << "newest first";
    }
    EXPECT_EQ("1", target->getBuffIcon(0)->getText()) << "over an hour shows hours";
    EXPECT_EQ("", target->getBuffIcon(1)->getText()) << "no duration, no text";
    // Keeps the two oldest buffs, 101 and 102. The cells beyond them must be hidden and their id
    // set back to 0, or a touch could still find the buff they showed before.
    monster->getBuffList().resize(2);
    target->updataTargetBuff(0.f);
    EXPECT_TRUE(target->getBuffCell(1)->isVisible());
    EXPECT_FALSE(target->getBuffCell(2)->isVisible());
    EXPECT_EQ(0, target->getBuffCell(2)->getParam64());

    // The target leaving drops the frame.
    target->HideTargetInfo();
    EXPECT_FALSE(target->getWindow()->isVisible());
    EXPECT_EQ(0, target->getTargetID());
}

// Every target sets the portrait's picture: a kind with no picture, or one that fails its
// class check, leaves it empty rather than showing the previous target's face.
TEST_F(HudParts, ATargetWithoutAPictureShowsNoFaceOfThePreviousOne)
{
    CPlayer* player = addPlayer(2001, "Ally");
    ASSERT_NE(nullptr, player);
    Target* target = Target::instance();
    UI* portrait = target->getPortrait();
    ASSERT_NE(nullptr, portrait);
    struct Case {
        long long id;
        ACTORTYPE kind;  // an actor of no class of its own
    };
    const Case cases[] = {{5001, ACTORTYPE_NPC}, {5002, ACTORTYPE_TRANSPORT}, {5003, ACTORTYPE_OBJECT}};
    // A portrait can get its picture in two ways, as a region of an atlas or as a texture of its
    // own, so a face is gone when neither is set.
    const auto face = [portrait] { return portrait->getImage().m_pNormal || portrait->getImage().m_pTexture; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The player is selected again before each case, and the face is checked, so the later
        // check for an empty portrait cannot pass just because nothing was ever shown.
        target->SetCurTargetID(2001);
        target->update();
        ASSERT_TRUE(face()) << "the player's face";
        // A plain Actor labelled with a special kind: the frame picks its branch by the kind, and
        // the cast to that kind's class then fails. This is the path that must still clear the
        // picture.
        auto* thing = new Actor();
        thing->init();
        thing->setActorID(c.id);
        thing->setActorType(c.kind);
        GameScene::GetActorManager()->AddActor(thing);
        // Gives up the reference that new created. From here the actor lives by the actor
        // manager's hold, and the test goes on with its id rather than this pointer.
        thing->release();
        target->SetCurTargetID(c.id);
        target->update();
        EXPECT_EQ(c.id, target->getTargetID());
        EXPECT_TRUE(portrait->isVisible());
        EXPECT_FALSE(face()) << "no face left over";
    }
}

TEST_F(HudParts, BuffTimesShowInTheirLargestWholeUnit)
{
    struct Case {
        int seconds, shown;
    };
    // The limits are strict: above 3600 s the value is in hours, above 60 s in minutes, otherwise
    // in seconds, rounded down each time. So 3600 gives 60 minutes and 3601 gives 1 hour, 60 stays
    // 60 seconds and 61 becomes 1 minute, 7300 / 3600 gives 2.
    const Case cases[] = {{3601, 1}, {3600, 60}, {60, 60}, {61, 1}, {0, 0}, {7300, 2}, {119, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, Target::remainingShown(c.seconds)) << c.seconds;
}

TEST_F(HudParts, ThePlayersPortraitOpensTheRingMenuWhoseButtonsFlyOutAndBack)
{
    CPlayer* player = addPlayer(2001, "Ally");
    ASSERT_NE(nullptr, player);
    Target::instance()->SetCurTargetID(2001);
    Target::instance()->update();
    UI* portrait = Target::instance()->getPortrait();
    ASSERT_NE(nullptr, portrait);
    EXPECT_EQ(2001, portrait->getParam64());
    CTargetHeadMenu* menu = CTargetHeadMenu::instance();
    ASSERT_NE(nullptr, menu->getWindow());
    {
        eng::Touch probe;
        // Touch points count y from the top of the view, while centreOf() counts from the bottom,
        // so y is turned over. The probe asks which element would take the touch, so a failure
        // names whatever covers the portrait before the real press is sent.
        const eng::Point inView(centreOf(portrait).x, float(kHeight) - centreOf(portrait).y);
        probe.setTouchInfo(0, inView, inView, float(kHeight));
        UI* under = UIManager::Instance()->getTouchUI(&probe);
        EXPECT_EQ(portrait, under) << (under ? under->getName() : "none") << " " << centreOf(portrait).x << ","
                                   << centreOf(portrait).y;
    }
    touchDown(centreOf(portrait).x, centreOf(portrait).y);
    // The frame between press and release lets the HUD handle the two as separate events.
    frame();
    touchUp(centreOf(portrait).x, centreOf(portrait).y);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(2001, menu->getPlayerID());
    EXPECT_EQ("Ally", menu->getPlayerName());
    EXPECT_EQ(menu->getWindow(), UIManager::Instance()->getOnlyMessage());

    // Each button flies at 500 a second and lands exactly on its place.
    const TargetMenuData& first = menu->entry(0);
    const float distance = std::sqrt(first.distanceSq);
    // At 500 a second, an update of 0.1 s moves a button by 50. A distance of 120 would take
    // ceil(120 / 50) = 3 updates: still flying at 100 after two, landing on the third.
    const int steps = int(std::ceil(distance / 50.f));
    menu->update(0.f);  // closed -> flying out
    EXPECT_EQ(1, first.state);
    for (int i = 0; i < steps - 1; ++i)
        menu->update(0.1f);
    EXPECT_EQ(1, first.state) << "still flying after " << steps - 1 << " steps of 50";
    EXPECT_TRUE(first.button->isIgnoreTouch());
    // This step usually reaches past the goal, so the button has to be put on its place rather
    // than moved by the full 50. It takes touches from here on, not during the flight.
    menu->update(0.1f);
    EXPECT_EQ(2, first.state);
    EXPECT_EQ(first.targetPos, first.button->getPosition());
    EXPECT_FALSE(first.button->isIgnoreTouch());
    menu->show(true);
    EXPECT_EQ(2, first.state) << "asking for the open menu again restarts nothing";

    // Closing flies them back and hides them.
    menu->show(false);
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());
    // One update more than the flight needs, because leaving the open state can use up an update,
    // as leaving the closed state did above.
    for (int i = 0; i < steps + 1; ++i)
        menu->update(0.1f);
    EXPECT_EQ(0, first.state);
    EXPECT_FALSE(first.button->isVisible());

    // The portrait of a monster takes no press.
    CMonster* monster = addMonster(3002, 50);
    ASSERT_NE(nullptr, monster);
    Target::instance()->SetCurTargetID(3002);
    Target::instance()->update();
    // The portrait is the same element for each target, so the handler set for the player has to
    // be taken off again when a monster is selected.
    EXPECT_EQ(nullptr, portrait->getEvent(TE_TOUCH_DOWN).fun);
}

TEST_F(HudParts, ARingMenuButtonActsOnThePlayerAndCloses)
{
    connect();
    CTargetHeadMenu* menu = CTargetHeadMenu::instance();
    menu->setPlayerIDAndName(2001, "Ally");
    menu->show(true);
    frame();
    // Called for its effect: it drops the messages collected so far, so that the loop below sees
    // what the button caused.
    sent();
    menu->onIconClick(5);
    frame();
    bool duel = false;
    for (const worldtest::Sent& s : sent())
        if (s.id == pk::MSG_U2GS_QieCuoInvite)
            duel = s.field<int64_t>(0) == 2001;
    EXPECT_TRUE(duel) << "the duel invitation names the player";
    EXPECT_FALSE(menu->isOpen());
    menu->show(true);
    menu->onIconClick(42);
    EXPECT_FALSE(menu->isOpen()) << "an unknown button only closes";
}

TEST_F(HudParts, TheReviveDialogCountsDownAndRevivesAtTheRevivePointOnce)
{
    connect();
    UI* dialog = window("MessageRevive.ui");
    ASSERT_NE(nullptr, dialog);
    // An alive hero opens nothing.
    hero->setForceReliveTime(3.f);
    hud()->crate_deathUI("Wolf");
    EXPECT_FLOAT_EQ(-1.f, hero->getForceReliveTime());
    EXPECT_FALSE(dialog->isVisible());

    hero->GetStateMachine()->setStateForce(eCharactorState_Death, 0);
    ASSERT_TRUE(dialog->isVisible()) << "entering the dead state opens it";
    // The state change has opened the dialog already; this second call, now with a dead hero,
    // supplies the killer's name for the text.
    hud()->crate_deathUI("Wolf");
    EXPECT_EQ("By Wolf", dialog->findUI("text2")->getText());
    EXPECT_EQ("Here", dialog->findUI("text3")->getText()) << "the town allows a revive on the spot";
    EXPECT_TRUE(dialog->findUI("YES")->isVisible());
    EXPECT_EQ("In 5", dialog->findUI("textBox1")->getText());
    frame();
    sent();
    std::vector<std::string> shown;
    int reborns = 0;
    // Fourteen frames of 0.5 s make 7 s, two more than the countdown. The extra time shows that
    // reaching zero sends one revive request and not another on each later frame.
    for (int i = 0; i < 14; ++i) {
        frame(0.5f);
        const std::string t = dialog->findUI("textBox1")->getText();
        // Texts are stored when they change. The seconds are rounded down, so the first step,
        // which leaves at most 4.5 s, already reads "In 4", and the "In 5" checked above does not
        // come again.
        if (shown.empty() || shown.back() != t)
            shown.push_back(t);
        for (const worldtest::Sent& s : sent()) {
            if (s.id == pk::MSG_Reborn) {
                ++reborns;
                EXPECT_EQ(0, s.field<int8_t>(0)) << "at the revive point";
            }
        }
    }
    EXPECT_EQ((std::vector<std::string>{"In 4", "In 3", "In 2", "In 1", "In 0"}), shown);
    EXPECT_EQ(1, reborns);
    // The value -1 means that no countdown runs, which keeps later frames from sending again.
    EXPECT_FLOAT_EQ(-1.f, hud()->getRebornCountdown());

    // Without a revive item in the table the button does nothing and the countdown goes on.
    hero->GetStateMachine()->setStateForce(eCharactorState_Idle, 0);
    hero->GetStateMachine()->setStateForce(eCharactorState_Death, 0);
    RebornByPos(nullptr, nullptr);
    EXPECT_FLOAT_EQ(5.f, hud()->getRebornCountdown());
}

// The revive item as the server names it: the tip that sends the player to the mall shows
// the name as the characters it holds.
TEST_F(HudParts, TheReviveItemTipShowsAServerItemNameAsItsCharacters)
{
    // The text table is emptied and filled again with a known wording for text 275, so the
    // expected tip can be written out in full below.
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{275, "No %s in the bag"}}));
    const std::string name = uitest::markedName(12);
    itemtest::ServerItems items;
    items.define(100, name);
    // The watch begins after the item is defined and before the tip is made, so the span it covers
    // is the one in which the name passes into the tip.
    uitest::MarkerWatch watch;
    RebornByPos(nullptr, nullptr);
    EXPECT_EQ("No " + name + " in the bag", uitest::shownTip());
    uitest::expectNoneParsed(watch);
}

TEST_F(HudParts, TheHeadsBuffStripShowsTheNewestVisibleBuffsAndOpensTheList)
{
    const int now = int(clockNow);
    auto add = [&](int id, int duration) {
        CharactorBuff buff;
        buff.buffID = id;
        buff.icon = 1;
        buff.startTime = now;
        buff.duration = duration;
        hero->getBuffList().push_back(buff);
    };
    // Oldest first: 201, 202, 203, the hidden 204 and 205, 201 again (a second stack).
    add(201, 7300);
    add(202, 3600);
    add(203, 61);
    add(204, 60);
    add(205, 0);
    add(202, 60);
    frame();
    std::vector<long long> ids;
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(hud()->getPlayerBuffGrid(i)->isVisible()) << i;
        ids.push_back(hud()->getPlayerBuffGrid(i)->getParam64());
        texts.push_back(hud()->getPlayerBuffIcon(i)->getText());
    }
    // From newest to oldest the list is 202, 205, 204, 203, 202, 201. Leaving out 204 fills the
    // four cells with 202, 205, 203 and 202, and 201 no longer fits. Both entries of 202 show,
    // each with its own time: 60 s and 3600 s, which is 60 minutes.
    EXPECT_EQ((std::vector<long long>{202, 205, 203, 202}), ids) << "newest first, the hidden one skipped";
    EXPECT_EQ((std::vector<std::string>{"60", "", "1", "60"}), texts);
    // A second later: 59 s, 60 s and 59 whole minutes left.
    ++clockNow;
    frame();
    texts.clear();
    for (int i = 0; i < 4; ++i)
        texts.push_back(hud()->getPlayerBuffIcon(i)->getText());
    // The third cell goes from "1" to "60" because 61 s counted as one minute and 60 s is shown in
    // seconds. The buff without a duration stays without text as time passes.
    EXPECT_EQ((std::vector<std::string>{"59", "", "60", "59"}), texts);

    // Touching the strip opens the list at (240, 400): row 1 types 0, row 2 type 1, no type 2.
    tap(centreOf(hud()->getPlayerBuffGrid(0)));
    frame();
    BuffListUI* list = BuffListUI::instance();
    ASSERT_NE(nullptr, list->getWindow());
    EXPECT_TRUE(list->getWindow()->isVisible());
    EXPECT_EQ(hero, list->getShowBuffCharactor());
    EXPECT_EQ(eng::Point(240.f, 400.f), list->getWindow()->getPosition());
    std::vector<long long> row1, row2;
    // Grids are numbered through both rows, so the second row starts at kPerRow. Hidden grids are
    // left out, which makes the lists hold just what the player sees.
    for (int i = 0; i < BuffListUI::kPerRow; ++i) {
        if (list->getGrid(i)->isVisible())
            row1.push_back(list->getGrid(i)->getParam64());
        if (list->getGrid(BuffListUI::kPerRow + i)->isVisible())
            row2.push_back(list->getGrid(BuffListUI::kPerRow + i)->getParam64());
    }
    // The list has room for 201, which the strip of four cells left out. Within a row the order is
    // newest first, as in the strip.
    EXPECT_EQ((std::vector<long long>{202, 202, 201}), row1);
    EXPECT_EQ((std::vector<long long>{203}), row2);
    list->onSelectBuff(0);
    EXPECT_EQ("Swiftness", list->getInfo()->getText());
    EXPECT_TRUE(list->getLock()->isVisible());
    // Hidden by hand, because selecting grid 0 has just shown it. Otherwise the next check could
    // not tell whether selecting an empty grid shows the frame.
    list->getLock()->setVisible(false);
    list->onSelectBuff(5);
    EXPECT_FALSE(list->getLock()->isVisible()) << "an empty grid moves the frame but does not show it";
    // The character leaving closes the list on the next frame.
    list->setShowBuffCharactor(nullptr);
    frame();
    EXPECT_FALSE(list->getWindow()->isVisible());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());
}

TEST_F(HudParts, TheClockAndBatteryGaugeRefreshEveryTenSeconds)
{
    MFTimeAndBattery* gauge = MFTimeAndBattery::ShareInstance();
    ASSERT_NE(nullptr, gauge->getFill());
    ASSERT_NE(nullptr, gauge->getClock());
    UI* fill = gauge->getFill();
    struct Case {
        int level, charging;
        float width;
        const char* picture;
    };
    // The fill is 34 wide at level 100, so level 20 gives 6.8 and level 19 gives 6.46. The picture
    // changes between those two: 20 is still green, 19 is red. The third value of a case, the
    // charging flag, governs the light and not the fill.
    const Case cases[] = {{20, 0, 34.f * 0.2f, "Battery_green"},
                          {19, 1, 34.f * 0.19f, "Battery_red"},
                          {0, 0, 0.f, "Battery_red"},
                          {100, 1, 34.f, "Battery_green"}};
    RenderBatchData* green = ImageCenter::instance().GetRenderBatch("UI/Res/Battery_green.pvr.ccz");
    RenderBatchData* red = ImageCenter::instance().GetRenderBatch("UI/Res/Battery_red.pvr.ccz");
    ASSERT_TRUE(green && red);
    for (const Case& c : cases) {
        gauge->setBattery(c.level, c.charging);
        // Twenty frames of 0.5 s make the 10 s of a refresh period. setBattery() only stores the
        // values; the picture and the clip follow at the refresh.
        frames(20, 0.5f);  // one full refresh period
        ASSERT_NE(nullptr, fill->getClip()) << c.level;
        EXPECT_NEAR(c.width, fill->getClip()->size.width, 0.01f) << c.level;
        EXPECT_EQ(std::string(c.picture) == "Battery_green" ? green : red, fill->getImage().m_pNormal) << c.level;
        EXPECT_EQ(c.charging != 0, gauge->getLight()->isVisible()) << c.level;
    }
    const std::string clock = gauge->getClock()->getText();
    // The clock shows the real time, so its form is checked, two digits either side of a colon,
    // and not its value.
    ASSERT_EQ(5u, clock.size()) << clock;
    EXPECT_EQ(':', clock[2]);
    // A report 3 s after a refresh shows 7 s later, not before.
    gauge->UpdateUI(10.f);
    gauge->setBattery(50, 0);
    frames(6, 0.5f);
    // With the 3 s of frames this makes 9.9 s, just short of the period. The next 0.1 s completes
    // it, and level 50 then gives 34 * 0.5 = 17.
    gauge->UpdateUI(6.9f);
    EXPECT_NEAR(34.f, fill->getClip()->size.width, 0.01f) << "still the last refresh's level";
    gauge->UpdateUI(0.1f);
    EXPECT_NEAR(17.f, fill->getClip()->size.width, 0.01f);
}

// A gauge built again (the window made anew) shows its picture at the next refresh, at the
// level the last one showed too, and keeps it over refreshes that change nothing.
TEST_F(HudParts, TheBatteryGaugeBuiltAgainShowsItsPicture)
{
    MFTimeAndBattery* gauge = MFTimeAndBattery::ShareInstance();
    RenderBatchData* red = ImageCenter::instance().GetRenderBatch("UI/Res/Battery_red.pvr.ccz");
    ASSERT_NE(nullptr, red);
    gauge->setBattery(10, 0);
    gauge->UpdateUI(MFTimeAndBattery::kRefreshSeconds);
    ASSERT_NE(nullptr, gauge->getFill());
    ASSERT_EQ(red, gauge->getFill()->getImage().m_pNormal);
    UI* before = gauge->getFill();
    // The gauge is one shared object that outlives its elements. Whatever it remembers about the
    // last picture shown must not stop the new fill from getting one, although level 10 calls for
    // the same red picture as before.
    gauge->UnInit();
    gauge->Init();
    UI* fill = gauge->getFill();
    ASSERT_NE(nullptr, fill);
    // Proves that the fill really is another element; the old pointer is compared here and not
    // followed.
    ASSERT_NE(before, fill);
    gauge->setBattery(10, 0);
    // The first refresh has to set the picture on the new fill; the second, with nothing changed,
    // has to leave it there.
    for (int refresh = 0; refresh < 2; ++refresh) {
        gauge->UpdateUI(MFTimeAndBattery::kRefreshSeconds);
        EXPECT_EQ(red, fill->getImage().m_pNormal) << refresh;
        ASSERT_NE(nullptr, fill->getClip());
        EXPECT_NEAR(34.f * 0.1f, fill->getClip()->size.width, 0.01f) << refresh;
    }
}

TEST_F(HudParts, TheQuestShortcutsOfferTheNextMainQuestWithItsState)
{
    UI* quests = window("TaskShortCutUI.ui");
    ASSERT_NE(nullptr, quests);
    std::list<int> acceptable;
    tasks()->InitialCanAcceptTask(&acceptable);
    int firstMain = 0;
    for (int id : acceptable) {
        // Category 0 marks a main quest. The list may hold ids without a quest behind them, so the
        // lookup is checked before the category is read.
        if (tasks()->GetTask(id) && tasks()->GetTask(id)->category == 0) {
            firstMain = id;
            break;
        }
    }
    ASSERT_NE(0, firstMain) << "the test quests offer a main quest";
    std::list<int> shown;
    tasks()->UpdateDisplayTask(&shown);
    // The offer of the next main quest is what the shortcuts fall back on when no accepted quest
    // is there to show, so the list must be empty for this case.
    ASSERT_TRUE(shown.empty()) << "nothing accepted yet";

    hud()->UpdateTaskShortCut();
    // The second call is on purpose: an update that added a focus frame each time would leave two
    // on the button, and the count below would be 2.
    hud()->UpdateTaskShortCut();
    UI* first = quests->findUI("taskShortCut1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isIgnoreTouch());
    // The tag carries the quest's id, on the shortcut and on its teleport button alike.
    EXPECT_EQ(firstMain, first->getTag());
    EXPECT_EQ(tasks()->GetTask(firstMain)->name, quests->findUI("taskShortCutLabel1")->getText());
    EXPECT_EQ(ImageCenter::instance().GetRenderBatch("UI/Res/QuestON.pvr.ccz"),
              quests->findUI("taskShortCutIcon1")->getImage().m_pNormal);
    EXPECT_EQ(firstMain, quests->findUI("Map_Teleporter1")->getTag());
    int frames = 0;
    QVUIAnimation* focus = nullptr;
    for (eng::Node* n : first->getChildren()) {
        if (auto* ui = dynamic_cast<UI*>(n); ui && ui->getName() == "FocusRectAnimation") {
            ++frames;
            focus = dynamic_cast<QVUIAnimation*>(ui);
        }
    }
    EXPECT_EQ(1, frames) << "one focus frame after two updates";
    ASSERT_NE(nullptr, focus);
    // Once the effect sprite is there, the frame covers the quest's button.
    spritetest::settle();
    frame();
    spritetest::expectCoversHost(focus, 8, first);
    EXPECT_FALSE(quests->findUI("taskShortCut2")->isVisible());
    EXPECT_FALSE(quests->findUI("Map_Teleporter2")->isVisible());

    // The state icons of a finished quest and one in progress.
    CTask* quest = tasks()->GetTask(firstMain);
    // The state is set straight on the quest and shown through shortcut 2, so both icons can be
    // checked without playing the quest. It goes back to TASKSTATE_NONE at the end.
    quest->setTaskState(TASKSTATE_FINISHED);
    hud()->TaskShortAnimAndInfo(2, firstMain, true);
    EXPECT_EQ(ImageCenter::instance().GetRenderBatch("UI/Res/QuestComplete1.pvr.ccz"),
              quests->findUI("taskShortCutIcon2")->getImage().m_pNormal);
    quest->setTaskState(TASKSTATE_ACCEPTED);
    hud()->TaskShortAnimAndInfo(2, firstMain, true);
    EXPECT_EQ(ImageCenter::instance().GetRenderBatch("UI/Res/QuestComplete2.pvr.ccz"),
              quests->findUI("taskShortCutIcon2")->getImage().m_pNormal);
    quest->setTaskState(TASKSTATE_NONE);
    hud()->TaskShortAnimAndInfo(3, firstMain, true);  // no third shortcut
}

namespace {
// The label clock in milliseconds. It is a global because setFightClock() is given a plain
// function, which can carry no state of its own.
long long g_fightNow = 0;
long long fakeFightClock() { return g_fightNow; }
}  // namespace

TEST_F(HudParts, FightingPowerLabelsHopDriftRightAndGoAfterASecond)
{
    g_fightNow = 5'000'000;
    CGameMainUI::setFightClock(fakeFightClock);
    struct Case {
        int change;
        const char* text;
    };
    const Case cases[] = {{-120, "<O=11>-120</O>"}, {35, "<O=11>+35</O>"}, {0, nullptr}, {7, "<O=11>+7</O>"}};
    // The count of labels runs for the process: earlier cases may have made some.
    const int before = hud()->getFightLabelCount();
    // Label windows are copies told apart by their running number. With 2 made before, -120
    // becomes copy 3, +35 copy 4 and +7 copy 5, and the change of 0 uses up no number.
    int loaded = before;
    for (const Case& c : cases) {
        hud()->showPlayerFighting(c.change);
        if (!c.text) {
            EXPECT_EQ(loaded, hud()->getFightLabelCount()) << "a change of 0 makes no label";
            continue;
        }
        ++loaded;
        UI* w = UIManager::Instance()->findUI("FightChange.ui", loaded);
        ASSERT_NE(nullptr, w) << "copy " << loaded;
        UI* label = w->findUI("changeFight");
        ASSERT_NE(nullptr, label);
        // A gain gets a plus sign put in front, while a loss brings its own minus sign.
        EXPECT_EQ(c.text, label->getText()) << c.change;
        EXPECT_FLOAT_EQ(100.f, w->getPositionX());
        EXPECT_FLOAT_EQ(float(kHeight) - 60.f, w->getPositionY());
    }
    ASSERT_EQ(3u, hud()->getFightLabels().size());

    // The first label's motion, driven frame by frame.
    UI* w = hud()->getFightLabels().front().window;
    struct Step {
        int atMs;
        float dt;
        float dx, dy;
    };
    // The drift speed starts at 500 and grows by 2 a frame before it is used: 502 * 0.04 = 20.08,
    // then 504 * 0.04 = 20.16. The hop is 6 a frame whatever the frame's length, up to and
    // including 80 ms and down after it, so two steps up and two down end at the starting height.
    const Step steps[] = {
        {40, 0.04f, (500.f + 2.f) * 0.04f, 6.f},                           // hops up and drifts right
        {80, 0.04f, (502.f + 2.f) * 0.04f, 6.f},                           // still up at 80 ms
        {120, 0.04f, (504.f + 2.f) * 0.04f, -6.f},                         // then down
        {160, 0.04f, (506.f + 2.f) * 0.04f, -6.f}, {500, 0.1f, 0.f, 0.f},  // then stays where it is
    };
    for (const Step& s : steps) {
        g_fightNow = 5'000'000 + s.atMs;
        // The position is read anew before each step, so each row checks its own movement and an
        // error in one does not carry over to the next.
        const float x = w->getPositionX(), y = w->getPositionY();
        // Called directly instead of running a frame, which gives this label exactly the time and
        // step length of the row and leaves the other two alone.
        PlayerFightCallBack(w, s.dt);
        EXPECT_NEAR(x + s.dx, w->getPositionX(), 1e-3f) << s.atMs << " ms";
        EXPECT_NEAR(y + s.dy, w->getPositionY(), 1e-3f) << s.atMs << " ms";
    }
    EXPECT_TRUE(w->isVisible());
    g_fightNow = 5'000'000 + 1000;
    PlayerFightCallBack(w, 0.016f);
    EXPECT_FALSE(w->isVisible());
    // The record stays in the list but lets go of its window, so nothing can reach the window
    // after it has gone.
    EXPECT_EQ(nullptr, hud()->getFightLabels().front().window);
    // The other two, made at the same moment, go by their own frames.
    frames(4, 1.f / 60.f);
    for (int i = before + 1; i <= before + 3; ++i)
        EXPECT_EQ(nullptr, UIManager::Instance()->findUI("FightChange.ui", i)) << "copy " << i << " after one second";
    EXPECT_EQ(3u, hud()->getFightLabels().size()) << "the records stay";
    CGameMainUI::setFightClock(nullptr);
}

TEST_F(HudParts, TheRideButtonMountsDismountsOrExplainsTheEscort)
{
    connect();
    pk::GS2U_QueryMyMountInfoResult mounts;
    mounts.mounts.push_back(pk::mountInfo{3, 1, 1, 0, 0, 0, 0});
    CHeroMount::instance()->OnQueryMyMountInfo(&mounts);
    // Taken from the text table, so the test follows the wording there.
    const std::string escortTip = CText::Instance()->GetText(714);
    // A tip waits in a queue before it gets a label on the screen, so both lists are searched. A
    // shown tip may have no label, which is why the pointer is checked first.
    auto tipShown = [&] {
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            if (tip.text.find(escortTip) != std::string::npos)
                return true;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            if (tip.label && tip.label->getText().find(escortTip) != std::string::npos)
                return true;
        return false;
    };
    struct Case {
        const char* name;
        bool riding;
        bool escorting;
        std::vector<int> sent;
        bool tip;
    };
    // Riding is decided before escorting: a hero on a mount can get off even during an escort. The
    // escort stops the hero from mounting, and then a tip takes the place of the request.
    const Case cases[] = {
        {"on foot", false, false, {pk::MSG_U2GS_MountUpRequest}, false},
        {"riding", true, false, {pk::MSG_U2GS_MountDownRequest}, false},
        {"riding while escorting", true, true, {pk::MSG_U2GS_MountDownRequest}, false},
        {"escorting on foot", false, true, {}, true},
    };
    for (const Case& c : cases) {
        // Clears the tips of the case before, which would otherwise be found again.
        MessageTips::instance()->unInit();
        hero->setInMount(c.riding);
        ConvoySystem::Instance()->setConvoyFlag(c.escorting);
        sent();
        // Through the ride button, as the player touches it.
        tap(centreOf(part("Main_mountUI.ui", "RideButton")));
        frames(2, 1.f / 60.f);
        EXPECT_EQ(c.sent, worldtest::ids(sent())) << c.name;
        EXPECT_EQ(c.tip, tipShown()) << c.name;
    }
    // The escort flag sits in a shared object that outlives this test, so it is put back.
    ConvoySystem::Instance()->setConvoyFlag(false);
    hero->setInMount(false);
}

TEST_F(HudParts, AGlFrameShowsAFightingPowerLabelInItsBitmapFont)
{
    g_fightNow = 7'000'000;
    CGameMainUI::setFightClock(fakeFightClock);
    frames(2, 1.f / 60.f);
    // The picture before the label exists. The same pixels are compared afterwards, so what the
    // scene draws beneath the label does not count as a change.
    const std::vector<uint8_t> before = view.readPixels();
    hud()->showPlayerFighting(35);
    // Past its hop and drift: it stands still for the picture.
    g_fightNow += 500;
    frames(2, 1.f / 60.f);
    const std::vector<uint8_t> after = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(hudtest::outputFile("hud_fight_label.png").string()));
    UI* w = UIManager::Instance()->findUI("FightChange.ui", hud()->getFightLabelCount());
    ASSERT_NE(nullptr, w);
    ASSERT_TRUE(w->isVisible());
    UI* label = w->findUI("changeFight");
    const eng::Point at = label->getRealPos();
    // The label's box is cut to the view, so no pixel outside the buffer is read when part of it
    // lies beyond an edge.
    const int x0 = std::max(0, int(at.x)), y0 = std::max(0, int(at.y));
    const int x1 = std::min(int(kWidth), int(at.x) + label->getWidth());
    const int y1 = std::min(int(kHeight), int(at.y) + label->getHeight());
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const hudtest::Pixel a = rendertest::pixelAt(before, kWidth, kHeight, x, y);
            const hudtest::Pixel b = rendertest::pixelAt(after, kWidth, kHeight, x, y);
            // The differences of the three colour channels are added, at most 3 * 255 = 765. A
            // limit of 90 passes over small shifts in the background and counts the clear change
            // that a digit makes.
            changed += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 150) << "the digits of +35 at " << at.x << "," << at.y;
    // Outside the label's box nothing of it is drawn.
    int elsewhere = 0;
    // A square of 40 by 40 pixels away from the label serves as a control: if the whole scene had
    // changed, these pixels would differ as well and the count above would prove nothing.
    for (int y = 0; y < 40; ++y) {
        for (int x = kWidth - 300; x < kWidth - 260; ++x) {
            const hudtest::Pixel a = rendertest::pixelAt(before, kWidth, kHeight, x, y);
            const hudtest::Pixel b = rendertest::pixelAt(after, kWidth, kHeight, x, y);
            elsewhere += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) ? 1 : 0;
        }
    }
    EXPECT_EQ(0, elsewhere);
    CGameMainUI::setFightClock(nullptr);
}

TEST_F(HudParts, AGlFrameShowsASlotIconCutRound)
{
    CShortcutItem* item = slot();
    item->setPosition(-700.f, 250.f);
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    item->setMask(false);
    // The slot without an icon, then with the skill's icon, each read once the
    // slot's square stays the same from one frame to the next.
    const eng::Point at = item->getIcon()->getRealPos();
    const int x = int(at.x), y = int(at.y);
    const std::vector<uint8_t> bare = settledPixels(x, y, x + 64, y + 64);
    ShortData skill{1, 101};
    item->setSetting(&skill, false);
    ASSERT_FALSE(item->getShownIconPath().empty());
    ASSERT_NE(nullptr, item->getIcon()->getImage().m_pTexture) << "a masked texture of its own";
    // Both pictures are probed at the same coordinates, so the icon must not have moved when it
    // got its picture.
    ASSERT_EQ(at, item->getIcon()->getRealPos());
    const std::vector<uint8_t> shown = settledPixels(x, y, x + 64, y + 64);
    ASSERT_TRUE(view.saveScreenshot(hudtest::outputFile("hud_slot_round_icon.png").string()));
    // The parameters x and y hide the outer ones of the same name: inside, they are full view
    // coordinates, while the probes add their offsets to the icon's corner first.
    auto differ = [&](int x, int y) {
        const hudtest::Pixel a = rendertest::pixelAt(bare, kWidth, kHeight, x, y);
        const hudtest::Pixel b = rendertest::pixelAt(shown, kWidth, kHeight, x, y);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    struct Probe {
        const char* name;
        int dx, dy;
        bool icon;
    };
    // The icon's square is 64 wide, so its inscribed circle has its centre at (32, 32) and a
    // radius of 32. The corner probes lie 40 or more away from the centre, for example (2, 2) at
    // 42.4, and must not change. The point (12, 32) is 20 away and must.
    const Probe probes[] = {
        {"lower left corner", 2, 2, false}, {"upper right corner", 61, 61, false}, {"upper left corner", 3, 60, false},
        {"centre", 32, 32, true},           {"left of the centre", 12, 32, true},
    };
    for (const Probe& p : probes) {
        if (p.icon)
            EXPECT_GT(differ(x + p.dx, y + p.dy), 30) << p.name << " shows the icon";
        else
            EXPECT_LT(differ(x + p.dx, y + p.dy), 12) << p.name << " is cut away";
    }
    // The setting lives on this stack: the slot goes before it does.
    item->removeFromParentAndCleanup(true);
}

TEST_F(HudParts, AFittedHighlightCoversItsHostWhateverTheElementsOwnSize)
{
    struct Case {
        int hostW, hostH;
        int ownW, ownH;  // the animation element's own size
    };
    // The hosts include a square and oblongs, and the element has no size, its host's size or a
    // smaller one. The last case would fail if the centre were worked out from the element instead
    // of the host.
    const Case cases[] = {{72, 72, 0, 0}, {72, 72, 72, 72}, {60, 40, 0, 0}, {60, 40, 60, 40}, {50, 30, 20, 10}};
    UI* root = window("Main_Map.ui");
    ASSERT_NE(nullptr, root);
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hostW) + "x" + std::to_string(c.hostH) + " host, element " +
                     std::to_string(c.ownW) + "x" + std::to_string(c.ownH));
        UI* host = hud::element(c.hostW, c.hostH, "FitHost");
        host->setPosition(100.f, 50.f);
        root->addChild(host);
        QVUIAnimation* highlight = hud::animation("", c.ownW, c.ownH);
        host->addChild(highlight);
        highlight->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
        // Loading ends on another path than the frame loop: the wait lets the loader finish and
        // the frame lets the game take up the result, which may ask for more. The limit of 200
        // rounds turns an endless load into a failed check below.
        for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
            loader->waitUntilIdle();
            frame();
        }
        ASSERT_TRUE(highlight->fitToHost(host, 8));
        // The animation's origin (its frame centred on it) on the host's centre.
        spritetest::expectCoversHost(highlight, 8, host);
        // Takes the highlight out together with its host, so the next case starts without an older
        // host in the window.
        host->removeFromParentAndCleanup(true);
    }
}
