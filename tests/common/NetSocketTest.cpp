// The socket wrapper on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/LogTestSupport.h"
#include "common/net/NetSocket.h"
#include "netsupport/ChildProcess.h"

namespace {

// Connects a client NetSocket to a listener on loopback inside one process and checks connecting,
// polling reads, closing and name resolution. SetUp leaves a listening socket and its port; a test
// that needs a connection calls connectPair, which fills both client and peer. Reads then go
// through recvSome wherever bytes or a close are expected, since a single Recv returns at once
// even when they are still on their way.
class NetSocketTest : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
        // A listener on 127.0.0.1 with a port of the system's choice.
        listenFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        ASSERT_EQ(bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        // The bind used port 0, so only getsockname can tell which port was assigned.
        ASSERT_EQ(getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        port = ntohs(addr.sin_port);
        listener = listenFd;
        ASSERT_TRUE(listener.Listen(4));
    }
    void TearDown() override
    {
        // A test may have closed its sockets already; closing again just returns -1.
        client.Close();
        peer.Close();
        listener.Close();
        LogFixture::TearDown();
    }
    void connectPair()
    {
        // One thread can do both ends: the kernel completes the handshake into the listen queue,
        // so Connect does not need Accept to be running.
        ASSERT_TRUE(client.Connect("127.0.0.1", port));
        char from[16] = {};
        ASSERT_TRUE(listener.Accept(peer, from));
        EXPECT_STREQ(from, "127.0.0.1");
    }
    // Polls until a read gives something other than "nothing waiting".
    static int recvSome(NetSocket& s, char* buf, int cap)
    {
        // If the polling gives up, n is still 0 and the caller's expectation fails.
        int n = 0;
        netsupport::pumpUntil([&] { n = s.Recv(buf, cap, 0); }, [&] { return n != 0; });
        return n;
    }
    bool logHas(const std::string& text) const { return contents().find(text) != std::string::npos; }

    int listenFd = -1;
    int port = 0;
    NetSocket listener, client, peer;
};

TEST_F(NetSocketTest, ConnectCreatesTheDescriptorAndLogs)
{
    EXPECT_TRUE(client.IsSocketInvalid());
    connectPair();
    EXPECT_FALSE(client.IsSocketInvalid());
    EXPECT_TRUE(logHas("socket m_sock:" + std::to_string(static_cast<int>(client))));
    EXPECT_TRUE(logHas("connect ip:127.0.0.1 port:" + std::to_string(port) + " begin"));
    EXPECT_TRUE(logHas("connect ip:127.0.0.1 port:" + std::to_string(port) + " succ"));
}

TEST_F(NetSocketTest, RecvNeverWaitsAndReadsAtMostTheCapacity)
{
    connectPair();
    char buf[16];
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 0), 0);  // nothing waiting
    ASSERT_EQ(peer.Send("0123456789", 10, 0), 10);
    // With room for 4 of the 10 bytes, the other 6 stay queued in the socket and the next read
    // returns them.
    EXPECT_EQ(recvSome(client, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(recvSome(client, buf, sizeof(buf)), 6);
    EXPECT_EQ(std::string(buf, 6), "456789");
    EXPECT_EQ(client.Send(buf, 0, 0), 0);
}

TEST_F(NetSocketTest, PeerCloseIsToldApartFromAnEmptyPoll)
{
    connectPair();
    peer.Close();
    char buf[8];
    // recvSome stops only on a nonzero result, so the closed code must differ from 0.
    EXPECT_EQ(recvSome(client, buf, sizeof(buf)), NetSocket::RECV_PEER_CLOSED);
}

TEST_F(NetSocketTest, CloseTwiceAndReconnect)
{
    connectPair();
    EXPECT_EQ(client.Close(), 0);
    EXPECT_TRUE(client.IsSocketInvalid());
    EXPECT_EQ(client.Close(), -1);
    char buf[4];
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 0), -1);
    peer.Close();
    connectPair();  // a new descriptor is created first
}

TEST_F(NetSocketTest, Resolution)
{
    sockaddr_in addr{};
    EXPECT_EQ(domainname2addr("127.0.0.1", 4321, &addr), 0);
    EXPECT_EQ(addr.sin_family, AF_INET);
    EXPECT_EQ(ntohs(addr.sin_port), 4321);
    EXPECT_EQ(ntohl(addr.sin_addr.s_addr), INADDR_LOOPBACK);
    // The top-level name "invalid" is reserved and never resolves.
    EXPECT_NE(domainname2addr("no-such-host.invalid", 1, &addr), 0);

    // A name that does not resolve: false, and no connect line.
    EXPECT_FALSE(client.Connect("no-such-host.invalid", 80));
    EXPECT_FALSE(logHas("connect ip:no-such-host"));
}

}  // namespace
