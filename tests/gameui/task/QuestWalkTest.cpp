// Quest auto-walk, the quest log's find-the-way and deliver actions and the
// quest flight, over the sample world and its quest chain: the tasks handed
// to the hero's navigation and the teleport requests the server receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/UIScrollView.h"
#include "game/task/CTaskMgr.h"
#include "gameui/MapPanelTestSupport.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/task/CMissionUI.h"
#include "protocol/pk_player_world.h"

namespace {

// A navigation task that may or may not switch to the hang-up fight.
class SwitchableTask : public NavigationTask {
public:
    // The base class gets the same task type in both variants, so the only difference between them
    // is the permitted transition, and the flight test can put a different outcome down to that
    // alone.
    SwitchableTask(NavigationModule* module, bool allows) : NavigationTask(FixCollectTaskType, module)
    {
        if (allows)
            AddTransitionAction(eNavigationAction_HangUpFight);
    }
};

// Quest states are written straight into the manager's records, without server messages, and an
// action is then started. Its outcome is read from two places: the front of the hero's navigation
// queue through walk(), and the frames sent through teleports().
class QuestWalk : public mappanel::MapPanelScene {
protected:
    void SetUp() override
    {
        MapPanelScene::SetUp();
        // The quest table is read afresh for each test, because the tests write states and
        // progress into its records.
        mgr()->unLoad();
        mgr()->Uninit();
        ASSERT_TRUE(mgr()->Init());
        ASSERT_NE(nullptr, mgr()->GetTask(3));
        hero = enterAsHero(77);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 400, 400);
        CMissionUI::Instance()->unInit();
        // This drops the frames sent while entering the world, so that they are not counted as a
        // test's own requests.
        sent();
    }
    void TearDown() override
    {
        // The navigation is reached through the scene's hero, so it has to be cancelled before the
        // base fixture takes the scene down.
        nav()->CancelNavigation();
        mgr()->unLoad();
        CMissionUI::Instance()->unInit();
        MapPanelScene::TearDown();
    }
    static CTaskMgr* mgr() { return CTaskMgr::Instance(); }
    static NavigationModule* nav() { return GameScene::GetHeroNavigation(); }
    CTask* quest(int id, TASKSTATE state, std::vector<int> progress = {})
    {
        CTask* task = mgr()->GetTask(id);
        task->setTaskState(state);
        // Surplus values are ignored, and aims without a value keep the progress they had: an
        // empty list changes only the state.
        for (size_t i = 0; i < progress.size() && i < task->aims.size(); ++i)
            task->aims[i].progress = progress[i];
        return task;
    }
    // The running task as (type, first map, x, y, actor kind, data id).
    std::vector<int> walk()
    {
        const std::list<NavigationTask*>& queue = nav()->GetTaskQueue();
        // An empty queue and a front task of another class both give an empty result, which the
        // cases use for "no walk".
        auto* task = queue.empty() ? nullptr : dynamic_cast<PositionFirstTask*>(queue.front());
        if (!task)
            return {};
        return {task->GetNavigationTaskType(),       task->GetFirstMapID(), int(task->GetFirstTaskPosition().x),
                int(task->GetFirstTaskPosition().y), task->GetActorType(),  task->GetDataID()};
    }
    // The teleport requests sent: (id, map, x, y).
    std::vector<std::vector<int>> teleports()
    {
        std::vector<std::vector<int>> out;
        for (const itemtest::SentFrame& f : sent()) {
            // Id 941 is a jump within the hero's map and 940 one to another map. With the hero on
            // map 1, a place on map 1 gives {941, 1, 400, 400} and one on map 2 gives {940, 2,
            // 300, 300}. Reading the frames uses them up, so a second call sees only later ones.
            if (f.id == 941) {
                auto m = f.as(pk::ReadU2GS_TransForSameScence);
                out.push_back({941, m.mapId, m.x, m.y});
            } else if (f.id == 940) {
                auto m = f.as(pk::ReadU2GS_TransByWorldMap);
                out.push_back({940, m.mapId, m.x, m.y});
            }
        }
        return out;
    }

    CHero* hero = nullptr;
};

}  // namespace

TEST_F(QuestWalk, AutoRunWalksToTheAcceptNpcTheDeliverNpcOrTheAim)
{
    // Quest 2 is accepted and delivered at the same spot, hence the equal walks of the first two
    // rows. Its aim needs 3: a progress of 1 leads to map 2, and 3 leaves nowhere to go.
    struct Case {
        int quest;
        TASKSTATE state;
        std::vector<int> progress;
        std::vector<int> walk;
    } cases[] = {
        {2, TASKSTATE_NONE, {}, {2, 1, 400, 400, 2, 1}},
        {2, TASKSTATE_FINISHED, {3}, {2, 1, 400, 400, 2, 1}},
        {2, TASKSTATE_ACCEPTED, {1}, {3, 2, 300, 300, 3, 1}},
        {2, TASKSTATE_ACCEPTED, {3}, {}},                      // every aim reached
        {3, TASKSTATE_ACCEPTED, {0}, {1, 2, 200, 360, 9, 1}},  // no marsh plant in sight
        {3, TASKSTATE_DONE, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest * 10 + c.state);
        // A walk left from the row before would otherwise be read as this row's result, above all
        // where no walk is expected.
        nav()->CancelNavigation();
        quest(c.quest, c.state, c.progress);
        CNPCMissionUI::Instance()->dealTaskAutoRun(c.quest);
        EXPECT_EQ(c.walk, walk());
        EXPECT_LE(nav()->GetTaskCount(), 1u) << "one walk at a time";
    }
    nav()->CancelNavigation();
    CNPCMissionUI::Instance()->dealTaskAutoRun(999);
    EXPECT_EQ(0u, nav()->GetTaskCount()) << "no such quest";
}

TEST_F(QuestWalk, TheFlightGoesToTheQuestsCurrentPlaceAfterItsChecks)
{
    // Levels 1 to 100 may fly. The rows take both limits and the first value beyond each: 0 brings
    // text 576 and 101 text 577, and neither sends a request.
    struct Case {
        int quest;
        TASKSTATE state;
        std::vector<int> progress;
        int level;
        std::vector<std::vector<int>> sent;
        std::vector<std::string> tips;
    } cases[] = {
        {2, TASKSTATE_ACCEPTED, {0}, 10, {{940, 2, 300, 300}}, {}},
        {2, TASKSTATE_NONE, {}, 10, {{941, 1, 400, 400}}, {}},
        {3, TASKSTATE_FINISHED, {2}, 1, {{941, 1, 400, 400}}, {}},    // the lowest level allowed
        {2, TASKSTATE_ACCEPTED, {0}, 100, {{940, 2, 300, 300}}, {}},  // the highest
        {2, TASKSTATE_ACCEPTED, {0}, 0, {}, {"<C=255,255,255>t576</C>"}},
        {2, TASKSTATE_ACCEPTED, {0}, 101, {}, {"<C=255,255,255>t577</C>"}},
        {2, TASKSTATE_ACCEPTED, {3}, 10, {}, {}},  // nothing left to do: no place
        {1, TASKSTATE_DONE, {}, 10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest * 1000 + c.state * 100 + c.level);
        // Tips pile up across calls, so they are cleared before each row to leave only its own.
        MessageTips::instance()->unInit();
        hero->setLevel(c.level);
        quest(c.quest, c.state, c.progress);
        CMissionUI::Instance()->taskTeleporte(c.quest);
        EXPECT_EQ(c.sent, teleports());
        EXPECT_EQ(c.tips, tips());
    }
    // Escorting comes first, even for a quest without a record.
    ConvoySystem::Instance()->setConvoyFlag(true);
    MessageTips::instance()->unInit();
    CMissionUI::Instance()->taskTeleporte(999);
    // The flag sits in a shared instance, so it is lowered right after the call and before
    // anything is checked.
    ConvoySystem::Instance()->setConvoyFlag(false);
    EXPECT_EQ(std::vector<std::string>{"<C=255,255,255>t709</C>"}, tips());
    EXPECT_TRUE(teleports().empty());
}

TEST_F(QuestWalk, TheFlightCancelsOnlyANavigationThatMaySwitchToFlying)
{
    hero->setLevel(10);
    quest(2, TASKSTATE_ACCEPTED, {0});
    for (bool allows : {false, true}) {
        SCOPED_TRACE(allows);
        nav()->CancelNavigation();
        nav()->AddTask(new SwitchableTask(nav(), allows));
        // An update of zero seconds starts the queued task without moving the hero; the flight
        // looks at the running task, so it has to be started first.
        nav()->Update(0.f);
        ASSERT_NE(nullptr, nav()->GetCurTask()) << "the task runs";
        CMissionUI::Instance()->taskTeleporte(2);
        // The request goes out in both rounds. Only the task that allows the switch is removed
        // from the queue; the other stays as the single entry.
        EXPECT_EQ(allows ? 0u : 1u, nav()->GetTaskCount());
        EXPECT_EQ(1u, teleports().size());
    }
}

TEST_F(QuestWalk, TheQuestLogActionsCloseTheLogAndActOnTheListSelection)
{
    hero->setLevel(10);
    CMissionUI* log = CMissionUI::Instance();
    log->Load();
    for (int i = 0; i < 60; ++i)
        frame();
    ASSERT_NE(nullptr, log->getWindow());
    auto* list = dynamic_cast<UIScrollView*>(log->getWindow()->findUI("taskListPanel"));
    ASSERT_NE(nullptr, list);
    quest(2, TASKSTATE_ACCEPTED, {0});
    // The selection is set on the list by tag, with no row tapped, because these actions take
    // their quest from the list.
    list->setSelectTag(2);
    CMissionUI::OnBtnTaskFindPath(nullptr, log);
    EXPECT_EQ((std::vector<int>{3, 2, 300, 300, 3, 1}), walk());
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FALSE(log->IsVisible()) << "the log closes";

    log->Load();
    // The list is looked up again after each Load(), so that no pointer from the earlier opening
    // is used.
    list = dynamic_cast<UIScrollView*>(log->getWindow()->findUI("taskListPanel"));
    list->setSelectTag(2);
    CMissionUI::OnBtnTaskDeliver(nullptr, log);
    // The quest is accepted with its aim still at 0, so the deliver action flies to the aim on map
    // 2 and not to the NPC on map 1.
    EXPECT_EQ((std::vector<std::vector<int>>{{940, 2, 300, 300}}), teleports());

    // A special quest on the can-accept tab: text 1990 and the log stays open.
    log->setTaskPanelType(1);
    CTask* special = mgr()->GetTask(2);
    const int realId = special->id;
    // Only the id inside the record changes; the manager still finds the record under 2. Tag 2
    // therefore leads to a quest that reports 9045, which lies in the special range.
    special->id = 9045;
    MessageTips::instance()->unInit();
    log->Load();
    for (int i = 0; i < 60; ++i)
        frame();
    list = dynamic_cast<UIScrollView*>(log->getWindow()->findUI("taskListPanel"));
    list->setSelectTag(2);
    CMissionUI::OnBtnTaskDeliver(nullptr, log);
    // The real id is put back before the checks, so the record is whole again whatever they find.
    special->id = realId;
    EXPECT_EQ(std::vector<std::string>{"<C=255,255,255>t1990</C>"}, tips());
    EXPECT_TRUE(teleports().empty());
    EXPECT_TRUE(log->IsVisible());
}

TEST(SpecialQuests, AreTheIdsFrom9042To9049)
{
    // Both ends belong to the range, so the rows take 9042 and 9049 and also their outer
    // neighbours 9041 and 9050.
    const std::pair<int, bool> cases[] = {{9041, false}, {9042, true}, {9045, true}, {9049, true},
                                          {9050, false}, {0, false},   {-1, false}};
    for (const auto& [id, special] : cases)
        EXPECT_EQ(special, isSpecialTask(id)) << id;
}
