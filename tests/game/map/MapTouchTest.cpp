// Touches on the map: taps walk the hero (or pick an actor), quick swipes
// dash, held fingers re-target; and the hero's walks planned on the map.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/NullGLView.h"
#include "game/MapTestSupport.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CNpc.h"
#include "game/actor/Click.h"
#include "game/actor/DirectionModule.h"
#include "protocol/pk_player_world.h"

namespace {

// A map of 40 x 20 cells: cells 10-12 blocked but in the bottom three rows,
// water at the bottom-left corner (cells 0-3, rows 0-3 from the bottom),
// two stations beyond the wall.
class MapTouch : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        view.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string root = testsupport::freshDir("maps");
        useRoot(root);
        // Row 0 of the text is the top of the map. Rows 0-16 get the wall, which leaves rows
        // 17-19, y below 96, as the gap; cells 10-12 span x 320 to 415.
        std::vector<std::string> rows(20, std::string(40, '.'));
        for (size_t j = 0; j < 17; ++j)  // a wall with a gap in the bottom three rows
            rows[j].replace(10, 3, "###");
        std::vector<char> scene =
            maptest::sceneBytes(40, 20, maptest::gridFromRows(rows), {}, {{1, 30, 2, {2}}, {2, 35, 2, {1}}});
        maptest::loadMaps(root, {{maptest::setting(1), scene}});
        std::vector<char> water = maptest::header(40, 20);
        // The bytes run column by column, so the flag for (x, j) lies x * 20 + j bytes after the
        // header. Here j counts from the top: 16-19 are the bottom four rows.
        for (int x = 0; x < 40; ++x)
            for (int j = 0; j < 20; ++j)
                water.push_back(x < 4 && j >= 16 ? 1 : 0);
        maptest::writeFile(root + "/Map/Map1_Water.scn", water);
        maptest::loadMaps(root, {{maptest::setting(1), scene}});
        connect();
        hero = enterAsHero(5);
        ASSERT_NE(nullptr, hero);
        map()->initialize(&maptest::table()[1]);
        hero->SetNewPos(eng::Point(100.f, 100.f));
        map()->GetCamera()->setCurPos(eng::Point(0.f, 0.f));
        // Drops what entering the world has sent, so that a test reads only its own messages.
        sent();
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        // The view is a member of the fixture and dies with it, so the Director must let go of it
        // here.
        eng::Director::getInstance()->setOpenGLView(nullptr);
    }
    // A touch at a map point while the camera stands at (0, 0).
    eng::Touch* touchAt(float x, float y)
    {
        // Screen y runs down from the top, so map y 100 is handed over as 480 - 100 - 1 = 379. One
        // Touch object is reused: the next call overwrites the last position.
        touch.setTouchInfo(1, eng::Point(x, 480.f - y - 1.f), eng::Point(x, 480.f - y - 1.f), 480.f);
        return &touch;
    }
    // The map's own timers advance without the hero moving.
    void hold(float seconds)
    {
        // Time passes in whole steps of 0.05 s, so hold(0.32) really runs seven of them, 0.35 s.
        // The 1e-4 keeps a rounding error in t from adding a step: hold(0.25) is five.
        for (float t = 0.f; t + 1e-4f < seconds; t += 0.05f)
            map()->update(0.05f);
    }
    eng::Point heroTarget() { return heroRouting()->GetTargetPos(); }

    eng::NullGLView view{800.f, 480.f};
    eng::Touch touch;
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(MapTouch, ATapOnABlockedCellWalksToTheFirstOpenPointBackTowardTheHero)
{
    scene->ccTouchBegan(touchAt(352.f, 100.f), nullptr);
    EXPECT_TRUE(scene->ccTouchEnd(touchAt(352.f, 100.f), nullptr));
    EXPECT_EQ(eng::Point(288.f, 100.f), heroTarget()) << "352 and 320 are blocked, 288 is open";
    Click* click = GameScene::GetActorManager()->GetClick();
    ASSERT_NE(nullptr, click);
    EXPECT_TRUE(click->isVisible()) << "the touch mark shows where the finger was";
    EXPECT_EQ(eng::Point(352.f, 100.f), click->getPosition());

    scene->ccTouchBegan(touchAt(500.f, 300.f), nullptr);
    scene->ccTouchEnd(touchAt(500.f, 300.f), nullptr);
    EXPECT_EQ(eng::Point(500.f, 300.f), heroTarget()) << "an open cell is walked to as it is";
}

TEST_F(MapTouch, StepsBackAlwaysTakeTheFirstStep)
{
    // (100, 0) lies in open cell 3, yet one step of 32 toward the first point is taken before any
    // cell is accepted, giving 68.
    EXPECT_EQ(eng::Point(68.f, 0.f), map()->GetAccessPosByStep(eng::Point(0.f, 0.f), eng::Point(100.f, 0.f)));
    EXPECT_EQ(eng::Point(288.f, 200.f), map()->GetAccessPosByStep(eng::Point(200.f, 200.f), eng::Point(384.f, 200.f)));
    // With both points the same there is no direction to step in, and the point comes back
    // unchanged.
    EXPECT_EQ(eng::Point(5.f, 5.f), map()->GetAccessPosByStep(eng::Point(5.f, 5.f), eng::Point(5.f, 5.f)));
    EXPECT_FALSE(map()->CanWalkThrough(-1, 0));
    EXPECT_FALSE(map()->CanWalkThrough(40, 0));
    EXPECT_FALSE(map()->CanWalkThrough(-0.5f + 11.f, 3.f)) << "10.5 is cell 10";
    EXPECT_TRUE(map()->IsWater(0, 0));
    EXPECT_FALSE(map()->IsWater(4, 0));
}

TEST_F(MapTouch, AQuickSwipeDashesTheHeroAndASlowOrShortOneIsATap)
{
    hero->SetNewPos(eng::Point(200.f, 200.f));
    scene->ccTouchBegan(touchAt(400.f, 240.f), nullptr);
    hold(0.25f);
    EXPECT_TRUE(scene->ccTouchEnd(touchAt(460.f, 240.f), nullptr));
    hero->GetGameCMDSystem()->UpdateCMDSystem();
    // The sum is 200 + 300 - 32 = 468. That lies beyond the wall at x 320 to 415, so blocked cells
    // on the way do not shorten the dash.
    EXPECT_EQ(eng::Point(468.f, 200.f), hero->GetTeleportModule()->GetTargetPos())
        << "300 units along the swipe, less the one step back";
    const auto s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_PlayerTeleportMove}), worldtest::ids(s));
    EXPECT_EQ(468, s[0].field<int16_t>(0));

    hero->SetNewPos(eng::Point(200.f, 200.f));
    scene->ccTouchBegan(touchAt(400.f, 240.f), nullptr);
    hold(0.25f);
    scene->ccTouchEnd(touchAt(440.f, 240.f), nullptr);
    EXPECT_EQ(eng::Point(440.f, 240.f), heroTarget()) << "40 units is a tap";
    // Removes the walk of the 40-unit tap, so the count at the end holds only what the last touch
    // queued.
    hero->GetGameCMDSystem()->CleanGameCMD();
    scene->ccTouchBegan(touchAt(500.f, 240.f), nullptr);
    hold(0.4f);  // past the first hold repeat, which walks to the finger
    EXPECT_EQ(eng::Point(500.f, 240.f), heroTarget());
    // The finger lifts before the 0.5 s from which a release is swallowed, so this 60-unit swipe
    // still counts.
    scene->ccTouchEnd(touchAt(560.f, 240.f), nullptr);
    EXPECT_EQ(2u, hero->GetGameCMDSystem()->GetPendingCount())
        << "lifting after 0.4 s still runs the release: the repeat's walk, then the dash";
}

TEST_F(MapTouch, ASwipeInWaterOnlyShowsTheMark)
{
    hero->SetNewPos(eng::Point(40.f, 40.f));
    ASSERT_TRUE(map()->IsWater(1, 1));
    // A swipe of 80 units with no time passing is longer than the 60 that dash on dry land, so it
    // is the water under the hero, at cell (1, 1), that holds the dash back.
    scene->ccTouchBegan(touchAt(400.f, 240.f), nullptr);
    scene->ccTouchEnd(touchAt(480.f, 240.f), nullptr);
    EXPECT_EQ(0u, hero->GetGameCMDSystem()->GetPendingCount()) << "no dash";
    EXPECT_TRUE(GameScene::GetActorManager()->GetClick()->isVisible());
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroTarget()) << "and no walk";
}

TEST_F(MapTouch, AHeldFingerReTargetsEveryThreeTenthsUntilItLifts)
{
    scene->ccTouchBegan(touchAt(500.f, 100.f), nullptr);
    hold(0.2f);
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroTarget()) << "nothing before 0.3 s";
    hold(0.15f);
    EXPECT_EQ(eng::Point(500.f, 100.f), heroTarget());
    scene->ccTouchMoved(touchAt(600.f, 150.f), nullptr);
    heroRouting()->CheckTargetPosition();
    hold(0.32f);
    EXPECT_EQ(eng::Point(600.f, 150.f), heroTarget()) << "the next repeat follows the finger";
    // Takes the waiting target away, so that the (-1, -1) after the lift proves that the release
    // set no new one.
    heroRouting()->CheckTargetPosition();
    // The finger lifts after 0.2 + 0.15 + 0.35 = 0.7 s and at a new point, so a release treated as
    // a tap would show up as the target (700, 100).
    EXPECT_TRUE(scene->ccTouchEnd(touchAt(700.f, 100.f), nullptr)) << "a hold of 0.5 s or more is taken";
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroTarget()) << "and ends with no further move";
    EXPECT_EQ(-1.f, map()->getHoldTime());
    map()->update(1.f);
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroTarget()) << "no repeat after the finger lifted";
}

TEST_F(MapTouch, ATapOnAnActorSelectsItWithoutAMark)
{
    spritetest::SpriteBytes body = spritetest::oneModule(0, 0, 20, 30, -10, -30);
    auto* sprite = new ASprite();
    const std::vector<char> bytes = body.bytes();
    ASSERT_TRUE(sprite->LoadData(bytes.data(), bytes.size()));
    CNpc* npc = CNpc::node();
    npc->setActorID(900);
    npc->GetAnimation()->AddASprite(sprite, 2);
    GameScene::GetActorManager()->AddActor(npc);
    // The 20 x 30 picture is offset by (-10, -30) from the actor's position, so here it covers x
    // 590 to 610 and y 300 to 330; a touch at 310 hits it and one at 340 passes above.
    npc->SetNewPos(eng::Point(600.f, 300.f));
    scene->ccTouchBegan(touchAt(605.f, 310.f), nullptr);
    EXPECT_TRUE(scene->ccTouchEnd(touchAt(605.f, 310.f), nullptr));
    EXPECT_FALSE(GameScene::GetActorManager()->GetClick()->isVisible()) << "no mark for a picked actor";
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroTarget()) << "and no walk";
    scene->ccTouchBegan(touchAt(605.f, 340.f), nullptr);
    scene->ccTouchEnd(touchAt(605.f, 340.f), nullptr);
    EXPECT_EQ(eng::Point(605.f, 340.f), heroTarget()) << "above its picture the tap walks";
}

TEST_F(MapTouch, WalksArePlannedAsCellCentres)
{
    CPlayer* walker = hero;
    RoutingModule* routing = walker->GetRoutingModule();
    // The hero's walk waits in segments for the server until it starts.
    auto planned = [&]() {
        std::list<eng::Point> points;
        for (const PathToServer& segment : *routing->GetPathList())
            points.insert(points.end(), segment.points.begin(), segment.points.end());
        return points;
    };
    // (330, 100) is in cell 10, part of the wall. Unlike a tap, this call does not step back to an
    // open point.
    map()->GetPlayerPath(walker, eng::Point(100.f, 100.f), eng::Point(330.f, 100.f));
    EXPECT_TRUE(planned().empty()) << "to a blocked cell: nothing";
    EXPECT_EQ(0u, walker->GetGameCMDSystem()->GetPendingCount());
    // The goal lies in cell (6, 7), whose centre is 6 * 32 + 16 = 208 and 7 * 32 + 16 = 240.
    map()->GetPlayerPath(walker, eng::Point(100.f, 100.f), eng::Point(200.f, 230.f));
    EXPECT_EQ((std::list<eng::Point>{eng::Point(208.f, 240.f)}), planned())
        << "a straight walk: the goal cell's centre alone";
    EXPECT_EQ(1u, walker->GetGameCMDSystem()->GetPendingCount()) << "with one routing command";
    // Without this the first walk's point would still be in the list, and a count above one could
    // come from two walks.
    routing->CleanPath();
    // Both ends lie in row 3, which the wall closes, so the way has to dip into rows 0-2 to pass.
    map()->GetPlayerPath(walker, eng::Point(100.f, 100.f), eng::Point(500.f, 100.f));
    EXPECT_GT(planned().size(), 1u) << "around the wall: several points";
    for (const eng::Point& p : planned())
        EXPECT_TRUE(map()->CanWalkThrough(p.x / 32.f, p.y / 32.f));
}
