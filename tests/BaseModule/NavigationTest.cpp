// The hero's automatic play on the sample world's two maps: the task queue
// and its state machine, tasks that walk to a position (across the
// transport) and to an actor, fight, talk and gather through the messages a
// loopback server receives, hang-up replacing itself in an empty dungeon,
// the target search and the skill queue of an actor target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BaseModule/Combat/SkillFilterModule.h"
#include "BaseModule/Navigation/NavigationActions.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/CProgressBar.h"
#include "app/CGameState.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/SkillCfg.h"
#include "game/MapTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/ObjectCfg.h"
#include "game/map/CRouting.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/SFXModule.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mount/CHeroMount.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_task.h"

namespace {

// One step is a sixtieth of a second, so the frame counts in the tests convert directly: 30 steps
// are half a second, 90 are 1.5 seconds, and the default limit of 1200 is 20 seconds.
constexpr float kFrame = 1.f / 60.f;

// Fixture with a connected hero on a loaded map, holding one learned skill and an idle navigation
// module. The helpers play the server: they feed messages straight to the handlers and collect
// what the client sends back. A derived fixture swaps the map by overriding prepareMaps().
class Navigation : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        useRoot(QV_RUN_RESOURCES);
        maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths(
            {maps + "/", std::string(QV_FIXTURE_DIR) + "/nav_tables/", std::string(QV_RUN_RESOURCES) + "/"});
        // The hook runs after the directory and search paths exist and before changeMap() reads
        // startMap and startPos, so an override can write its own map and move the start. Called
        // any later, its new start values would be ignored.
        prepareMaps();
        // The skill ids the tests use (1, 5, 7 and 41) and the object ids 654 and 655 are looked
        // up in these tables, so they must be loaded before a test adds a skill or an actor.
        ASSERT_TRUE(SkillCfg::instance()->init("navskill", "navskilleffect"));
        ASSERT_TRUE(ObjectCfg::instance()->init("navobject"));
        SceneInstance::instance().Initialize();
        connect();
        hero = enterAsHero(1001);
        ASSERT_NE(nullptr, hero);
        changeMap(startMap, startPos.x, startPos.y);
        hero->setSpeed(300);
        // Skill 1 is what the tests call the common attack. The other skills stay unlearned until
        // a test adds them, and the queue test relies on that for skill 7.
        hero->addHeroSkill(1, 0, 0, 0, 0, 0);
        nav = RootScene::GetHeroNavigation();
        ASSERT_NE(nullptr, nav);
        ASSERT_NE(nullptr, dynamic_cast<CGameState*>(RootScene::GetScene()->GetState())) << "the world runs";
        // Reading the sent messages also removes them, so this throws away the traffic of login
        // and map change. Later counts then start from zero.
        sent();
    }
    // Navigation is cancelled first, while the hero and the scene its tasks work on still exist.
    // The singletons are released next and the base fixture goes last, the reverse of the set-up.
    void TearDown() override
    {
        nav->CancelNavigation();
        CHeroMount::instance()->unInit();
        SkillFilterModule::instance()->Uninitialize();
        SceneInstance::instance().UnInitialize();
        WorldFixture::TearDown();
    }

    // Frames of the in-game state: the map, the actors, then the navigation.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            frame(kFrame);
    }
    // Steps until the condition holds (at most `limit` frames); whether it held.
    template <class F>
    bool stepUntil(F done, int limit = 1200)
    {
        // The condition is tested before each frame, so one that already holds costs no frame and
        // leaves the world untouched.
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            step();
        }
        // One more look after the loop, because the last frame may be the one that made the
        // condition true.
        return done();
    }
    // Moves newly sent messages into `kept` and filters from there. Since reading drains the
    // source, keeping them lets a test ask for one id now and another later without losing any,
    // and the result always covers the whole test since `kept` was last cleared.
    std::vector<worldtest::Sent> sentOf(int id)
    {
        for (const worldtest::Sent& s : sent())
            kept.push_back(s);
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : kept)
            if (s.id == id)
                out.push_back(s);
        return out;
    }
    CMonster* monster(long long id, int x, int y)
    {
        CMonster* made = WorldFixture::monster(id, x, y);
        if (made)
            made->setDataID(999);  // no table row: the hero may attack it
        return made;
    }
    // Creates the NPC through the handler for the server's look-info message rather than building
    // the actor directly. Coordinates are narrowed to 16 bits, and the result is null if no actor
    // with that id exists or it is not an NPC.
    CNpc* npc(long long id, int x, int y)
    {
        pk::LookInfoNpcList npcs;
        npcs.npcs.push_back(pk::LookInfoNpc{id, int16_t(x), int16_t(y), 1, 0, 0});
        pk::OnLookInfoNpcList(&npcs);
        return dynamic_cast<CNpc*>(RootScene::GetActorManager()->FindActor(id));
    }
    // Same route as npc(), through the object list handler. The data id selects the row of the
    // object table, and with it whether the object can be gathered without a quest; it is narrowed
    // to 16 bits like the coordinates.
    CObject* object(long long id, int dataId, int x, int y)
    {
        pk::LookInfoObjectList list;
        pk::LookInfoObject o;
        o.objectId = id;
        o.objectDataId = int16_t(dataId);
        o.x = int16_t(x);
        o.y = int16_t(y);
        list.objects.push_back(o);
        pk::OnLookInfoObjectList(&list);
        return dynamic_cast<CObject*>(RootScene::GetActorManager()->FindActor(id));
    }
    // Argument order matters: the dead actor first, then the killer. Tasks react differently to
    // the two, since a fixed fight ends either when its target dies or when the hero is the
    // killer.
    void dies(long long dead, long long killer)
    {
        pk::GS2U_CharactorDead msg{dead, killer, 0};
        pk::OnGS2U_CharactorDead(&msg);
    }
    float distanceTo(const Actor* actor) const { return hero->getPosition().distance(actor->getPosition()); }
    // Empty by default, which leaves the sample world's maps in use.
    virtual void prepareMaps() {}

    std::string maps;
    // Both start values are read once, in SetUp(), after prepareMaps() has had its chance to
    // change them.
    int startMap = 1;
    eng::Point startPos{400.f, 400.f};
    CHero* hero = nullptr;
    NavigationModule* nav = nullptr;
    // Messages drained so far, in sending order. A test that repeats a scenario must clear this
    // and drain sent() as well, or the earlier run is counted again.
    std::vector<worldtest::Sent> kept;
};

// A task that records what the module does with it, and may cancel the
// navigation from inside its own update.
std::vector<std::string>* g_log = nullptr;

// Each override writes its log entry before calling the base class, so the log shows the order in
// which the module makes its calls. It writes through a global pointer, which lets even the
// destructor record itself.
class ProbeTask : public NavigationTask {
public:
    ProbeTask(NavigationModule* module, std::string name) : NavigationTask(AutoFightTaskType, module), m_name(name) {}
    // The tests never delete a queued probe, so this entry shows that the module owns its tasks
    // and at which moment it frees them.
    ~ProbeTask() override { note("deleted"); }
    void Initialize() override
    {
        note("init");
        // The target object is created by this call, so the cast on the next line is valid only
        // after it.
        ChangeTarget(NavigationTarget_Actor);
        static_cast<ActorTarget*>(GetTarget())->SetActorType(ACTORTYPE_MONSTER);
        // Without the search the probe registers no action at all, which keeps the plain queue
        // tests free of actor lookups. The start action is set before the base Initialize() runs.
        if (m_withFind) {
            AddTransitionAction(eNavigationAction_FindTarget);
            SetStartAction(eNavigationAction_FindTarget);
        }
        NavigationTask::Initialize();
    }
    void BeginTask() override
    {
        note("begin");
        NavigationTask::BeginTask();
    }
    void Update(float dt) override
    {
        note("update");
        NavigationTask::Update(dt);
        // The base update has finished by now, so the cancel comes from inside the module's own
        // call to Update(). Renaming the task writes to its memory and marks the later log
        // entries, which tells them apart from those before the cancel.
        if (m_cancelInUpdate) {
            GetModule()->CancelNavigation();
            // Still alive: the module deletes it only after this update.
            m_name += "!";
            note("after-cancel");
        }
    }
    void EndTask() override
    {
        note("end");
        NavigationTask::EndTask();
    }
    // Reports the event as handled without passing it to the base class, so an event can't finish
    // the probe. The logged number is the event's kind.
    bool ProcessEvent(NavigationEvent& event) override
    {
        note("event" + std::to_string(event.kind));
        return true;
    }

    // Both switches have to be set before the module first updates the task; m_withFind is read in
    // Initialize(), which runs when the task becomes current.
    bool m_cancelInUpdate = false;
    bool m_withFind = false;

private:
    // Drops the entry when no log is attached, so a probe can outlive the test body without
    // writing to a vector that is gone.
    void note(const std::string& what)
    {
        if (g_log)
            g_log->push_back(m_name + ":" + what);
    }
    std::string m_name;
};

class NavigationQueue : public Navigation {
protected:
    void SetUp() override
    {
        Navigation::SetUp();
        g_log = &log;
    }
    // Remaining probes are deleted while the log is still attached, then the pointer is cleared
    // because `log` dies with the fixture. The cancel in the base TearDown() finds an empty queue,
    // which is allowed.
    void TearDown() override
    {
        nav->CancelNavigation();
        g_log = nullptr;
        Navigation::TearDown();
    }
    std::vector<std::string> log;
};

}  // namespace

// ---- the queue and the state machine -----------------------------------------------------------

TEST_F(NavigationQueue, AQueuedTaskWaitsAndAFinishedOneGoesAtTheNextUpdate)
{
    auto* a = new ProbeTask(nav, "a");
    auto* b = new ProbeTask(nav, "b");
    nav->AddTask(a);
    nav->AddTask(b);
    // A null task is ignored, as the count of two below shows.
    nav->AddTask(nullptr);
    EXPECT_EQ(2u, nav->GetTaskCount());
    EXPECT_EQ(nullptr, nav->GetCurTask()) << "a task becomes current at an update";
    nav->Update(kFrame);
    EXPECT_EQ(a, nav->GetCurTask());
    EXPECT_EQ((std::vector<std::string>{"a:init", "a:begin", "a:update"}), log);
    EXPECT_EQ(eTaskState_Running, a->GetTaskState());
    log.clear();
    // This only marks the task. The module ends and deletes it during the next update, so `a` must
    // not be used after that call.
    a->SetTaskFinished();
    nav->Update(kFrame);
    EXPECT_EQ(b, nav->GetCurTask());
    EXPECT_EQ((std::vector<std::string>{"a:end", "a:deleted", "b:init", "b:begin", "b:update"}), log)
        << "ended and deleted, and the next one runs in the same update";
}

TEST_F(NavigationQueue, CancellingEndsBegunTasksOnlyAndEmptiesTheQueue)
{
    // Cancelling with nothing queued has to be harmless, since fixtures and tests do it freely.
    nav->CancelNavigation();
    EXPECT_EQ(nullptr, nav->GetCurTask());
    nav->AddTask(new ProbeTask(nav, "a"));
    nav->AddTask(new ProbeTask(nav, "b"));
    nav->Update(kFrame);
    // The entries for starting `a` are dropped, so the comparison below holds only what the cancel
    // itself causes.
    log.clear();
    nav->CancelNavigation();
    EXPECT_EQ((std::vector<std::string>{"a:end", "a:deleted", "b:deleted"}), log) << "b never began";
    EXPECT_EQ(0u, nav->GetTaskCount());
    EXPECT_EQ(nullptr, nav->GetCurTask());
}

TEST_F(NavigationQueue, ATaskThatCancelsDuringItsUpdateIsRemovedAfterIt)
{
    auto* a = new ProbeTask(nav, "a");
    a->m_cancelInUpdate = true;
    nav->AddTask(a);
    nav->AddTask(new ProbeTask(nav, "b"));
    nav->Update(kFrame);
    EXPECT_EQ((std::vector<std::string>{"a:init", "a:begin", "a:update", "b:deleted", "a!:after-cancel", "a!:end",
                                        "a!:deleted"}),
              log)
        << "the waiting task goes at once, the running one only once its update has returned";
    EXPECT_EQ(nullptr, nav->GetCurTask());
    EXPECT_EQ(0u, nav->GetTaskCount());
}

TEST_F(NavigationQueue, EventsGoToTheCurrentTaskAndTheHerosDeathCancelsAll)
{
    // The event is sent before any task exists, so nothing may receive it and nothing may be
    // logged.
    NavigationEvent orphan;
    orphan.kind = eNavigationEvent_CollectDone;
    nav->ProcessEvent(orphan);  // no current task: dropped
    EXPECT_TRUE(log.empty());
    nav->AddTask(new ProbeTask(nav, "a"));
    nav->Update(kFrame);
    log.clear();
    // Neither 77 nor 5 is the hero, so the module forwards the death to the current task as an
    // event and leaves the queue alone.
    dies(77, 5);
    EXPECT_EQ((std::vector<std::string>{"a:event2"}), log) << "another actor's death reaches the task";
    log.clear();
    // With the hero as the dead actor the module cancels instead of forwarding: the log has an end
    // and a deletion but no event entry.
    dies(hero->getActorID(), 77);
    EXPECT_EQ((std::vector<std::string>{"a:end", "a:deleted"}), log);
    EXPECT_EQ(nullptr, nav->GetCurTask());
}

TEST_F(NavigationQueue, ATransitionToTheActionItselfRestartsIt)
{
    // The search finds nothing and its target id stays 0: it searches again, frame by frame.
    auto* a = new ProbeTask(nav, "a");
    // Gives the probe its search action; it must be set before the update below initialises the
    // task.
    a->m_withFind = true;
    nav->AddTask(a);
    nav->Update(kFrame);
    ASSERT_EQ(eNavigationAction_FindTarget, a->GetCurActionType());
    auto* target = static_cast<ActorTarget*>(a->GetTarget());
    nav->Update(kFrame);
    EXPECT_EQ(0, target->GetActorID());
    EXPECT_EQ(eNavigationAction_FindTarget, a->GetCurActionType());
    // Placed 20 units east of the hero after two searches have already failed. An action that was
    // entered only once would never see it.
    monster(300, 420, 400);
    nav->Update(kFrame);  // left and entered again: the new search takes the monster
    EXPECT_EQ(300, target->GetActorID());
    EXPECT_EQ(eTaskState_Running, a->GetTaskState());
}

TEST_F(Navigation, TargetsAreKeptAcrossAChangeToTheirOwnTypeAndQueueOnlyLearnedSkills)
{
    // This task lives on the stack and is never handed to the module, so it gets no Initialize()
    // and its target and transitions can be tested on their own.
    FixFightTask task(nav);
    task.ChangeTarget(NavigationTarget_Actor);
    auto* target = static_cast<ActorTarget*>(task.GetTarget());
    target->SetActorID(9);
    target->SetDataID(3);
    target->SetSkillID(1);
    // The result says whether the skill was queued. It is refused when it is already in the queue,
    // when the hero has not learned it, or when it has no table row.
    EXPECT_TRUE(target->pushToBeUsingSkills(1));
    EXPECT_FALSE(target->pushToBeUsingSkills(1)) << "once";
    EXPECT_FALSE(target->pushToBeUsingSkills(7)) << "a group the hero has not learned";
    EXPECT_FALSE(target->pushToBeUsingSkills(999)) << "no row";
    // Asking for the type the target already has must not build a new one: the pointer, both ids
    // and the skill queue all survive.
    task.ChangeTarget(NavigationTarget_Actor);
    ASSERT_EQ(target, task.GetTarget());
    EXPECT_EQ(9, target->GetActorID());
    EXPECT_EQ(3, target->GetDataID());
    EXPECT_EQ((std::vector<int>{1}), target->getToBeUsingSkills());
    // Skill 1 is the only queued skill. Once it is cooling down, the target falls back on its own
    // skill, which the next line sets to 5.
    hero->SetSkillCDBegin(1, 800);
    target->SetSkillID(5);
    EXPECT_EQ(5, target->GetSkillID()) << "the queued skill cools down: the target's own skill";
    target->skillHasBeenUsed(1);
    EXPECT_TRUE(target->getToBeUsingSkills().empty());
    task.ChangeTarget(NavigationTarget_Position);
    ASSERT_NE(nullptr, task.GetTarget());
    EXPECT_EQ(NavigationTarget_Position, task.GetTarget()->GetTargetType());
    // A value outside the known target types removes the old target and leaves null, so callers
    // can't assume a target after such a change.
    task.ChangeTarget(NavigationTargetType(5));
    EXPECT_EQ(nullptr, task.GetTarget());
    // The empty action is refused as a transition, while a real one is accepted and can then be
    // queried. Actions that were not added stay unreachable.
    EXPECT_FALSE(task.AddTransitionAction(eNavigationAction_None));
    EXPECT_TRUE(task.AddTransitionAction(eNavigationAction_Fighting));
    EXPECT_TRUE(task.CheckFSMCanTransitionTo(eNavigationAction_Fighting));
    EXPECT_FALSE(task.CheckFSMCanTransitionTo(eNavigationAction_Dialog));
}

TEST(TTagSet, OneBitPerTag)
{
    TTag<8> tags;
    tags.AddTag(1);
    tags.AddTag(7);
    EXPECT_TRUE(tags.QueryTag(1));
    EXPECT_TRUE(tags.QueryTag(7));
    EXPECT_FALSE(tags.QueryTag(2));
    // Tag n occupies bit n: tag 1 gives 0x02 and tag 7 gives 0x80, together 0x82. Eight tags
    // therefore fit one byte, numbered 0 to 7.
    EXPECT_EQ(0x82, tags.bits());
}

// ---- the target search -------------------------------------------------------------------------

TEST_F(Navigation, TheNearestCandidateWinsByWholeUnitsAndTiesKeepTheEarlierOne)
{
    // The module hands out its own action object, so the test can call the search directly and
    // read the actor it picks.
    auto* find = static_cast<FindTargetAction*>(nav->GetAction(eNavigationAction_FindTarget));
    auto* task = new HangUpMonsterTask(nav);
    task->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(task);
    nav->Update(kFrame);
    // Puts the hero on the exact point from which the cases measure their distances, whatever the
    // update above did to its position.
    hero->SetNewPos(eng::Point(400.f, 400.f));
    struct Case {
        const char* name;
        std::vector<std::pair<long long, float>> monsters;  // id and distance east of the hero
        long long expected;
    };
    // Distances are cut to whole units before they are compared. 10.9 and 10.2 both become 10, so
    // the earlier actor stays; 11 against 10.5 becomes 11 against 10, so the later one wins. 0.5
    // becomes 0, which must still count as a found distance and not as "nothing yet".
    const Case cases[] = {
        {"nearest", {{301, 50.f}, {302, 20.f}, {303, 80.f}}, 302},
        {"10.2 and 10.9 are both 10: the first in id order", {{311, 10.9f}, {312, 10.2f}}, 311},
        {"strictly nearer replaces", {{321, 11.f}, {322, 10.5f}}, 322},
        {"closer than one unit stays the best", {{331, 0.5f}, {332, 30.f}}, 331},
    };
    for (const Case& c : cases) {
        // The helper takes whole coordinates only, so the monster is created first and then moved
        // to its fractional distance.
        for (const auto& [id, dx] : c.monsters)
            monster(id, 0, 0)->SetNewPos(eng::Point(400.f + dx, 400.f));
        Actor* found = find->findTargetByActorType(ACTORTYPE_MONSTER, 0);
        ASSERT_NE(nullptr, found) << c.name;
        EXPECT_EQ(c.expected, found->getActorID()) << c.name;
        // The monsters of one case must be gone before the next, or a nearer leftover would win
        // the search.
        for (const auto& [id, dx] : c.monsters)
            RootScene::GetActorManager()->DelActor(id);
    }
    CMonster* dead = monster(341, 0, 0);
    dead->SetNewPos(eng::Point(410.f, 400.f));
    // It stands 10 units away and is the only monster left, so a null result can only come from
    // the dead flag.
    dead->addStateFlag(Actor::kStateDead);
    EXPECT_EQ(nullptr, find->findTargetByActorType(ACTORTYPE_MONSTER, 0)) << "the dead are passed";
}

// ---- tasks on the sample world ------------------------------------------------------------------

TEST_F(Navigation, ADialogTaskWalksAcrossTheTransportAndTalksToTheNpcOnTheField)
{
    auto* task = new AutoDialogTask(nav);
    // The hero stands on map 1, so the walk can't go straight to the position. It has to head for
    // the transport to map 2 first.
    task->SetFirstMapID(2);
    task->SetFirstTaskPosition(eng::Point(300.f, 368.f));
    task->SetActorType(ACTORTYPE_NPC);
    task->SetDataID(1);
    nav->AddTask(task);
    step();
    EXPECT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType());
    auto* walk = static_cast<RoutingPositionAction*>(nav->GetAction(eNavigationAction_RoutingPosition));
    EXPECT_NE(nullptr, walk->getBanner()) << "the walking banner";
    EXPECT_EQ(2, CRouting::instance().getDestMapId());
    // The town's transport stands at (1232, 384); the server moves the hero on.
    ASSERT_TRUE(stepUntil([&] { return hero->getPosition().distance(eng::Point(1232.f, 384.f)) < 40.f; }))
        << hero->getPositionX() << ", " << hero->getPositionY();
    // The loopback server doesn't move the hero by itself, so the test plays that part. The hero
    // arrives 204 units west of the task's position, and the same task must resume its walk on the
    // new map.
    changeMap(2, 96, 368);
    CNpc* elder = npc(400, 330, 368);
    ASSERT_NE(nullptr, elder);
    ASSERT_TRUE(stepUntil([&] { return !sentOf(pk::MSG_U2GS_TalkToNpc).empty(); }));
    const std::vector<worldtest::Sent> talks = sentOf(pk::MSG_U2GS_TalkToNpc);
    ASSERT_EQ(1u, talks.size());
    EXPECT_EQ(400, talks[0].field<int64_t>(0));
    EXPECT_EQ(eNavigationAction_Dialog, task->GetCurActionType());
    EXPECT_LT(hero->getPosition().distance(eng::Point(300.f, 368.f)), 32.f)
        << "at the place: the search hands straight over to the dialogue";
    EXPECT_EQ(nullptr, walk->getBanner()) << "the banner goes with the walk";
    // Half a second of standing in the dialogue action, in which a repeated request would show up.
    step(30);
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_TalkToNpc).size()) << "the request goes once";
    dies(77, hero->getActorID());  // any kill by the hero ends a dialogue task
    step();
    EXPECT_EQ(nullptr, nav->GetCurTask());
}

TEST_F(Navigation, AFixedFightWalksUpAttacksAndEndsWhenTheTargetDies)
{
    // 300 units east of the hero, far beyond the reach of skill 1, so the fight has to begin with
    // a walk-up.
    CMonster* slime = monster(300, 700, 400);
    ASSERT_NE(nullptr, slime);
    ASSERT_TRUE(hero->canAttackTarget(slime));
    auto* task = new FixFightTask(nav);
    task->SetTargetID(300);
    nav->AddTask(task);
    ASSERT_TRUE(stepUntil([&] { return !sentOf(pk::MSG_U2GS_UseSkillRequest).empty(); }, 600));
    const worldtest::Sent use = sentOf(pk::MSG_U2GS_UseSkillRequest).front();
    EXPECT_EQ(1, use.field<int32_t>(0)) << "the common attack";
    EXPECT_EQ(eNavigationAction_Fighting, task->GetCurActionType());
    // The walk-up stops at nine tenths of the skill's reach: 0.9 times 60 is 54 units. The extra
    // 0.01 only absorbs rounding.
    EXPECT_LE(distanceTo(slime), 0.9f * 60.f + 0.01f) << "stopped within reach of the skill";
    // The killer is not the hero, so it is the death of the target alone that ends the task here.
    dies(300, 77);
    step();
    EXPECT_EQ(nullptr, nav->GetCurTask()) << "the target died";
}

TEST_F(Navigation, AFixedFightEndsWhenTheHeroKillsAnotherActorFirst)
{
    // 500 units away, so the hero is still walking during the few frames of this test and no
    // attack of its own interferes.
    monster(300, 900, 400);
    auto* task = new FixFightTask(nav);
    task->SetTargetID(300);
    nav->AddTask(task);
    step(3);
    ASSERT_EQ(task, nav->GetCurTask());
    dies(301, 55);
    step();
    EXPECT_EQ(task, nav->GetCurTask()) << "somebody else's kill";
    // The target 300 is still alive; a kill credited to the hero is enough to end a fixed fight,
    // even if the victim was another actor.
    dies(301, hero->getActorID());
    step();
    EXPECT_EQ(nullptr, nav->GetCurTask());
}

TEST_F(Navigation, AFarWalkUpAsksToMountOnceAndWalksUntilItReachesTheTarget)
{
    pk::GS2U_QueryMyMountInfoResult mounts;
    mounts.mounts.push_back(pk::mountInfo{3, 1, 1, 0, 0, 0, 0});
    // The answer to the mount query gives the hero an equipped mount. Without one there would be
    // nothing to ride and no request to count.
    CHeroMount::instance()->OnQueryMyMountInfo(&mounts);
    ASSERT_TRUE(CHeroMount::instance()->isEquipMount());
    changeMap(startMap, 100, 400);
    CMonster* slime = monster(300, 1150, 400);  // 1050 units east: far enough to ride
    ASSERT_NE(nullptr, slime);
    // Drops the messages of the map change, so the count of mount requests covers the walk-up
    // only.
    sent();
    auto* task = new FixFightTask(nav);
    task->SetTargetID(300);
    nav->AddTask(task);
    ASSERT_TRUE(stepUntil([&] { return hero->GetRoutingModule()->IsInMovingState(); }));
    EXPECT_EQ(eNavigationAction_RoutingTarget, task->GetCurActionType());
    ASSERT_TRUE(stepUntil([&] { return !sentOf(pk::MSG_U2GS_UseSkillRequest).empty(); }));
    EXPECT_LE(distanceTo(slime), 0.9f * 60.f + 0.01f) << "the walk-up ended within reach";
    // Checked after the first attack, so the count spans the whole walk and would expose a request
    // repeated while walking.
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_MountUpRequest).size()) << "one walk-up, one request to ride";
}

TEST_F(Navigation, AFixedGatheringFillsTheBarAndSendsTheRequestOnce)
{
    CObject* herb = object(600, 655, 560, 400);
    ASSERT_NE(nullptr, herb);
    ASSERT_EQ(ACTORTYPE_COLLECTION, herb->getActorType());
    auto* task = new FixCollectTask(nav);
    task->SetTargetID(600);
    nav->AddTask(task);
    CProgressBar* bar = CGameMainUI::instance()->getProgressBar();
    ASSERT_TRUE(stepUntil([&] { return bar->isVisible(); }, 600)) << "the gathering starts beside the object";
    // The object's param3 is 2 here: 265 + 2 gives text 267.
    EXPECT_EQ("t267", bar->getText()) << "text 265 + param3";
    // Map objects have a stop distance of 32 units, and the walk ends at nine tenths of it: 0.9
    // times 32 is 28.8.
    EXPECT_LE(distanceTo(herb), 28.8f + 0.01f);
    ASSERT_TRUE(stepUntil([&] { return !sentOf(pk::MSG_U2GS_CollectRequest).empty(); }, 120));
    const worldtest::Sent collect = sentOf(pk::MSG_U2GS_CollectRequest).front();
    // The argument of field() is a byte offset: the 8-byte actor id at 0, then the 4-byte data id
    // at 8 and the quest id at 12.
    EXPECT_EQ(600, collect.field<int64_t>(0));
    EXPECT_EQ(655, collect.field<int32_t>(8));
    EXPECT_EQ(0, collect.field<int32_t>(12)) << "no quest asked for it";
    EXPECT_FALSE(bar->isVisible());
    step(5);
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_CollectRequest).size());
    EXPECT_EQ(nullptr, nav->GetCurTask()) << "the fixed gathering ends with its gathering";
}

TEST_F(Navigation, AnObjectNoQuestAsksForIsOnlyWalkedUpTo)
{
    CObject* reed = object(601, 654, 500, 400);
    ASSERT_NE(nullptr, reed);
    auto* task = new FixCollectTask(nav);
    task->SetTargetID(601);
    nav->AddTask(task);
    ASSERT_TRUE(stepUntil([&] { return task->GetCurActionType() == eNavigationAction_Collect; }, 600));
    // Two seconds, the same time the fixed gathering test allows for a bar to fill and its request
    // to go out.
    step(120);
    EXPECT_FALSE(CGameMainUI::instance()->getProgressBar()->isVisible());
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_CollectRequest).empty());
    // No gathering ever started, so none can end the task; it stays current until it is cancelled.
    EXPECT_EQ(task, nav->GetCurTask());
}

TEST_F(Navigation, AnAutomaticGatheringGoesOnToTheNextObjectWhenTheFirstLeaves)
{
    object(610, 655, 500, 400);
    object(611, 655, 620, 400);
    auto* task = new AutoCollectTask(nav);
    // Map id 0 keeps the walk on the map the hero is on.
    task->SetFirstMapID(0);
    // From this place the first object is 20 units away and the second 140, so the order of the
    // gatherings is fixed.
    task->SetFirstTaskPosition(eng::Point(480.f, 400.f));
    task->SetActorType(ACTORTYPE_COLLECTION);
    task->SetDataID(655);
    nav->AddTask(task);
    ASSERT_TRUE(stepUntil([&] { return sentOf(pk::MSG_U2GS_CollectRequest).size() == 1; }, 900));
    EXPECT_EQ(610, sentOf(pk::MSG_U2GS_CollectRequest)[0].field<int64_t>(0)) << "the nearer one first";
    // The server would report a gathered object as gone. Until this message arrives the first
    // object is still there, and its removal is what sends the task on to the next one.
    pk::ActorDisapearList gone;
    gone.actorIds.push_back(610);
    pk::OnActorDisapearList(&gone);
    ASSERT_TRUE(stepUntil([&] { return sentOf(pk::MSG_U2GS_CollectRequest).size() == 2; }, 900));
    EXPECT_EQ(611, sentOf(pk::MSG_U2GS_CollectRequest)[1].field<int64_t>(0));
    EXPECT_EQ(task, nav->GetCurTask()) << "it runs until cancelled";
    CProgressBar* bar = CGameMainUI::instance()->getProgressBar();
    // Started by hand so that the bar is surely running, whatever state the second gathering has
    // reached when the cancel comes.
    bar->startProgress(1.f, 0.f);
    nav->CancelNavigation();
    EXPECT_FALSE(bar->isVisible()) << "its end interrupts the bar";
}

// A dungeon (map 5, type 2) of 32 x 16 open cells whose route point is (600, 300).
class NavigationDungeon : public Navigation {
protected:
    // Builds the dungeon from its row in the table, so the table must be loaded before the lookup.
    // The 512 zero cells are the open floor, and the new start lies 500 units west of the route
    // point.
    void prepareMaps() override
    {
        ASSERT_TRUE(MapSettingCfg::instance()->init("navmapsetting"));
        const MapSettingData* dungeon = MapSettingCfg::instance()->getMapSettingCfgData(5);
        ASSERT_NE(nullptr, dungeon);
        maptest::loadMaps(maps, {{*dungeon, maptest::sceneBytes(32, 16, std::vector<uint8_t>(32 * 16, 0))}});
        startMap = 5;
        startPos = eng::Point(100.f, 300.f);
    }
};

TEST_F(NavigationDungeon, HangUpInAnEmptyDungeonWalksItsRouteAndHuntsAgainWhenAMonsterShows)
{
    ASSERT_NE(nullptr, map()->getMapSettingData());
    ASSERT_EQ(2, map()->getMapSettingData()->type);
    auto* hunt = new HangUpMonsterTask(nav);
    hunt->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(hunt);
    step();  // no monster while it searches: it hands over to the route and is gone after its update
    EXPECT_EQ(nullptr, nav->GetCurTask());
    // No current task but one still queued is what a handover looks like between two updates. Only
    // when the count is zero as well has automatic play ended, which is why the final wait checks
    // both.
    ASSERT_EQ(1u, nav->GetTaskCount());
    EXPECT_FALSE(hero->IsHangUp()) << "the hang-up flag goes with the hunting task";
    step();
    NavigationTask* route = nav->GetCurTask();
    ASSERT_NE(nullptr, route);
    ASSERT_EQ(HangUpInCopyRoutTaskType, route->GetNavigationTaskType());
    EXPECT_EQ(eng::Point(600.f, 300.f), static_cast<HangUpInCopyRoutTask*>(route)->GetFirstTaskPosition());
    step(20);
    monster(320, 400, 300);
    // Two frames, because a task queued during one update becomes current only at the next.
    step(2);
    NavigationTask* again = nav->GetCurTask();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(HangUpMonsterTaskType, again->GetNavigationTaskType());
    EXPECT_TRUE(hero->IsHangUp());
    EXPECT_TRUE(CGameMainUI::instance()->isHangUping());
    RootScene::GetActorManager()->DelActor(320);
    ASSERT_TRUE(stepUntil(
        [&] {
            // The current task is null between two tasks, so it is tested before its type is read.
            NavigationTask* t = nav->GetCurTask();
            return t && t->GetNavigationTaskType() == HangUpInCopyRoutTaskType;
        },
        60));
    // At the route point with no monster in sight, automatic play ends.
    ASSERT_TRUE(stepUntil([&] { return nav->GetCurTask() == nullptr && nav->GetTaskCount() == 0; }, 1200));
    EXPECT_LT(hero->getPosition().distance(eng::Point(600.f, 300.f)), 32.f);
}

// ---- the actions' own rules ----------------------------------------------------------------------

namespace {

// The auto-play skill slots, as a record from the server would set them.
void autoSkills(std::vector<int> skills)
{
    // Fills the unused slots with 0 up to the six the record has; the loop below reads exactly
    // six.
    skills.resize(6, 0);
    // Starting from the present setting changes the skill slots and leaves the other hang-up
    // options as they were.
    pk::GS2U_OnHookSet_Mess record = CHangUpUI::instance()->getSetting();
    for (int i = 0; i < 6; ++i)
        record.skill[i] = skills[size_t(i)];
    CHangUpUI::instance()->SetParam(&record);
    CHangUpUI::instance()->onlineSet();
}

}  // namespace

TEST_F(Navigation, AFightOnceOffersOnlyItsSkillAndOtherFightsTheAutoPlaySkillsAndTheCommonAttack)
{
    hero->addHeroSkill(7, 0, 0, 0, 0, 0);
    hero->addHeroSkill(5, 0, 0, 0, 0, 0);
    // Skill 5 is offered to automatic play on purpose: the single fight must ignore it, and the
    // fixed fight afterwards must take it up.
    autoSkills({5});
    monster(300, 450, 400);
    auto* once = new FightOnceTask(nav);
    once->SetTargetID(300);
    once->SetTargetPos(eng::Point(450.f, 400.f));
    once->setSkillID(7);
    nav->AddTask(once);
    ASSERT_TRUE(stepUntil([&] { return once->GetCurActionType() == eNavigationAction_Fighting; }, 300));
    // The target's own skill alone: the queued skill, or the common attack once it was cast.
    EXPECT_EQ(1u, SkillFilterModule::instance()->getCandidateSkills().size());
    ASSERT_TRUE(stepUntil([&] { return !sentOf(pk::MSG_U2GS_UseSkillRequest).empty(); }, 120));
    EXPECT_EQ(7, sentOf(pk::MSG_U2GS_UseSkillRequest)[0].field<int32_t>(0));
    EXPECT_TRUE(static_cast<ActorTarget*>(once->GetTarget())->getToBeUsingSkills().empty())
        << "the used skill left the target's queue";

    // The monster is still alive, so the second task can fight the same target and only the kind
    // of task differs.
    nav->CancelNavigation();
    auto* fight = new FixFightTask(nav);
    fight->SetTargetID(300);
    nav->AddTask(fight);
    ASSERT_TRUE(stepUntil([&] { return fight->GetCurActionType() == eNavigationAction_Fighting; }, 300));
    // Order counts: the auto-play skill comes first and the common attack last.
    EXPECT_EQ((std::vector<int>{5, 1}), SkillFilterModule::instance()->getCandidateSkills());
    // The setting belongs to a singleton that outlives the test, so the slots are emptied for the
    // tests that follow.
    autoSkills({});
}

TEST_F(Navigation, AFightOnceCastsItsSkillOnceThenTheCommonAttackUntilTheTargetDies)
{
    hero->addHeroSkill(7, 0, 0, 0, 0, 0);
    CMonster* slime = monster(300, 450, 400);
    ASSERT_NE(nullptr, slime);
    auto* once = new FightOnceTask(nav);
    once->SetTargetID(300);
    once->SetTargetPos(slime->getPosition());
    once->setSkillID(7);
    nav->AddTask(once);
    // Returns the skill ids of all casts so far in sending order, since sentOf() rereads
    // everything kept.
    auto uses = [&] {
        std::vector<int> ids;
        for (const worldtest::Sent& s : sentOf(pk::MSG_U2GS_UseSkillRequest))
            ids.push_back(s.field<int32_t>(0));
        return ids;
    };
    // Past the queued skill's cool-down (1.5 s) three common attacks (0.8 s each) follow.
    ASSERT_TRUE(stepUntil([&] { return uses().size() >= 4; }, 600)) << ::testing::PrintToString(uses());
    const std::vector<int> first = uses();
    EXPECT_EQ((std::vector<int>{7, 1, 1, 1}), std::vector<int>(first.begin(), first.begin() + 4));
    EXPECT_EQ(std::vector<int>{1}, SkillFilterModule::instance()->getCandidateSkills());
    EXPECT_EQ(once, nav->GetCurTask()) << "the target lives: the task goes on";
    // Killed by another actor, so the end comes from the target's death and not from a kill by the
    // hero.
    dies(300, 77);
    step();
    EXPECT_EQ(nullptr, nav->GetCurTask()) << "the target died";
}

TEST_F(Navigation, TheWalkUpStopsAtTheReachOfTheTargetsSkill)
{
    struct Case {
        const char* name;
        int skill;  // the target's skill
        ACTORTYPE kind;
        int stopDistance;
    };
    // For a monster the distance comes from the skill's reach; a self-aimed skill and a missing
    // row both give 1000. For NPCs and map objects the skill is ignored: skill 1 would give 60,
    // yet they get 32.
    const Case cases[] = {
        {"a skill of reach 60", 1, ACTORTYPE_MONSTER, 60},
        {"a far skill", 7, ACTORTYPE_MONSTER, 400},
        {"a self-aimed skill", 5, ACTORTYPE_MONSTER, 1000},
        {"no skill row", 999, ACTORTYPE_MONSTER, 1000},
        {"an NPC", 1, ACTORTYPE_NPC, 32},
        {"a map object", 1, ACTORTYPE_COLLECTION, 32},
    };
    auto* walk = static_cast<RoutingTargetAction*>(nav->GetAction(eNavigationAction_RoutingTarget));
    for (const Case& c : cases) {
        nav->CancelNavigation();
        // The id is reused by each case, so the actor is deleted at the end of the loop before
        // another kind takes its place.
        const long long id = 700;
        if (c.kind == ACTORTYPE_MONSTER)
            monster(id, 1100, 400);
        else if (c.kind == ACTORTYPE_NPC)
            npc(id, 1100, 400);
        else
            object(id, 655, 1100, 400);
        auto* task = new FixFightTask(nav);
        task->SetTargetID(id);
        nav->AddTask(task);
        // A single update starts the walk and no more. The hero is still about 700 units away, so
        // the action has not ended by itself.
        nav->Update(kFrame);
        ASSERT_EQ(eNavigationAction_RoutingTarget, task->GetCurActionType()) << c.name;
        // The walk entered again (as it restarts) with the target's skill in place.
        static_cast<ActorTarget*>(task->GetTarget())->SetSkillID(c.skill);
        // The stop distance is worked out on entry, so a skill set during the walk has no effect
        // until the action is left and entered again.
        walk->Exit();
        walk->Enter();
        EXPECT_EQ(c.stopDistance, walk->getStopDistance()) << c.name;
        nav->CancelNavigation();
        RootScene::GetActorManager()->DelActor(id);
    }
}

TEST_F(Navigation, AWalkToAPositionEndsOnlyStandingStillStrictlyWithin32Units)
{
    auto* task = new AutoFightTask(nav);
    task->SetFirstTaskPosition(eng::Point(500.f, 400.f));
    task->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(task);
    step();
    ASSERT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType());
    ASSERT_TRUE(hero->getIsRouting());
    hero->SetNewPos(eng::Point(500.f, 400.f));
    // Only the navigation is updated, not the whole frame, so the hero stays exactly where the
    // test put it.
    nav->Update(kFrame);
    EXPECT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType()) << "still walking";
    // Standing still takes two steps: the routing module stops moving, and the hero's own routing
    // flag is cleared.
    hero->GetRoutingModule()->ClientStopMove();
    hero->setIsRouting(false);
    hero->SetNewPos(eng::Point(532.f, 400.f));
    nav->Update(kFrame);
    EXPECT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType()) << "exactly 32 units is not near";
    EXPECT_EQ(NavigationTarget_Position, task->GetTarget()->GetTargetType());
    // 531.5 is 31.5 units from the goal and so strictly less than 32; the position before it was
    // exactly 32 away and failed.
    hero->SetNewPos(eng::Point(531.5f, 400.f));
    nav->Update(kFrame);
    EXPECT_EQ(eNavigationAction_FindTarget, task->GetCurActionType());
    ASSERT_EQ(NavigationTarget_Actor, task->GetTarget()->GetTargetType()) << "the arrival reached the task first";
    EXPECT_EQ(1, static_cast<ActorTarget*>(task->GetTarget())->GetSkillID()) << "the common attack";
}

TEST_F(Navigation, AWalkToAPositionGoesOnWithin32UnitsAndEndsWhereItsPathEnds)
{
    const eng::Point goal(720.f, 400.f);  // a cell's centre: the walk's last point
    auto* task = new AutoFightTask(nav);
    task->SetFirstTaskPosition(goal);
    task->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(task);
    RoutingModule* routing = hero->GetRoutingModule();
    // The path is not ready in the frame that asks for it, so the test waits until the hero is
    // really moving.
    ASSERT_TRUE(stepUntil([&] { return routing->IsInMovingState(); }));
    EXPECT_TRUE(hero->getIsRouting()) << "walking a route";
    ASSERT_TRUE(stepUntil([&] { return hero->getPosition().distance(goal) < 32.f; }));
    EXPECT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType()) << "near, but still walking";
    EXPECT_TRUE(routing->IsInMovingState());
    EXPECT_TRUE(hero->getIsRouting());
    // Waits for the action to change by itself; the hero has already been within 32 units for some
    // frames, so only the end of the path can cause it.
    ASSERT_TRUE(stepUntil([&] { return task->GetCurActionType() != eNavigationAction_RoutingPosition; }));
    EXPECT_EQ(eNavigationAction_FindTarget, task->GetCurActionType());
    EXPECT_FALSE(hero->getIsRouting());
    EXPECT_LT(hero->getPosition().distance(goal), 0.01f) << "the walk ended on its last point";
    // A walk cut off at 32 units would have sent a stop message and left the hero short of the
    // goal.
    EXPECT_TRUE(sentOf(pk::MSG_PlayerStopMove).empty()) << "nothing cut the walk short";
}

TEST_F(Navigation, AWalkThatFindsNoPathDropsTheRoutingFlagAndLeavesThePositionWalkWaiting)
{
    auto* task = new AutoFightTask(nav);
    task->SetFirstTaskPosition(eng::Point(100000.f, 400.f));  // off the map
    task->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(task);
    step();
    ASSERT_TRUE(hero->getIsRouting()) << "the walk was asked for";
    // The flag is raised when the walk is requested and falls once the search for a path has
    // failed, so it has to be awaited and not read at once.
    ASSERT_TRUE(stepUntil([&] { return !hero->getIsRouting(); }));
    EXPECT_TRUE(hero->GetRoutingModule()->GetPathList()->empty()) << "nothing was planned";
    EXPECT_EQ(startPos, hero->getPosition());
    step();
    EXPECT_EQ(eNavigationAction_RoutingPosition, task->GetCurActionType()) << "short of its place, the walk waits";
}

TEST_F(Navigation, HangUpFightingCastsTargetAimedAndSelfAimedSkillsOnly)
{
    // 30 units away, already within reach of the common attack, so hardly any time goes into
    // walking.
    monster(300, 430, 400);
    struct Case {
        const char* name;
        int skill;
        bool cast;
    };
    // The action keeps its last skill from one run to the next: the type-2 run goes first.
    const Case cases[] = {
        {"a skill of type 2 is never cast in hang-up", 7, false},
        {"a skill of type 0 is cast on the target", 41, true},
    };
    for (const Case& c : cases) {
        hero->addHeroSkill(c.skill, 0, 0, 0, 0, 0);
        autoSkills({c.skill});
        // Empties both stores, the messages already kept and those not yet read. Otherwise casts
        // from the previous case would count for this one.
        kept.clear();
        sent();
        auto* hunt = new HangUpMonsterTask(nav);
        hunt->SetActorType(ACTORTYPE_MONSTER);
        hunt->SetSkillID(c.skill);
        nav->AddTask(hunt);
        ASSERT_TRUE(stepUntil([&] { return hunt->GetCurActionType() == eNavigationAction_HangUpFight; }, 300))
            << c.name;
        EXPECT_TRUE(hero->IsHangUp());
        auto* fight = static_cast<HangUpFightAction*>(nav->GetAction(eNavigationAction_HangUpFight));
        EXPECT_NE(nullptr, fight->getBanner()) << "the hang-up banner";
        // A second and a half of fighting, the time in which the first case must stay silent and
        // the second must cast.
        step(90);
        const std::vector<worldtest::Sent> uses = sentOf(pk::MSG_U2GS_UseSkillRequest);
        EXPECT_EQ(c.cast, !uses.empty()) << c.name;
        if (!uses.empty()) {
            EXPECT_EQ(c.skill, uses[0].field<int32_t>(0)) << c.name;
        }
        // The monster is still alive, so the flag and the banner disappear because of the cancel
        // and not because the fight ended.
        nav->CancelNavigation();
        EXPECT_FALSE(hero->IsHangUp()) << "the flag goes with the task";
        EXPECT_EQ(nullptr, fight->getBanner());
    }
    autoSkills({});
}

TEST_F(Navigation, AQueuedSelfAimedSkillLeavesTheChoosersQueueOnceCast)
{
    monster(300, 430, 400);
    hero->addHeroSkill(41, 0, 0, 0, 0, 0);
    hero->addHeroSkill(5, 0, 0, 0, 0, 0);
    autoSkills({41});
    auto* hunt = new HangUpMonsterTask(nav);
    hunt->SetActorType(ACTORTYPE_MONSTER);
    nav->AddTask(hunt);
    ASSERT_TRUE(stepUntil([&] { return hunt->GetCurActionType() == eNavigationAction_HangUpFight; }, 300));
    // This is the queue of the skill chooser, separate from the one each actor target holds.
    SkillFilterModule::instance()->pushToBeUsingSkills(5);  // the player taps the self-aimed skill
    ASSERT_TRUE(stepUntil(
        [&] {
            // Any cast may match, since the auto-play skill 41 can go out before the queued one.
            for (const worldtest::Sent& s : sentOf(pk::MSG_U2GS_UseSkillRequest))
                if (s.field<int32_t>(0) == 5)
                    return true;
            return false;
        },
        300));
    EXPECT_TRUE(SkillFilterModule::instance()->getToBeUsingSkills().empty()) << "reported as used";
    autoSkills({});
}

TEST_F(Navigation, HangUpWithAStartPositionWalksBackFirstAndHangsUpOnArrival)
{
    auto* hunt = new HangUpMonsterTask(nav);
    hunt->SetActorType(ACTORTYPE_MONSTER);
    // 200 units east of the hero. With a start position the task begins with a position target and
    // a walk, and not with the search.
    hunt->SetStartPos(eng::Point(600.f, 400.f));
    nav->AddTask(hunt);
    step();
    EXPECT_EQ(eNavigationAction_RoutingPosition, hunt->GetCurActionType());
    EXPECT_TRUE(hunt->CheckFSMCanTransitionTo(eNavigationAction_RoutingPosition));
    EXPECT_FALSE(hero->IsHangUp()) << "not before the hero is back";
    ASSERT_TRUE(stepUntil([&] { return hunt->GetCurActionType() == eNavigationAction_FindTarget; }, 600));
    EXPECT_TRUE(hero->IsHangUp());
    ASSERT_EQ(NavigationTarget_Actor, hunt->GetTarget()->GetTargetType());
    // The actor type was given to the task before the walk, while its target was still a position.
    // It has to be carried over to the actor target made on arrival.
    EXPECT_EQ(ACTORTYPE_MONSTER, static_cast<ActorTarget*>(hunt->GetTarget())->GetActorType());
    EXPECT_LT(hero->getPosition().distance(eng::Point(600.f, 400.f)), 32.f);
}
