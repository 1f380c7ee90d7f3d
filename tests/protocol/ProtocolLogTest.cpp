// What the protocol writes to the log: dropped bodies, refused requests, and the first
// arrival of a message that no feature handles yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/MessageDispatch.h"
#include "protocol/ReceiverTable.h"
#include "protocol/pk_all.h"
#include "tests/common/LogTestSupport.h"

namespace {

class ProtocolLog : public testsupport::LogFixture {
protected:
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Up to three received ids whose body cannot be empty with a feature's handler (own),
// and three with the generated default (none once every feature has landed): a tap is
// handed every decoded message, and a null record for an empty body that does not decode.
struct NeedsBody {
    std::vector<int> own, defaults;
};

const void* g_tapped = nullptr;
bool g_tapCalled = false;
void recordTap(int, const char*, const void* record)
{
    g_tapCalled = true;
    g_tapped = record;
}

NeedsBody idsNeedingABody()
{
    NeedsBody out;
    pk::SetDispatchTap(recordTap);
    for (size_t id = 0; id < pk::kMessageIds; ++id) {
        const pk::Receiver& row = pk::kReceivers[id];
        if (!row.receive)
            continue;
        g_tapCalled = false;
        g_tapped = &row;
        row.receive(int(id), nullptr, nullptr);
        // A few of each: the log folds a run of lines of one format.
        std::vector<int>& ids = row.ownHandler() ? out.own : out.defaults;
        if (g_tapCalled && !g_tapped && ids.size() < 3)
            ids.push_back(int(id));
    }
    pk::SetDispatchTap(nullptr);
    return out;
}

TEST_F(ProtocolLog, MessageThatDoesNotDecodeIsDroppedWithALine)
{
    ASSERT_TRUE(open());
    // GS2U_FriendTips needs two bytes; one arrives. The tap, like a handler, reads the
    // record: the body is decoded, and dropped.
    pk::SetDispatchTap([](int, const char*, const void*) {});
    char msg[3] = {'\xCC', '\x00', '\x01'};
    EXPECT_TRUE(DoMessage_friend(msg, 3));
    pk::SetDispatchTap(nullptr);
    EXPECT_EQ(count("[E]"), 1);
    EXPECT_EQ(count("GS2U_FriendTips(204) dropped: body of 1 bytes does not decode at byte 1"), 1);
}

// A message kind of the test's own, received the way the generated receivers do, to see
// what becomes of a body while its handler is still the generated default.
struct ProbeRecord {
    std::string text;
};
int g_probeId = 0, g_probeReads = 0, g_probeOwnCalls = 0;
bool ReadProbe(pk::Reader&, ProbeRecord&)
{
    ++g_probeReads;
    return false;
}
void ProbeDefault(ProbeRecord*) { pk::LogUnhandled(g_probeId, "Probe"); }
void ProbeOwn(ProbeRecord*) { ++g_probeOwnCalls; }

TEST_F(ProtocolLog, OnlyMessagesWithAFeaturesHandlerAreDecoded)
{
    const NeedsBody ids = idsNeedingABody();
    ASSERT_FALSE(ids.own.empty());
    ASSERT_TRUE(open());
    // While the handler is the default, the body is not read and the arrival is logged.
    // (It takes the id of a received message, whose name the drop's log line shows.)
    for (size_t i = 1; i < pk::kMessageIds && !g_probeId; ++i) {
        if (pk::kReceivers[i].receive && std::find(ids.own.begin(), ids.own.end(), int(i)) == ids.own.end())
            g_probeId = int(i);
    }
    ASSERT_NE(g_probeId, 0);
    const std::string id = "(" + std::to_string(g_probeId) + ")";
    const char body[1] = {'x'};
    g_probeReads = g_probeOwnCalls = 0;
    pk::Receive<ProbeRecord, ReadProbe, ProbeDefault, ProbeDefault>(g_probeId, body, body + 1);
    EXPECT_EQ(g_probeReads, 0);
    EXPECT_EQ(count("message Probe" + id + " has no handler yet"), 1);
    // With a feature's handler it is read; this one does not decode, so it is dropped.
    pk::Receive<ProbeRecord, ReadProbe, ProbeOwn, ProbeDefault>(g_probeId, body, body + 1);
    EXPECT_EQ(g_probeReads, 1);
    EXPECT_EQ(g_probeOwnCalls, 0);
    EXPECT_EQ(count(std::string("message ") + pk::kReceivers[size_t(g_probeId)].name + id + " dropped"), 1);
    // A feature's handler: the cut body is decoded, found short and dropped, so the
    // handler is not called.
    for (int id : ids.own) {
        const pk::Receiver& row = pk::kReceivers[size_t(id)];
        char msg[2] = {char(id & 0xFF), char(id >> 8)};
        DoMessage(msg, 2);
        EXPECT_EQ(count(std::string("message ") + row.name + "(" + std::to_string(id) + ") dropped"), 1) << row.name;
    }
}

TEST_F(ProtocolLog, RequestThatBreaksALengthHeadIsRefusedWithALine)
{
    ASSERT_TRUE(open());
    pk::RequestGM gm;
    gm.command.assign(40000, 'g');
    gm.Send();
    EXPECT_EQ(count("Send RequestGM(730) refused: a string, vector or blob exceeds its length head"), 1);
}

TEST_F(ProtocolLog, UnhandledMessageIsLoggedOncePerId)
{
    ASSERT_TRUE(open());
    pk::LogUnhandled(2041, "Probe");
    pk::LogUnhandled(2041, "Probe");
    pk::LogUnhandled(2042, "Other");
    EXPECT_EQ(count("message Probe(2041) has no handler yet"), 1);
    EXPECT_EQ(count("message Other(2042) has no handler yet"), 1);
}

}  // namespace
