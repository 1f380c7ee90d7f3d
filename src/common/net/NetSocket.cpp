/*
 * Wraps the POSIX socket calls and folds their errno results into small return codes that a
 * per-tick caller can act on. A connect either blocks in Connect or is split: ConnectStart makes
 * the descriptor non-blocking, and ConnectPoll finishes the attempt and makes it block again. Recv
 * and ConnectPoll ask readyNow first, so they return at once when nothing is ready. Send and
 * SendNoWait share sendLoop and differ in what a full system buffer does. A failed connect leaves
 * the descriptor open until Close is called.
 */
#include "common/net/NetSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/util/Log.h"

#ifndef MSG_NOSIGNAL
#define MSG_NOSIGNAL 0  // platforms without it set SO_NOSIGPIPE on the socket instead
#endif

// Replaces m_sock without closing what it held, so call it on an empty wrapper (-1), as Connect
// and ConnectStart do.
bool NetSocket::Create(int af, int type, int protocol)
{
    m_sock = socket(af, type, protocol);
    if (m_sock == -1) {
        Log::GetInstance()->error_out("socket FALSE");
        return false;
    }
#ifdef SO_NOSIGPIPE
    // Does per socket what MSG_NOSIGNAL does per send: writing to a connection the peer has closed
    // fails with EPIPE instead of raising a signal that would end the process.
    int on = 1;
    setsockopt(m_sock, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
    Log::GetInstance()->info_out("socket m_sock:%d", m_sock);
    return true;
}

bool NetSocket::Connect(const char* host, unsigned short port)
{
    if (m_sock == -1)
        Create(AF_INET, SOCK_STREAM, IPPROTO_TCP);

    sockaddr_in addr;
    // The name look-up can block too, in addition to the connect below.
    if (domainname2addr(host, port, &addr) != 0)
        return false;

    Log::GetInstance()->info_out("connect ip:%s port:%d begin", host, port);
    int rc;
    do {
        rc = ::connect(m_sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    } while (rc == -1 && errno == EINTR);
    if (rc == -1) {
        Log::GetInstance()->info_out("connect ip:%s port:%d error", host, port);
        return false;
    }
    Log::GetInstance()->info_out("connect ip:%s port:%d succ", host, port);
    return true;
}

namespace {

bool setBlocking(int sock, bool blocking)
{
    // The current flags are read first so that only O_NONBLOCK changes and the others survive.
    const int flags = fcntl(sock, F_GETFL, 0);
    if (flags == -1)
        return false;
    return fcntl(sock, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// Whether the socket is ready for the events now (poll() with a zero time-out,
// retried on EINTR): 1 ready, 0 not yet, -1 failed.
int readyNow(int sock, short events)
{
    pollfd pfd{sock, events, 0};
    int ready;
    do {
        ready = poll(&pfd, 1, 0);
    } while (ready == -1 && errno == EINTR);
    // revents is not looked at: a hang-up or socket error also counts as ready, and the recv or
    // getsockopt that follows reports it.
    return ready < 0 ? -1 : ready > 0 ? 1 : 0;
}

}  // namespace

int NetSocket::ConnectStart(const sockaddr_in& addr)
{
    if (m_sock == -1 && !Create(AF_INET, SOCK_STREAM, IPPROTO_TCP))
        return -1;
    if (!setBlocking(m_sock, false))
        return -1;
    int rc;
    do {
        rc = ::connect(m_sock, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
    } while (rc == -1 && errno == EINTR);
    // Connected at once, so ConnectPoll has nothing to finish and blocking mode is restored here.
    if (rc == 0)
        return setBlocking(m_sock, true) ? 1 : -1;
    return errno == EINPROGRESS ? 0 : -1;
}

int NetSocket::ConnectPoll()
{
    if (m_sock == -1)
        return -1;
    // A connecting socket turns writable when the attempt ends, whether it succeeded or failed.
    if (const int ready = readyNow(m_sock, POLLOUT); ready != 1)
        return ready;
    // SO_ERROR tells the two apart: 0 means connected, anything else is the errno of the failed
    // attempt.
    int error = 0;
    socklen_t size = sizeof(error);
    if (getsockopt(m_sock, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return -1;
    return setBlocking(m_sock, true) ? 1 : -1;
}

namespace {

// Sends until len bytes went out; without waiting, stops early when the
// system's buffer is full. Bytes sent, or -1 (logged).
int sendLoop(int sock, const char* buf, int len, int flags, bool noWait)
{
    int sent = 0;
    while (sent < len) {
        // MSG_DONTWAIT applies to this one call, so the descriptor itself stays blocking.
        ssize_t n = ::send(sock, buf + sent, static_cast<size_t>(len - sent),
                           flags | MSG_NOSIGNAL | (noWait ? MSG_DONTWAIT : 0));
        if (n == -1 && errno == EINTR)
            continue;
        // The count so far is returned and the caller keeps the rest: of 1000 bytes with 600
        // taken, the result is 600.
        if (n == -1 && noWait && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // An error after a partial send still gives -1; how much went out is not reported.
        if (n <= 0) {
            Log::GetInstance()->error_out("send m_sock:%d len:%d bytes:%d", sock, len, static_cast<int>(n));
            return -1;
        }
        sent += static_cast<int>(n);
    }
    return sent;
}

}  // namespace

int NetSocket::Send(const char* buf, int len, int flags) { return sendLoop(m_sock, buf, len, flags, false); }

int NetSocket::SendNoWait(const char* buf, int len) { return sendLoop(m_sock, buf, len, 0, true); }

int NetSocket::Recv(char* buf, int len, int /*flags*/)
{
    // A zero length is refused because recv would return 0 for it, which is read below as the peer
    // having closed.
    if (m_sock == -1 || len <= 0)
        return -1;
    // poll() with a zero time-out: the readiness check of select() without
    // its limit on descriptor numbers.
    if (const int ready = readyNow(m_sock, POLLIN); ready != 1)
        return ready;

    ssize_t n;
    do {
        n = ::recv(m_sock, buf, static_cast<size_t>(len), 0);
    } while (n == -1 && errno == EINTR);
    if (n == 0)
        return RECV_PEER_CLOSED;
    if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return static_cast<int>(n);
}

int NetSocket::Waiting() const
{
    int n = 0;
    return m_sock != -1 && ::ioctl(m_sock, FIONREAD, &n) == 0 ? n : 0;
}

int NetSocket::Close()
{
    if (m_sock == -1)
        return -1;
    int rc = ::close(m_sock);
    // Forgotten even when close fails: the system may reuse the number, and a second Close must
    // not hit someone else's descriptor.
    m_sock = -1;
    return rc;
}

// Meaningful only right after a failed call on the same thread, since later calls may overwrite
// errno.
int NetSocket::GetError() { return errno; }

bool NetSocket::DnsParse(const char* domain, char* out)
{
    sockaddr_in addr;
    if (domain == nullptr || out == nullptr || domainname2addr(domain, 0, &addr) != 0) {
        Log::GetInstance()->error_out("DnsParse domain:%s =NULL", domain ? domain : "");
        return false;
    }
    // s_addr is in network byte order, so its bytes in memory already stand in dotted order on any
    // host.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&addr.sin_addr.s_addr);
    std::snprintf(out, 16, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return true;
}

bool NetSocket::Bind(unsigned short port)
{
    // Must be set before bind; it allows binding while old connections on the port are still in
    // TIME_WAIT.
    int on = 1;
    if (setsockopt(m_sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
        return false;
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(port);
    return ::bind(m_sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

bool NetSocket::Listen(int backlog) { return ::listen(m_sock, backlog) != -1; }

bool NetSocket::Accept(NetSocket& sock, char* fromIp)
{
    sockaddr_in addr;
    socklen_t addrLen = sizeof(addr);
    int fd;
    do {
        fd = ::accept(m_sock, reinterpret_cast<sockaddr*>(&addr), &addrLen);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1)
        return false;
    // Overwrites the descriptor sock held without closing it; the caller owns the new one. fromIp,
    // when given, needs 16 bytes.
    sock = fd;
    if (fromIp != nullptr) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
        std::strcpy(fromIp, text);
    }
    return true;
}

bool numericaddr(const char* host, int port, sockaddr_in* addr)
{
    sockaddr_in a;
    std::memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<unsigned short>(port));
    if (host == nullptr || inet_pton(AF_INET, host, &a.sin_addr) != 1)
        return false;
    *addr = a;
    return true;
}

int domainname2addr(const char* host, int port, sockaddr_in* addr)
{
    char service[16];
    std::snprintf(service, sizeof(service), "%d", port);

    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    // Restricting the look-up to IPv4 is what lets a result be copied as a sockaddr_in below.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;

    addrinfo* result = nullptr;
    int rc = getaddrinfo(host, service, &hints, &result);
    if (rc != 0)
        return rc;
    if (result == nullptr || result->ai_addrlen < sizeof(sockaddr_in)) {
        if (result)
            freeaddrinfo(result);
        return EAI_FAIL;
    }
    std::memcpy(addr, result->ai_addr, sizeof(sockaddr_in));
    freeaddrinfo(result);
    return 0;
}
