// The quest manager: the quest file, the acceptance rules, the NPC marks and
// the lists as the task module's messages change them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>

#include "BaseModule/Guide/GuideModule.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/tables/DataFile.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "game/TaskTestSupport.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "game/task/CTaskMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "protocol/pk_task.h"

namespace {

using itemtest::SentFrame;

// The root that loadQuests takes, not the file itself: the quest file lies under it as
// Data/task.bin.
std::string questFixture() { return std::string(QV_FIXTURE_DIR) + "/quests_game"; }

// Reads the whole file in binary mode, so no byte is translated on the way. A file that cannot be
// opened gives an empty vector instead of an error, so a caller has to check the size before
// indexing.
std::vector<char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Fixture with a hero and the quest table loaded from the fixture file. The tests act on the
// manager in two ways: by calling it directly through mgr(), or by delivering the server's
// messages through the helpers below. The manager is reached through a static Instance(), so what
// one test leaves in it would be seen by the next; TearDown clears it for that reason.
class TaskWorld : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        // The base has to run first, since the hero used below comes from it. Level 10, camp 0 and
        // faction 1 are the starting point that the acceptance cases rely on and return to.
        ItemWorld::SetUp();
        hero->setLevel(10);
        hero->setCamp(0);
        hero->setFaction(1);
        loadQuests(questFixture());
    }
    void TearDown() override
    {
        // The quest state is cleared while the base world still stands; ItemWorld::TearDown comes
        // last.
        mgr()->unLoad();
        mgr()->getCurrentTeaTask()->questId = 0;
        *mgr()->getGuildTask() = GuildTask();
        // An accepted or delivered quest may have started a guide: it ends as leaving the world ends it.
        GuideModule::instance().UnInitialize();
        // Variants live in a shared instance as well. AcceptanceRules sets player variant 4, for
        // example, and without this reset later tests would run with it.
        for (int n : {1, 3, 4, 5}) {
            Variant::instance().setPlayerVariant(n, 0);
            Variant::instance().setWorldVariant(n, 0);
        }
        ItemWorld::TearDown();
    }

    // Rebuilds the quest table from the quest file under the root; the item
    // table's root comes back afterwards.
    bool loadQuests(const std::string& root)
    {
        // The old state and table are dropped before Init reads the new file. The root is switched
        // only for the length of Init, and the result is kept in a local so that the item tables'
        // root is restored on failure too.
        mgr()->unLoad();
        mgr()->Uninit();
        datafile::SetRoot(root);
        const bool ok = mgr()->Init();
        cfgtest::UseFixtures("gameui_tables");
        return ok;
    }

    static CTaskMgr* mgr() { return CTaskMgr::Instance(); }
    bool logged(const std::string& text) const { return contents().find(text) != std::string::npos; }
    // Only for ids that are in the loaded quest file: GetTask gives null for others and the result
    // is dereferenced unchecked. Cases with an unknown id therefore list no expected state for it.
    static TASKSTATE state(int id) { return mgr()->GetTask(id)->getTaskState(); }
    // Copies the list into a vector, so that tests can compare it, order included, with a braced
    // vector.
    static std::vector<int> accepted()
    {
        const std::list<int>& l = mgr()->GetAcceptedTask();
        return std::vector<int>(l.begin(), l.end());
    }

public:
    // The helpers from here on are public because the case tables call them through a TaskWorld&.
    // Inside a test body, which belongs to a derived class, protected members could not be reached
    // through a reference to the base. T ties the size and write functions to the type of the
    // message.
    template <class T>
    void deliverTask(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        tasktest::deliverTask(id, msg, size, write);
    }
    // Each pair is a quest id and the progress of its aims in order: {2, {1}} says that quest 2 is
    // accepted and its first aim stands at 1.
    void acceptedList(const std::vector<std::pair<int, std::vector<int>>>& quests)
    {
        tasktest::deliverAcceptedList(quests);
    }
    void completedList(const std::vector<int16_t>& ids)
    {
        pk::GS2U_CompletedTaskIDList msg;
        msg.questIds = ids;
        deliverTask(pk::MSG_GS2U_CompletedTaskIDList, msg, pk::SizeOfGS2U_CompletedTaskIDList,
                    pk::WriteGS2U_CompletedTaskIDList);
    }
    // The values are the new progress of each aim in order, not amounts to add: quest 2 at 1 that
    // receives {3} ends at 3, not 4.
    void progress(int id, const std::vector<int>& values)
    {
        pk::GS2U_PlayerTaskProgressChanged msg;
        msg.questId = static_cast<int16_t>(id);
        for (int v : values)
            msg.aims.push_back(pk::TaskProgess{v});
        deliverTask(pk::MSG_GS2U_PlayerTaskProgressChanged, msg, pk::SizeOfGS2U_PlayerTaskProgressChanged,
                    pk::WriteGS2U_PlayerTaskProgressChanged);
    }
    // Result 0 means the server agreed; the sequences below use 3 here as a refusal. The delivery
    // and give-up helpers follow the same rule, with -1 and 1 as their refusals.
    void acceptResult(int id, int result)
    {
        pk::GS2U_AcceptTaskResult msg{static_cast<int16_t>(id), result};
        deliverTask(pk::MSG_GS2U_AcceptTaskResult, msg, pk::SizeOfGS2U_AcceptTaskResult,
                    pk::WriteGS2U_AcceptTaskResult);
    }
    void completeResult(int id, int result)
    {
        pk::GS2U_CompleteTaskResult msg{id, result};
        deliverTask(pk::MSG_GS2U_CompleteTaskResult, msg, pk::SizeOfGS2U_CompleteTaskResult,
                    pk::WriteGS2U_CompleteTaskResult);
    }
    void giveUpResult(int id, int result)
    {
        pk::GS2U_GiveUpTaskResult msg{id, result};
        deliverTask(pk::MSG_GS2U_GiveUpTaskResult, msg, pk::SizeOfGS2U_GiveUpTaskResult,
                    pk::WriteGS2U_GiveUpTaskResult);
    }
    void refreshAll()
    {
        pk::GMRefreshAllTask msg;
        deliverTask(pk::MSG_GMRefreshAllTask, msg, pk::SizeOfGMRefreshAllTask, pk::WriteGMRefreshAllTask);
    }
    // Names the daily quest of today. CanAcceptTask refuses 6500 after tellDaily(6501, 0) and lets
    // it through after tellDaily(6500, 0), provided the level fits.
    void tellDaily(int id, int count2)
    {
        pk::GS2U_TellRandomDailyInfo msg{id, 0, static_cast<int8_t>(count2)};
        deliverTask(pk::MSG_GS2U_TellRandomDailyInfo, msg, pk::SizeOfGS2U_TellRandomDailyInfo,
                    pk::WriteGS2U_TellRandomDailyInfo);
    }
};

// ---- the quest file ------------------------------------------------------------

TEST_F(TaskWorld, ReadsEveryFieldOfTheRecords)
{
    const CTask* t = mgr()->GetTask(2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Wolves");  // the later record of id 2 is left out
    EXPECT_EQ(t->acceptText, "Wolves roam");
    EXPECT_EQ(t->deliverText, "Thank you");
    EXPECT_EQ(t->acceptNpc, 10);
    EXPECT_EQ(t->deliverNpc, 10);
    EXPECT_EQ(t->acceptMap, 1);
    EXPECT_EQ(t->acceptX, 100);
    EXPECT_EQ(t->acceptY, 200);
    EXPECT_EQ(t->previousTask, 1);
    // -1 sets no demand that the faction 1 hero fails, while the 0 of quest 5 below is a real
    // demand for faction 0. The two must not be merged when reading the field.
    EXPECT_EQ(t->faction, -1);
    ASSERT_EQ(t->aims.size(), 1u);
    EXPECT_EQ(t->aims[0].kind, 2);
    EXPECT_EQ(t->aims[0].targetId, 7);
    EXPECT_EQ(t->aims[0].requiredCount, 3);
    EXPECT_EQ(t->aims[0].mapId, 1);
    EXPECT_EQ(t->aims[0].x, 40);
    EXPECT_EQ(t->aims[0].y, 50);
    ASSERT_EQ(t->bonuses.size(), 2u);
    EXPECT_EQ(t->bonuses[0].kind, 501);
    EXPECT_EQ(t->bonuses[0].amount, 2);
    ASSERT_EQ(t->acceptStories.size(), 1u);
    EXPECT_EQ(t->acceptStories[0].text, "The wolves came at night");
    EXPECT_EQ(t->acceptStories[0].button, "Next");
    ASSERT_EQ(t->completeStories.size(), 1u);
    EXPECT_EQ(t->completeStories[0].button, "Close");

    const CTask* herbs = mgr()->GetTask(3);
    ASSERT_NE(herbs, nullptr);
    // A quest has two cut scene slots, and 0 marks an empty one.
    EXPECT_EQ(herbs->cutSceneIds[0], 12);
    EXPECT_EQ(herbs->cutSceneIds[1], 0);
    EXPECT_EQ(herbs->cutSceneTriggers[0], 2);
    EXPECT_EQ(herbs->triggerMap, 5);
    EXPECT_EQ(herbs->aims[0].objectId, 900);
    EXPECT_EQ(mgr()->GetTask(1)->aims[0].talkNpc, 11);
    EXPECT_EQ(mgr()->GetTask(5)->faction, 0);
    EXPECT_EQ(mgr()->GetTask(4)->category, 4);
    EXPECT_EQ(mgr()->GetTask(42), nullptr);
}

TEST_F(TaskWorld, NpcListsHoldEachQuestOnceInFileOrder)
{
    const std::vector<int>* npc10 = mgr()->GetTaskListByNpcID(10);
    ASSERT_NE(npc10, nullptr);
    // Quest 2 is both accepted and delivered at NPC 10 and still stands in the list once. Quest 1
    // is offered here and handed in at NPC 11, so it appears in both lists.
    EXPECT_EQ(*npc10, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_NE(mgr()->GetTaskListByNpcID(11), nullptr);
    EXPECT_EQ(*mgr()->GetTaskListByNpcID(11), std::vector<int>{1});
    // The duplicate record of id 2 still mapped its NPC.
    ASSERT_NE(mgr()->GetTaskListByNpcID(13), nullptr);
    EXPECT_EQ(*mgr()->GetTaskListByNpcID(13), std::vector<int>{2});
    // An NPC without quests has no list at all: the result is null, not an empty vector, and
    // callers must test it before dereferencing.
    EXPECT_EQ(mgr()->GetTaskListByNpcID(99), nullptr);
}

TEST(TaskFileTest, CutSceneTexts)
{
    // Empty pieces between separators are skipped and do not count as zeros: "&5" puts 5 in the
    // first slot, and "3&&4" gives 3 and 4. Slots without a number stay 0, and a third number, as
    // in "1&2&3", is dropped.
    const struct {
        const char* text;
        int a, b;
    } cases[] = {{"12&0", 12, 0}, {"", 0, 0}, {"&5", 5, 0}, {"3&&4", 3, 4}, {"7", 7, 0}, {"1&2&3", 1, 2}};
    for (const auto& c : cases) {
        // Zeroed afresh for each case, so that a value left by the case before cannot pass for a
        // result.
        int v[2] = {0, 0};
        CTaskMgr::getAnimAction(c.text, v);
        EXPECT_EQ(v[0], c.a) << c.text;
        EXPECT_EQ(v[1], c.b) << c.text;
    }
}

// With every string length and list count at zero only the fixed part of a record remains, which
// is 51 bytes. Setting byte 0 alone to 9 gives id 9, so the id opens the record with its low byte
// first.
TEST(TaskFileTest, SmallestRecordIsFiftyOneBytes)
{
    std::vector<uint8_t> bytes(51, 0);
    bytes[0] = 9;  // id 9
    taskfile::Reader reader(bytes.data(), bytes.size());
    CTask task;
    std::string error;
    ASSERT_TRUE(reader.next(task, error)) << error;
    EXPECT_EQ(task.id, 9);
    EXPECT_TRUE(task.aims.empty());
    EXPECT_TRUE(reader.atEnd());
    // One byte less is a record cut short.
    taskfile::Reader cut(bytes.data(), 50);
    // The same 51 bytes announced as 50: the reader must go by the size it was given and not touch
    // the last byte, even though it exists in memory.
    EXPECT_FALSE(cut.next(task, error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

TEST_F(TaskWorld, BadFilesStopAtTheFirstBadRecordWithALogLine)
{
    const std::vector<char> good = readBytes(questFixture() + "/Data/task.bin");
    // The damage below indexes into record 2, so an unreadable or tiny file has to end the test
    // here.
    ASSERT_GT(good.size(), 200u);
    // Record 1 is 31 + 3 strings + 1 aim + 2 bonuses ...: find where record 2 starts.
    taskfile::Reader reader(reinterpret_cast<const uint8_t*>(good.data()), good.size());
    // Record 1 is parsed only to move the reader past it. Its length depends on its strings and
    // lists, so the offset after it is taken from the reader instead of being written as a number.
    CTask first;
    std::string error;
    ASSERT_TRUE(reader.next(first, error));
    const size_t second = reader.offset();

    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        const char* logged;
    };
    // The first case keeps 40 bytes of record 2, fewer than the 51 of the smallest record, so it
    // is cut whatever the record holds. The other two overwrite the name's length, which stands 31
    // bytes into the record.
    const Case cases[] = {
        {"cut inside record 2", [&](std::vector<char>& b) { b.resize(second + 40); }, "cut short"},
        {"negative name length",
         [&](std::vector<char>& b) {
             // The length is a signed 16-bit value, low byte first, so ff ff reads as -1.
             b[second + 31] = '\xff';
             b[second + 32] = '\xff';
         },
         "negative length"},
        {"name longer than the file",
         [&](std::vector<char>& b) {
             // ff 7f reads as 32767, the largest positive length. It passes the check for negative
             // values and must be caught by comparing it with the bytes that are left.
             b[second + 31] = '\xff';
             b[second + 32] = '\x7f';
         },
         "cut short"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the damage does not add up.
        std::vector<char> bytes = good;
        c.damage(bytes);
        const std::string root = testsupport::freshDir("bad_quests");
        std::filesystem::create_directories(root + "/Data");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // loadQuests reads the file. A named stream would have to be closed first.
        std::ofstream(root + "/Data/task.bin", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_FALSE(loadQuests(root)) << c.what;
        EXPECT_TRUE(logged("record 2")) << c.what;
        EXPECT_TRUE(logged(c.logged)) << c.what;
        // A bad record ends the reading but does not undo it: Init reports failure, yet quest 1
        // stays usable.
        EXPECT_NE(mgr()->GetTask(1), nullptr) << c.what << ": the records before stay";
        EXPECT_EQ(mgr()->GetTask(2), nullptr) << c.what;
    }
}

TEST_F(TaskWorld, MissingFileIsALoggedFailure)
{
    EXPECT_FALSE(loadQuests(testsupport::freshDir("no_quests")));
    EXPECT_TRUE(logged("cannot be read"));
    EXPECT_EQ(mgr()->GetTask(1), nullptr);
    // A failed load must not stand in the way of a later good one.
    EXPECT_TRUE(loadQuests(questFixture()));
    EXPECT_NE(mgr()->GetTask(1), nullptr);
}

TEST_F(TaskWorld, LanguageReloadPutsEveryQuestBackToNothing)
{
    // Two of the three kills of quest 2, so that both the state and the progress differ from their
    // starting values and the reset can be seen.
    acceptedList({{2, {2}}});
    ASSERT_EQ(state(2), TASKSTATE_ACCEPTED);
    // loadQuests left the root on the item tables, so it has to point at the quest file again for
    // the reload, and back afterwards.
    datafile::SetRoot(questFixture());
    EXPECT_TRUE(_IsLanguageEnable_LocaledTask(LT_CHS));
    EXPECT_FALSE(_IsLanguageEnable_LocaledTask(LT_CHT));
    EXPECT_TRUE(_ReloadLocaledTask());
    cfgtest::UseFixtures("gameui_tables");
    EXPECT_EQ(state(2), TASKSTATE_NONE);
    EXPECT_EQ(mgr()->GetTask(2)->aims[0].progress, 0);
    EXPECT_EQ(mgr()->GetAcceptTaskCount(), 0);
}

// ---- acceptance rules and marks ------------------------------------------------

TEST_F(TaskWorld, AcceptanceRules)
{
    completedList({});
    // The expected value is the code of CanAcceptTask: 0 for acceptable, 1 for refused. The third
    // code, 2 for a full list, is covered by FullListStillMarksButSendsNothing.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int id;
        int expected;
    };
    const Case cases[] = {
        {"plain quest", [] {}, 1, 0},
        {"previous quest not done", [] {}, 2, 1},
        {"previous quest done", [&] { completedList({1}); }, 2, 0},
        {"quest 100 after quest 1", [&] { completedList({1}); }, 100, 1},
        {"faction 0 needs faction 0", [] {}, 5, 1},
        {"faction 0 with faction 0", [&] { hero->setFaction(0); }, 5, 0},
        {"camp 2 needs camp 1", [] {}, 8, 1},
        {"camp 2, level below 20", [&] { hero->setCamp(1); }, 8, 1},
        {"camp 2, level 20",
         [&] {
             // A quest of camp 2 asks for a hero of camp 1: the numbers are one apart, not equal.
             // With the camp right, level 10 is refused, 20 passes and 41 is refused, so only the
             // level decides between these cases.
             hero->setCamp(1);
             hero->setLevel(20);
         },
         8, 0},
        {"camp 2, level 41",
         [&] {
             hero->setCamp(1);
             hero->setLevel(41);
         },
         8, 1},
        {"offer lock", [] {}, 9, 1},
        {"daily quest not today's",
         [&] {
             // Level 31 is high enough, as the next case shows, so the refusal can only come from
             // 6501 being today's quest.
             hero->setLevel(31);
             tellDaily(6501, 0);
         },
         6500, 1},
        {"today's daily quest",
         [&] {
             hero->setLevel(31);
             tellDaily(6500, 0);
         },
         6500, 0},
        {"today's daily quest at level 30",
         [&] {
             // The same daily quest as in the case above, one level lower: level 30 itself is
             // still too low.
             hero->setLevel(30);
             tellDaily(6500, 0);
         },
         6500, 1},
        {"quest 6000 with maximum level 0", [&] { Variant::instance().setPlayerVariant(4, 1); }, 6000, 1},
        {"no aims: no listed first kind", [] {}, 6, 0},
        {"unknown id", [] {}, 4242, 1},
    };
    // The hero and the manager go back to the start before setUp, which then changes only what its
    // case is about. Unloading after setUp would wipe the completed list it delivered. Variants
    // are not reset here; TearDown does that.
    for (const Case& c : cases) {
        hero->setLevel(10);
        hero->setCamp(0);
        hero->setFaction(1);
        mgr()->unLoad();
        c.setUp();
        EXPECT_EQ(mgr()->CanAcceptTask(c.id), c.expected) << c.what;
    }
    // Kept after the table, since the cases before it need the hero.
    GameScene::GetActorManager()->SetHero(nullptr);
    EXPECT_EQ(mgr()->CanAcceptTask(1), 1) << "no hero";
}

TEST_F(TaskWorld, FullListStillMarksButSendsNothing)
{
    connectPeer();
    std::vector<std::pair<int, std::vector<int>>> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back({4, {0}});  // one quest named twenty times stands once
    // The message path drops repeats, so twenty entries for quest 4 count as one. That is why the
    // list is filled by another route below.
    acceptedList(twenty);
    EXPECT_EQ(mgr()->GetAcceptTaskCount(), 1);
    // Fill the list through the manager itself (the server's accept results).
    for (int i = 0; i < 19; ++i)
        mgr()->AddTaskToList1(5, true);
    // AddTaskToList1 does not look for repeats: 19 calls with the same quest 5 on top of quest 4
    // give 1 + 19 = 20, which is the limit.
    ASSERT_EQ(mgr()->GetAcceptTaskCount(), 20);
    EXPECT_EQ(mgr()->CanAcceptTask(1), 2);
    // The mark looks at whether the quest could be offered, not at the room in the list, so NPC 10
    // keeps it. The request stops at the full list with code 2, before anything is sent.
    EXPECT_EQ(mgr()->getNpcIcon(10), 1);
    EXPECT_EQ(mgr()->_AcceptTask(1), 2);
    EXPECT_TRUE(sent().empty());
}

TEST_F(TaskWorld, NpcMarks)
{
    // The marks seen here are 1 for a quest that can be accepted, 3 for one ready to be handed in
    // and -1 for none. They are worked out from the current quest states, so they change after a
    // message without a separate refresh.
    EXPECT_EQ(mgr()->getNpcIcon(10), 1) << "quest 1 can be accepted";
    EXPECT_EQ(mgr()->getNpcIcon(11), -1) << "NPC 11 only takes quest 1 back";
    EXPECT_EQ(mgr()->getNpcIcon(99), -1) << "no list";
    acceptResult(1, 0);
    EXPECT_EQ(state(1), TASKSTATE_FINISHED) << "a talk quest is ready at once";
    EXPECT_EQ(mgr()->getNpcIcon(11), 3);
    EXPECT_EQ(mgr()->getNpcIcon(10), 1) << "quest 1 is taken, quest 3 is still acceptable here";
    // These four are the whole list of NPC 10. Leaving one of them open could keep a mark on the
    // NPC.
    completedList({1, 2, 3, 4});
    EXPECT_EQ(mgr()->getNpcIcon(10), -1) << "nothing left to offer";
}

// ---- message sequences ---------------------------------------------------------

struct Expect {
    // Always compared, and in order, so an empty vector demands an empty list. The two members
    // below check only the quests they name; left empty, they check nothing.
    std::vector<int> accepted;
    std::vector<std::pair<int, TASKSTATE>> states;
    std::vector<std::pair<int, int>> progress;  // quest, progress of aim 0
};

TEST_F(TaskWorld, MessageSequences)
{
    struct Case {
        const char* what;
        std::function<void(TaskWorld&)> run;
        Expect expect;
    };
    const Case cases[] = {
        {"accept a kill quest", [](TaskWorld& w) { w.acceptResult(4, 0); }, {{4}, {{4, TASKSTATE_ACCEPTED}}, {{4, 0}}}},
        {"accept twice: added once",
         [](TaskWorld& w) {
             // Accepting goes through the message here, which keeps a quest once, unlike direct
             // calls of AddTaskToList1.
             w.acceptResult(4, 0);
             w.acceptResult(4, 0);
         },
         {{4}, {{4, TASKSTATE_ACCEPTED}}, {}}},
        {"refused accept", [](TaskWorld& w) { w.acceptResult(4, 3); }, {{}, {{4, TASKSTATE_NONE}}, {}}},
        {"accept an unknown id", [](TaskWorld& w) { w.acceptResult(4242, 0); }, {{}, {}, {}}},
        {"progress to the end",
         [](TaskWorld& w) {
             w.acceptedList({{2, {1}}});
             w.progress(2, {3});
         },
         {{2}, {{2, TASKSTATE_FINISHED}}, {{2, 3}}}},
        {"progress past the aims is dropped",
         [](TaskWorld& w) {
             // Quest 2 has a single aim, so just the first value of each message counts: 1, then
             // 2. That is short of the 3 required, and the quest stays accepted.
             w.acceptedList({{2, {1, 9, 9}}});
             w.progress(2, {2, 7, 7, 7});
         },
         {{2}, {{2, TASKSTATE_ACCEPTED}}, {{2, 2}}}},
        {"progress of a quest without aims",
         [](TaskWorld& w) {
             // A quest without aims has nothing left to do and is finished as soon as it is
             // accepted; the surplus value is ignored.
             w.acceptedList({{6, {5}}});
             w.progress(6, {5});
         },
         {{6}, {{6, TASKSTATE_FINISHED}}, {}}},
        {"accepted list twice replaces",
         [](TaskWorld& w) {
             // The second list is the full truth and not an addition: quest 2, missing from it,
             // falls back to no state and progress 0, while quest 4 reaches its 1 of 1.
             w.acceptedList({{2, {1}}, {4, {0}}});
             w.acceptedList({{4, {1}}});
         },
         {{4}, {{2, TASKSTATE_NONE}, {4, TASKSTATE_FINISHED}}, {{2, 0}, {4, 1}}}},
        {"a quest named twice in one list stands once, the later progress",
         [](TaskWorld& w) {
             w.acceptedList({{2, {1}}, {2, {2}}});
         },
         {{2}, {{2, TASKSTATE_ACCEPTED}}, {{2, 2}}}},
        {"completed list",
         [](TaskWorld& w) {
             w.acceptedList({{4, {1}}});
             // The unknown id 4242 is passed over without spoiling the rest, and the accepted
             // quest 4 is left as it was.
             w.completedList({1, 2, 4242});
         },
         {{4}, {{1, TASKSTATE_DONE}, {2, TASKSTATE_DONE}, {4, TASKSTATE_FINISHED}}, {}}},
        {"deliver",
         [](TaskWorld& w) {
             // A delivered quest leaves the list but keeps its progress of 3. The repeatable quest
             // in the next case goes back to no state and progress 0 instead, so that it can be
             // taken again.
             w.acceptedList({{2, {3}}});
             w.completeResult(2, 0);
         },
         {{}, {{2, TASKSTATE_DONE}}, {{2, 3}}}},
        {"deliver a repeatable quest",
         [](TaskWorld& w) {
             w.acceptedList({{4, {1}}});
             w.completeResult(4, 0);
         },
         {{}, {{4, TASKSTATE_NONE}}, {{4, 0}}}},
        {"refused delivery",
         [](TaskWorld& w) {
             w.acceptedList({{2, {3}}});
             w.completeResult(2, -1);
         },
         {{2}, {{2, TASKSTATE_FINISHED}}, {}}},
        {"give up",
         [](TaskWorld& w) {
             w.acceptedList({{2, {2}}, {4, {0}}});
             w.giveUpResult(2, 0);
         },
         {{4}, {{2, TASKSTATE_NONE}}, {{2, 0}}}},
        {"refused give-up",
         [](TaskWorld& w) {
             w.acceptedList({{2, {2}}});
             w.giveUpResult(2, 1);
         },
         {{2}, {{2, TASKSTATE_ACCEPTED}}, {{2, 2}}}},
        {"refresh keeps list and progress",
         [](TaskWorld& w) {
             // The refresh clears the state of accepted quests as well: quest 2 stays in the list
             // with progress 2 while its state reads as none. List and state may therefore
             // disagree after this message.
             w.acceptedList({{2, {2}}});
             w.completedList({1});
             w.refreshAll();
         },
         {{2}, {{1, TASKSTATE_NONE}, {2, TASKSTATE_NONE}}, {{2, 2}}}},
        {"reach-map aim finishes a quest whose kill aim is short",
         [](TaskWorld& w) {
             w.acceptedList({{7, {1, 1}}});
         },
         {{7}, {{7, TASKSTATE_FINISHED}}, {{7, 1}}}},
    };
    for (const Case& c : cases) {
        // Each sequence starts from an empty list; otherwise the quests of the case before would
        // show up in the exact comparison of accepted().
        mgr()->unLoad();
        c.run(*this);
        EXPECT_EQ(accepted(), c.expect.accepted) << c.what;
        for (const auto& [id, s] : c.expect.states)
            EXPECT_EQ(state(id), s) << c.what << ": quest " << id;
        for (const auto& [id, p] : c.expect.progress)
            EXPECT_EQ(mgr()->GetTask(id)->aims[0].progress, p) << c.what << ": quest " << id;
    }
}

TEST_F(TaskWorld, ItemProgressCountsFromTheBag)
{
    acceptedList({{3, {0}}});
    ASSERT_EQ(state(3), TASKSTATE_ACCEPTED);
    // The bag is filled before the manager is told. It recounts from the bag, so the call has to
    // come after the change, here and again below when one item is destroyed.
    bagInit({itemtest::itemInfo(1001, 1, 0, 0, 2)});
    mgr()->updateTaskProgress(1, 2);
    EXPECT_EQ(state(3), TASKSTATE_FINISHED);
    EXPECT_EQ(mgr()->GetTask(3)->aims[0].progress, 2);
    // Destroying one: the recount from the bag sets the final value.
    changeAmount(1001, 1);
    mgr()->updateTaskProgress(1, -1);
    EXPECT_EQ(state(3), TASKSTATE_ACCEPTED);
    EXPECT_EQ(mgr()->GetTask(3)->aims[0].progress, 1);
    // Quest 3 names object 900 in its aim and is short again with 1 of 2, so its id is the answer.
    // 0 means that no quest asks for the object.
    EXPECT_EQ(mgr()->canCollectGoods(900), 3);
    EXPECT_EQ(mgr()->canCollectGoods(901), 0);
}

TEST_F(TaskWorld, RequestsOnTheWire)
{
    connectPeer();
    // Wider than 32 bits, so an id cut short on its way into the request would show up in the
    // comparisons below.
    CNPCMissionUI::Instance()->setNpcActorID(0x1122334455LL);
    completedList({});
    EXPECT_EQ(mgr()->_AcceptTask(1), 0);
    EXPECT_EQ(mgr()->_AcceptTask(9), 1);  // locked: nothing sent
    // Goes out although no accept result has arrived for quest 1: completing does not depend on
    // the local list. Dropping does, as the next call shows.
    mgr()->_CompleteTask(1);
    mgr()->_DropTask(1);   // not accepted: nothing sent
    mgr()->_DropTask(-1);  // never sent
    acceptedList({{2, {0}}});
    mgr()->_DropTask(2);
    const std::vector<SentFrame> frames = sent();
    // Six calls, three frames: the accept of quest 1, its completion and the give-up of quest 2.
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[0].id, pk::MSG_U2GS_AcceptTaskRequest);
    const auto accept = frames[0].as(pk::ReadU2GS_AcceptTaskRequest);
    EXPECT_EQ(accept.questId, 1);
    EXPECT_EQ(accept.npcActorId, 0x1122334455LL);
    ASSERT_EQ(frames[1].id, pk::MSG_U2GS_CompleteTaskRequest);
    const auto complete = frames[1].as(pk::ReadU2GS_CompleteTaskRequest);
    EXPECT_EQ(complete.questId, 1);
    EXPECT_EQ(complete.npcActorId, 0x1122334455LL);
    ASSERT_EQ(frames[2].id, pk::MSG_U2GS_GiveUpTaskRequest);
    EXPECT_EQ(frames[2].as(pk::ReadU2GS_GiveUpTaskRequest).questId, 2);
    EXPECT_TRUE(logged("give-up of quest -1"));
}

TEST_F(TaskWorld, AcceptingAndDeliveringPlayTheirBurstOnceOverTheScene)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The paths are extended, not replaced, so the ones already set are still searched first.
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(std::string(QV_RUN_RESOURCES) + "/");  // the effect sprite
    files->setSearchPaths(paths);
    SceneInstance::instance().Initialize();
    SFXModule* scene = SceneInstance::instance().getSFXModule();
    ASSERT_NE(scene, nullptr);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    struct Case {
        const char* what;
        std::function<void(TaskWorld&)> run;
        int animation;
    };
    // The order matters: the second case delivers the quest 4 that the first one accepted, and
    // nothing is unloaded between them.
    const Case cases[] = {
        {"accepted", [](TaskWorld& w) { w.acceptResult(4, 0); }, 17},
        {"delivered", [](TaskWorld& w) { w.completeResult(4, 0); }, 18},
    };
    for (const Case& c : cases) {
        // The burst is taken from the front of the container below, so one left over from the case
        // before would be examined in its place.
        ASSERT_TRUE(scene->GetSFXContainer().empty()) << c.what;
        c.run(*this);
        ASSERT_EQ(scene->GetSFXContainer().size(), 1u) << c.what;
        auto* burst = dynamic_cast<AnimSFX*>(scene->GetSFXContainer().front());
        ASSERT_NE(burst, nullptr) << c.what;
        EXPECT_EQ(burst->GetAnimation()->getAnim(), c.animation) << c.what;
        EXPECT_FLOAT_EQ(burst->GetAnimation()->getScale(), 2.f) << c.what;
        EXPECT_EQ(burst->GetSFXLocation(), eSFXLocation_SceneFrontUI) << c.what;
        EXPECT_TRUE(burst->GetFollowCamera()) << c.what;
        // Whole pixels: half of an odd window width is rounded down, so 961 would give 480.
        EXPECT_EQ(burst->GetOriginPosition(), eng::Point(float(int(window.width / 2)), float(int(window.height - 150))))
            << c.what;
        // Read before any Update, because the burst is gone from the container once its time has
        // run out and the pointer must not be used after that.
        const float life = burst->GetLifeTime();
        EXPECT_GT(life, 0.f) << c.what << ": one play of the animation";
        scene->Update(life / 2);
        EXPECT_EQ(scene->GetSFXContainer().size(), 1u) << c.what;
        // Half a life has already passed, so this brings the total to one and a half, clearly past
        // the end without depending on rounding.
        scene->Update(life);
        EXPECT_TRUE(scene->GetSFXContainer().empty()) << c.what << ": gone after one play";
    }
    SceneInstance::instance().UnInitialize();
}

TEST_F(TaskWorld, GuildChainAcceptsTheNextGuildQuest)
{
    connectPeer();
    pk::GS2U_TellReputationTask tell{4, 2};
    deliverTask(pk::MSG_GS2U_TellReputationTask, tell, pk::SizeOfGS2U_TellReputationTask,
                pk::WriteGS2U_TellReputationTask);
    // The same kind of message leads to a request only after a guild quest has been delivered, so
    // this first one must stay silent.
    EXPECT_TRUE(sent().empty()) << "no chain yet";
    acceptedList({{4, {1}}});
    completeResult(4, 0);
    EXPECT_TRUE(mgr()->getGuildChain());
    tell = {2, 3};
    deliverTask(pk::MSG_GS2U_TellReputationTask, tell, pk::SizeOfGS2U_TellReputationTask,
                pk::WriteGS2U_TellReputationTask);
    const std::vector<SentFrame> frames = sent();
    // One request in total, and it is for quest 2 although its previous quest 1 is not done in
    // this test. The chain does not hold the quest back by the local acceptance rules, and it
    // names no NPC, hence actor id 0.
    ASSERT_EQ(frames.size(), 1u);
    const auto accept = frames[0].as(pk::ReadU2GS_AcceptTaskRequest);
    EXPECT_EQ(accept.questId, 2);
    EXPECT_EQ(accept.npcActorId, 0);
}

}  // namespace

namespace {

// The sample resource set's quest chain: three quests of one NPC, each after
// the one before, with a cut scene after the first and one on entering the field.
TEST_F(TaskWorld, SampleQuestChainLoads)
{
    // Replaces the fixture's quests loaded by SetUp, so the ids below mean the sample set's
    // quests.
    ASSERT_TRUE(loadQuests(std::string(QV_BINARY_DIR) + "/run/resources"));
    const CTask* welcome = mgr()->GetTask(1);
    const CTask* slimes = mgr()->GetTask(2);
    const CTask* herbs = mgr()->GetTask(3);
    // Ends the test if one of the three is missing, since all of them are dereferenced from here
    // on.
    ASSERT_TRUE(welcome && slimes && herbs);
    EXPECT_EQ(slimes->previousTask, 1);
    EXPECT_EQ(herbs->previousTask, 2);
    EXPECT_EQ(welcome->cutSceneIds[0], 1);
    EXPECT_EQ(welcome->cutSceneTriggers[0], 1);
    EXPECT_EQ(herbs->cutSceneTriggers[0], 2);
    // Goes with trigger 2 above: the cut scene waits for the hero to enter map 2. Quest 1 uses
    // trigger 1 instead.
    EXPECT_EQ(herbs->triggerMap, 2);
    EXPECT_EQ(slimes->aims[0].kind, AIM_KILL);
    EXPECT_EQ(herbs->aims[0].kind, AIM_COLLECT_OBJECT);
    EXPECT_EQ(*mgr()->GetTaskListByNpcID(1), (std::vector<int>{1, 2, 3, 150, 151, 152, 153, 154}))
        << "the chain, the dungeon function and the mini-games";
    EXPECT_EQ(mgr()->getNpcIcon(1), 1);
}

}  // namespace
