// The root dispatcher: direct dispatch, holding back while waiting, replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netsupport/NetTestSupport.h"
#include "protocol/GameConnection.h"
#include "protocol/MessageDispatch.h"

using netsupport::Recorder;

namespace {

std::string message(int id, const std::string& body = "")
{
    std::string m;
    m.push_back(static_cast<char>(id & 0xFF));
    m.push_back(static_cast<char>(id >> 8));
    return m + body;
}

class DoMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Net.closeSocket();
        g_Net.waitUntilReceived(-1);
        ClearDeferredMessages();
        Recorder::current() = &recorder;
        SetMessageTap(&Recorder::tap);
    }
    void TearDown() override
    {
        SetMessageTap(nullptr);
        Recorder::current() = nullptr;
        g_Net.waitUntilReceived(-1);
        ClearDeferredMessages();
    }
    static void dispatch(std::string m) { DoMessage(m.data(), static_cast<int>(m.size())); }

    Recorder recorder;
};

TEST_F(DoMessageTest, DispatchesAtOnceWhenNotWaiting)
{
    dispatch(message(706, "x"));
    dispatch(message(1013));
    dispatch(message(2000));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 1013, 2000}));
    EXPECT_EQ(DeferredMessageCount(), 0);
}

TEST_F(DoMessageTest, HoldsBackUntilTheAwaitedIdThenReplaysInArrivalOrder)
{
    g_Net.waitUntilReceived(728);
    dispatch(message(706, "a"));
    dispatch(message(715, "bb"));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(DeferredMessageCount(), 2);
    dispatch(message(728, "ccc"));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715, 728}));
    EXPECT_EQ(recorder.seen[1].body, "bb");
    EXPECT_EQ(recorder.seen[2].body, "ccc");
    EXPECT_FALSE(g_Net.needWait());
    EXPECT_EQ(DeferredMessageCount(), 0);
    // After the awaited one, messages go straight through.
    dispatch(message(732));
    EXPECT_EQ(recorder.ids().back(), 732);
}

TEST_F(DoMessageTest, WaitArmedDuringReplayQueuesTheRestIdentically)
{
    recorder.onMessage = [](int id) {
        if (id == 706)
            g_Net.waitUntilReceived(1005);
    };
    g_Net.waitUntilReceived(728);
    dispatch(message(706, "one"));
    dispatch(message(715, std::string("\0two", 4)));
    dispatch(message(728, "three"));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
    EXPECT_EQ(DeferredMessageCount(), 2);
    EXPECT_EQ(g_Net.getWaitCmd(), 1005);
    dispatch(message(1005, "four"));
    ASSERT_EQ(recorder.ids(), (std::vector<int>{706, 715, 728, 1005}));
    EXPECT_EQ(recorder.seen[1].body, std::string("\0two", 4));
    EXPECT_EQ(recorder.seen[2].body, "three");
}

TEST_F(DoMessageTest, NewWaitWhoseIdIsAmongTheReplayedReplaysThereAndGoesOn)
{
    recorder.onMessage = [](int id) {
        if (id == 706)
            g_Net.waitUntilReceived(732);
    };
    g_Net.waitUntilReceived(728);
    for (int id : {706, 715, 732, 740, 728})
        dispatch(message(id));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715, 732, 740, 728}));
    EXPECT_FALSE(g_Net.needWait());
}

TEST_F(DoMessageTest, LargeMessagesAreHeldBackWhole)
{
    std::string big(100000, 'z');
    big[0] = 'a';
    big.back() = 'q';
    g_Net.waitUntilReceived(728);
    dispatch(message(1423, big));
    dispatch(message(728));
    ASSERT_EQ(recorder.ids(), (std::vector<int>{1423, 728}));
    EXPECT_EQ(recorder.seen[0].body, big);
}

TEST_F(DoMessageTest, HandlerClosingTheConnectionEndsTheReplay)
{
    recorder.onMessage = [](int id) {
        if (id == 734)
            g_Net.closeSocket();
    };
    g_Net.waitUntilReceived(728);
    for (int id : {706, 734, 715, 728})
        dispatch(message(id));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 734}));
}

TEST_F(DoMessageTest, MessageShorterThanItsIdIsIgnored)
{
    char one = 1;
    DoMessage(&one, 1);
    DoMessage(nullptr, 0);
    EXPECT_TRUE(recorder.seen.empty());
}

}  // namespace
