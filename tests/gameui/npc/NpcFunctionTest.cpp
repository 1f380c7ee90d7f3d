// The NPC functions of the dialogue: the request each function kind sends,
// in any quest state, and the accept or deliver fall-back of other kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UIText.h"
#include "common/LoopbackPeer.h"
#include "gameui/QuestUITestSupport.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_quests.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_task.h"
#include "protocol/pk_toplist.h"

namespace {

// Checks which network request the dialogue sends when a quest stands for an NPC function. The
// fixture connects a loopback peer, rewrites the first aim and the state of a quest held by the
// task manager, and has the dialogue process that quest. The frames the peer received are then
// compared by id and, for function kinds, with a body that bodyOf serialises through the
// protocol's own writer. The tests share one connection and one set of quests per fixture, so what
// was sent must be read before the next case runs.
template <class T>
std::string bodyOf(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}

class NpcFunctionTest : public questui::QuestUITest {
protected:
    // The peer must be connected before a test runs, because a request without a connection is not
    // sent. The actor id 77 set here comes back in the expected bodies, for example {77, 4} for
    // kind 22.
    void SetUp() override
    {
        QuestUITest::SetUp();
        ASSERT_TRUE(peer.connect());
        dialog()->setNpcActorID(77);
    }
    // A quest (2 unless said) made a function of that kind, in a state.
    CTask* function(int kind, int target, TASKSTATE state, int quest = 2)
    {
        // The quest is changed in place, so a later call on the same id overwrites the earlier
        // kind, target and state. The id must exist in the task manager, as the pointer is used
        // unchecked.
        CTask* task = mgr()->GetTask(quest);
        // Leaves exactly one aim, so aims[0] is valid for a quest that had none and further aims
        // can't affect the outcome.
        task->aims.resize(1);
        task->aims[0].kind = kind;
        task->aims[0].targetId = target;
        task->setTaskState(state);
        return task;
    }
    // The tests count on each call giving only the frames since the last one: the loops below
    // expect a single request per case on the same connection.
    std::vector<itemtest::SentFrame> sentNow()
    {
        std::vector<itemtest::SentFrame> out;
        for (const itemtest::SentFrame& f : itemtest::splitFrames(peer.received()))
            if (f.id != 1013 && f.id != 765)  // heartbeats and item look-ups
                out.push_back(f);
        return out;
    }

    testsupport::LoopbackPeer peer;
};

}  // namespace

TEST_F(NpcFunctionTest, EachFunctionKindSendsItsRequestInAnyState)
{
    // Body is a function because each case serialises a different message type. Kinds 25 and 26
    // share a message id and differ only in the body, which carries the kind itself; kinds 30 and
    // 32 likewise differ by a first field of 1 or 3.
    struct Case {
        int kind;
        int target;
        int id;
        std::function<std::string()> body;
    } cases[] = {
        {11, 6, pk::MSG_RequestGetNpcStoreItemList,
         [] {
             return bodyOf(pk::RequestGetNpcStoreItemList{6}, pk::SizeOfRequestGetNpcStoreItemList,
                           pk::WriteRequestGetNpcStoreItemList);
         }},
        {22, 4, pk::MSG_U2GS_EnRollCampusBattle,
         [] {
             return bodyOf(pk::U2GS_EnRollCampusBattle{77, 4}, pk::SizeOfU2GS_EnRollCampusBattle,
                           pk::WriteU2GS_EnRollCampusBattle);
         }},
        {25, 0, pk::MSG_U2GS_EnterShouHu,
         [] { return bodyOf(pk::U2GS_EnterShouHu{25}, pk::SizeOfU2GS_EnterShouHu, pk::WriteU2GS_EnterShouHu); }},
        {26, 0, pk::MSG_U2GS_EnterShouHu,
         [] { return bodyOf(pk::U2GS_EnterShouHu{26}, pk::SizeOfU2GS_EnterShouHu, pk::WriteU2GS_EnterShouHu); }},
        {29, 0, pk::MSG_U2GS_MasterPlayerRelationList, [] { return std::string(); }},
        {30, 0, pk::MSG_U2GS_RequestMarriage,
         [] {
             return bodyOf(pk::U2GS_RequestMarriage{1, 77}, pk::SizeOfU2GS_RequestMarriage,
                           pk::WriteU2GS_RequestMarriage);
         }},
        {32, 0, pk::MSG_U2GS_RequestMarriage,
         [] {
             return bodyOf(pk::U2GS_RequestMarriage{3, 77}, pk::SizeOfU2GS_RequestMarriage,
                           pk::WriteU2GS_RequestMarriage);
         }},
        {35, 0, pk::MSG_U2GS_RequestEnterRandCopyMap,
         [] {
             return bodyOf(pk::U2GS_RequestEnterRandCopyMap{77}, pk::SizeOfU2GS_RequestEnterRandCopyMap,
                           pk::WriteU2GS_RequestEnterRandCopyMap);
         }},
        {38, 0, pk::MSG_U2GS_LoadTopPlayerJigsaw, [] { return std::string(); }},
        {57, 0, pk::MSG_U2GS_LoadTopPlayerXiaoxiaole, [] { return std::string(); }},
        {56, 0, pk::MSG_U2GS_RequestStory, [] { return std::string(); }},
    };
    // An accepted quest of an ordinary kind sends nothing, as the next test shows, so running both
    // states proves that the function kind is looked at before the quest's state.
    for (TASKSTATE state : {TASKSTATE_NONE, TASKSTATE_ACCEPTED}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind * 10 + state);
            function(c.kind, c.target, state);
            dialog()->processTaskDialog(2);
            const std::vector<itemtest::SentFrame> frames = sentNow();
            ASSERT_EQ(1u, frames.size());
            EXPECT_EQ(c.id, frames[0].id);
            // The story request is checked by length alone: its body must be one byte, whatever
            // the value.
            if (c.id != pk::MSG_U2GS_RequestStory)
                EXPECT_EQ(c.body(), frames[0].body);
            else
                EXPECT_EQ(1u, frames[0].body.size()) << "the page count of the book";
        }
    }
}

TEST_F(NpcFunctionTest, OtherKindsAcceptOrDeliverByTheQuestsState)
{
    // An empty list means that no request may go out; otherwise the ids must match in number and
    // order.
    struct Case {
        int kind;
        TASKSTATE state;
        std::vector<int> sent;
    } cases[] = {
        {1, TASKSTATE_NONE, {pk::MSG_U2GS_AcceptTaskRequest}},
        {1, TASKSTATE_FINISHED, {pk::MSG_U2GS_CompleteTaskRequest}},
        {1, TASKSTATE_ACCEPTED, {}},                                  // in progress without a function: nothing
        {8, TASKSTATE_FINISHED, {pk::MSG_U2GS_CompleteTaskRequest}},  // an escort once accepted
        {9, TASKSTATE_ACCEPTED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.state);
        // Quest 3 is one the hero may accept.
        function(c.kind, 0, c.state, 3);
        dialog()->processTaskDialog(3);
        std::vector<int> ids;
        for (const itemtest::SentFrame& f : sentNow())
            ids.push_back(f.id);
        EXPECT_EQ(c.sent, ids);
        // No answer arrives from the peer to close the waiting indicator that a sent request
        // opens, so it is closed by hand before the next case.
        CWaitingUI::instance()->Close();
    }
}

TEST_F(NpcFunctionTest, DivorceWithoutASpouseShowsItsTip)
{
    function(33, 0, TASKSTATE_NONE);
    dialog()->processTaskDialog(2);
    // Must stop the test when there is no tip, since back() on an empty list is undefined.
    ASSERT_FALSE(MessageTips::instance()->getShownTips().empty());
    EXPECT_EQ("<C=255,255,255>t1438</C>", MessageTips::instance()->getShownTips().back().label->getText());
    // Without a spouse the choice ends at the tip, so the box's callback is called directly below,
    // with null for its two pointer arguments.
    EXPECT_TRUE(sentNow().empty());
    // The box's yes sends the divorce request; no does nothing.
    confirmUnMarriage(MSG_NO, nullptr, nullptr);
    EXPECT_TRUE(sentNow().empty());
    confirmUnMarriage(MSG_YES, nullptr, nullptr);
    const std::vector<itemtest::SentFrame> frames = sentNow();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(pk::MSG_U2GS_Unmarry, frames[0].id);
    MessageTips::instance()->unInit();
}
