// Messages cut by the game's connection go straight to their id's route while nothing
// holds them back: the first message of an id takes the root dispatcher's way, the next
// ones the id's lasting route, and both honour the record tap, the message tap and waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netsupport/NetTestSupport.h"
#include "protocol/GameConnection.h"
#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"
#include "protocol/pk_all.h"

using netsupport::Recorder;

namespace {

// The first id of the table after `after` that fits: two received messages, and an id no
// module receives.
int firstId(bool (*fits)(const pk::Receiver&), int after = 0)
{
    for (std::size_t id = static_cast<std::size_t>(after) + 1; id < pk::kMessageIds; ++id) {
        if (fits(pk::kReceivers[id]))
            return static_cast<int>(id);
    }
    return -1;
}

bool received(const pk::Receiver& r) { return r.receive != nullptr; }

const int kHandled = firstId(received);
const int kOther = firstId(received, kHandled);
const int kUnknown = firstId([](const pk::Receiver& r) { return !r.receive; });

std::vector<int> g_tapped;

void recordTap(int id, const char*, const void*) { g_tapped.push_back(id); }

class MessageRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(kHandled, 0);
        ASSERT_GT(kOther, 0);
        ASSERT_GT(kUnknown, 0);
        g_Net.closeSocket();
        g_Net.waitUntilReceived(-1);
        g_Net.m_nNextRecvPackCount = 0;
        ClearDeferredMessages();
        g_tapped.clear();
        // Handlers never run here: the record tap takes their place.
        pk::SetDispatchTap(recordTap);
    }
    void TearDown() override
    {
        pk::SetDispatchTap(nullptr);
        SetMessageTap(nullptr);
        Recorder::current() = nullptr;
        g_Net.waitUntilReceived(-1);
        ClearDeferredMessages();
    }
    // The ids as frames of one read, in sequence.
    void deal(const std::vector<int>& ids)
    {
        std::string bytes;
        for (int id : ids)
            bytes += netsupport::frame(id, seq_++ & 31);
        g_Net.DealData(bytes.data(), static_cast<int>(bytes.size()));
    }

private:
    int seq_ = 0;
};

TEST_F(MessageRoutes, FirstAndLaterMessagesOfAnIdReachTheRecordTapAndUnknownIdsNothing)
{
    deal({kOther, kHandled, kUnknown, kOther, kHandled, kUnknown});
    deal({kHandled, kUnknown, kOther});
    EXPECT_EQ(g_tapped, (std::vector<int>{kOther, kHandled, kOther, kHandled, kHandled, kOther}));
}

TEST_F(MessageRoutes, AWaitHoldsBackWhatTheRoutesWouldTakeUntilTheAwaitedIdComes)
{
    deal({kOther, kHandled});
    g_tapped.clear();
    g_Net.waitUntilReceived(kHandled);
    deal({kOther, kUnknown});
    EXPECT_TRUE(g_tapped.empty());
    EXPECT_EQ(DeferredMessageCount(), 2);
    deal({kHandled, kOther});
    EXPECT_EQ(g_tapped, (std::vector<int>{kOther, kHandled, kOther}));
    EXPECT_EQ(DeferredMessageCount(), 0);
}

TEST_F(MessageRoutes, AMessageTapSeesEveryMessageWhileSetAndNoneAfter)
{
    deal({kOther, kHandled, kUnknown});
    Recorder recorder;
    Recorder::current() = &recorder;
    SetMessageTap(&Recorder::tap);
    deal({kOther, kHandled, kUnknown});
    EXPECT_EQ(recorder.ids(), (std::vector<int>{kOther, kHandled, kUnknown}));
    SetMessageTap(nullptr);
    deal({kOther, kUnknown});
    EXPECT_EQ(recorder.ids().size(), 3u);
    EXPECT_EQ(g_tapped, (std::vector<int>{kOther, kHandled, kOther, kHandled, kOther}));
}

TEST_F(MessageRoutes, ATapSetOrTakenAwayByAHandlerTakesTheNextMessageOfTheSameRead)
{
    deal({kOther, kHandled});  // both ids have their lasting routes
    g_tapped.clear();
    Recorder recorder;
    Recorder::current() = &recorder;
    // The first message's handler sets the message tap; the tap's second message takes it away.
    pk::SetDispatchTap([](int id, const char*, const void*) {
        g_tapped.push_back(id);
        if (g_tapped.size() == 1)
            SetMessageTap(&Recorder::tap);
    });
    recorder.onMessage = [&recorder](int) {
        if (recorder.seen.size() == 2)
            SetMessageTap(nullptr);
    };
    deal({kOther, kHandled, kOther, kHandled, kOther});
    EXPECT_EQ(recorder.ids(), (std::vector<int>{kHandled, kOther})) << "the tap saw the two after the first";
    EXPECT_EQ(g_tapped, (std::vector<int>{kOther, kHandled, kOther, kHandled, kOther})) << "the handlers all five";
}

}  // namespace
