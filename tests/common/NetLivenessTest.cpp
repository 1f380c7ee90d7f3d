// The game connection never holds a frame up: against a peer on loopback that
// stops reading or streams without pause, each send and each update is bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/LoopbackPeer.h"
#include "netsupport/ChildProcess.h"
#include "netsupport/NetTestSupport.h"

using netsupport::frame;
using netsupport::pumpUntil;
using netsupport::recvErrorCount;

namespace {

class NetLiveness : public netsupport::NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        ASSERT_TRUE(peer.connect());
    }
    void TearDown() override
    {
        g_Net.setSendTimeout(Net::DEFAULT_SEND_TIMEOUT_MS);
        NetFixture::TearDown();
    }

    // Builds a request in the shared send buffer as every Send does.
    static int send(int id, const std::string& body = "")
    {
        Net::SendGuard guard(g_Net);
        std::string f = frame(id, 0, body);
        std::copy(f.begin(), f.end(), g_Net.m_GlobalMsgBuffer);
        return g_Net.sendData(g_Net.m_GlobalMsgBuffer, static_cast<int>(f.size()));
    }

    // Sends frames of 64 KiB (body: a letter by their number) until the
    // system's buffers are full and 512 KiB wait; the number of frames sent.
    static int fillUntilUnsent()
    {
        int n = 0;
        while (g_Net.getUnsentSize() < 512 * 1024 && n < 4096) {
            std::string body(64 * 1024, static_cast<char>('a' + n % 26));
            EXPECT_EQ(send(717, body), static_cast<int>(6 + body.size()));
            ++n;
        }
        return n;
    }

    testsupport::LoopbackPeer peer;
};

TEST_F(NetLiveness, PeerThatStopsReadingClosesTheConnectionPastTheSendTimeOut)
{
    g_Net.setSendTimeout(200);
    const int sent = fillUntilUnsent();
    ASSERT_GT(g_Net.getUnsentSize(), 0) << "the socket took " << sent << " frames of 64 KiB";
    EXPECT_TRUE(g_Net.IsConnected());
    // Updates go on while the bytes wait; the time-out ends the connection.
    ASSERT_TRUE(pumpUntil([] { g_Net.update(); }, [] { return !g_Net.IsConnected(); }));
    EXPECT_EQ(recvErrorCount(), 1);
    EXPECT_TRUE(logHas("sendData stuck for 200 ms"));
    EXPECT_EQ(g_Net.getUnsentSize(), 0);
    EXPECT_EQ(send(717), -1);
}

TEST_F(NetLiveness, PeerThatTakesNothingAtAllIsCutOffAtTheUnsentBound)
{
    // No update runs (the app is in the background): the frames pile up to the
    // bound, then sending fails and the next update closes with the callback.
    fillUntilUnsent();
    int result = 0;
    for (int i = 0; i < 200 && result >= 0; ++i)
        result = send(717, std::string(64 * 1024, 'z'));
    EXPECT_EQ(result, -1);
    EXPECT_LE(g_Net.getUnsentSize(), Net::MAX_UNSENT);
    EXPECT_TRUE(logHas("the peer takes nothing"));
    EXPECT_TRUE(g_Net.IsConnected());
    g_Net.update();
    EXPECT_FALSE(g_Net.IsConnected());
    EXPECT_EQ(recvErrorCount(), 1);
}

TEST_F(NetLiveness, UnsentFramesFollowInOrderOnceThePeerReadsAgain)
{
    const int sent = fillUntilUnsent();
    ASSERT_GT(g_Net.getUnsentSize(), 0);
    send(1013);  // the heartbeat keeps its place behind them
    send(999);
    const size_t expected = static_cast<size_t>(sent) * (6 + 64 * 1024) + 12;
    std::string got;
    ASSERT_TRUE(pumpUntil(
        [&] {
            g_Net.update();
            got += peer.received(1);
        },
        [&] { return got.size() >= expected; }));
    EXPECT_EQ(got.size(), expected);
    EXPECT_EQ(g_Net.getUnsentSize(), 0);
    EXPECT_TRUE(g_Net.IsConnected());
    std::vector<int> words = testsupport::LoopbackPeer::ids(got);
    ASSERT_EQ(words.size(), static_cast<size_t>(sent) + 2);
    for (int i = 0; i < sent; ++i) {
        ASSERT_EQ(words[static_cast<size_t>(i)], 717 | (i % 32) << 11) << i;
        const size_t body = static_cast<size_t>(i) * (6 + 64 * 1024) + 6;
        ASSERT_EQ(got[body], static_cast<char>('a' + i % 26)) << i;
    }
    EXPECT_EQ(words[static_cast<size_t>(sent)], 1013);
    EXPECT_EQ(words[static_cast<size_t>(sent) + 1], 999 | (sent % 32) << 11);
}

TEST_F(NetLiveness, BurstOfSmallFramesIsDispatchedOverSeveralUpdatesInOrder)
{
    const int total = 3 * Net::MAX_MESSAGES_PER_UPDATE + 7;
    std::string bytes;
    for (int i = 0; i < total; ++i)
        bytes += frame(706, i % 32, std::to_string(i));
    ASSERT_TRUE(peer.sendAll(bytes));
    std::vector<size_t> perUpdate;
    ASSERT_TRUE(pumpUntil(
        [&] {
            const size_t before = recorder.seen.size();
            g_Net.update();
            perUpdate.push_back(recorder.seen.size() - before);
        },
        [&] { return recorder.seen.size() >= static_cast<size_t>(total); }));
    size_t most = 0;
    for (size_t n : perUpdate) {
        EXPECT_LE(n, static_cast<size_t>(Net::MAX_MESSAGES_PER_UPDATE));
        most = std::max(most, n);
    }
    EXPECT_EQ(most, static_cast<size_t>(Net::MAX_MESSAGES_PER_UPDATE));
    ASSERT_EQ(recorder.seen.size(), static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(recorder.seen[static_cast<size_t>(i)].body, std::to_string(i));
    // The sequence check runs right across the updates.
    EXPECT_FALSE(logHas("nRecvPackCount["));
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
}

TEST_F(NetLiveness, StreamingPeerLeavesEachUpdateABoundedRead)
{
    const int frames = 160;  // 10 MiB
    const std::string body(64 * 1024 - 6, 'q');
    std::atomic<bool> ok{true};
    std::thread streamer([&] {
        for (int i = 0; i < frames && ok; ++i)
            ok = peer.sendAll(frame(706, i % 32, body));
    });
    size_t mostPerUpdate = 0;
    ASSERT_TRUE(pumpUntil(
        [&] {
            const size_t before = recorder.seen.size();
            g_Net.update();
            mostPerUpdate = std::max(mostPerUpdate, recorder.seen.size() - before);
        },
        [&] { return recorder.seen.size() >= static_cast<size_t>(frames) || !g_Net.IsConnected(); }));
    streamer.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorder.seen.size(), static_cast<size_t>(frames));
    // One update reads at most its bound plus one read of the buffer's size.
    EXPECT_LE(mostPerUpdate * 64 * 1024, static_cast<size_t>(Net::MAX_READ_PER_UPDATE + Net::BUFFER_SIZE));
    EXPECT_GT(mostPerUpdate, 0u);
    EXPECT_FALSE(logHas("nRecvPackCount["));
}

}  // namespace
