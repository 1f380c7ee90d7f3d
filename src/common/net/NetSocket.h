#pragma once

#include <netinet/in.h>

// Thin wrapper around one IPv4 TCP socket descriptor. Destroying it does not
// close the descriptor; Close() does.
class NetSocket {
public:
    // Recv() result when the peer has closed its side of the connection
    // (an empty poll yields 0, an error -1).
    static constexpr int RECV_PEER_CLOSED = -2;

    NetSocket(int sock = -1) : m_sock(sock) {}

    NetSocket& operator=(int sock)
    {
        m_sock = sock;
        return *this;
    }
    operator int() const { return m_sock; }

    bool Create(int af, int type, int protocol);
    // Blocks until the TCP connect succeeds or fails.
    bool Connect(const char* host, unsigned short port);
    // A connect that never waits: 1 connected, 0 under way (finish it with
    // ConnectPoll), -1 failed. While under way the descriptor does not block;
    // once connected it blocks again as Connect leaves it.
    int ConnectStart(const sockaddr_in& addr);
    int ConnectPoll();
    // Sends the whole buffer; bytes sent (= len) or -1. Never raises SIGPIPE.
    int Send(const char* buf, int len, int flags);
    // Sends as much as the system takes without waiting: bytes taken (0 to
    // len), or -1 on error (logged as Send does).
    int SendNoWait(const char* buf, int len);
    // Reads what is waiting without waiting: bytes read, 0 when nothing is
    // waiting, -1 on error, RECV_PEER_CLOSED when the peer has closed.
    int Recv(char* buf, int len, int flags);
    // Bytes that have come and wait to be read (0 when none, or no socket).
    int Waiting() const;
    int Close();
    int GetError();
    bool IsSocketInvalid() const { return m_sock == -1; }
    // Resolves a host name and writes its first address, dotted, into out (>= 16 bytes).
    bool DnsParse(const char* domain, char* out);

    bool Bind(unsigned short port);
    bool Listen(int backlog);
    bool Accept(NetSocket& sock, char* fromIp);

private:
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    int m_sock;
};

// Resolves host (name or dotted address) and port into an IPv4 address.
// 0 on success, else the getaddrinfo() error code.
int domainname2addr(const char* host, int port, sockaddr_in* addr);
// The same for a dotted address only, without any look-up: false for a name.
bool numericaddr(const char* host, int port, sockaddr_in* addr);
