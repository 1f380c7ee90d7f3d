// Actors in the root scene: the hero's walk reported in segments, dashes and
// knock-backs, picking on overlapping actors, target cycling, the registry's
// deferred deletions and shields, the camera, buffs, the hero's rules and
// the actor messages from a loopback peer, bad ones included, and the idle chat lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseModule/AbnormalState/AbnormalState.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "app/Variant.h"
#include "common/sprite/ASprite.h"
#include "common/tables/FactionCfg.h"
#include "common/tables/base.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/LabelBMFont.h"
#include "engine/NullGLView.h"
#include "engine/Touch.h"
#include "game/MapTestSupport.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/CChangePlayerModel.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPet.h"
#include "game/actor/CharactorChatCfg.h"
#include "game/actor/DirectionModule.h"
#include "game/actor/MonsterCfg.h"
#include "game/actor/NpcCfg.h"
#include "game/map/CCamera.h"
#include "game/map/CRouting.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/main/Target.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/services/HostDriver.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"
#include "support/PlayerSpawn.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// At this step something moving at 1000 units a second covers 16.67 units a frame, and the hero at
// the fixture's speed of 300 covers 5. Many bounds below come from these two numbers.
constexpr float kFrame = 1.f / 60.f;

using worldtest::frameOf;

// A map of 40 x 16 cells (1280 x 512 units) with a wall at cells 20-21
// from the bottom up to row 12, and the sample world's tables.
class ActorWorld : public worldtest::WorldFixture {
protected:
    // The order matters: the search paths must be set before the tables and the map are loaded
    // through them, the connection is made before the hero enters, and the hero must exist before
    // the map is changed and its speed set.
    void SetUp() override
    {
        WorldFixture::SetUp();
        view.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string maps = testsupport::freshDir("maps");
        // Folders are searched in this order, so the generated map and the test's own tables are
        // found before files of the same name in the run resources.
        eng::FileUtils::getInstance()->setSearchPaths(
            {maps + "/", std::string(QV_FIXTURE_DIR) + "/actor_tables/", std::string(QV_RUN_RESOURCES) + "/"});
        std::vector<std::string> rows(16, std::string(40, '.'));
        // Twelve of the sixteen rows get the two wall cells. The other four rows, 128 units in
        // height, stay open, so a path from one side to the other exists.
        for (size_t j = 4; j < 16; ++j)
            rows[j].replace(20, 2, "##");
        maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))}});
        BuffCfg::instance()->init("actorbuff");
        FactionCfg::instance()->init("actorfaction");
        connect();
        hero = enterAsHero(5);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 100, 100);
        hero->setSpeed(300);
        // The result is dropped on purpose. It takes away what entering and changing the map sent,
        // so that a test finds just the messages it caused itself.
        sent();
    }
    void TearDown() override
    {
        // The base class takes the world down while the view is still set. The director's pointer
        // is cleared afterwards because the view is a member of this fixture and is destroyed with
        // it.
        WorldFixture::TearDown();
        eng::Director::getInstance()->setOpenGLView(nullptr);
    }
    ActorManager* actors() { return GameScene::GetActorManager(); }
    // Player ids and positions come from the test, and the faction defaults to 0. The look is
    // passed through the spawn helper, and callers check the result for null before using it.
    CPlayer* player(long long id, int x, int y, int faction = 0)
    {
        pk::LookInfoPlayer p = playerspawn::look(id, x, y);
        p.faction = faction;
        return playerspawn::spawn(p);
    }
    // A pet of that kind beside its owner, brought into view by a look list.
    CPet* petOf(long long owner, long long id, int kind)
    {
        pk::LookInfoPetList pets;
        pk::LookInfoPet look;
        look.petId = id;
        look.ownerId = owner;
        look.petDataId = static_cast<int16_t>(kind);
        look.x = 220;
        look.y = 200;
        look.hpPercent = 100;
        pets.pets.push_back(look);
        pk::OnLookInfoPetList(&pets);
        // The look handler returns nothing, so the pet is read back from the registry. The result
        // is null when the id was not registered or belongs to another kind of actor.
        return dynamic_cast<CPet*>(actors()->FindActor(id));
    }
    // Sprite data arrives on the loader's worker; its completions on the main thread.
    void settle() { spritetest::settle(); }
    eng::Touch* touchAtWorld(const eng::Point& world)
    {
        // Touches count y from the top and the scene counts it from the bottom, so a point at y
        // 200 becomes a touch at 480 - 200 = 280. There is one touch object for the fixture, and
        // the next call overwrites what an earlier returned pointer shows.
        touch.setTouchInfo(1, eng::Point(world.x, 480.f - world.y), eng::Point(world.x, 480.f - world.y), 480.f);
        return &touch;
    }
    std::vector<worldtest::Sent> sentOf(int id)
    {
        // Taking the sent messages empties the store, so messages with another id are lost here. A
        // test that needs two ids from the same stretch has to take the whole batch once and sort
        // it itself.
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == id)
                out.push_back(s);
        return out;
    }

    eng::NullGLView view{800.f, 480.f};
    // Reused by each call of touchAtWorld, which hands out its address. It therefore lives as long
    // as the fixture and not just for one call.
    eng::Touch touch;
    CHero* hero = nullptr;
};

// A mark that writes its name into a journal each time it is drawn: added to a node, it
// is drawn where that node's own drawing is (after it when its order is 0, before it when
// negative).
class DrawnMark : public eng::Node {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;
    static void add(eng::Node* to, int zOrder, std::string name, const Journal& journal)
    {
        auto* mark = new DrawnMark(std::move(name), journal);
        // The new mark starts with one reference, which autorelease gives to the pool, and
        // addChild takes its own. The parent thus becomes the owner, and the mark goes when the
        // parent drops it.
        mark->autorelease();
        to->addChild(mark, zOrder);
    }
    // The journal gets one entry for each draw, so a test that compares the whole list has to draw
    // exactly one frame after attaching its marks or clearing the journal.
    void draw() override { m_journal->push_back(m_name); }

private:
    DrawnMark(std::string name, Journal journal) : m_name(std::move(name)), m_journal(std::move(journal)) {}
    std::string m_name;
    Journal m_journal;  // shared: the marks may be drawn until the scene goes
};

}  // namespace

// ---- the hero's walk -----------------------------------------------------------------------

TEST_F(ActorWorld, TheHerosPathIsCutIntoSegmentsOfTenPointsOrEightHundredUnits)
{
    // Nine points 100 units apart make 900 units. The first eight add up to 800, which is still
    // accepted, and the ninth would make 900, so it opens the second segment.
    HeroRoutingModule* routing = heroRouting();
    hero->SetNewPos(eng::Point(100.f, 50.f));
    for (int i = 1; i <= 9; ++i)
        routing->AddTargetPath(eng::Point(100.f + 100.f * float(i), 50.f));
    // Held as a reference, since the same list is read again after CleanPath and the second round
    // of points. A copy would still show the first round.
    const PathSegments& segments = *routing->GetPathList();
    ASSERT_EQ(2u, segments.size());
    EXPECT_EQ(8u, segments.front().points.size()) << "800 units exactly still fit";
    EXPECT_EQ(800, segments.front().length);
    EXPECT_EQ(1u, segments.back().points.size());

    routing->CleanPath();
    // Eleven points 50 units apart make 550 units, well within the length limit, so here the
    // number of points does the cutting: ten of them, 500 units long, and the eleventh in a new
    // segment.
    for (int i = 1; i <= 11; ++i)
        routing->AddTargetPath(eng::Point(100.f + 50.f * float(i), 50.f));
    EXPECT_EQ(10u, segments.front().points.size()) << "at most ten points";
    EXPECT_EQ(500, segments.front().length);
}

TEST_F(ActorWorld, EachSegmentIsReportedAsItStartsAtMostEveryThreeTenths)
{
    // Half a second of idle frames passes first. It must not count towards the 0.3 s between
    // reports, and the first segment staying unreported below proves that it does not.
    frames(30, kFrame);  // routing time passes only while routing runs
    hero->SetNewPos(eng::Point(100.f, 50.f));
    sent();
    HeroRoutingModule* routing = heroRouting();
    hero->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(hero->getActorID()));
    // Twelve points from x 150 to x 700. The limit of ten puts 150 to 600 in the first segment and
    // leaves 650 and 700 for the second, which are the numbers the report is checked against.
    for (int i = 1; i <= 12; ++i)
        routing->AddTargetPath(eng::Point(100.f + 50.f * float(i), 50.f));
    frames(2, kFrame);
    // The first segment starts less than 0.3 s of routing after the hero was made: not reported.
    EXPECT_TRUE(sentOf(pk::MSG_PlayerMoveTo).empty());
    // The list becomes empty when the last segment is taken from it and not when the walk is over.
    // The first segment's 500 units take about 100 frames at 300 units a second, so 200 is a
    // generous limit.
    for (int i = 0; i < 200 && !routing->GetPathList()->empty(); ++i)
        frame(kFrame);
    frame(kFrame);
    const auto reports = sentOf(pk::MSG_PlayerMoveTo);
    ASSERT_EQ(1u, reports.size()) << "the second segment is reported";
    const worldtest::Sent& r = reports[0];
    // The next segment starts where the walk of the one before ends: on its last point.
    EXPECT_EQ(600, r.field<int16_t>(0)) << "from where its walk starts";
    EXPECT_EQ(50, r.field<int16_t>(2));
    EXPECT_EQ(2, r.field<int16_t>(4)) << "the two remaining points";
    EXPECT_EQ(650, r.field<int16_t>(6));
    EXPECT_EQ(700, r.field<int16_t>(10));
    // Both conditions are needed. The list of points is already empty while the hero walks its
    // last leg, and the moving state alone does not speak for points still waiting.
    for (int i = 0; i < 100 && (routing->IsInMovingState() || !routing->GetPathPoints().empty()); ++i)
        frame(kFrame);
    frame(kFrame);
    // A walk ends on its last point.
    EXPECT_NEAR(700.f, hero->getPositionX(), 0.01f);
    EXPECT_FLOAT_EQ(50.f, hero->getPositionY());
    EXPECT_EQ(eCharactorState_Idle, hero->GetStateMachine()->getCurrentState());
}

TEST_F(ActorWorld, AStopFromTheClientIsSentOnlyWhileWalking)
{
    HeroRoutingModule* routing = heroRouting();
    routing->ClientStopMove();
    EXPECT_TRUE(sentOf(pk::MSG_PlayerStopMove).empty()) << "standing: nothing";
    // Points alone do not start a walk. The routing command puts the hero in the state that works
    // through them, and the five frames below give it time to take effect.
    hero->GetGameCMDSystem()->PushGameCMD(new RoutingCMD(hero->getActorID()));
    routing->AddTargetPath(eng::Point(400.f, 100.f));
    frames(5, kFrame);
    ASSERT_TRUE(routing->IsInMovingState());
    routing->ClientStopMove();
    const auto stops = sentOf(pk::MSG_PlayerStopMove);
    ASSERT_EQ(1u, stops.size());
    // The message carries whole units in 16 bits, so the position is cut in the same way before it
    // is compared.
    EXPECT_EQ(int16_t(hero->getPositionX()), stops[0].field<int16_t>(0));
    EXPECT_FALSE(routing->IsInMovingState());
}

TEST_F(ActorWorld, TheHerosSurplusStepCarriesOnAlongThePath)
{
    HeroRoutingModule* routing = heroRouting();
    hero->SetNewPos(eng::Point(100.f, 100.f));
    routing->SetNextPos(eng::Point(110.f, 100.f));
    // The qualified call goes past the hero's own override, which would file the point in a
    // segment to report. It lands directly in the list of points that MoveToNextPos continues
    // with.
    routing->RoutingModule::AddTargetPath(eng::Point(110.f, 200.f));
    routing->MoveToNextPos(30.f);
    EXPECT_EQ(eng::Point(110.f, 120.f), hero->getPosition()) << "10 units to the point, 20 beyond it";

    CMonster* slime = monster(300, 200.f, 100.f);
    ASSERT_NE(nullptr, slime);
    // The same corner for a monster: 10 units to the point and a step of 30. It goes on in its old
    // direction to x 230 instead of turning, so the surplus rule is the hero's own.
    RoutingModule* other = slime->GetRoutingModule();
    other->SetNextPos(eng::Point(210.f, 100.f));
    other->AddTargetPath(eng::Point(210.f, 200.f));
    other->MoveToNextPos(30.f);
    EXPECT_EQ(eng::Point(230.f, 100.f), slime->getPosition()) << "another character passes the point by the step";
}

// The hero sent to a point walks the path the map plans to the point's cell and stands
// on the centre of that cell when the walk ends, whatever the step of its frames (a
// slow frame's step may be longer than a cell).
TEST_F(ActorWorld, AWalkEndsOnTheCentreOfItsPathsLastCell)
{
    struct Case {
        const char* what;
        int speed;
        float frame;
        eng::Point to;
    };
    // The targets lie off their cell's centre on purpose. With cells of 32 units the walks must
    // end at (400, 112), (976, 80) and (304, 304). The fourth case steps 420 x 0.25 = 105 units a
    // frame, more than three cells.
    const Case cases[] = {
        {"along a row", 300, kFrame, {400.f, 107.f}},
        {"along a row, steps of 30 units", 300, 0.1f, {400.f, 107.f}},
        {"round the wall", 137, 1.f / 30.f, {980.f, 75.f}},
        {"round the wall, steps longer than a cell", 420, 0.25f, {980.f, 75.f}},
        {"a diagonal", 250, kFrame, {300.f, 300.f}},
    };
    HeroRoutingModule* routing = heroRouting();
    // A path can be in three places: the leg being walked, the points after it and the segments
    // not yet started. Leaving one out would call a walk finished between two segments.
    const auto planned = [&] {
        return routing->IsInMovingState() || !routing->GetPathPoints().empty() || !routing->GetPathList()->empty();
    };
    const auto ended = [&] { return !planned() && hero->GetStateMachine()->getCurrentState() == eCharactorState_Idle; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->SetNewPos(eng::Point(100.f, 100.f));
        hero->setSpeed(c.speed);
        ASSERT_TRUE(CRouting::instance().runNavigation(0, c.to));
        // The predicate is asked once more after the loop, so that reaching it on the very last
        // frame still counts. The limit of 2000 frames turns a walk that never ends into a failure
        // instead of a hang.
        const auto frameUntil = [&](auto done) {
            for (int i = 0; i < 2000 && !done(); ++i)
                frame(c.frame);
            return done();
        };
        // The hero is idle with nothing planned until the navigation has produced a path, which
        // looks just like a finished walk. Waiting for the path first keeps the second wait from
        // passing at once.
        ASSERT_TRUE(frameUntil(planned)) << "sent off";
        ASSERT_TRUE(frameUntil(ended)) << "the walk ends";
        // Rounding down to the cell and adding half of it gives the centre: 980 / 32 is 30.6, so
        // 30 x 32 + 16 = 976.
        const eng::Point centre(std::floor(c.to.x / 32.f) * 32.f + 16.f, std::floor(c.to.y / 32.f) * 32.f + 16.f);
        EXPECT_NEAR(centre.x, hero->getPositionX(), 0.01f);
        EXPECT_NEAR(centre.y, hero->getPositionY(), 0.01f);
    }
}

// ---- dash and knock-back ---------------------------------------------------------------------

TEST_F(ActorWorld, ADashEndsUpToOneStepPastItsTargetAndStopsAtAWall)
{
    hero->SetNewPos(eng::Point(100.f, 300.f));
    hero->GetMotionManager()->ChangeToMotion(eMotionType_Teleport);
    hero->GetTeleportModule()->SetTargetPos(eng::Point(200.f, 300.f));
    int updates = 0;
    frame(kFrame);  // enters the dash
    ++updates;
    // The dash returns to another motion by itself when it ends. The limit of 60 stops the loop
    // should it not do so, and the check on the number of updates then fails.
    while (hero->GetMotionManager()->GetCurMotion() == eMotionType_Teleport && updates < 60) {
        frame(kFrame);
        ++updates;
    }
    // The way is 100 units at 16.67 a frame, so six steps cover it. The bound of eight leaves room
    // for the frame that enters the dash and for the one that ends it.
    EXPECT_LE(updates, 8);
    EXPECT_GE(hero->getPositionX(), 200.f);
    // The overshoot may be one whole step, 1000 / 60 = 16.67 units, plus a little for rounding.
    // The dash does not pull the hero back onto its target.
    EXPECT_LE(hero->getPositionX(), 200.f + 1000.f * kFrame + 0.01f);
    EXPECT_TRUE(hero->isTailEnabled()) << "the trail fades after the dash";

    // Cells 20 and 21 (x 640-703) are a wall from row 4 up.
    hero->SetNewPos(eng::Point(560.f, 300.f));
    frame(kFrame);
    hero->GetMotionManager()->ChangeToMotion(eMotionType_Teleport);
    hero->GetTeleportModule()->SetTargetPos(eng::Point(800.f, 300.f));
    frames(30, kFrame);
    // From 560 four steps reach 626.7, and a fifth would stand at 643.3, inside the wall that
    // starts at 640. The hero must therefore stay between 620 and 640.
    EXPECT_LT(hero->getPositionX(), 640.f) << "the dash ends before the blocked cell";
    EXPECT_GT(hero->getPositionX(), 620.f);
}

TEST_F(ActorWorld, AKnockBackStopsShortOfItsPoint)
{
    CMonster* slime = monster(300, 300, 100);
    ASSERT_NE(nullptr, slime);
    pk::GS2U_CharactorBeatBack push{};
    push.actorId = 300;
    push.x = 400;
    push.y = 100;
    pk::OnGS2U_CharactorBeatBack(&push);
    // The way is 100 units in steps of 16.67. Five steps leave the monster at about 383.3 and the
    // sixth would reach the point, so twenty frames are more than enough for the push to end.
    frames(20, kFrame);
    EXPECT_LT(slime->getPositionX(), 400.f) << "the step that would reach the point is dropped";
    EXPECT_GT(slime->getPositionX(), 400.f - 1000.f * kFrame - 0.01f);
    EXPECT_NE(eMotionType_BeatBack, slime->GetMotionManager()->GetCurMotion());

    // A point on the character itself ends the push at the first update.
    const eng::Point at = slime->getPosition();
    slime->GetBeatBackModule()->SetBeatBackData(at);
    slime->GetMotionManager()->ChangeToMotion(eMotionType_BeatBack);
    frame(kFrame);
    EXPECT_EQ(at, slime->getPosition());
    EXPECT_TRUE(slime->GetBeatBackModule()->isFinished());
}

TEST_F(ActorWorld, AKnockedBackHeroResumesFightingOnTheSpot)
{
    NavigationModule* navigation = GameScene::GetHeroNavigation();
    // AddTask just queues the task, and the update makes it current. The knock-back has to find a
    // current fighting task, or there would be nothing to resume.
    navigation->AddTask(new HangUpMonsterTask(navigation));
    navigation->Update(kFrame);
    ASSERT_NE(nullptr, navigation->GetCurTask());
    hero->GetBeatBackModule()->SetBeatBackData(hero->getPosition() + eng::Point(50.f, 0.f));
    hero->GetMotionManager()->ChangeToMotion(eMotionType_BeatBack);
    frames(10, kFrame);
    // The current task is asked for again after the push, since the one that goes on need not be
    // the object queued above. The cast further down relies on its being a monster task, which the
    // check of type 7 stands for.
    NavigationTask* task = navigation->GetCurTask();
    ASSERT_NE(nullptr, task);
    EXPECT_EQ(7, task->GetNavigationTaskType());
    EXPECT_EQ(ACTORTYPE_MONSTER, static_cast<HangUpMonsterTask*>(task)->GetActorType());
}

TEST_F(ActorWorld, HeldDirectionsSlideAlongTheWall)
{
    // At x 630 the probe half a cell ahead, 16 units, falls at 646, inside the wall that begins at
    // 640. The hero itself still stands in the free cell before it.
    hero->SetNewPos(eng::Point(630.f, 300.f));
    hero->GetMotionManager()->ChangeToMotion(eMotionType_Direction);
    hero->GetDirectionModule()->SetDirection(eDirection_Right);
    frames(3, kFrame);
    EXPECT_FLOAT_EQ(630.f, hero->getPositionX()) << "the wall is half a cell ahead";
    EXPECT_LT(hero->getPositionY(), 300.f) << "right into a wall moves down first";
    // The value carries both sideways directions at once. They cancel each other, so not even the
    // slide along the wall may happen.
    hero->GetDirectionModule()->SetDirection(3);
    const eng::Point before = hero->getPosition();
    frames(3, kFrame);
    EXPECT_EQ(before, hero->getPosition()) << "left and right together move nothing";
}

// ---- picking and targets ---------------------------------------------------------------------

TEST_F(ActorWorld, ATouchOverAnNpcAndAMonsterPicksTheNpc)
{
    CMonster* slime = monster(300, 400, 200);
    // The NPC gets the same position as the monster, so their select rectangles overlap. The
    // assertion on the converted point further down proves that, because otherwise the tap would
    // say nothing about which one is preferred.
    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{400, 400, 200, 1, 0, 0});
    pk::OnLookInfoNpcList(&npcs);
    settle();
    frame(kFrame);
    ASSERT_NE(nullptr, slime);
    CNpc* elder = dynamic_cast<CNpc*>(actors()->FindActor(400));
    ASSERT_NE(nullptr, elder);
    ASSERT_TRUE(slime->hasBodyData() && elder->hasBodyData());
    const eng::Rect r = slime->getSelectRect();
    // The select rectangle is in the actor's own coordinates. Its middle is converted to the
    // scene's, which is what the touch is built from.
    const eng::Point on = slime->convertToWorldSpace(r.origin + eng::Point(r.size.width / 2, r.size.height / 2));
    ASSERT_TRUE(elder->getSelectRect().containsPoint(elder->convertToNodeSpace(on))) << "the two overlap";
    EXPECT_TRUE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    EXPECT_EQ(400, Target::instance()->getTargetID());
    // Selecting and acting are two taps. The first sets the target and leaves the hero's task
    // queue empty, and a tap on the actor already selected queues the task.
    EXPECT_EQ(0u, GameScene::GetHeroNavigation()->GetTaskCount()) << "a first tap only selects";
    EXPECT_TRUE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    ASSERT_EQ(1u, GameScene::GetHeroNavigation()->GetTaskCount());
    NavigationTask* talk = GameScene::GetHeroNavigation()->GetTaskQueue().front();
    ASSERT_NE(nullptr, talk) << "a second tap on the selected NPC talks";
    EXPECT_EQ(6, talk->GetNavigationTaskType());
}

// What a scripted host waits for before it taps a monster the server has just put in view.
TEST_F(ActorWorld, TheHostNamesTheActorATapAtAPointOfTheFrameWouldTryFirst)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::GLView* glView = eng::GLView::getShared();
    const eng::Size view = glView ? glView->getFrameSize() : win;
    // Turns a scene point into one of the host's frame: scaled from the window's size to the
    // frame's and counted from the top. With both 800 x 480, (300, 200) becomes (300, 280).
    const auto framePoint = [&](const eng::Point& world) {
        return eng::Point(world.x * view.width / win.width, (win.height - world.y) * view.height / win.height);
    };
    const eng::Point slimeAt = framePoint(eng::Point(300.f, 200.f));
    EXPECT_EQ("", hostdriver::actorAt(slimeAt.x, slimeAt.y)) << "no monster there yet";
    CMonster* slime = monster(300, 300, 200);
    settle();
    frame(kFrame);
    ASSERT_NE(nullptr, slime);
    ASSERT_TRUE(slime->hasBodyData());
    const eng::Rect r = slime->getSelectRect();
    const eng::Point centre =
        framePoint(slime->convertToWorldSpace(r.origin + eng::Point(r.size.width / 2, r.size.height / 2)));
    // The answer is the actor's kind and its id with a space between: 3 for the monster here and 2
    // for the NPC below. An empty string means that a tap there would try nobody.
    EXPECT_EQ("3 300", hostdriver::actorAt(centre.x, centre.y));
    EXPECT_EQ(std::vector<Actor*>{slime}, actors()->actorsAt(slime->convertToWorldSpace(r.origin + eng::Point(1, 1))));
    // The point lies 40 units to the right of the rectangle's edge, at the height of its lower
    // side, so it misses the monster by its x alone.
    const eng::Point beside = framePoint(slime->convertToWorldSpace(r.origin + eng::Point(r.size.width + 40, 0)));
    EXPECT_EQ("", hostdriver::actorAt(beside.x, beside.y)) << "beside its select rectangle";
    slime->setVisible(false);
    EXPECT_EQ("", hostdriver::actorAt(centre.x, centre.y)) << "a hidden actor takes no tap";
    slime->setVisible(true);
    slime->addStateFlag(Actor::kStateDead);
    EXPECT_EQ("", hostdriver::actorAt(centre.x, centre.y)) << "a slime that fell is nothing to fight";
    // The dead flag is taken away again because the last check needs a monster that could be
    // tapped. Otherwise the NPC would be the answer for lack of a rival.
    slime->removeStateFlag(Actor::kStateDead);
    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{400, 300, 200, 1, 0, 0});
    pk::OnLookInfoNpcList(&npcs);
    settle();
    frame(kFrame);
    EXPECT_EQ("2 400", hostdriver::actorAt(centre.x, centre.y)) << "an NPC over the monster is tried alone";
}

TEST_F(ActorWorld, TappingAnAttackableMonsterSelectsThenFights)
{
    CMonster* slime = monster(300, 400, 200);
    settle();
    frame(kFrame);
    ASSERT_TRUE(slime->hasBodyData());
    // The sample slime's faction (2) is friendly to the hero's (0) in the test's faction table.
    EXPECT_FALSE(hero->canAttackTarget(slime));
    const eng::Rect r = slime->getSelectRect();
    const eng::Point on = slime->convertToWorldSpace(r.origin + eng::Point(r.size.width / 2, r.size.height / 2));
    EXPECT_FALSE(actors()->ccTouchBegan(touchAtWorld(on), nullptr)) << "a monster it may not attack is passed";
    // Setting a hostile faction is not enough while the table row is found, so the data id is
    // changed as well. Both must be done before the attack rule is asked again.
    slime->setFaction(1);
    hero->setFaction(0);
    // The rule reads the monster's table row: an id without one may be attacked.
    slime->setDataID(999);
    ASSERT_TRUE(hero->canAttackTarget(slime));
    Target::instance()->HideTargetInfo();  // the passed tap had selected it
    EXPECT_TRUE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    EXPECT_EQ(0u, GameScene::GetHeroNavigation()->GetTaskCount());
    EXPECT_TRUE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    ASSERT_EQ(1u, GameScene::GetHeroNavigation()->GetTaskCount());
    NavigationTask* fight = GameScene::GetHeroNavigation()->GetTaskQueue().front();
    ASSERT_NE(nullptr, fight);
    // Type 0 is the task for fighting one given target, and the cast on the next line to read its
    // target id depends on that.
    EXPECT_EQ(0, fight->GetNavigationTaskType());
    EXPECT_EQ(300, static_cast<FixFightTask*>(fight)->GetTargetID());
}

TEST_F(ActorWorld, AShieldedPlayerCannotBeTappedOrTargeted)
{
    CPlayer* other = player(2000, 400, 200, 1);
    settle();
    frame(kFrame);
    ASSERT_NE(nullptr, other);
    ASSERT_TRUE(other->hasBodyData());
    const eng::Rect r = other->getSelectRect();
    const eng::Point on = other->convertToWorldSpace(r.origin + eng::Point(r.size.width / 2, r.size.height / 2));
    pk::GSWithU_GameSetMenu settings{};
    settings.shield0 = 1;  // players of other factions are hidden
    // This is the limit on the number of players shown. At 100 it cannot hide anyone here, so the
    // shield checked below comes from shield0 alone.
    settings.shield7 = 100;
    CSystemSetUI::instance()->onRecvSetting(&settings);
    // Receiving the settings does not shield anyone yet. The frame applies them to the actors,
    // which is also why another one follows when the setting is taken back.
    frame(kFrame);
    ASSERT_TRUE(other->isSheild());
    EXPECT_FALSE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    // The hatred entry makes the other player a candidate for automatic targeting. With it in
    // place, a null answer can be put down to the shield, and the last check shows the same player
    // chosen without one.
    hero->addHatred(2000);
    EXPECT_EQ(nullptr, actors()->AutoSelectTarget());
    settings.shield0 = 0;
    CSystemSetUI::instance()->onRecvSetting(&settings);
    frame(kFrame);
    EXPECT_TRUE(actors()->ccTouchBegan(touchAtWorld(on), nullptr));
    EXPECT_EQ(other, actors()->AutoSelectTarget());
}

TEST_F(ActorWorld, TheTargetButtonStepsThroughTheNearest)
{
    // The monsters stand 30, 60 and 90 units from the hero, so the order by distance is a, b, c
    // and does not depend on how equal distances are sorted.
    hero->SetNewPos(eng::Point(100.f, 100.f));
    CMonster* a = monster(301, 130, 100);
    CMonster* b = monster(302, 160, 100);
    CMonster* c = monster(303, 190, 100);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a, actors()->SelectTarget());
    EXPECT_EQ(b, actors()->SelectTarget());
    EXPECT_EQ(c, actors()->SelectTarget());
    EXPECT_EQ(c, actors()->SelectTarget()) << "past the list: the last, and the cycle starts again";
    EXPECT_EQ(a, actors()->SelectTarget());
    EXPECT_EQ(b, actors()->SelectTarget());
    // From here the distances are about 104, 117 and 135, so the order is unchanged. Without the
    // restart the next call would have given c, as b was the last one chosen.
    hero->SetNewPos(eng::Point(100.f, 200.f));
    EXPECT_EQ(a, actors()->SelectTarget()) << "moving 100 units restarts the cycle";
    b->addStateFlag(Actor::kStateDead);
    EXPECT_EQ(c, actors()->SelectTarget()) << "the dead are skipped";
}

// ---- the registry ----------------------------------------------------------------------------

namespace {

// An actor whose update deletes itself and a neighbour while the registry walks.
class Deleter : public Actor {
public:
    void update(float dt) override
    {
        Actor::update(dt);
        ++updates;
        if (ActorManager* actors = GameScene::GetActorManager()) {
            // The actor asks for its own deletion while its update is still running and then reads
            // its member neighbour. That works because the registry puts the deletion off, and
            // deleting at once would pull the object away from under this method.
            actors->DelActor(getActorID());
            actors->DelActor(neighbour);
        }
    }
    long long neighbour = 0;
    int updates = 0;
};

class Counter : public Actor {
public:
    void update(float dt) override
    {
        Actor::update(dt);
        ++updates;
    }
    int updates = 0;
};

}  // namespace

TEST_F(ActorWorld, DeletionsDuringTheWalkWaitUntilItEnds)
{
    auto* deleter = new Deleter();
    deleter->init();
    deleter->setActorID(901);
    auto* counter = new Counter();
    counter->init();
    counter->setActorID(902);
    // The registry walks by id, so 901 has its turn before 902. The neighbour is thus marked for
    // deletion before its update, which is the case the test is about.
    deleter->neighbour = 902;
    actors()->AddActor(deleter);
    actors()->AddActor(counter);
    deleter->release();  // the map's actor layer holds it now
    // The counter's first reference is kept here, to read it after its deletion.
    actors()->update(kFrame);
    EXPECT_EQ(1, counter->updates) << "the neighbour still had its update in that walk";
    EXPECT_EQ(nullptr, actors()->FindActor(901));
    EXPECT_EQ(nullptr, actors()->FindActor(902));
    EXPECT_EQ(nullptr, counter->getParent()) << "taken off the map after the walk";
    // Gives back the reference kept from the creation. It has to come after the last read of the
    // counter, because the registry and the map have already dropped theirs.
    counter->release();
}

namespace {

// An actor whose first update registers the actors it was given.
class Adder : public Actor {
public:
    void update(float dt) override
    {
        Actor::update(dt);
        if (ActorManager* actors = GameScene::GetActorManager())
            for (Actor* actor : toAdd)
                actors->AddActor(actor);
        // Cleared so that later walks do not register the same actors again, which would count as
        // a duplicate id and replace them.
        toAdd.clear();
    }
    std::vector<Actor*> toAdd;
};

Counter* counterWithId(long long id)
{
    // The caller receives the counter with its first reference and has to release it. Holding it
    // lets a test read the count of an actor that the registry has already replaced.
    auto* counter = new Counter();
    counter->init();
    counter->setActorID(id);
    return counter;
}

}  // namespace

// Actors registered during the walk are walked as the registry's id order has them then:
// an id after the current one in that walk, one before it in the next, and an actor that
// takes over an id still ahead in place of the one it replaced.
TEST_F(ActorWorld, ActorsAddedDuringTheWalkAreWalkedInIdOrder)
{
    // The adder's id 910 divides the others: 905 lies behind it when it registers them, 915 and
    // 920 still lie ahead. Two counters share 915 so that one can take the other's place during
    // the walk.
    auto* adder = new Adder();
    adder->init();
    adder->setActorID(910);
    Counter* before = counterWithId(905);
    Counter* replaced = counterWithId(915);
    Counter* replacement = counterWithId(915);
    Counter* after = counterWithId(920);
    actors()->AddActor(adder);
    actors()->AddActor(replaced);
    actors()->update(kFrame);  // a walk before, so that the next one may go over its copy
    EXPECT_EQ(1, replaced->updates);
    adder->toAdd = {before, replacement, after};
    adder->release();
    actors()->update(kFrame);
    EXPECT_EQ(0, before->updates) << "its id was passed already";
    // The count stays at the 1 of the first walk. The replacement under the same id was registered
    // before the walk came to 915, so it gets the turn instead.
    EXPECT_EQ(1, replaced->updates) << "replaced before its turn";
    EXPECT_EQ(1, replacement->updates);
    EXPECT_EQ(1, after->updates);
    actors()->update(kFrame);
    EXPECT_EQ(1, before->updates);
    EXPECT_EQ(2, replacement->updates);
    EXPECT_EQ(2, after->updates);
    for (Counter* counter : {before, replaced, replacement, after})
        counter->release();
}

TEST_F(ActorWorld, RegistryIdsDuplicatesAndTransports)
{
    EXPECT_GT(actors()->incClientActorID(), ActorManager::kFirstClientActorID);
    const long long next = actors()->incClientActorID();
    EXPECT_GT(next, 0x07F8000000000001LL) << "client ids lie far above the server's";

    CMonster* first = monster(500, 100, 100);
    // Retained before its id is given to another monster, because the registry and the map then
    // let go of it and its parent is still to be read.
    first->retain();
    CMonster* second = CMonster::node();
    second->setActorID(500);
    actors()->AddActor(second);
    EXPECT_EQ(1, logCount("ActorManager::AddActor nActorID[500] exist"));
    EXPECT_EQ(second, actors()->FindActor(500));
    EXPECT_EQ(nullptr, first->getParent()) << "the first one left the map";
    first->release();

    pk::LookInfoObjectList objects;
    pk::LookInfoObject gate{};
    // The handler looks the object up by its data id, and 0 has no row. It must then write its log
    // line and leave the registry alone.
    gate.objectId = 600;
    gate.objectDataId = 0;
    objects.objects.push_back(gate);
    pk::OnLookInfoObjectList(&objects);
    EXPECT_EQ(1, logCount("CObject::onLookInfoObjectList object_data_id[0] can not find"));
    EXPECT_EQ(nullptr, actors()->FindActor(600)) << "an unknown object stays unregistered";
}

// A territory banner's plate names the holder the server sends: its
// characters show, and the actor's name keeps them as sent.
TEST_F(ActorWorld, ATerritoryBannersPlateShowsItsHoldersCharacters)
{
    std::string texts;
    // Texts are found by their place in this list, each closed by a ^. All get a filler such as
    // t652, except 1691, the sentence that the holder's name is put into.
    for (int id = 0; id <= 2000; ++id)
        texts += (id == 1691 ? std::string("Banner of %s") : "t" + std::to_string(id)) + "^";
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(texts);
    long long id = 650;
    // Two of the names hold characters that the label's markup uses. Unescaped, a part such as
    // <X=1001> would be read as a tag and vanish from the plate.
    for (const std::string holder : {"Wolves", "Wolves<X=1001>@12", "a<b"}) {
        SCOPED_TRACE(holder);
        pk::LookInfoObjectList objects;
        pk::LookInfoObject banner{};
        banner.objectId = ++id;
        banner.objectDataId = 649;
        banner.text = holder;
        objects.objects.push_back(banner);
        pk::OnLookInfoObjectList(&objects);
        Actor* actor = actors()->FindActor(id);
        ASSERT_NE(nullptr, actor);
        EXPECT_EQ("Banner of " + holder, actor->GetName());
        // The label's text as a player sees it is compared, not its source, since the source holds
        // the escaped form while the actor's name keeps the holder's text as it was sent.
        EXPECT_EQ("Banner of " + holder, uitest::shownText(actor->GetNameLabel()));
    }
}

TEST_F(ActorWorld, FindActorAgreesWithTheRegistryThroughEveryChange)
{
    const std::vector<long long> ids{700, 701, 702, 703, hero->getActorID()};
    // Compares the lookup with the registry's own map for each id, whether present or not. A null
    // entry and a missing one both have to give null, so the check holds in every step below.
    auto agrees = [&](const char* step) {
        const std::map<long long, Actor*>& entries = actors()->GetMapActors();
        for (long long id : ids) {
            const auto it = entries.find(id);
            EXPECT_EQ(it == entries.end() ? nullptr : it->second, actors()->FindActor(id)) << step << ": id " << id;
        }
    };
    for (long long id : {700, 701, 702})
        monster(id, 100 + int(id - 700) * 40, 100);
    agrees("added");
    CMonster* again = CMonster::node();
    again->setActorID(701);
    actors()->AddActor(again);
    EXPECT_EQ(again, actors()->FindActor(701));
    agrees("replaced");
    actors()->DelActor(700);
    EXPECT_EQ(nullptr, actors()->FindActor(700));
    agrees("deleted");
    // An actor destroyed while registered leaves a null entry that the next walk drops.
    CMonster* gone = monster(703, 300, 100);
    // Stands in for the destruction of a registered actor. The entry remains in the map with a
    // null pointer, since removing it at once could disturb a walk in progress.
    actors()->forgetDestroyedActor(703, gone);
    EXPECT_EQ(nullptr, actors()->FindActor(703));
    agrees("destroyed");
    // The delayed deletion is carried out by the walk that follows. The same update drops the null
    // entry left for 703, so one walk settles both.
    actors()->DelayDelActor(702);
    actors()->update(kFrame);
    EXPECT_EQ(nullptr, actors()->FindActor(702));
    EXPECT_EQ(0u, actors()->GetMapActors().count(703));
    agrees("after the walk");
}

TEST_F(ActorWorld, TheDisplayLimitShowsTheLowestIds)
{
    for (long long id = 2001; id <= 2004; ++id)
        player(id, 200 + int(id - 2000) * 20, 200);
    pk::GSWithU_GameSetMenu settings{};
    // Two players may be shown. The hero does not use up a place, because with it in the count
    // 2002 would already be shielded.
    settings.shield7 = 2;
    CSystemSetUI::instance()->onRecvSetting(&settings);
    frame(kFrame);
    EXPECT_FALSE(actors()->FindActor(2001)->isSheild());
    EXPECT_FALSE(actors()->FindActor(2002)->isSheild());
    EXPECT_TRUE(actors()->FindActor(2003)->isSheild());
    EXPECT_TRUE(actors()->FindActor(2004)->isSheild());
}

// ---- the camera --------------------------------------------------------------------------------

TEST_F(ActorWorld, TheCameraFollowsWithADeadZoneInsideTheMap)
{
    CCamera* camera = map()->GetCamera();
    struct Case {
        eng::Point cur, target, expected;
    };
    // The window is 800 x 480 and the map 1280 x 512.
    const Case cases[] = {
        {{0.f, 0.f}, {430.f, 250.f}, {0.f, 0.f}},
        {{0.f, 0.f}, {500.f, 240.f}, {40.f, 0.f}},
        {{1000.f, 500.f}, {100.f, 100.f}, {0.f, 0.f}},
        {{0.f, 0.f}, {1270.f, 500.f}, {1280.f - 800.f - 1.f, 512.f - 480.f - 1.f}},
    };
    for (const Case& c : cases) {
        camera->setCameraType(0);
        camera->setCurPos(c.cur);
        camera->setTargetPos(c.target);
        camera->update(kFrame, map());
        EXPECT_EQ(c.expected, camera->getCurPos()) << c.target.x << "," << c.target.y;
    }
    // In this mode the dead zone is not taken off: the target at 500 asks for 500 - 400 = 100,
    // where the case above with the same x gave 40.
    camera->setCameraType(2);
    camera->setSpeed(250);
    camera->setCurPos(eng::Point(0.f, 0.f));
    camera->setTargetPos(eng::Point(400.f + 100.f, 240.f));
    camera->update(0.1f, map());
    EXPECT_FLOAT_EQ(25.f, camera->getCurPos().x) << "gliding: 25 units in 0.1 s";
    camera->update(0.1f, map());
    EXPECT_FLOAT_EQ(50.f, camera->getCurPos().x);
    camera->update(0.1f, map());
    EXPECT_FLOAT_EQ(100.f, camera->getCurPos().x) << "within one step it lands on the target";
    camera->update(0.1f, map());
    EXPECT_FLOAT_EQ(100.f, camera->getCurPos().x) << "without overshooting";
    camera->setCameraType(1);
    // A position outside the map shows that the fixed mode leaves the clamp out as well. The other
    // modes would have brought it back to 0.
    camera->setCurPos(eng::Point(-5.f, -5.f));
    camera->update(1.f, map());
    EXPECT_EQ(eng::Point(-5.f, -5.f), camera->getCurPos()) << "fixed: no move and no clamp";
    camera->setCameraType(0);
}

// ---- buffs, life and the hero's rules ------------------------------------------------------------

TEST_F(ActorWorld, BuffsShowTheirVisualsOnceAndACostumeDropsAnimationTwenty)
{
    CPlayer* other = player(2000, 300, 300);
    CharactorBuff front;
    front.buffID = 10;  // front 20, back 5
    other->AddBuff(front);
    // Adding the same buff twice must leave one entry, or its visuals would be stacked and one
    // removal would not clear them.
    other->AddBuff(front);
    EXPECT_EQ(1u, other->getBuffList().size());
    AbnormalState* state = other->GetAbnormalStateModule()->GetAbnormalState(10);
    ASSERT_NE(nullptr, state);
    EXPECT_NE(nullptr, state->GetFrontEffect());
    EXPECT_NE(nullptr, state->GetBackEffect());

    // The costume flag is set after buff 10 is in place. It is read when a buff is added, so the
    // front animation 20 of the first buff stays and the back one of buff 11 is left out.
    other->setItemFashionFlag(true);
    CharactorBuff back;
    back.buffID = 11;  // front 7, back 20
    other->AddBuff(back);
    AbnormalState* costume = other->GetAbnormalStateModule()->GetAbnormalState(11);
    ASSERT_NE(nullptr, costume);
    EXPECT_NE(nullptr, costume->GetFrontEffect());
    EXPECT_EQ(nullptr, costume->GetBackEffect()) << "a costume hides animation 20";

    // The difference is 3: the front and back of buff 10 and the front of buff 11. A difference is
    // compared because the player may carry other effects that must stay.
    const size_t effects = other->GetSFXModule()->GetSFXContainer().size();
    other->DelAllBuffEffect();
    EXPECT_EQ(effects - 3, other->GetSFXModule()->GetSFXContainer().size());
    EXPECT_EQ(2u, other->getBuffList().size()) << "the list keeps its buffs";
    // The id 77 has no row in the buff table. Adding refuses such a buff and updating takes it in,
    // so the two calls are not interchangeable.
    CharactorBuff unknown;
    unknown.buffID = 77;
    other->AddBuff(unknown);
    EXPECT_EQ(2u, other->getBuffList().size()) << "a buff without a row is dropped";
    other->UpdateBuff(unknown);
    EXPECT_EQ(3u, other->getBuffList().size()) << "but kept by an update";
}

TEST_F(ActorWorld, PkProtectionAddsTheSuffixAndProtects)
{
    // The factions differ, so what keeps the hero from attacking below is the protection and not a
    // shared camp.
    hero->setFaction(0);
    CPlayer* other = player(2000, 300, 300, 1);
    CharactorBuff protection;
    protection.buffID = 12;
    other->AddBuff(protection);
    EXPECT_TRUE(other->InPkProcted());
    EXPECT_EQ(CText::Instance()->GetText(689), other->GetPkProctedAppendName());
    EXPECT_NE(other->GetShownName(), other->GetPlainShownName()) << "the label carries the suffix";
    // The hatred list is asked before the protection, so an entry there opens the attack. It is
    // removed again to show that the protection alone refuses it.
    hero->addHatred(2000);
    EXPECT_TRUE(hero->canAttackTarget(other)) << "the hatred list comes first";
    hero->removeHatred(2000);
    EXPECT_FALSE(hero->canAttackTarget(other));
    other->DelBuff(12);
    EXPECT_EQ(other->GetShownName(), other->GetPlainShownName());
}

TEST_F(ActorWorld, ReviveDeathAndTheLifeFraction)
{
    CMonster* slime = monster(300, 300, 100);
    slime->onDead();
    EXPECT_TRUE(slime->isDead());
    EXPECT_EQ(0.f, slime->getperlife());
    // The arguments are the life and its maximum, 50 of 200 giving 0.25. The same call also takes
    // the monster out of its dead state.
    slime->onRevive(50, 200);
    EXPECT_FLOAT_EQ(0.25f, slime->getperlife());
    EXPECT_FALSE(slime->isDead());
    slime->onRevive(10, 0);
    EXPECT_EQ(0.f, slime->getperlife()) << "a maximum of 0 gives 0, never inf or NaN";

    hero->setLifeMax(100);
    // Life is held to its maximum on both sides: a value of 150 is cut to 100, and lowering the
    // maximum to 60 later pulls the life down with it.
    hero->setLife(150);
    EXPECT_EQ(100, hero->getLife());
    hero->setLifeMax(60);
    EXPECT_EQ(60, hero->getLife());
    // Hiding the hero has no effect. Code that hides actors in general may thus call this on the
    // hero without making it disappear.
    hero->setVisible(false);
    EXPECT_TRUE(hero->isVisible());

    // The ids run through a block of 100 from the base: the first is 501, the 98 calls of the loop
    // go up to 599, the next gives 500 and then 501 comes again.
    hero->setCombatIDBegin(500);
    EXPECT_EQ(501, hero->getNewCombatID());
    for (int i = 0; i < 98; ++i)
        hero->getNewCombatID();
    EXPECT_EQ(500, hero->getNewCombatID()) << "the 100th wraps to the base";
    EXPECT_EQ(501, hero->getNewCombatID());
}

TEST_F(ActorWorld, ADyingMonsterFliesOffItsKillerAndFades)
{
    // Killer and victim share one position, so the direction between them has no length and cannot
    // be normalised. Straight up is taken in its place.
    hero->SetNewPos(eng::Point(300.f, 100.f));
    CMonster* slime = monster(300, 300, 100);
    slime->setHostAtkObjID(hero->getActorID());
    slime->GetStateMachine()->setStatePromptly(eCharactorState_Death, 1, 2.f, eCharactorState_Vanish, 0, 0.f);
    EXPECT_EQ(eng::Point(0.f, 1.f), slime->getFlyDirection()) << "a killer on the spot sends it up";
    // The time given, 0.05 s, is cut to 0.02 s, and 1200 x 0.02 = 24 units. Uncut, the step would
    // have been 60.
    slime->updateDeathFly(0.05f);
    EXPECT_FLOAT_EQ(100.f + 24.f, slime->getPositionY()) << "the first step is at most 0.02 s at 1200";
    // These 150 frames are 2.5 s, enough for the two seconds of the death state and for the
    // removal that follows.
    for (int i = 0; i < 150; ++i)
        frame(kFrame);
    EXPECT_EQ(nullptr, actors()->FindActor(300)) << "vanished two seconds after its death";
}

// ---- messages from the server ------------------------------------------------------------------

TEST_F(ActorWorld, MoveMessagesWalkCharactorsAndBadOnesAreDroppedWithALine)
{
    CMonster* slime = monster(300, 100, 300);
    pk::MonsterMoveInfo moves;
    pk::MoveInfo walk;
    walk.actorId = 300;
    walk.points = {pk::PosInfo{200, 300}};
    pk::MoveInfo unknown;
    unknown.actorId = 424242;
    unknown.points = {pk::PosInfo{1, 1}};
    pk::MoveInfo wrong;
    wrong.actorId = hero->getActorID();
    wrong.points = {pk::PosInfo{1, 1}};
    // The good entry comes last on purpose. It walks only if the handler goes on after an unknown
    // actor and after one of the wrong kind instead of dropping the whole list.
    moves.paths = {unknown, wrong, walk};
    pk::PlayerDirMove_S2C badDir{};
    badDir.actorId = 300;
    badDir.dir = 3;
    pk::GS2U_UseFireworksEffect firework{};
    firework.kind = 9;
    pk::AddBuff buff{};
    buff.actorId = 777;
    std::string bytes =
        frameOf(pk::MSG_MonsterMoveInfo, moves, pk::WriteMonsterMoveInfo, pk::SizeOfMonsterMoveInfo) +
        frameOf(pk::MSG_PlayerDirMove_S2C, badDir, pk::WritePlayerDirMove_S2C, pk::SizeOfPlayerDirMove_S2C) +
        frameOf(pk::MSG_GS2U_UseFireworksEffect, firework, pk::WriteGS2U_UseFireworksEffect,
                pk::SizeOfGS2U_UseFireworksEffect) +
        frameOf(pk::MSG_AddBuff, buff, pk::WriteAddBuff, pk::SizeOfAddBuff);
    // All four messages go out in one piece, so the receiver has to separate them itself, and one
    // that is refused must not spoil the reading of those after it.
    ASSERT_TRUE(server.sendAll(bytes));
    // Messages are handled in their order, so once the line for the last one is in the log the
    // others have been dealt with. The limit of 200 frames keeps a lost message from hanging the
    // test.
    for (int i = 0; i < 200 && logCount("OnAddBuff actor[777] not in view") == 0; ++i)
        frame(kFrame);
    EXPECT_EQ(1, logCount("OnMonsterMoveInfo actor[424242] not in view"));
    // This line comes from the hero's id in the monsters' list. The actor is found but is not a
    // monster, and the line reports the kind it has.
    EXPECT_EQ(1, logCount("kind[4] not expected"));
    EXPECT_EQ(1, logCount("OnPlayerDirMove_S2C actor[300] direction[3] out of range"));
    EXPECT_EQ(1, logCount("OnGS2U_UseFireworksEffect kind[9] out of range"));
    EXPECT_EQ(1, logCount("OnAddBuff actor[777] not in view"));
    EXPECT_TRUE(g_Net.IsConnected()) << "the connection stays";
    // The 100 units take about a second at 100 units a second, so 120 frames are twice the time
    // needed.
    for (int i = 0; i < 120 && slime->getPositionX() < 198.f; ++i)
        frame(kFrame);
    // Other characters stop within one step of their point.
    EXPECT_NEAR(200.f, slime->getPositionX(), 100.f * kFrame + 0.01f) << "the good entry walked";
    EXPECT_EQ(6, slime->getDir()) << "it faced east while walking";
}

namespace {

// Where a character's path stands: the hero keeps its points in the
// segments it reports, the others in their own list.
std::vector<eng::Point> pathOf(Charactor* c)
{
    std::vector<eng::Point> out;
    RoutingModule* routing = c->GetRoutingModule();
    // A null list of segments tells the two kinds of routing apart. The hero has one even when it
    // is empty, in which case the result is an empty path.
    if (const PathSegments* segments = routing->GetPathList()) {
        for (const PathToServer& s : *segments)
            out.insert(out.end(), s.points.begin(), s.points.end());
        return out;
    }
    out.assign(routing->GetPathPoints().begin(), routing->GetPathPoints().end());
    return out;
}

}  // namespace

TEST_F(ActorWorld, PlayerPathsAndStopsMoveTheHeroTooAndAPetsStopIsIgnored)
{
    CPlayer* other = player(20, 200, 200);
    CMonster* slime = monster(300, 300, 100);
    CPet* pet = petOf(20, 400, 1);
    ASSERT_TRUE(other && slime && pet);
    // Every case starts from a path of one point the handler must drop.
    const eng::Point old(50.f, 50.f);
    enum Kind { Path, Stop, PetStop };
    // The pending commands and the path are checked separately. An empty list of points still
    // queues a command, since the character has to be told to stop, while a refused message leaves
    // both as they were.
    struct Case {
        const char* what;
        Kind kind;
        Charactor* actor;
        std::vector<pk::PosInfo> points;  // a stop takes the first
        bool commanded;                   // a routing command was queued
        std::vector<eng::Point> path;     // the path afterwards
    };
    const std::vector<Case> cases = {
        {"the hero's path", Path, hero, {{200, 100}, {300, 100}}, true, {{200, 100}, {300, 100}}},
        {"another player's path", Path, other, {{260, 200}}, true, {{260, 200}}},
        {"an empty point list stops", Path, other, {}, true, {}},
        {"the hero's empty list stops", Path, hero, {}, true, {}},
        {"a monster's id in the players' list", Path, slime, {{1, 1}}, false, {old}},
        {"the hero's stop", Stop, hero, {{150, 120}}, true, {{150, 120}}},
        {"another player's stop", Stop, other, {{210, 200}}, true, {{210, 200}}},
        {"a pet's stop", PetStop, pet, {{10, 10}}, false, {old}},
    };
    for (const Case& c : cases) {
        c.actor->GetRoutingModule()->CleanPath();
        c.actor->GetRoutingModule()->AddTargetPath(old);
        // No frame runs between the cases, so commands pile up when an actor appears in several of
        // them. The count is therefore compared with the one taken just before the message.
        const size_t queued = c.actor->GetGameCMDSystem()->GetPendingCount();
        const long long id = c.actor->getActorID();
        if (c.kind == Path) {
            pk::PlayerMoveInfo msg;
            pk::MoveInfo entry;
            entry.actorId = id;
            entry.points = c.points;
            msg.paths = {entry};
            pk::OnPlayerMoveInfo(&msg);
        } else if (c.kind == Stop) {
            pk::PlayerStopMove_S2C msg{};
            msg.playerId = id;
            msg.x = c.points[0].x;
            msg.y = c.points[0].y;
            pk::OnPlayerStopMove_S2C(&msg);
        } else {
            pk::PetStopMove msg{};
            msg.petId = id;
            msg.x = c.points[0].x;
            msg.y = c.points[0].y;
            pk::OnPetStopMove(&msg);
        }
        EXPECT_EQ(queued + (c.commanded ? 1 : 0), c.actor->GetGameCMDSystem()->GetPendingCount()) << c.what;
        EXPECT_EQ(c.path, pathOf(c.actor)) << c.what;
    }
}

// Players walking the paths the server sends them, of one to eight points, each message
// dispatched from its bytes as received.
class WalkingCrowd {
public:
    static constexpr int kPlayers = 20, kPointsMost = 8;

    explicit WalkingCrowd(const std::function<CPlayer*(long long, int, int)>& spawn)
    {
        for (int i = 0; i < kPlayers; ++i) {
            // The spawner may give null. Such a player is still stored, which keeps the index and
            // the id in step, and made() reports it before a round is run.
            players.push_back(spawn(1000 + i, 60 + 25 * i, 60));
            if (players.back())
                players.back()->setSpeed(300);
        }
        // Round r gives player i its path of (r + i) % 8 + 1 points.
        for (int r = 0; r < kPointsMost; ++r) {
            // Messages of both shapes are encoded here in advance, so that a round does nothing
            // but copy and dispatch bytes and the allocations counted later are not the test's
            // own.
            pk::PlayerMoveInfo all;
            oneEach.emplace_back();
            for (int i = 0; i < kPlayers; ++i) {
                pk::PlayerMoveInfo one;
                // The number of points differs from player to player and from round to round:
                // player 5 in round 7 gets (7 + 5) % 8 + 1 = 5. Over eight rounds each player
                // walks every length once.
                one.paths.push_back(path(i, (r + i) % kPointsMost + 1));
                oneEach.back().push_back(bytesOf(one));
                all.paths.push_back(one.paths.back());
            }
            allInOne.push_back(bytesOf(all));
        }
    }
    bool made() const { return std::find(players.begin(), players.end(), nullptr) == players.end(); }

    // Round r's paths, in a message a player as the server sends them, or every player's
    // in one message, dispatched from their bytes; then the walks until all stand.
    bool round(int r, bool oneMessage)
    {
        const auto at = static_cast<std::size_t>(r % kPointsMost);
        if (oneMessage)
            dispatch(allInOne[at]);
        else
            for (const std::string& m : oneEach[at])
                dispatch(m);
        // The longest path, eight points 24 units apart, is 192 units and takes 0.64 s at a speed
        // of 300. Ten seconds of frames without an end therefore mean that a walk is stuck.
        for (int f = 0; f < 600; ++f) {
            bool walking = false;
            // The pending commands have to be asked as well. Right after the dispatch a player may
            // have nothing but its command, and the round would otherwise end before the walk
            // began.
            for (CPlayer* p : players)
                walking = walking || p->GetRoutingModule()->IsInMovingState() ||
                          !p->GetRoutingModule()->GetPathPoints().empty() || p->GetGameCMDSystem()->GetPendingCount();
            if (!walking)
                return true;
            // The players' own updates: the hero's (its potions and their tips) is not the walk.
            for (CPlayer* p : players)
                p->update(kFrame);
        }
        return false;
    }

    std::vector<CPlayer*> players;

private:
    static pk::MoveInfo path(int i, int points)
    {
        pk::MoveInfo path;
        path.actorId = 1000 + i;
        // Points are 12 units apart for an odd number and 24 for an even one. The ends of the
        // eight lengths thus lie at different heights, such as y 72, 108 and 96 for one, two and
        // three points, and a new round does make the player walk.
        for (int k = 1; k <= points; ++k)
            path.points.push_back(pk::PosInfo{int16_t(60 + 25 * i), int16_t(60 + 12 * k * (points % 2 ? 1 : 2))});
        return path;
    }
    // What the connection hands on: the id word and the body.
    static std::string bytesOf(const pk::PlayerMoveInfo& moves)
    {
        // The first four bytes of the frame are cut off, because the dispatcher expects the data
        // to begin with the id word.
        return worldtest::frameOf(pk::MSG_PlayerMoveInfo, moves, pk::WritePlayerMoveInfo, pk::SizeOfPlayerMoveInfo)
            .substr(4);
    }
    void dispatch(const std::string& m)
    {
        // The dispatcher is given writable bytes, so the stored message is copied and stays as it
        // was for the next round. The buffer is made once, and each message has to fit in its 4096
        // bytes.
        std::memcpy(bytes.data(), m.data(), m.size());
        DoMessage(bytes.data(), int(m.size()));
    }

    std::vector<std::vector<std::string>> oneEach;
    std::vector<std::string> allInOne;
    std::string bytes = std::string(4096, '\0');
};

TEST_F(ActorWorld, MovesAndTheWalksTheyStartAllocateNothingOnceTheWorldIsWarm)
{
    if (!alloccount::counting())
        GTEST_SKIP() << "this build counts no allocations";
    // The moves of a server that sends one path a message, and of one that mixes such
    // messages with messages of every player's path: the record kept for the message
    // keeps its paths' storage when a message carries fewer.
    for (const bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "one path and twenty paths a message" : "one path a message");
        WalkingCrowd crowd([this](long long id, int x, int y) { return player(id, x, y); });
        ASSERT_TRUE(crowd.made());
        settle();
        // In the mixed run the odd rounds use one message for all players and the even ones a
        // message for each. Large and small messages thus alternate, which would show a record
        // that gives up its storage when it shrinks.
        const auto round = [&](int r) { return crowd.round(r, mixed && r % 2 == 1); };
        // The warm-up goes through the eight prepared rounds twice, so lists and records have
        // grown to their largest size before the counting starts.
        for (int r = 0; r < 2 * WalkingCrowd::kPointsMost; ++r)
            ASSERT_TRUE(round(r)) << "the warm-up's walks end";
        // Taken after the warm-up, where round 15 left player 3 at the end of three points, y 96.
        // Round 49, the last one counted, gives it five points and y 120, so the two positions
        // differ if the walks took place.
        const eng::Point before = crowd.players[3]->getPosition();
        const unsigned long long start = alloccount::threadCounts().own();
        // The results are gathered in a flag and checked after the count is taken, so that no
        // assertion runs inside the measured stretch.
        bool ended = true;
        const int rounds = 1000 / WalkingCrowd::kPlayers;
        for (int r = 0; r < rounds; ++r)
            ended = round(r) && ended;
        const unsigned long long allocations = alloccount::threadCounts().own() - start;
        EXPECT_TRUE(ended) << "every walk ended";
        EXPECT_NE(before, crowd.players[3]->getPosition()) << "the players walked";
        EXPECT_EQ(0u, allocations) << "in " << rounds * WalkingCrowd::kPlayers << " moves and their walks";
    }
}

TEST_F(ActorWorld, APetsNameLabelKeepsThePlayersSizeThroughAModelChange)
{
    CPlayer* other = player(20, 200, 200);
    CPet* pet = petOf(20, 400, 1);  // kind 1: drawn at half size
    ASSERT_TRUE(other && pet);
    settle();
    // How wide 100 label units come out in the world.
    auto span = [](const Actor* actor) {
        const eng::Node* label = actor->GetNameLabel();
        return label ? label->convertToWorldSpace(eng::Point(100.f, 0.f)).x - label->convertToWorldSpace(eng::Point()).x
                     : -1.f;
    };
    ASSERT_FLOAT_EQ(100.f, span(other));
    const struct {
        const char* what;
        int kind;
        float scale;
    } cases[] = {{"the look", 0, 0.5f}, {"another kind's model", 3, 0.6f}, {"back to its own", 1, 0.5f}};
    for (const auto& c : cases) {
        if (c.kind) {
            pk::PetChangeModel change{};
            change.petId = 400;
            change.petDataId = c.kind;
            pk::OnPetChangeModel(&change);
            settle();
        }
        pet->update(kFrame);
        EXPECT_FLOAT_EQ(c.scale, pet->GetAnimation()->getScaleX()) << c.what << ": the body takes the kind's scale";
        EXPECT_FLOAT_EQ(span(other), span(pet)) << c.what << ": the label is drawn as the player's";
        ASSERT_TRUE(pet->hasBodyData()) << c.what;
        // The select rectangle is in unscaled body units, so the 20 units of space above it shrink
        // with the body. A height of 100 at scale 0.5 would put the label at y 60.
        EXPECT_FLOAT_EQ((pet->getSelectRect().size.height + 20.f) * c.scale, pet->GetNameLabel()->getPositionY())
            << c.what << ": the label stands over the body";
    }
}

TEST_F(ActorWorld, BroadcastStateFlagsColourOtherPlayersOnlyWithAHero)
{
    CPlayer* other = player(20, 200, 200);
    ASSERT_NE(nullptr, other);
    struct Case {
        unsigned heroFlags, playerFlags;
        const char* colour;  // null: the colour stays
    };
    // A player with 0x4000 gets colour 1 whatever the hero's flags are. Without flags it gets
    // colour 3, but just when the hero has none either. In the other two cases the old colour must
    // remain.
    const Case cases[] = {
        {0, 0x4000, "<O=1>"}, {0x4000, 0x4000, "<O=1>"}, {0, 0, "<O=3>"}, {0x4000, 0, nullptr}, {0, 0x8000, nullptr},
    };
    for (const Case& c : cases) {
        // Colour 7 is none of those the handler sets, so finding it afterwards means that the
        // colour was left alone and not set again to the same value.
        other->setNameColor(7);
        hero->setStateFlag(c.heroFlags);
        pk::ActorStateFlagSet_Broad msg{};
        msg.actorId = 20;
        msg.stateFlags = c.playerFlags;
        pk::OnActorStateFlagSet_Broad(&msg);
        EXPECT_EQ(c.playerFlags, other->getStateFlag()) << c.playerFlags;
        EXPECT_NE(std::string::npos, other->getComposedName().find(c.colour ? c.colour : "<O=7>"))
            << c.heroFlags << " " << c.playerFlags << " " << other->getComposedName();
    }
    // Without a hero the flags are stored and the colour stays.
    actors()->SetHero(nullptr);
    hero = nullptr;
    other->setNameColor(7);
    pk::ActorStateFlagSet_Broad msg{};
    msg.actorId = 20;
    msg.stateFlags = 0x4000;
    pk::OnActorStateFlagSet_Broad(&msg);
    EXPECT_EQ(0x4000u, other->getStateFlag());
    EXPECT_NE(std::string::npos, other->getComposedName().find("<O=7>")) << other->getComposedName();
}

TEST_F(ActorWorld, NamePlatesShowPlayerTextsAsTheCharactersTheyHold)
{
    enterAsHero(1);
    CPlayer* p = player(9001, 200, 200, 0);
    ASSERT_NE(nullptr, p);
    // The name itself looks like markup. If it were put in as it stands, the <O=1> would recolour
    // the plate and the player could imitate another kind of name.
    p->SetName("<O=1>Evil@01");
    p->setNameColor(3);
    // The markup characters are replaced by their hexadecimal codes: < becomes <#3C>, > becomes
    // <#3E> and @ becomes <#40>. The tags around the name come from the plate itself and stay as
    // they are.
    EXPECT_EQ("<O=14>t229</O> t652 <O=3><#3C>O=1<#3E>Evil<#40>01</O>", p->GetShownName())
        << "faction 0, no guild, no spouse: the plain name escaped";
    p->setNameEx("<x>");
    p->setGuildID(5);
    p->setguildName("G<1>");
    p->setSpouseID(9);
    p->setSpouseName("S@");
    p->setNameColor(1);
    // The extra name, the guild and the spouse are player texts too, and each is escaped in its
    // own part. The guild and the spouse stand on further lines and appear once their ids are set.
    EXPECT_EQ("<O=14>t229</O> t652 <O=1><#3C>O=1<#3E>Evil<#40>01[<#3C>x<#3E>]</O>\n<O=3>G<#3C>1<#3E> t652 t248</O>"
              "</O>\n<O=13>S<#40></O>t1462",
              p->GetShownName());
}

// ---- the hero's attack rules -------------------------------------------------------------------

namespace {

// One situation of the hero (faction 0) and another player on map 1.
struct PkCase {
    // The defaults describe a situation in which nothing allows an attack, so a row names just
    // what differs. The rows use designated initialisers, which must follow the order of these
    // fields, and moving a field would break them.
    const char* what;
    int mapType = 1;
    int guildMap = 0;
    int pkKill = 0;
    int pkCamp = 0;
    bool serviceFight = false;
    bool banPk = false;
    bool hatred = false;
    bool duel = false;
    bool team = false;
    bool protect = false;
    bool guildSetting = false;
    long long heroGuild = 0;
    long long targetGuild = 0;
    unsigned heroFlags = 0;
    unsigned targetFlags = 0;
    int targetFaction = 0;
    // The two expected answers are kept apart because the rules differ: whether the hero may
    // attack, and whether the other's name is shown as hostile. On a kill map the target's own PK
    // mode gives hostile without attack.
    bool attack = false;
    bool hostile = false;
};

// The record the hero's map reads its rules from, changed in place by the tests.
MapSettingData& currentSetting() { return const_cast<MapSettingData&>(*GameScene::GetMap()->getMapSettingData()); }

constexpr unsigned kPkOn = 0x4000;
constexpr unsigned kRedName = 0x8000;

// Many rows set two conditions that contradict each other, which fixes the order of the rules: the
// duel wins over protection, a faction map wins over protection too, while protection wins over
// the hero's PK mode on a kill map.
const PkCase kPkCases[] = {
    {.what = "a plain map gives way to nothing"},
    {.what = "the hatred list comes before protection", .hatred = true, .protect = true, .attack = true},
    {.what = "the arena map outside the battle", .mapType = 5, .team = true, .attack = true, .hostile = true},
    {.what = "the arena map in the battle spares the team", .mapType = 5, .serviceFight = true, .team = true},
    {.what = "the arena map in the battle", .mapType = 5, .serviceFight = true, .attack = true, .hostile = true},
    {.what = "the duel partner despite protection", .duel = true, .protect = true, .attack = true, .hostile = true},
    {.what = "a guild map and a hero without guild",
     .guildMap = 1,
     .team = true,
     .targetGuild = 7,
     .attack = true,
     .hostile = true},
    {.what = "a guild map and another guild",
     .guildMap = 1,
     .heroGuild = 7,
     .targetGuild = 8,
     .attack = true,
     .hostile = true},
    {.what = "a guild map and the same guild", .guildMap = 1, .heroGuild = 7, .targetGuild = 7},
    {.what = "a faction map and another faction",
     .mapType = 4,
     .protect = true,
     .targetFaction = 1,
     .attack = true,
     .hostile = true},
    {.what = "a faction map and the same faction", .mapType = 4},
    {.what = "the team is spared on a kill map", .pkKill = 1, .team = true, .heroFlags = kPkOn},
    {.what = "protection on a kill map", .pkKill = 1, .protect = true, .heroFlags = kPkOn},
    {.what = "guild-mates are spared by the setting; their names still show hostile",
     .pkKill = 1,
     .guildSetting = true,
     .heroGuild = 7,
     .targetGuild = 7,
     .heroFlags = kPkOn,
     .hostile = true},
    {.what = "the setting spares no other guild",
     .pkKill = 1,
     .guildSetting = true,
     .heroGuild = 7,
     .targetGuild = 8,
     .heroFlags = kPkOn,
     .attack = true,
     .hostile = true},
    {.what = "a ban lets a hero in PK mode attack a red name",
     .banPk = true,
     .heroFlags = kPkOn,
     .targetFlags = kRedName,
     .attack = true},
    {.what = "a ban lets a hero in PK mode attack one in PK mode",
     .banPk = true,
     .heroFlags = kPkOn,
     .targetFlags = kPkOn,
     .attack = true},
    {.what = "a ban stops a hero outside PK mode on a kill and camp map",
     .pkKill = 1,
     .pkCamp = 1,
     .banPk = true,
     .targetFlags = kRedName,
     .targetFaction = 1,
     .hostile = true},
    {.what = "a ban stops a hero in PK mode on a plain target",
     .pkKill = 1,
     .banPk = true,
     .heroFlags = kPkOn,
     .hostile = true},
    {.what = "a kill map and the hero in PK mode", .pkKill = 1, .heroFlags = kPkOn, .attack = true, .hostile = true},
    {.what = "a kill map and a red name", .pkKill = 1, .targetFlags = kRedName, .attack = true, .hostile = true},
    {.what = "a kill map and the target's own PK mode only colours it",
     .pkKill = 1,
     .targetFlags = kPkOn,
     .hostile = true},
    {.what = "a kill map without flags", .pkKill = 1},
    {.what = "PK mode off a kill map", .heroFlags = kPkOn, .targetFlags = kRedName},
    {.what = "a camp map and hostile camps", .pkCamp = 1, .targetFaction = 1, .attack = true, .hostile = true},
    {.what = "a camp map and the same camp", .pkCamp = 1},
    {.what = "hostile camps off a camp map", .targetFaction = 1},
};

}  // namespace

TEST_F(ActorWorld, ThePlayerRulesOfAttackAndOfHostileNamesInTheirOrder)
{
    MapSettingData& setting = currentSetting();
    // The setting is the live record of the map and not a copy. This one is a copy, and it puts
    // the record back at the end for whatever reads the map afterwards.
    const MapSettingData saved = setting;
    CPlayer* other = player(2000, 300, 300);
    ASSERT_NE(nullptr, other);
    hero->setFaction(0);
    CharactorBuff protection;
    protection.buffID = 12;
    for (const PkCase& c : kPkCases) {
        setting.type = c.mapType;
        setting.Guild = c.guildMap;
        setting.pkFlag_Kill = c.pkKill;
        setting.pkFlag_Camp = c.pkCamp;
        // Two switches share one world value: bit 0 bans PK and bit 20 marks the battle as
        // running. With both set the value would be 1048576 + 1 = 1048577.
        Variant::instance().setWorldVariant(1, (c.banPk ? 1 : 0) | (c.serviceFight ? 1 << 20 : 0));
        if (c.hatred)
            hero->addHatred(2000);
        hero->setQieCuoPlayerID(c.duel ? 2000 : 0);
        if (c.team) {
            TeamMemberData mate;
            mate.playerId = 2000;
            CTeam_logicCfg::Instance()->addTeamMember(mate);
        }
        if (c.protect)
            other->AddBuff(protection);
        CSystemSetUI::instance()->setSetValueByIndex(eFunction_GuildMemberAttack, c.guildSetting ? 1 : 0);
        hero->setGuildID(c.heroGuild);
        other->setGuildID(c.targetGuild);
        hero->addStateFlag(c.heroFlags);
        other->addStateFlag(c.targetFlags);
        other->setFaction(c.targetFaction);

        // Expectations instead of assertions let the loop go on after a failure, so the clean-up
        // of the case and the restoring after the loop still run.
        EXPECT_EQ(c.attack, hero->canAttackTarget(other)) << c.what;
        EXPECT_EQ(c.hostile, hero->canAttackTargetForNameColor(other)) << c.what;

        // What a case adds under a condition has to be undone here, or it would leak into the next
        // row. Values that each row sets outright, such as the guilds and the faction, need no
        // undoing until the loop is over.
        hero->removeHatred(2000);
        CTeam_logicCfg::Instance()->Uninitialize();
        other->DelBuff(12);
        hero->removeStateFlag(kPkOn | kRedName);
        other->removeStateFlag(kPkOn | kRedName);
    }
    setting = saved;
    Variant::instance().setWorldVariant(1, 0);
    CSystemSetUI::instance()->setSetValueByIndex(eFunction_GuildMemberAttack, 0);
    hero->setGuildID(0);
    other->setGuildID(0);
    hero->setQieCuoPlayerID(0);
}

// The targeted player's name is coloured at every draw: its label is made again only when
// the text changes.
TEST_F(ActorWorld, ATargetedPlayersNameLabelIsMadeAgainOnlyWhenItsTextChanges)
{
    CPlayer* other = player(2100, 300, 300);
    ASSERT_NE(nullptr, other);
    // Identifies the label by its number, with 0 for none. Comparing pointers would not do,
    // because a new label may be placed at the address of the one just freed.
    auto labelNumber = [other] { return other->GetNameLabel() ? other->GetNameLabel()->getRegistryNumber() : 0; };
    // The first call brings the name to the colour that the rules give it. The label that results
    // is the reference for the repeated calls, which have nothing left to change.
    other->checkCanBeenAttackByHero_DrawName();
    const int drawn = labelNumber();
    const std::string shown = other->GetShownName();
    ASSERT_NE(0, drawn);
    for (int i = 0; i < 3; ++i) {
        other->checkCanBeenAttackByHero_DrawName();
        EXPECT_EQ(drawn, labelNumber()) << "draw " << i;
    }
    // Another colour set meanwhile: the next draw colours the name back, in a new label.
    other->setNameColor(7);
    const int recoloured = labelNumber();
    EXPECT_NE(drawn, recoloured);
    EXPECT_NE(shown, other->GetShownName());
    other->checkCanBeenAttackByHero_DrawName();
    EXPECT_NE(recoloured, labelNumber());
    EXPECT_EQ(shown, other->GetShownName());
    const int back = labelNumber();
    other->checkCanBeenAttackByHero_DrawName();
    EXPECT_EQ(back, labelNumber());
}

TEST_F(ActorWorld, NoAttackOnTheDeadOnNpcsOrByADeadHero)
{
    MapSettingData& setting = currentSetting();
    setting.pkFlag_Camp = 1;
    hero->setFaction(0);
    CPlayer* other = player(2000, 300, 300, 1);
    // Asserted first, so that each refusal below has a single cause: the same pair may fight until
    // one of them is dead.
    ASSERT_TRUE(hero->canAttackTarget(other)) << "hostile camps on a camp map";
    EXPECT_FALSE(hero->canAttackTarget(nullptr));
    EXPECT_FALSE(hero->canAttackTargetForNameColor(nullptr));
    other->onDead();
    EXPECT_FALSE(hero->canAttackTarget(other)) << "a dead target";
    EXPECT_TRUE(hero->canAttackTargetForNameColor(other)) << "the name rule does not ask about death";
    // The target is revived before the hero is killed. With both dead the next check would not
    // tell which of the two states refused the attack.
    other->onRevive(10, 10);
    hero->onDead();
    EXPECT_FALSE(hero->canAttackTarget(other)) << "a dead hero";
    hero->onRevive(10, 10);
    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{400, 400, 200, 1, 0, 0});
    pk::OnLookInfoNpcList(&npcs);
    Actor* elder = actors()->FindActor(400);
    ASSERT_NE(nullptr, elder);
    // For a player the hatred list opens the attack before the other rules are asked. Putting the
    // NPC on it shows that the actor's kind is looked at first.
    hero->addHatred(400);
    EXPECT_FALSE(hero->canAttackTarget(elder)) << "an NPC never, even in the hatred list";
    EXPECT_FALSE(hero->canAttackTargetForNameColor(dynamic_cast<Charactor*>(elder)));
    hero->removeHatred(400);
    // The record belongs to the loaded map and is changed in place, so the flag is put back.
    setting.pkFlag_Camp = 0;
}

TEST_F(ActorWorld, MonsterNamesAreHostileWhenActiveOrHated)
{
    hero->setFaction(0);
    CMonster* slime = monster(300, 300, 300);
    ASSERT_NE(nullptr, slime);
    // The sample slime is passive (Active 0) and of the friendly faction 2.
    EXPECT_FALSE(hero->canAttackTargetForNameColor(slime));
    // The entry stands for a monster that fights the hero. It turns the name hostile although the
    // attack rule, which goes by the factions, still says no.
    hero->addHatred(300);
    EXPECT_TRUE(hero->canAttackTargetForNameColor(slime)) << "a passive monster that hates the hero";
    EXPECT_FALSE(hero->canAttackTarget(slime)) << "the attack rule reads the factions, not the hatred list";
    hero->removeHatred(300);
    // Without a row the two rules part: the name rule cannot read whether the monster is active
    // and takes it as peaceful, while the attack rule finds nothing against an attack.
    slime->setDataID(999);
    EXPECT_FALSE(hero->canAttackTargetForNameColor(slime)) << "no table row: not hostile";
    EXPECT_TRUE(hero->canAttackTarget(slime)) << "no table row: may be attacked";
}

// ---- NPCs ----------------------------------------------------------------------------------

namespace {

// The arguments are ints for the sake of short calls and are narrowed to the record's one-byte
// fields. An overall value of 1 marks the champion over all jobs and 0 that of one job.
pk::sculptureTopFive champion(int overall, int job, const std::string& name, const std::string& server)
{
    pk::sculptureTopFive king;
    king.overall = std::int8_t(overall);
    king.job = std::int8_t(job);
    king.name = name;
    king.serverName = server;
    return king;
}

std::string labelText(Actor* actor, int tag)
{
    auto* label = dynamic_cast<eng::LabelBMFont*>(actor->getChildByTag(tag));
    return label ? label->getString() : "<none>";
}

// The champions outside a world: storing them builds the profile editor for its picture
// folder, without a window here. The editor and the champions are put back as leaving
// the world leaves them, so the next world loads the editor's window again.
class ServiceFightKings : public ::testing::Test {
protected:
    void TearDown() override
    {
        ServiceFightInfo::instance()->uninit();
        PlayerPersonalInfoBase::getInstance()->destory();
    }
};

}  // namespace

TEST_F(ServiceFightKings, EachChampionGoesToTheStatueOfItsJobAndOthersAreSkipped)
{
    ServiceFightInfo* info = ServiceFightInfo::instance();
    pk::GS2U_sculptureTopFive msg;
    // The first byte lies outside ASCII, and the escape ends before the P, which is no hexadecimal
    // digit. The size given below is 4, without the closing zero.
    const char head[] = "\x89PNG";
    pk::sculptureTopFive overall = champion(1, 2, "Ann", "S1");
    overall.headData = pk::_Binary{4, head};
    // Two entries have job 2, and the overall value decides between them: Ann goes to 178 and Di
    // to 177. The last entry has a job for which there is no statue and must not land on another
    // one.
    msg.statues = {overall,
                   champion(0, 0, "Bo", "S2"),
                   champion(0, 1, "Cy", "S3"),
                   champion(0, 2, "Di", "S4"),
                   champion(0, 3, "Ed", "S5"),
                   champion(0, 4, "Fay", "S6")};
    info->OnGS2U_sculptureTopFive(&msg);
    const struct {
        int npc;
        const char* name;
    } cases[] = {{178, "Ann"}, {175, "Bo"}, {176, "Cy"}, {177, "Di"}, {174, "Ed"}, {173, ""}, {179, ""}, {1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, info->getServiceFightKingsName(c.npc).name) << c.npc;
    msg.statues.clear();
    const pk::sculptureTopFive kept = info->getServiceFightKingsName(178);
    ASSERT_EQ(4, kept.headData.size);
    EXPECT_NE(head, kept.headData.data) << "the head bytes are copied out of the receive buffer";
    EXPECT_EQ(0, std::memcmp(head, kept.headData.data, 4));
    // The next message replaces every statue: one without its entry has none.
    msg.statues = {champion(0, 0, "Gus", "S7")};
    info->OnGS2U_sculptureTopFive(&msg);
    EXPECT_EQ("Gus", info->getServiceFightKingsName(175).name);
    EXPECT_EQ("", info->getServiceFightKingsName(178).name);
    info->OnGS2U_sculptureTopFive(nullptr);
    EXPECT_EQ("Gus", info->getServiceFightKingsName(175).name) << "a null message changes nothing";
    msg.statues.clear();
    // An empty list clears all the statues, so no champion remains in the shared object.
    info->OnGS2U_sculptureTopFive(&msg);
}

TEST_F(ActorWorld, ChampionStatuesShowTheChampionsServerAndNameOverTheTableName)
{
    NpcCfg::instance();
    ASSERT_TRUE(NpcCfg::instance()->init("actornpc"));
    pk::GS2U_sculptureTopFive kings;
    kings.statues = {champion(0, 0, "", "S2"), champion(1, 1, "Ann", "North")};
    // The champions have to be known before the NPCs come into view, since the labels read below
    // are made with no further message in between.
    ServiceFightInfo::instance()->OnGS2U_sculptureTopFive(&kings);
    pk::LookInfoNpcList npcs;
    // The fourth value picks the table row: 175 is the statue for job 0, 178 the one for the
    // overall champion, and 1 an ordinary NPC that the champions must not touch.
    npcs.npcs = {pk::LookInfoNpc{501, 300, 200, 175, 0, 0}, pk::LookInfoNpc{502, 500, 200, 178, 0, 0},
                 pk::LookInfoNpc{503, 700, 200, 1, 0, 0}};
    pk::OnLookInfoNpcList(&npcs);
    Actor* statue = actors()->FindActor(501);
    Actor* great = actors()->FindActor(502);
    Actor* elder = actors()->FindActor(503);
    ASSERT_TRUE(statue && great && elder);
    EXPECT_EQ("Statue", labelText(statue, kTagNameLabel)) << "a champion without a name leaves the table name";
    EXPECT_EQ("<Champion>", labelText(statue, kTagNpcTitle));
    EXPECT_EQ("North" + CText::Instance()->GetText(652) + "Ann", labelText(great, kTagNameLabel));
    EXPECT_EQ("<none>", labelText(great, kTagNpcTitle)) << "an empty title gives no title label";
    EXPECT_EQ("Great statue", great->GetName()) << "the actor keeps the table name";
    EXPECT_EQ("Elder", labelText(elder, kTagNameLabel));
    // Both the champions and the NPC table are shared between tests. They are put back here, the
    // champions by a message without entries.
    kings.statues.clear();
    ServiceFightInfo::instance()->OnGS2U_sculptureTopFive(&kings);
    ASSERT_TRUE(NpcCfg::instance()->init("npc"));
}

namespace {

// Copies of the sample body sprite under the names a look asks for (folder and
// name, as "Sprite/player/p2_3_f"), found before the other resources.
void spritesNamed(const std::vector<std::string>& names)
{
    const std::string dir = testsupport::freshDir("looks");
    const std::string sample = std::string(QV_RUN_RESOURCES) + "/Sprite/player/p1_1_m";
    for (const std::string& name : names) {
        const std::filesystem::path to(dir + "/" + name);
        std::filesystem::create_directories(to.parent_path());
        // A sprite consists of its description and its texture, and both have to be copied under
        // the new name for it to load.
        std::filesystem::copy_file(sample + ".bsprite", to.string() + ".bsprite");
        std::filesystem::copy_file(sample + "_0.pvr.ccz", to.string() + "_0.pvr.ccz");
    }
    std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
    // Put in front of the other folders, so that a copy is found first. The earlier paths are kept
    // because the tables and the map still come from them.
    paths.insert(paths.begin(), dir + "/");
    eng::FileUtils::getInstance()->setSearchPaths(paths);
}

// The kind, id, sex and variant of the sprite in a layer of the actor; empty without one.
std::vector<int> layerOf(Actor* actor, int part)
{
    const ASprite* sprite = actor->GetAnimation()->GetSprite(part);
    if (!sprite)
        return {};
    const SpriteInfo& info = sprite->getSpriteInfo();
    // The order of these four numbers is the one that the expected lists below use, as in {1, 1,
    // 2, 34}.
    return {info.type, info.id, info.sex, info.variant};
}

// The animations of the actor's looping effects of sprite kind 6.
std::vector<int> kindSixEffects(Actor* actor)
{
    std::vector<int> out;
    for (ISFX* effect : actor->GetSFXModule()->GetSFXContainer()) {
        // The container holds effects of several classes. Those without an animation, or with one
        // that has no body sprite, are passed over.
        auto* anim = dynamic_cast<AnimSFX*>(effect);
        const ASprite* sprite = anim ? anim->GetAnimation()->GetSprite(AnimPart_Body) : nullptr;
        if (sprite && sprite->getSpriteInfo().type == 6)
            out.push_back(anim->GetAnimation()->getAnim());
    }
    return out;
}

}  // namespace

// A look from player layers reads its code by the path that shows it: ten digits
// for an item costume, nine for an NPC, each digit as it stands (a sex of 2 too).
TEST_F(ActorWorld, PlayerLayerLooksLoadEveryLayerTheirCodeNames)
{
    // Memory to spare: every layer gets its own sprite at once, none the hero's in its place.
    struct Tables {
        Tables()
        {
            MonsterCfg::instance()->init("actormonster");
            NpcCfg::instance()->init("actornpc");
            CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        }
        // The restoring is done in a destructor so that it also happens when a failed assertion
        // leaves the test early.
        ~Tables()
        {
            CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(memory);
            MonsterCfg::instance()->init("monster");
            NpcCfg::instance()->init("npc");
        }
        // Member initialisers run before the constructor's body, so this holds the value from
        // before it is set to 100.
        const double memory = CCMemoryMonitor::sharedMemoryMonitor()->availableMemory();
    } tables;
    spritesNamed({"Sprite/player/p2_3_f", "Sprite/weapon/w2_4_f", "Sprite/wing/wing5", "Sprite/player/p2_34_f",
                  "Sprite/weapon/w2_56_f", "Sprite/wing/wing7"});

    // The costume's 1,2,03,04,05,06: body 1, sex 2, variants 3 and 4, wing 5, aura 6.
    CPlayer* wearer = player(700, 300, 200);
    ASSERT_NE(nullptr, wearer);
    // The player may already carry an effect of this kind. The list from before is kept, and the
    // expected one is that list with the aura's animation 6 added at its end.
    const std::vector<int> before = kindSixEffects(wearer);
    CChangePlayerModel::instance()->Change(wearer, 901);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 3}), layerOf(wearer, AnimPart_Body));
    EXPECT_EQ((std::vector<int>{12, 1, 2, 4}), layerOf(wearer, AnimPart_Weapon));
    EXPECT_EQ((std::vector<int>{14, 5, 2, 0}), layerOf(wearer, AnimPart_Wing));
    std::vector<int> aura = before;
    aura.push_back(6);
    EXPECT_EQ(aura, kindSixEffects(wearer)) << "the aura behind the wearer";

    // The guard's 123456789: camp 1, sex 2, variants 34 and 56, wing 7, effect 89.
    pk::LookInfoNpcList npcs;
    npcs.npcs = {pk::LookInfoNpc{520, 400, 200, 2, 0, 0}};
    pk::OnLookInfoNpcList(&npcs);
    Actor* guard = actors()->FindActor(520);
    ASSERT_NE(nullptr, guard);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 34}), layerOf(guard, AnimPart_Body));
    EXPECT_EQ((std::vector<int>{12, 1, 2, 56}), layerOf(guard, AnimPart_Weapon));
    EXPECT_EQ((std::vector<int>{14, 7, 2, 0}), layerOf(guard, AnimPart_Wing));
    const std::vector<int> effects = kindSixEffects(guard);
    // Counted instead of comparing the whole list, since the NPC was made with its look and there
    // is no earlier state to measure against.
    EXPECT_EQ(1, std::count(effects.begin(), effects.end(), 89)) << "the looping effect";
}

// Each idle chat line shows in the bubble once, at the first update after its condition
// holds: half life, a clock of two seconds, death.
TEST_F(ActorWorld, AMonstersChatLinesEachShowOnceWhenTheirConditionFirstHolds)
{
    // A local object puts the usual chat table back on every way out of the test, failed
    // assertions included.
    struct Lines {
        Lines() { CharactorChatCfg::instance()->init("actorchat"); }
        ~Lines() { CharactorChatCfg::instance()->init("CharactorChat"); }
    } lines;
    CMonster* slime = monster(300, 300, 200);
    ASSERT_NE(nullptr, slime);
    ASSERT_EQ(3u, slime->GetChatLines().size());
    // The bubble is a window whose text sits in one of its children, so the children are searched
    // for the first text control. No bubble at all reads as an empty string, like one in which
    // nothing was said.
    auto said = [slime]() -> std::string {
        UI* bubble = slime->GetBubble();
        if (!bubble)
            return "";
        for (eng::Node* child : bubble->getChildren())
            if (auto* label = dynamic_cast<UITextEx*>(child))
                return label->getText();
        return "";
    };
    struct Step {
        float life;  // -1: dies
        float dt;
        const char* said;
        size_t left;
    };
    // The lines that are left shrink from 3 to 0 as each is said. The step of two seconds makes
    // the clock's condition true by itself, and the life of 0.4 there stays as it was, so the line
    // cannot come from it.
    const Step steps[] = {
        {1.f, kFrame, "", 3},               // nothing due
        {0.5f, kFrame, "", 3},              // half life is not below half
        {0.4f, kFrame, "Ouch!", 2},         // below half
        {0.4f, kFrame, "Ouch!", 2},         // once: the bubble keeps its text
        {0.4f, 2.f, "Still here.", 1},      // the clock passed two seconds
        {-1.f, kFrame, "Blub... pop!", 0},  // death
        {-1.f, kFrame, "Blub... pop!", 0},
    };
    for (const Step& step : steps) {
        if (step.life < 0.f) {
            // The last two steps both describe a dead monster. It is killed once, and the final
            // update then shows that the death line does not come again.
            if (!slime->isDead())
                slime->onDead();
        } else {
            slime->setperlife(step.life);
        }
        slime->update(step.dt);
        EXPECT_EQ(step.said, said()) << "life " << step.life << ", " << step.left << " left";
        EXPECT_EQ(step.left, slime->GetChatLines().size());
    }
}

// A line's voice is played from the language's own music folder, as every voice
// line is.
TEST_F(ActorWorld, AnNpcsVoiceLineComesFromTheLanguagesMusicFolder)
{
    struct Setting {
        Setting()
        {
            CharactorChatCfg::instance()->init("actorchat");
            NpcCfg::instance()->init("actornpc");
            _SetCurrentLanguage(LT_KOR);
            // Setting the language does not change the music folder by itself. It has to be
            // reloaded each time, here and when the old language is put back.
            _ReloadLoacaledMusic();
        }
        ~Setting()
        {
            _SetCurrentLanguage(language);
            _ReloadLoacaledMusic();
            NpcCfg::instance()->init("npc");
            CharactorChatCfg::instance()->init("CharactorChat");
        }
        // Initialised before the constructor's body changes the language, so the destructor finds
        // the one that was in use.
        const Language language = GetCurrentLanguage();
    } setting;
    // Shared with the handler, which stays registered after the test has ended. A reference to a
    // local list would then point to nothing.
    auto played = std::make_shared<std::vector<std::string>>();
    bridge::registerHandler("com/velqomart/quorvel/C2Java2", "playMusic", "(Ljava/lang/String;)V",
                            [played](const std::vector<bridge::Arg>& a) {
                                played->push_back(std::get<std::string>(a[0]));
                                return bridge::Value{};
                            });
    pk::LookInfoNpcList npcs;
    npcs.npcs = {pk::LookInfoNpc{530, 400, 200, 1, 0, 0}};
    pk::OnLookInfoNpcList(&npcs);
    auto* elder = dynamic_cast<CNpc*>(actors()->FindActor(530));
    ASSERT_NE(nullptr, elder);
    ASSERT_EQ(1u, elder->GetChatLines().size());
    elder->update(kFrame);
    EXPECT_TRUE(elder->GetChatLines().empty()) << "said";
    ASSERT_EQ(1u, played->size());
    // Just the end of the path is compared, because what comes before it depends on where the
    // resources lie.
    EXPECT_TRUE(played->front().ends_with("/Release_Res/Music/kor/chat7.spd")) << played->front();
}

// A speaker's bubble is drawn over its own name and the names of the players behind it,
// and under the names of the players in front; the bodies all come first, as the names do.
TEST_F(ActorWorld, ASpeechBubbleIsDrawnAfterTheNamesBehindItAndBeforeTheNamesInFront)
{
    // A larger y is farther from the viewer, so the player at 260 is behind and the one at 200 in
    // front. They share one x and stand 30 units apart.
    CPlayer* behind = player(601, 300, 260);
    CPlayer* speaker = player(602, 300, 230);
    CPlayer* front = player(603, 300, 200);
    ASSERT_TRUE(behind && speaker && front);
    speaker->ShowChatDialog("Over here!");
    // This frame lets the bubble and the labels come into being before marks are attached. The
    // marks are added afterwards, so this frame leaves nothing in the journal.
    frame();
    const auto journal = std::make_shared<std::vector<std::string>>();
    const std::pair<CPlayer*, const char*> shown[] = {{behind, "behind"}, {speaker, "speaker"}, {front, "front"}};
    for (const auto& [actor, who] : shown) {
        ASSERT_NE(nullptr, actor->GetNameLabel()) << who;
        // The order of -1 writes the body's mark before the actor's own drawing, and the 0 below
        // writes the name's mark after the label's. The journal thus shows that all the bodies
        // come before the first name.
        DrawnMark::add(actor, -1, std::string(who) + " body", journal);
        DrawnMark::add(actor->GetNameLabel(), 0, std::string(who) + " name", journal);
    }
    ASSERT_NE(nullptr, speaker->GetBubble());
    DrawnMark::add(speaker->GetBubble(), 0, "speaker bubble", journal);
    const std::vector<std::string> drawn = {"behind body",  "speaker body",   "front body", "behind name",
                                            "speaker name", "speaker bubble", "front name"};
    frame();
    EXPECT_EQ(drawn, *journal);
    // A name given again after the line (a new label, last among the children) is still
    // under the bubble: the bubble comes to the front every frame.
    speaker->SetShowName("Renamed");
    ASSERT_NE(nullptr, speaker->GetNameLabel());
    // The new name replaced the label, and the old mark went with it. A fresh one is attached to
    // the new label, while the bubble and the bodies keep theirs.
    DrawnMark::add(speaker->GetNameLabel(), 0, "speaker name", journal);
    // Emptied so that the second comparison sees one frame again. The entries of the first would
    // otherwise stand before the new ones.
    journal->clear();
    frame();
    EXPECT_EQ(drawn, *journal) << "after a new name";
}
