// The automatic dungeon loop in the root scene: hunting in the dungeon and
// its restarts, the pause on the exit map, the route to the entry NPC, the
// move report and the window's countdown texts, the entry request and the
// next hunt; and every way the loop gives up.
#include <gtest/gtest.h>

#include "BaseModule/CombatTestSupport.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "game/map/MapCfg.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"

using namespace combattest;

namespace {

constexpr int kNpcData = 1;  // the sample world's NPC row

// Gives each test three open maps of 40 by 32 cells: 1 is the dungeon's exit with the entry NPC, 2
// the dungeon, 3 a map outside the loop. The module under test is the root scene's own, and a test
// begins with the hero on map 2 and the countdown panel closed.
class AutoCopyMap : public CombatWorld {
public:
    // The give-up cases hold a plain AutoCopyMap pointer, so they need a public way to change the
    // map.
    void goTo(int mapID, int x, int y) { changeMap(mapID, x, y); }

protected:
    void SetUp() override
    {
        // Its own world in place of CombatWorld's.
        worldtest::WorldFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call)
        // Every id from 0 to 2000 gets a text, "t" and its number; 1494 alone is a format, the one
        // the countdown assertions read.
        std::string texts;
        for (int id = 0; id <= 2000; ++id)
            texts += (id == 1494 ? std::string("%d s to %s") : "t" + std::to_string(id)) + "^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(texts);
        view.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths({maps + "/", tablesDir(), std::string(QV_RUN_RESOURCES) + "/"});
        // Has to come before the maps are built: row dereferences the setting it looks up without
        // a check.
        ASSERT_TRUE(MapSettingCfg::instance()->init("combatmaps"));
        const std::vector<uint8_t> open = maptest::gridFromRows(std::vector<std::string>(32, std::string(40, '.')));
        auto row = [](int id) { return *MapSettingCfg::instance()->getMapSettingCfgData(id); };
        maptest::loadMaps(maps,
                          {{row(1), maptest::sceneBytes(40, 32, open, {maptest::Object{2, kNpcData, 600, 624, {}}})},
                           {row(2), maptest::sceneBytes(40, 32, open)},
                           {row(3), maptest::sceneBytes(40, 32, open)}});
        loadTables();
        connect();
        hero = enterAsHero(5);
        ASSERT_NE(nullptr, hero);
        changeMap(2, 300, 300);
        sent();
        module = GameScene::getAutoCopyMapModule();
        ASSERT_NE(nullptr, module);
        ASSERT_EQ(hero, module->getHero()) << "the base record hands the hero over";
        npcPos = MapCfg::instance()->getNpcPosByID(kNpcData);
        ASSERT_NE(nullptr, npcPos);
        // With -1 the loop goes on; the case without entries sets 0 to stop it.
        CopyMapUI::instance()->setRemainCount(-1);
        CopyMapUI::instance()->closeAutoCopyMapUI();
    }
    void TearDown() override
    {
        // The module, the team and the map settings are shared objects that outlive the test, so
        // each is reset for the next one.
        module->UnInit();
        CTeam_logicCfg::Instance()->Uninitialize();
        MapSettingCfg::instance()->init("mapsetting");
        CombatWorld::TearDown();
    }

public:
    NavigationModule* navigation() { return GameScene::GetHeroNavigation(); }
    // The task the module handed over: it becomes current at the navigation's next update.
    NavigationTask* started()
    {
        NavigationModule* nav = navigation();
        if (NavigationTask* current = nav->GetCurTask())
            return current;
        // Until that update the new task waits at the front of the queue; null means there is
        // neither a current nor a waiting task.
        return nav->GetTaskQueue().empty() ? nullptr : nav->GetTaskQueue().front();
    }
    // The module's own per-frame step, as the root scene runs it.
    void run(float seconds, float dt = 0.02f)
    {
        // The small margin keeps float error from adding a step: run(0.02f) makes exactly one
        // update.
        for (float t = 0.f; t < seconds - 1e-4f; t += dt)
            module->update(dt);
    }
    void startInDungeon()
    {
        // The actor id is 0 because the NPC has not been seen yet; the second number is its config
        // id.
        module->setNPCID(0, kNpcData);
        module->setCopyMapID(2);
        // Must come before ChangeState, which is ignored while the mode is off.
        module->setAutoCopyMap(true);
        module->ChangeState(eAutoCopyMapState_Hunting);
    }
    void npcInView(long long id = 4001)
    {
        // Delivers the server's list with a single NPC at its map position. The module takes the
        // actor id for the entry request from what is in view.
        pk::LookInfoNpcList npcs;
        npcs.npcs.push_back(pk::LookInfoNpc{id, int16_t(npcPos->x), int16_t(npcPos->y), kNpcData, 0, 0});
        pk::OnLookInfoNpcList(&npcs);
    }
    // From the dungeon's end to the countdown: pause, route, arrival near the NPC.
    void backAtTheNpc()
    {
        changeMap(1, 100, 100);
        // One update is enough for the module to notice the exit map and go from hunting to the
        // pause.
        run(0.02f);
        ASSERT_EQ(eAutoCopyMapState_Pause, module->getState());
        // The pause lasts 3 s; the extra 0.05 s absorbs the rounding of many 0.02 s steps.
        run(3.05f);
        ASSERT_EQ(eAutoCopyMapState_RouteToNpc, module->getState());
        // The hero is placed instead of walked; 99 on both axes is just inside the limit, which
        // 100 on one axis misses.
        hero->SetNewPos(eng::Point(float(npcPos->x + 99), float(npcPos->y - 99)));
        sent();
        run(0.02f);
        ASSERT_EQ(eAutoCopyMapState_Countdown, module->getState());
    }

    CAutoCopyMapModule* module = nullptr;
    const ObjectPos* npcPos = nullptr;
};

}  // namespace

// Follows one round through Hunting, Pause, RouteToNpc, Countdown, WaitEnter and back to Hunting.
// Each block starts from the state the one before it left, so their order matters.
TEST_F(AutoCopyMap, AFullCycleHuntsPausesWalksCountsDownEntersAndHuntsAgain)
{
    startInDungeon();
    EXPECT_TRUE(CGameMainUI::instance()->isAutoCopyMapRunningShown()) << "the running button on a looped dungeon";
    ASSERT_NE(nullptr, started());
    auto* hunt = dynamic_cast<HangUpMonsterTask*>(started());
    ASSERT_NE(nullptr, hunt);
    EXPECT_EQ(3, hunt->GetActorType());
    EXPECT_EQ(0, hunt->GetDataID());

    // The dungeon ends: the exit map, a 3 s pause, the route to the NPC.
    changeMap(1, 100, 100);
    run(0.02f);
    EXPECT_EQ(eAutoCopyMapState_Pause, module->getState());
    run(2.9f);
    EXPECT_EQ(eAutoCopyMapState_Pause, module->getState());
    // Together with the 2.9 s before, this makes 3.02 s and crosses the end of the pause.
    run(0.12f);
    EXPECT_EQ(eAutoCopyMapState_RouteToNpc, module->getState());

    // 100 units away on one axis: nothing yet; 99 on both: the move report and the window.
    hero->SetNewPos(eng::Point(float(npcPos->x + 100), float(npcPos->y)));
    // Takes out what was sent so far, so that the check below sees only what the next update
    // sends.
    sent();
    run(0.02f);
    EXPECT_EQ(eAutoCopyMapState_RouteToNpc, module->getState());
    EXPECT_TRUE(sentOf(pk::MSG_PlayerMoveTo).empty());
    hero->SetNewPos(eng::Point(float(npcPos->x + 99), float(npcPos->y - 99)));
    sent();
    run(0.02f);
    EXPECT_EQ(eAutoCopyMapState_Countdown, module->getState());
    // The report holds two-byte fields: a position at 0 and 2, the number of path points at 4 and
    // the single point at 6 and 8. All coordinates are the NPC's own, although the hero stands 99
    // units away on each axis.
    const auto moves = sentOf(pk::MSG_PlayerMoveTo);
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(npcPos->x, moves[0].field<int16_t>(0));
    EXPECT_EQ(npcPos->y, moves[0].field<int16_t>(2));
    EXPECT_EQ(1, moves[0].field<int16_t>(4)) << "a one-point path";
    EXPECT_EQ(npcPos->x, moves[0].field<int16_t>(6));
    EXPECT_EQ(npcPos->y, moves[0].field<int16_t>(8));
    EXPECT_EQ(2, CopyMapUI::instance()->getMapDataID()) << "the dungeon window asks for the records of the dungeon";

    // The countdown panel opens; its text counts whole seconds, decremented first.
    npcInView();
    // The NPC was put in view first, because the request sent at the end of the countdown needs
    // its id.
    CopyMapUI::instance()->openAutoCopyMapUI(2, 1, 1);
    run(0.02f);
    EXPECT_EQ("4 s to Cave", CopyMapUI::instance()->getAutoText()) << "4.98 s shows 4";
    // Records each change of the text, so the expected list proves that no second is skipped,
    // repeated or out of order.
    std::vector<std::string> shown{CopyMapUI::instance()->getAutoText()};
    // 300 updates of 0.02 s make 6 s, more than the 5 s countdown, so the loop ends even if the
    // state never changes.
    for (int i = 0; i < 300 && module->getState() == eAutoCopyMapState_Countdown; ++i) {
        module->update(0.02f);
        if (shown.back() != CopyMapUI::instance()->getAutoText())
            shown.push_back(CopyMapUI::instance()->getAutoText());
    }
    EXPECT_EQ((std::vector<std::string>{"4 s to Cave", "3 s to Cave", "2 s to Cave", "1 s to Cave", "0 s to Cave"}),
              shown);
    EXPECT_EQ(eAutoCopyMapState_WaitEnter, module->getState());
    EXPECT_FALSE(CopyMapUI::instance()->isAutoCopyMapShow()) << "the panel closes";
    // The request carries the NPC's eight-byte id at offset 0 and the dungeon's map id at offset
    // 8.
    const auto entries = sentOf(pk::MSG_U2GS_EnterCopyMapRequest);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(4001, entries[0].field<int64_t>(0)) << "the NPC found in view";
    EXPECT_EQ(2, entries[0].field<int32_t>(8));

    // The dungeon map arrives: hunting again.
    changeMap(2, 300, 300);
    run(0.02f);
    EXPECT_EQ(eAutoCopyMapState_Hunting, module->getState());
    EXPECT_NE(nullptr, dynamic_cast<HangUpMonsterTask*>(started()));
    // The mode has stayed on through the whole round, so the next one needs no new start.
    EXPECT_TRUE(module->isAutoCopyMap());
}

TEST_F(AutoCopyMap, AnEndedHuntIsRestartedAtMostEveryFiveSeconds)
{
    startInDungeon();
    NavigationTask* first = started();
    ASSERT_NE(nullptr, first);
    hero->SetHangUp(true);
    run(5.1f);  // the check at 5 s finds the hero in hang-up play
    EXPECT_EQ(first, started()) << "while in hang-up play no task is added";
    hero->SetHangUp(false);
    // Empties the navigation, so that a task found later must have been added by the module.
    navigation()->CancelNavigation();
    // The last check was at 5 s and 5.1 s have run, so this reaches 4.9 s after it; the 0.3 s
    // below then pass the next check.
    run(4.8f);
    EXPECT_EQ(nullptr, started()) << "not before the next check, 5 s after the last";
    run(0.3f);
    EXPECT_NE(nullptr, dynamic_cast<HangUpMonsterTask*>(started()));
    // The restart adds one task, not one for each frame since the check.
    EXPECT_EQ(1u, navigation()->GetTaskCount());
}

TEST_F(AutoCopyMap, WholeWorldFramesRunTheModuleOnceAFrame)
{
    // The scene's frames, the in-game state's with them: the 3 s pause on the exit
    // map lasts 3 s of frame time, not less.
    ASSERT_EQ(GAME_STATE_GAME, GameScene::GetScene()->getGameState());
    startInDungeon();
    changeMap(1, 100, 100);
    constexpr float dt = 0.05f;
    // This frame makes the change to the pause, so the time counted below starts at its beginning.
    frame(dt);
    ASSERT_EQ(eAutoCopyMapState_Pause, module->getState());
    float paused = 0.f;
    // The 10 s limit ends the loop if the pause never does.
    while (paused < 10.f && module->getState() == eAutoCopyMapState_Pause) {
        frame(dt);
        paused += dt;
    }
    EXPECT_EQ(eAutoCopyMapState_RouteToNpc, module->getState());
    // One frame of tolerance plus rounding. If a frame ran the module twice, the pause would last
    // about 1.5 s and fail here.
    EXPECT_NEAR(3.f, paused, dt + 1e-3f);
}

TEST_F(AutoCopyMap, TheEntryIsNeverSentThroughNpcZero)
{
    startInDungeon();
    // npcInView is left out on purpose, so the module finds no actor for the NPC when the
    // countdown ends.
    backAtTheNpc();
    CopyMapUI::instance()->openAutoCopyMapUI(2, 1, 1);
    run(5.1f);
    // The state still moves on to WaitEnter; it is the mode flag that shows the loop has stopped.
    EXPECT_EQ(eAutoCopyMapState_WaitEnter, module->getState());
    EXPECT_FALSE(module->isAutoCopyMap()) << "the NPC is not in view: the mode goes off";
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_EnterCopyMapRequest).empty()) << "and nothing is sent with NPC id 0";
}

TEST_F(AutoCopyMap, EveryWayTheLoopGivesUp)
{
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and reach the fixture through
        // their argument.
        void (*arrange)(AutoCopyMap*);
    };
    const Case cases[] = {
        {"the hero joins a team",
         [](AutoCopyMap* t) {
             TeamMemberData mate;
             mate.playerId = 77;
             // The team record is shared, so this mate stays in it until the loop below clears the
             // team for the next case.
             CTeam_logicCfg::Instance()->addTeamMember(mate);
             (void)t;
         }},
        {"the hero leaves the dungeon for a map other than its exit", [](AutoCopyMap* t) { t->goTo(3, 100, 100); }},
        {"the countdown panel is not shown for 20 s",
         [](AutoCopyMap* t) {
             t->backAtTheNpc();
             // The panel is never opened here. The mode must survive 19.9 s, and the 0.5 s that
             // follow every case cross the 20 s limit.
             t->run(19.9f);
             ASSERT_TRUE(t->module->isAutoCopyMap());
         }},
        {"no entries are left",
         [](AutoCopyMap* t) {
             t->backAtTheNpc();
             t->npcInView();
             // The NPC is in view and the panel open, so the missing entries are the only reason
             // left to stop.
             CopyMapUI::instance()->setRemainCount(0);
             CopyMapUI::instance()->openAutoCopyMapUI(2, 1, 1);
             t->run(5.1f);
         }},
        {"the dungeon map does not come within 20 s",
         [](AutoCopyMap* t) {
             t->backAtTheNpc();
             t->npcInView();
             CopyMapUI::instance()->openAutoCopyMapUI(2, 1, 1);
             // The countdown uses 5 s of this, so the wait for the map is about 0.1 s old
             // afterwards. The 19.9 s below bring it to about 20 s and the shared 0.5 s pass the
             // limit.
             t->run(5.1f);
             ASSERT_EQ(eAutoCopyMapState_WaitEnter, t->module->getState());
             ASSERT_TRUE(t->module->isAutoCopyMap());
             t->run(19.9f);
         }},
        {"the NPC has no position",
         [](AutoCopyMap* t) {
             // The sample map holds only NPC 1, so 99 has no position. The loop has to get through
             // the 3 s pause before the route asks for one.
             t->module->setNPCID(0, 99);
             t->goTo(1, 100, 100);
             t->run(3.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched off first, so that going back to map 2 does not drive the loop of the previous
        // case.
        module->setAutoCopyMap(false);
        changeMap(2, 300, 300);
        startInDungeon();
        // Done before the module's next update; otherwise the mate added by the first case would
        // end the later ones too.
        CTeam_logicCfg::Instance()->Uninitialize();
        CopyMapUI::instance()->setRemainCount(-1);
        CopyMapUI::instance()->closeAutoCopyMapUI();
        ASSERT_TRUE(module->isAutoCopyMap());
        c.arrange(this);
        // Gives the module time to notice the arranged reason and carries the 20 s cases over
        // their limit.
        run(0.5f);
        EXPECT_FALSE(module->isAutoCopyMap());
        EXPECT_EQ(nullptr, started()) << "switching off cancels the navigation";
    }
}

TEST_F(AutoCopyMap, SwitchingNeedsAHeroAndUnInitClearsEverything)
{
    module->setNPCID(0, kNpcData);
    module->setCopyMapID(2);
    module->ChangeState(eAutoCopyMapState_Hunting);
    EXPECT_EQ(eAutoCopyMapState_Idle, module->getState()) << "ignored while the mode is off";
    module->setAutoCopyMap(true);
    module->ChangeState(eAutoCopyMapState_Pause);
    EXPECT_EQ(eAutoCopyMapState_Pause, module->getState());
    // Entering the pause loads its 3 s at once, before any update has run.
    EXPECT_FLOAT_EQ(3.f, module->getStepCountdown());
    module->UnInit();
    EXPECT_FALSE(module->isAutoCopyMap());
    EXPECT_EQ(eAutoCopyMapState_Idle, module->getState());
    EXPECT_EQ(0, module->getNPCDataID());
    EXPECT_EQ(0, module->getCopyMapID());
    EXPECT_EQ(nullptr, module->getHero());
    // UnInit also dropped the hero, so turning the mode on is not enough for a state change.
    module->setAutoCopyMap(true);
    module->ChangeState(eAutoCopyMapState_Pause);
    EXPECT_EQ(eAutoCopyMapState_Idle, module->getState()) << "no hero known";
    run(1.f);  // nothing without a hero
    module->setHero(hero);

    // The server's answer to the NPC question stores the config id.
    pk::GS2U_RequestNpcIDByCopyMapID answer{};
    // The answer brings the config id only, so the actor id stays 0.
    answer.id = 12;
    pk::OnGS2U_RequestNpcIDByCopyMapID(&answer);
    EXPECT_EQ(12, module->getNPCDataID());
    EXPECT_EQ(0, module->getNPCActorID());
}

TEST_F(AutoCopyMap, TheHudButtonAsksForTheNpcFirstAndStartsHunting)
{
    // No NPC is known yet, so the press sends the question and starts hunting without waiting for
    // the answer.
    OnMainAutoCopyMapBtnUP(nullptr, nullptr);
    const auto asks = sentOf(pk::MSG_GS2U_RequestNpcIDByCopyMapID);
    ASSERT_EQ(1u, asks.size());
    EXPECT_EQ(2, asks[0].field<int32_t>(0)) << "the current dungeon's id";
    EXPECT_TRUE(module->isAutoCopyMap());
    EXPECT_EQ(2, module->getCopyMapID());
    EXPECT_EQ(eAutoCopyMapState_Hunting, module->getState());
    EXPECT_NE(nullptr, dynamic_cast<HangUpMonsterTask*>(started()));
    // Off again, so that the second press starts the loop as the first did, except that the NPC's
    // config id is now known.
    module->setAutoCopyMap(false);
    module->setNPCID(0, kNpcData);
    OnMainAutoCopyMapBtnUP(nullptr, nullptr);
    EXPECT_TRUE(sentOf(pk::MSG_GS2U_RequestNpcIDByCopyMapID).empty()) << "a known NPC is not asked for again";
}
