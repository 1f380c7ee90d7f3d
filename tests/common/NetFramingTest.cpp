// Cutting the received stream into frames, byte by byte (no socket needed).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "netsupport/NetTestSupport.h"

using netsupport::compressedFrame;
using netsupport::frame;
using netsupport::putU32;
using netsupport::recvErrorCount;

namespace {

// A compressed frame of exactly `total` bytes holding one frame of id 706
// (stored zlib blocks, so the size follows the body byte for byte).
std::string compressedOfSize(size_t total)
{
    long body = static_cast<long>(total) - 200;
    for (int i = 0; i < 16 && body > 0; ++i) {
        std::string f = compressedFrame(frame(706, 0, std::string(static_cast<size_t>(body), 'x')), 0, 0);
        if (f.size() == total)
            return f;
        body += static_cast<long>(total) - static_cast<long>(f.size());
    }
    return {};
}

class NetFraming : public netsupport::NetFixture {};

TEST_F(NetFraming, TwoFramesInOneReadAreDispatchedInOrder)
{
    EXPECT_TRUE(deal(frame(706, 0, "ab") + frame(715, 1)));
    ASSERT_EQ(recorder.ids(), (std::vector<int>{706, 715}));
    EXPECT_EQ(recorder.seen[0].body, "ab");
    EXPECT_EQ(recorder.seen[1].body, "");
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
}

TEST_F(NetFraming, FrameSplitOverReadsIsDispatchedAfterTheLastPart)
{
    std::string f = frame(706, 0, "hello");
    EXPECT_TRUE(deal(f.substr(0, 8)));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(g_Net.getBufferedSize(), 8);
    EXPECT_TRUE(deal(f.substr(8) + frame(715, 1).substr(0, 3)));
    ASSERT_EQ(recorder.ids(), (std::vector<int>{706}));
    EXPECT_EQ(recorder.seen[0].body, "hello");
    EXPECT_EQ(g_Net.getBufferedSize(), 3);
}

TEST_F(NetFraming, FiveBytesAreNotExamined)
{
    // Five bytes of a head that would be refused (length 0) are not looked at yet.
    EXPECT_TRUE(deal(std::string(5, '\0')));
    EXPECT_EQ(recvErrorCount(), 0);
    EXPECT_EQ(g_Net.getBufferedSize(), 5);
    // The sixth byte completes the head and the length is refused.
    EXPECT_FALSE(deal(std::string(1, '\0')));
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_EQ(g_Net.getBufferedSize(), 0);

    // Five bytes of a whole empty frame are not dispatched; the sixth completes it.
    std::string f = frame(706, 0);
    EXPECT_TRUE(deal(f.substr(0, 5)));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(deal(f.substr(5)));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
}

TEST_F(NetFraming, FrameThatNeverCompletesWaits)
{
    std::string head;
    putU32(head, 5000);
    head += "\xc2\x02";
    EXPECT_TRUE(deal(head + std::string(100, 'x')));
    EXPECT_TRUE(deal(std::string(100, 'y')));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(recvErrorCount(), 0);
    EXPECT_EQ(g_Net.getBufferedSize(), 206);
}

TEST_F(NetFraming, CompressedFrameHoldingThreeFrames)
{
    std::string inner = frame(706, 0, "a") + frame(715, 1, "bb") + frame(728, 3, "ccc");
    std::string partial = frame(732, 3, "dddd").substr(0, 7);
    EXPECT_TRUE(deal(compressedFrame(inner) + partial));
    ASSERT_EQ(recorder.ids(), (std::vector<int>{706, 715, 728}));
    EXPECT_EQ(recorder.seen[2].body, "ccc");
    // Each inner frame is checked against its own expected number.
    EXPECT_TRUE(logHas("nCmd:728 nRecvPackCount[3] != m_nNextRecvPackCount[2]"));
    EXPECT_FALSE(logHas("nCmd:715"));
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 3);
    EXPECT_EQ(g_Net.getBufferedSize(), 7);
    EXPECT_TRUE(deal(frame(732, 3, "dddd").substr(7)));
    EXPECT_EQ(recorder.ids().back(), 732);
}

TEST_F(NetFraming, CompressedFrameSplitOverReads)
{
    std::string c = compressedFrame(frame(706, 0, "a") + frame(715, 1, "b"));
    EXPECT_TRUE(deal(c.substr(0, 9)));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(deal(c.substr(9)));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715}));
}

TEST_F(NetFraming, CompressedLengthLimit)
{
    // One byte over the limit: refused on its head alone.
    EXPECT_FALSE(deal(compressedFrame(frame(706, 0), 1048573) + frame(715, 1)));
    EXPECT_TRUE(logHas("DealData datalen:1048573 < 0 remainLen:"));
    EXPECT_TRUE(logHas("DealData is Compressed!"));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_EQ(g_Net.getBufferedSize(), 0);

    // Exactly at the limit: inflated and dispatched.
    std::string atLimit = compressedOfSize(1048572);
    ASSERT_EQ(atLimit.size(), 1048572u);
    EXPECT_TRUE(deal(atLimit));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
    EXPECT_EQ(recvErrorCount(), 1);
}

TEST_F(NetFraming, SequenceMismatchIsLoggedAndCountingGoesOn)
{
    std::string bytes;
    for (int s = 0; s < 5; ++s)
        bytes += frame(706, s);
    bytes += frame(715, 7) + frame(706, 6);
    EXPECT_TRUE(deal(bytes));
    EXPECT_EQ(recorder.seen.size(), 7u);
    EXPECT_TRUE(logHas("nCmd:715 nRecvPackCount[7] != m_nNextRecvPackCount[5]"));
    // The expected number advanced by one, not to the received one: 6 matched.
    EXPECT_FALSE(logHas("m_nNextRecvPackCount[6]"));
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 7);
}

TEST_F(NetFraming, SequenceWrapsAfterThirtyTwoFrames)
{
    std::string bytes;
    for (int i = 0; i < 33; ++i)
        bytes += frame(706, i % 32);
    EXPECT_TRUE(deal(bytes));
    EXPECT_EQ(recorder.seen.size(), 33u);
    EXPECT_FALSE(logHas("nRecvPackCount["));
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 1);
}

TEST_F(NetFraming, IdIsMaskedToElevenBits)
{
    EXPECT_TRUE(deal(frame(2047, 0) + frame(1005, 1)));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{2047, 1005}));
}

TEST_F(NetFraming, SkipStopsDispatchAndKeepsTheRestInOrder)
{
    recorder.onMessage = [](int id) {
        if (id == 840)
            g_Net.skipOneFrame();
    };
    // The skip lands inside a compressed frame: its remaining frames stay ahead
    // of the bytes that follow it in the stream.
    std::string bytes = compressedFrame(frame(706, 0) + frame(840, 1) + frame(715, 2)) + frame(728, 3);
    EXPECT_FALSE(deal(bytes));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 840}));
    EXPECT_GT(g_Net.getBufferedSize(), 0);
    g_Net.clearFrameSkipCounter();
    EXPECT_TRUE(deal(frame(732, 4)));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 840, 715, 728, 732}));
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
    EXPECT_FALSE(logHas("nRecvPackCount["));
}

TEST_F(NetFraming, DispatchBoundCarriesTheRestOfACompressedFrameInOrder)
{
    const int inner = Net::MAX_MESSAGES_PER_UPDATE + 500;
    std::string content;
    for (int i = 0; i < inner; ++i)
        content += frame(706, i % 32, std::to_string(i));
    std::string bytes = compressedFrame(content) + frame(715, inner % 32, "after");
    EXPECT_FALSE(deal(bytes));
    EXPECT_EQ(recorder.seen.size(), static_cast<size_t>(Net::MAX_MESSAGES_PER_UPDATE));
    EXPECT_GT(g_Net.getBufferedSize(), 0);
    EXPECT_TRUE(deal(""));  // the next call goes on where this one stopped
    ASSERT_EQ(recorder.seen.size(), static_cast<size_t>(inner) + 1);
    for (int i = 0; i < inner; ++i)
        ASSERT_EQ(recorder.seen[static_cast<size_t>(i)].body, std::to_string(i));
    EXPECT_EQ(recorder.seen.back().body, "after");
    EXPECT_FALSE(logHas("nRecvPackCount["));
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
}

// A read as DealData takes it from a buffer of the caller's, or as Net::update makes it
// into the connection's receive buffer, where bytes left undispatched may stay.
bool dealCopy(std::string bytes) { return g_Net.DealData(bytes.data(), static_cast<int>(bytes.size())); }

bool dealReceived(const std::string& bytes)
{
    char* buffer = g_Net.receiveBuffer();
    bytes.copy(buffer, bytes.size());
    // Nothing of an earlier read is left in the buffer for the connection to find.
    std::memset(buffer + bytes.size(), 0x7f, Net::BUFFER_SIZE - bytes.size());
    return g_Net.DealReceived(static_cast<int>(bytes.size()));
}

TEST_F(NetFraming, AReadOverManyUpdatesKeepsItsFramesWholeWhenTheNextReadIsAppended)
{
    // Three updates' worth of frames and the head of one more, in one read; the rest of
    // that frame comes in the next read, which lands behind what is still buffered.
    const int count = 3 * Net::MAX_MESSAGES_PER_UPDATE + 10;
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += frame(706, i % 32, std::to_string(i));
    const std::string last = frame(715, count % 32, std::string(300, 'z'));
    bytes += last.substr(0, 100);
    const struct {
        const char* what;
        bool (*read)(const std::string&);
    } feeds[] = {{"caller's buffer", [](const std::string& b) { return dealCopy(b); }},
                 {"receive buffer", dealReceived}};
    for (const auto& feed : feeds) {
        SCOPED_TRACE(feed.what);
        resetNet();
        recorder.seen.clear();
        EXPECT_FALSE(feed.read(bytes));
        EXPECT_EQ(recorder.seen.size(), static_cast<size_t>(Net::MAX_MESSAGES_PER_UPDATE));
        EXPECT_FALSE(feed.read(""));
        EXPECT_EQ(recorder.seen.size(), static_cast<size_t>(2 * Net::MAX_MESSAGES_PER_UPDATE));
        EXPECT_FALSE(feed.read(last.substr(100, 50)));
        EXPECT_EQ(recorder.seen.size(), static_cast<size_t>(3 * Net::MAX_MESSAGES_PER_UPDATE));
        size_t waiting = 150;  // the last frame's first part
        for (int i = 3 * Net::MAX_MESSAGES_PER_UPDATE; i < count; ++i)
            waiting += frame(706, i % 32, std::to_string(i)).size();
        EXPECT_EQ(g_Net.getBufferedSize(), static_cast<int>(waiting));
        EXPECT_TRUE(feed.read(last.substr(150)));
        ASSERT_EQ(recorder.seen.size(), static_cast<size_t>(count) + 1);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(recorder.seen[static_cast<size_t>(i)].body, std::to_string(i));
        EXPECT_EQ(recorder.seen.back().id, 715);
        EXPECT_EQ(recorder.seen.back().body, std::string(300, 'z'));
        EXPECT_EQ(g_Net.getBufferedSize(), 0);
    }
    EXPECT_FALSE(logHas("nRecvPackCount["));
}

TEST_F(NetFraming, CompressedFramesAfterABadOneInflateAgainOnANewConnection)
{
    // The inflater is kept from frame to frame: a damaged stream leaves nothing behind.
    std::string bad = compressedFrame(frame(706, 0, "first"));
    bad[bad.size() - 3] ^= 0x55;
    EXPECT_FALSE(deal(bad));
    EXPECT_TRUE(logHas("uncompress error:"));
    resetNet();
    recorder.seen.clear();
    EXPECT_TRUE(deal(compressedFrame(frame(706, 0, "one")) + compressedFrame(frame(715, 1, "two"))));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715}));
    EXPECT_EQ(recorder.seen[1].body, "two");
}

TEST_F(NetFraming, HandlerClosingTheConnectionStopsTheRest)
{
    recorder.onMessage = [](int id) {
        if (id == 734)
            g_Net.closeSocket();
    };
    EXPECT_FALSE(deal(frame(706, 0) + frame(734, 1) + frame(715, 2) + frame(728, 3).substr(0, 4)));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 734}));
    // Nothing of the closed connection is kept for the next one.
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
    EXPECT_EQ(recvErrorCount(), 0);
}

struct BadStream {
    const char* name;
    std::string bytes;
    std::vector<int> dispatched;  // frames before the bad one
};

std::string plainHead(int32_t len)
{
    std::string f;
    putU32(f, static_cast<uint32_t>(len));
    return f + std::string("\xc2\x02", 2);
}

std::vector<BadStream> badStreams()
{
    std::string ok = frame(706, 0);
    return {
        {"length zero", ok + plainHead(0) + ok, {706}},
        {"length five", ok + plainHead(5) + std::string(20, 'x'), {706}},
        {"plain frame over the size limit", ok + plainHead(Net::MAX_FRAME + 1), {706}},
        {"compressed length below six", ok + compressedFrame("", 5), {706}},
        {"zlib data that does not inflate",
         ok +
             [] {
                 std::string c = compressedFrame(frame(715, 1, std::string(50, 'a')));
                 for (size_t i = 8; i < c.size(); ++i)
                     c[i] ^= 0x5A;
                 return c;
             }(),
         {706}},
        {"inflates past the buffer", ok + compressedFrame(frame(715, 1, std::string(Net::BUFFER_SIZE, 'a'))), {706}},
        // The frames of a compressed frame are checked as plain ones are: those before
        // the bad one are dispatched.
        {"compressed frame nested in a compressed frame",
         ok + compressedFrame(frame(715, 1) + compressedFrame(frame(728, 2))),
         {706, 715}},
        {"inflated content ends inside a frame head",
         ok + compressedFrame(frame(715, 1) + std::string("\x06\x00\x00", 3)),
         {706, 715}},
        {"inflated content ends inside a frame",
         ok + compressedFrame(frame(715, 1) + frame(728, 2, "abc").substr(0, 8)),
         {706, 715}},
        {"inflated frame of length below six", ok + compressedFrame(plainHead(4) + frame(715, 1)), {706}},
    };
}

TEST_F(NetFraming, BadInputClosesTheConnectionWithoutReadingOutsideTheFrame)
{
    for (const BadStream& c : badStreams()) {
        SCOPED_TRACE(c.name);
        resetNet();
        recorder.seen.clear();
        recvErrorCount() = 0;
        // An exactly sized copy, so that a read past the end is caught under ASan.
        std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(g_Net.DealData(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_EQ(recorder.ids(), c.dispatched);
        EXPECT_EQ(recvErrorCount(), 1);
        EXPECT_EQ(g_Net.getBufferedSize(), 0);
        EXPECT_FALSE(g_Net.IsConnected());
    }
    EXPECT_TRUE(logHas("uncompress error:"));
}

// A connection of the test's own whose routes are live, as the game's are while no tap is
// set: every message goes straight to its route, or while a wait holds messages back, to
// the receiver's message function. What a handler asks for between two frames of one read
// holds from the next frame on.
struct RoutedConnection {
    static inline RoutedConnection* current = nullptr;
    std::array<Net::Route, Net::kRouteIds> routes{};
    Net::Route* routesAt = routes.data();
    Net net{{&RoutedConnection::held, nullptr, &routesAt}};
    std::vector<std::string> log;

    RoutedConnection()
    {
        current = this;
        routes.fill(&RoutedConnection::routed);
    }
    ~RoutedConnection() { current = nullptr; }

    // 706 begins a wait for 728; the held 728 ends it.
    static void routed(int id, char*, int)
    {
        current->log.push_back("route " + std::to_string(id));
        if (id == 706)
            current->net.waitUntilReceived(728);
    }
    static void held(char* msg, int)
    {
        const int id = static_cast<unsigned char>(msg[0]) | static_cast<unsigned char>(msg[1]) << 8;
        current->log.push_back("held " + std::to_string(id));
        if (id == 728)
            current->net.waitUntilReceived(-1);
    }
};

TEST(NetRoutes, AWaitBegunOrEndedByAHandlerHoldsFromTheNextFrameOn)
{
    const std::string frames = frame(706, 0) + frame(715, 1) + frame(728, 2) + frame(732, 3);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"plain frames", frames},
        {"frames of a compressed frame", compressedFrame(frames)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoutedConnection connection;
        std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_TRUE(connection.net.DealData(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_EQ(connection.log, (std::vector<std::string>{"route 706", "held 715", "held 728", "route 732"}));
        EXPECT_FALSE(connection.net.needWait());
    }
}

}  // namespace
