// The game connection against the scripted test server over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "netsupport/ChildProcess.h"
#include "netsupport/NetTestSupport.h"

using netsupport::GameServer;
using netsupport::pumpUntil;
using netsupport::recvErrorCount;

namespace {

// A script drives the server process: frames queue up until a flush sends them, and "wait N" holds
// the script until the client has sent message N. Sending 999 or 998 therefore moves the server
// on, which lets a test know what can have arrived at each check.
class NetConnection : public netsupport::NetFixture {
protected:
    // A failed ASSERT leaves this helper but not the test that called it. Waiting for "accepted"
    // means that the server holds the connection before the test goes on.
    void start(const std::string& script)
    {
        ASSERT_TRUE(server.start(script));
        ASSERT_TRUE(g_Net.connect("127.0.0.1", server.port));
        ASSERT_TRUE(server.process.waitFor("accepted"));
    }

    // Builds a request in the shared send buffer as every Send does.
    static int send(int id, const std::string& body = "")
    {
        // The guard lives until the function returns, so filling the shared buffer and sending
        // from it are one step. The heartbeat test calls this from two threads at once.
        Net::SendGuard guard(g_Net);
        char* buf = g_Net.m_GlobalMsgBuffer;
        // The length counts the 6-byte head as well: the body "ab" gives 8, an empty body 6.
        uint32_t len = static_cast<uint32_t>(6 + body.size());
        for (int i = 0; i < 4; ++i)
            buf[i] = static_cast<char>(len >> (8 * i));
        // Length and id go out low byte first: 717 is 0x2CD, so the bytes are CD 02. An id below
        // 2048 leaves the top five bits of the second byte zero, and sendData puts the sequence
        // number there.
        buf[4] = static_cast<char>(id & 0xFF);
        buf[5] = static_cast<char>(id >> 8);
        body.copy(buf + 6, body.size());
        return g_Net.sendData(buf, static_cast<int>(len));
    }

    // Updates until at least n messages were dispatched.
    bool pumpSeen(size_t n)
    {
        return pumpUntil([] { g_Net.update(); }, [&] { return recorder.seen.size() >= n; });
    }
    static bool pumpUntilClosed()
    {
        return pumpUntil([] { g_Net.update(); }, [] { return !g_Net.IsConnected(); });
    }
    bool pumpBuffered(int n)
    {
        // The count must match exactly, so the script has to stop the stream at that point, with a
        // partial flush or a frame left incomplete.
        return pumpUntil([] { g_Net.update(); }, [&] { return g_Net.getBufferedSize() == n; });
    }

    GameServer server;
};

TEST_F(NetConnection, TwoFramesInOneReadAreDispatchedInTheSameTick)
{
    start("accept\nframe 706 0102\nframe 715\nflush\nwait 999\n");
    ASSERT_TRUE(pumpSeen(1));
    // The update that dispatched the first also dispatched the second.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715}));
    EXPECT_EQ(recorder.seen[0].body, "\x01\x02");
    send(999);
    EXPECT_TRUE(server.process.waitFor("script done"));
}

TEST_F(NetConnection, FrameSplitOverReads)
{
    // The frame is 6 + 5 = 11 bytes. The first flush lets out 3 of them, less than the four-byte
    // length field; the other 8 follow once 999 arrives.
    start("accept\nframe 706 0102030405\nflush 3\nwait 999\nflush\nwait 998\n");
    ASSERT_TRUE(pumpBuffered(3));
    // Further updates without new bytes must neither dispatch the fragment nor lose it.
    for (int i = 0; i < 3; ++i)
        g_Net.update();
    EXPECT_TRUE(recorder.seen.empty());
    send(999);
    ASSERT_TRUE(pumpSeen(1));
    EXPECT_EQ(recorder.seen[0].body, "\x01\x02\x03\x04\x05");
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
    send(998);
}

TEST_F(NetConnection, FiveBytesWaitForTheSixth)
{
    // A frame without a body is exactly its 6-byte head. Five bytes already hold the whole length,
    // but the id still lacks its high byte.
    start("accept\nframe 706\nflush 5\nwait 999\nflush\nwait 998\n");
    ASSERT_TRUE(pumpBuffered(5));
    g_Net.update();
    EXPECT_TRUE(recorder.seen.empty());
    send(999);
    ASSERT_TRUE(pumpSeen(1));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
    send(998);
}

TEST_F(NetConnection, WaitingBytesAreThoseUnreadAndThoseUndispatched)
{
    start("accept\nframe 706 0102\nflush 3\nwait 999\nflush\nwait 998\n");
    // Unread at the socket, then read and waiting for the rest of their frame.
    ASSERT_TRUE(pumpUntil([] {}, [] { return g_Net.getWaitingSize() == 3; }));
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
    ASSERT_TRUE(pumpBuffered(3));
    EXPECT_EQ(g_Net.getWaitingSize(), 3);
    send(999);
    // The frame is 8 bytes: 3 are in the connection's buffer by now and 5 are unread at the
    // socket, and getWaitingSize() adds the two.
    ASSERT_TRUE(pumpUntil([] {}, [] { return g_Net.getWaitingSize() == 8; }));
    ASSERT_TRUE(pumpSeen(1));
    EXPECT_EQ(g_Net.getWaitingSize(), 0);
    send(998);
}

TEST_F(NetConnection, CompressedFrameHoldingThreeFramesAndAPartialOne)
{
    // The raw bytes start a 10-byte frame: four of length and the low id byte C2. The later 01
    // completes the id as 0x01C2 = 450 with sequence number 0, and four body bytes follow.
    start("accept\nzip begin\nframe 706 01\nframe 715 02\nframe 728 03\nzip end\n"
          "raw 0a000000 c2\nflush\nwait 999\nraw 01 01020304\nflush\nwait 998\n");
    ASSERT_TRUE(pumpSeen(3));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715, 728}));
    // The three inner frames advance the number; the compressed frame around them takes none of
    // its own.
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 3);
    EXPECT_TRUE(pumpBuffered(5));
    send(999);
    // Message 450 carries number 0 where 3 is expected. A mismatch is logged but does not stop the
    // dispatch.
    ASSERT_TRUE(pumpSeen(4));
    EXPECT_EQ(recorder.seen[3].id, 450);
    EXPECT_EQ(recorder.seen[3].body, "\x01\x02\x03\x04");
    send(998);
}

TEST_F(NetConnection, CompressedFrameOverTheLimitClosesTheConnection)
{
    // Read low byte first, the length is 0x8010000D: the top bit marks a compressed frame, and the
    // rest is 0x10000D = 1048589, the number in the log line. The 706 ahead of it is still
    // dispatched, the 715 behind it is not.
    start("accept\nframe 706\nraw 0d001080 0000\nframe 715\nflush\n");
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_TRUE(logHas("DealData datalen:1048589 < 0"));
}

TEST_F(NetConnection, CompressedDataThatDoesNotInflateClosesTheConnection)
{
    start("accept\nzip begin\nframe 706 fill=200:41\nzip end corrupt\nflush\n");
    ASSERT_TRUE(pumpUntilClosed());
    // The inner 706 must not come out of data that failed to inflate.
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_TRUE(logHas("uncompress error:"));
}

TEST_F(NetConnection, SequenceMismatchAndWrap)
{
    std::string script = "accept\n";
    for (int i = 0; i < 5; ++i)
        script += "frame 706\n";
    script += "frame 715 seq=7\n";  // 5 expected
    for (int i = 0; i < 27; ++i)    // 6 .. 31 and 0 again: all as expected
        script += "frame 706 seq=" + std::to_string((6 + i) % 32) + "\n";
    script += "flush\nwait 999\n";
    start(script);
    ASSERT_TRUE(pumpSeen(33));
    EXPECT_TRUE(logHas("nCmd:715 nRecvPackCount[7] != m_nNextRecvPackCount[5]"));
    std::string log = contents();
    // The search starts at the end of the line about 715, so a second mismatch anywhere later
    // would be found. None may follow: after the bad frame the expected number goes from 5 to 6,
    // not to 8.
    EXPECT_EQ(log.find("nRecvPackCount[", log.find('\n', log.find("nCmd:715"))), std::string::npos);
    // 5 + 1 + 27 = 33 frames were counted, and 33 mod 32 is 1.
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 1);
    send(999);
}

// A peer that sends nothing but frames out of sequence and bodies that do not
// decode: the log takes a line per kind a second and counts the rest.
TEST_F(NetConnection, AFloodOfBadFramesIsFoldedInTheLog)
{
    constexpr int kEach = 3000;
    std::string script = "accept\n";
    for (int i = 0; i < kEach; ++i) {
        // Frame n expects n mod 32; every frame carries the number after it.
        script += "frame 706 seq=" + std::to_string((2 * i + 1) % 32) + "\n";
        script += "frame 101 seq=" + std::to_string((2 * i + 2) % 32) + " 01000000\n";  // one int32 of two
    }
    script += "flush\nwait 999\n";
    start(script);
    // The recorder also sees the messages whose bodies are then dropped, so all 6000 frames count
    // here.
    ASSERT_TRUE(pumpSeen(2 * kEach));
    send(999);
    // The log is closed before it is read, so the totals below come from a finished file.
    Log::GetInstance()->closeLogFile();

    const std::string log = contents();
    // The 6000 frames give two complaints each. At one line apiece, 12000 lines could not fit in
    // 32 KiB.
    EXPECT_LT(log.size(), 32u * 1024) << "one line a kind a second, not one a frame";
    // Lines written and lines counted add up to the frames of each kind.
    const struct {
        const char* line;
        long long count;
    } kinds[] = {
        {"nCmd:", 2 * kEach},               // every frame
        {") dropped: body of", 2 * kEach},  // 706 has fields too
    };
    for (const auto& kind : kinds) {
        long long total = 0;
        for (const std::string& line : lines()) {
            if (line.find(kind.line) == std::string::npos)
                continue;
            const size_t more = line.find("... and ");
            // A folded line stands for as many lines as the number after "... and ", a marker of 8
            // characters; a line without the marker counts as one.
            total += more == std::string::npos ? 1 : std::stoll(line.substr(more + 8));
        }
        EXPECT_EQ(kind.count, total) << kind.line;
    }
}

TEST_F(NetConnection, SendStampsSequenceAndLeavesTheHeartbeatUnstamped)
{
    start("accept\nwait 999\n");
    // sendData returns the length of the whole frame, head included.
    EXPECT_EQ(send(717, "ab"), 8);
    EXPECT_EQ(send(1013), 6);
    // These take the numbers 1 to 31, so the next stamped frame wraps to 0. The heartbeats before
    // and after the loop must not use up a number.
    for (int i = 1; i < 32; ++i)
        send(717);
    send(1013);
    send(717);  // the 33rd stamped frame
    send(999);
    ASSERT_TRUE(server.process.waitFor("script done"));
    std::vector<std::string> recv;
    for (const std::string& l : server.process.lines())
        if (l.rfind("recv ", 0) == 0)
            recv.push_back(l);
    // The frames are 1 + 1 + 31 + 1 + 1 + 1 = 36, and the server reports them in the order they
    // were sent.
    ASSERT_EQ(recv.size(), 36u);
    EXPECT_EQ(recv[0], "recv id=717 seq=0 len=8 body=6162");
    EXPECT_EQ(recv[1], "recv id=1013 seq=0 len=6 body=");
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ(recv[static_cast<size_t>(i + 1)], "recv id=717 seq=" + std::to_string(i) + " len=6 body=");
    EXPECT_EQ(recv[33], "recv id=1013 seq=0 len=6 body=");
    EXPECT_EQ(recv[34], "recv id=717 seq=0 len=6 body=");
    EXPECT_EQ(recv[35], "recv id=999 seq=1 len=6 body=");
    // The frame in the caller's buffer carries its stamp.
    EXPECT_EQ(static_cast<unsigned char>(g_Net.m_GlobalMsgBuffer[5]), (999 | 1 << 11) >> 8);
}

TEST_F(NetConnection, HeartbeatThreadAndMainLoopNeverInterleave)
{
    start("accept\nwait 999\n");
    const int n = 300;
    std::thread heartbeat([] {
        for (int i = 0; i < n; ++i)
            send(1013);
    });
    // Length and letter change with i, so a frame that is mixed with another, lost or out of order
    // does not match the line expected for it.
    for (int i = 0; i < n; ++i)
        send(717, std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26)));
    heartbeat.join();
    // Sent after the join, so both threads' frames are ahead of it and the server has reported
    // them by the end of its script.
    send(999);
    ASSERT_TRUE(server.process.waitFor("script done"));
    int stamped = 0, heartbeats = 0;
    for (const std::string& l : server.process.lines()) {
        if (l.rfind("recv id=1013 ", 0) == 0) {
            EXPECT_EQ(l, "recv id=1013 seq=0 len=6 body=");
            ++heartbeats;
        } else if (l.rfind("recv id=717 ", 0) == 0) {
            // Every frame whole, stamped in the order it was sent.
            std::string body(static_cast<size_t>(stamped % 50), static_cast<char>('a' + stamped % 26));
            char hex[3];
            std::string bodyHex;
            for (unsigned char c : body) {
                std::snprintf(hex, sizeof(hex), "%02x", c);
                bodyHex += hex;
            }
            // The 34th stamped frame (stamped = 33) must read seq=1, len=39 and 33 times 68, the
            // letter h.
            EXPECT_EQ(l, "recv id=717 seq=" + std::to_string(stamped % 32) + " len=" + std::to_string(6 + body.size()) +
                             " body=" + bodyHex);
            ++stamped;
        }
    }
    EXPECT_EQ(stamped, n);
    EXPECT_EQ(heartbeats, n);
}

TEST_F(NetConnection, SendingWhileClosedSendsNothing)
{
    EXPECT_EQ(send(717), -1);
    // The refused send leaves no mark on the connection that follows: its first frame still goes
    // out with number 0.
    start("accept\nexpect 717 seq=0\n");
    EXPECT_EQ(send(717), 6);
    EXPECT_TRUE(server.process.waitFor("script done"));
}

TEST_F(NetConnection, SkipOneFrameWithBufferedFrames)
{
    // The handler asks for the skip in the middle of a dispatch, with three more frames behind its
    // own.
    recorder.onMessage = [](int id) {
        if (id == 840)
            g_Net.skipOneFrame();
    };
    start("accept\nframe 840\nframe 706\nframe 715\nframe 728\nflush\nwait 999\n");
    ASSERT_TRUE(pumpSeen(1));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{840}));
    EXPECT_GT(g_Net.getBufferedSize(), 0);
    g_Net.update();  // skipped
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_TRUE(logHas("net skip count:1"));
    g_Net.update();  // no new bytes, the buffered frames go out
    EXPECT_EQ(recorder.ids(), (std::vector<int>{840, 706, 715, 728}));
    send(999);
}

TEST_F(NetConnection, ReconnectRestartsBothSequences)
{
    std::string script = "accept\n";
    for (int i = 0; i < 10; ++i)
        script += "frame 706\n";
    script += "flush\nwait 999\naccept\nframe 715\nflush\nexpect 717 seq=0\n";
    start(script);
    ASSERT_TRUE(pumpSeen(10));
    for (int i = 0; i < 10; ++i)
        send(717);
    send(999);
    // The ten 717s took 0 to 9. Seeing number 10 at the server shows that the sending count had
    // moved on, and that everything was delivered before the close.
    ASSERT_TRUE(server.process.waitFor("recv id=999 seq=10"));
    // A wait and a skip are left pending across the close, so that the new connection has
    // something to clear.
    g_Net.waitUntilReceived(728);
    g_Net.skipOneFrame();
    g_Net.closeSocket();

    ASSERT_TRUE(g_Net.connect("127.0.0.1", server.port));
    EXPECT_FALSE(g_Net.needWait());
    EXPECT_EQ(g_Net.m_nNextRecvPackCount, 0);
    // The recorder keeps the ten messages of the first connection, so the new one's first message
    // is the eleventh.
    ASSERT_TRUE(pumpSeen(11));
    EXPECT_EQ(recorder.seen[10].id, 715);
    // The new 715 carries number 0; an expected number left at 10 would have been logged as a
    // mismatch.
    EXPECT_FALSE(logHas("nRecvPackCount["));
    send(717);
    EXPECT_TRUE(server.process.waitFor("script done"));
    g_Net.closeSocket();
    EXPECT_EQ(server.process.wait(), 0);
}

TEST_F(NetConnection, WaitingForChangeMapReplaysInArrivalOrder)
{
    start("accept\nframe 706 01\nframe 715 02\nflush\nwait 999\nframe 728 03\nframe 732 04\nflush\nwait 998\n");
    g_Net.waitUntilReceived(728);
    // 706 and 715 are held back, not dispatched, until 728 arrives.
    ASSERT_TRUE(pumpUntil([] { g_Net.update(); }, [] { return DeferredMessageCount() == 2; }));
    EXPECT_TRUE(recorder.seen.empty());
    send(999);
    // The arrival of 728 releases the two held messages first, then 728 itself, and 732 goes
    // through after it.
    ASSERT_TRUE(pumpSeen(4));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715, 728, 732}));
    // The body comes from an earlier read than the one that ended the wait, so it must have
    // survived being held back.
    EXPECT_EQ(recorder.seen[1].body, "\x02");
    EXPECT_FALSE(g_Net.needWait());
    send(998);
}

TEST_F(NetConnection, WaitRequestedDuringAReplay)
{
    recorder.onMessage = [](int id) {
        if (id == 715)
            g_Net.waitUntilReceived(1005);
    };
    start("accept\nframe 706\nframe 715\nframe 732\nframe 728\nflush\nwait 999\nframe 1005\nflush\nwait 998\n");
    g_Net.waitUntilReceived(728);
    ASSERT_TRUE(pumpSeen(2));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715}));
    // The new wait stops the replay right after 715. What stays held is 732 and also 728, the very
    // message that ended the first wait.
    EXPECT_EQ(DeferredMessageCount(), 2);
    EXPECT_EQ(g_Net.getWaitCmd(), 1005);
    send(999);
    ASSERT_TRUE(pumpSeen(5));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 715, 732, 728, 1005}));
    send(998);
}

TEST_F(NetConnection, ReconnectDropsHeldBackMessagesAndStaleBytes)
{
    // The raw bytes are the complete head of a 32-byte frame whose body never comes, so 6 bytes
    // stay buffered when the connection closes.
    start("accept\nframe 706\nraw 20000000 c202\nflush\nwait 999\naccept\nframe 715\nflush\nwait 998\n");
    g_Net.waitUntilReceived(728);
    ASSERT_TRUE(pumpUntil([] { g_Net.update(); }, [] { return g_Net.getBufferedSize() == 6; }));
    EXPECT_EQ(DeferredMessageCount(), 1);
    send(999);
    // The server must have taken 999 before the close, as that moves its script on to the second
    // accept.
    ASSERT_TRUE(server.process.waitFor("recv id=999"));
    g_Net.closeSocket();
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
    ASSERT_TRUE(g_Net.connect("127.0.0.1", server.port));
    EXPECT_EQ(DeferredMessageCount(), 0);
    // The wait for 728 has to be gone too, or 715 would be held back instead of dispatched.
    ASSERT_TRUE(pumpSeen(1));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{715}));
    send(998);
}

// A peer that streams everything but the awaited message: what is held back
// stays within its bounds, and the message past them closes the connection
// as lost, with nothing dispatched and nothing left held.
TEST_F(NetConnection, AFloodDuringTheWaitIsBoundedAndClosesTheConnectionAsLost)
{
    // The first case overruns the count with empty bodies, the second the size: 120 bodies of
    // 50000 bytes are 6000000 bytes.
    const struct {
        const char* what;
        int frames;
        int body;  // bytes of each frame's body
    } cases[] = {
        {"more messages than the count bound", kMaxDeferredMessages + 500, 0},
        {"more bytes than the byte bound", 120, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder and the error count outlive a turn of the loop, so each case starts them
        // afresh.
        recorder.seen.clear();
        recvErrorCount() = 0;
        std::string script = "accept\n";
        for (int i = 0; i < c.frames; ++i)
            script += c.body > 0 ? "frame 706 fill=" + std::to_string(c.body) + ":41\n" : "frame 706\n";
        script += "flush\nwait 999\n";
        GameServer flood;
        ASSERT_TRUE(flood.start(script));
        ASSERT_TRUE(g_Net.connect("127.0.0.1", flood.port));
        g_Net.waitUntilReceived(728);
        int mostHeld = 0;
        size_t mostBytes = 0;
        ASSERT_TRUE(pumpUntil(
            [&] {
                g_Net.update();
                // The peaks are taken after each update, because closing the connection empties
                // what is held and the final counts say nothing about the bound.
                mostHeld = std::max(mostHeld, DeferredMessageCount());
                mostBytes = std::max(mostBytes, DeferredMessageBytes());
            },
            [] { return !g_Net.IsConnected(); }));
        // Shows that messages really were held back for a while, without which the two upper
        // bounds would hold trivially.
        EXPECT_GT(mostHeld, 0);
        EXPECT_LE(mostHeld, kMaxDeferredMessages);
        EXPECT_LE(mostBytes, kMaxDeferredBytes);
        EXPECT_EQ(DeferredMessageCount(), 0);
        EXPECT_EQ(DeferredMessageBytes(), 0u);
        EXPECT_EQ(recvErrorCount(), 1);
        EXPECT_TRUE(recorder.seen.empty());
        EXPECT_TRUE(logHas("waiting for message 728: "));
        // An id of -1 ends the wait, so it does not reach into the next case.
        g_Net.waitUntilReceived(-1);
    }
}

TEST_F(NetConnection, AWaitThatLastsPastItsTimeOutClosesTheConnectionAsLost)
{
    start("accept\nframe 706\nflush\nwait 999\n");
    g_Net.setWaitTimeout(100);
    g_Net.waitUntilReceived(728);
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_TRUE(logHas("waiting for message 728 timed out after 100 ms"));
    EXPECT_TRUE(recorder.seen.empty());
    // A wait that ends in time leaves the connection alone.
    recvErrorCount() = 0;
    GameServer quick;
    ASSERT_TRUE(quick.start("accept\nframe 706\nframe 728\nflush\nwait 999\n"));
    ASSERT_TRUE(g_Net.connect("127.0.0.1", quick.port));
    g_Net.setWaitTimeout(60000);
    g_Net.waitUntilReceived(728);
    ASSERT_TRUE(pumpSeen(2));
    // The recorder was not cleared in between: the single 706 is the second connection's, and the
    // one held at the time-out was never dispatched.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 728}));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_EQ(recvErrorCount(), 0);
    send(999);
}

TEST_F(NetConnection, HandlerClosingTheSocketStopsTheRestOfTheRead)
{
    recorder.onMessage = [](int id) {
        if (id == 734)
            g_Net.closeSocket();
    };
    start("accept\nframe 706\nframe 734\nframe 715\nflush\n");
    ASSERT_TRUE(pumpSeen(2));
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706, 734}));
    EXPECT_FALSE(g_Net.IsConnected());
    // The 715 from the same flush must not turn up in a later update either.
    g_Net.update();
    EXPECT_EQ(recorder.seen.size(), 2u);
    // A close from the client's own handler is not counted as a lost connection.
    EXPECT_EQ(recvErrorCount(), 0);
}

TEST_F(NetConnection, RecordShorterThanItsFieldsIsDroppedAndTheConnectionKept)
{
    // Skillcooldown (101) has two int32 fields; this body holds one.
    start("accept\nframe 101 01000000\nframe 706\nflush\nwait 999\n");
    ASSERT_TRUE(pumpSeen(2));
    EXPECT_TRUE(logHas("message Skillcooldown(101) dropped"));
    EXPECT_FALSE(logHas("Skillcooldown(101) has no handler"));  // the handler was not reached
    EXPECT_TRUE(g_Net.IsConnected());
    // The recorder sees 101 before its body is decoded, so a dropped message is listed as well.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{101, 706}));
    EXPECT_EQ(recvErrorCount(), 0);
    send(999);
}

TEST_F(NetConnection, PeerCloseIsTreatedLikeAReceiveError)
{
    start("accept\nframe 706\nclose\n");
    ASSERT_TRUE(pumpUntilClosed());
    // The frame sent ahead of the close is dispatched before the connection is given up.
    EXPECT_EQ(recorder.ids(), (std::vector<int>{706}));
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_TRUE(logHas("recvData peer closed"));
    EXPECT_TRUE(logHas("closeSocket"));
}

TEST_F(NetConnection, PeerResetWhileSendingDoesNotKillTheProcess)
{
    // The default action of SIGPIPE ends the process, so a send that raised it would take the
    // whole test program down.
    std::signal(SIGPIPE, SIG_DFL);
    start("accept\nwait 999\nreset\n");
    send(999);
    ASSERT_TRUE(server.process.waitFor("reset"));
    std::string big(64 * 1024, 'x');
    int result = 0;
    // The system may still accept some sends before it reports the broken connection, so the loop
    // repeats until one fails, at most 1000 times.
    for (int i = 0; i < 1000 && result >= 0; ++i)
        result = send(717, big);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(logHas("send m_sock:"));
    EXPECT_TRUE(logHas("bytes:-1"));
    // The receive step then finds the broken connection.
    ASSERT_TRUE(pumpUntilClosed());
    EXPECT_EQ(recvErrorCount(), 1);
}

TEST_F(NetConnection, ConnectFailures)
{
    // Nothing listens on the port of a server that has exited.
    ASSERT_TRUE(server.start(""));
    ASSERT_TRUE(server.process.waitFor("script done"));
    // Waiting for the exit makes sure that the port no longer has a listener.
    EXPECT_EQ(server.process.wait(), 0);
    EXPECT_FALSE(g_Net.connect("127.0.0.1", server.port));
    EXPECT_FALSE(g_Net.IsConnected());
    EXPECT_TRUE(logHas("port:" + std::to_string(server.port) + " error"));
    EXPECT_EQ(send(717), -1);

    // A name that does not resolve writes none of the connect lines.
    std::string before = contents();
    // The .invalid domain is reserved and never resolves.
    EXPECT_FALSE(g_Net.connect("no-such-host.invalid", 7000));
    EXPECT_EQ(contents().find("no-such-host"), std::string::npos);
    // Room for the longest dotted IPv4 address, 15 characters, and its terminating zero.
    char addr[16] = {};
    EXPECT_FALSE(g_Net.DnsParse("no-such-host.invalid", addr));
    EXPECT_TRUE(logHas("DnsParse domain:no-such-host.invalid =NULL"));
    EXPECT_TRUE(g_Net.DnsParse("localhost", addr));
    EXPECT_STREQ(addr, "127.0.0.1");
}

}  // namespace
