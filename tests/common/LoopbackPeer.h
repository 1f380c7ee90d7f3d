// A game server stand-in on 127.0.0.1 that g_Net connects to: the test
// reads what the client sent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "protocol/GameConnection.h"

namespace testsupport {

class LoopbackPeer {
public:
    LoopbackPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
    }
    ~LoopbackPeer()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // Connects the game connection to this peer (again, after the client
    // closed it: the earlier connection is dropped).
    bool connect()
    {
        if (m_peer >= 0) {
            ::close(m_peer);
            m_peer = -1;
        }
        if (m_port == 0 || !g_Net.connect("127.0.0.1", m_port))
            return false;
        m_peer = ::accept(m_listen, nullptr, nullptr);
        return m_peer >= 0;
    }

    // Everything that arrives within the wait (milliseconds of quiet).
    std::string received(int quietMs = 50)
    {
        std::string out;
        char buf[4096];
        pollfd p{m_peer, POLLIN, 0};
        while (m_peer >= 0 && ::poll(&p, 1, quietMs) > 0) {
            ssize_t n = ::recv(m_peer, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }

    // Writes all of bytes (blocking); false when the connection broke.
    bool sendAll(const std::string& bytes)
    {
        size_t sent = 0;
        while (m_peer >= 0 && sent < bytes.size()) {
            ssize_t n = ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return sent == bytes.size();
    }

    // The message ids of a run of frames.
    static std::vector<int> ids(const std::string& bytes)
    {
        std::vector<int> out;
        size_t pos = 0;
        while (pos + 6 <= bytes.size()) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
            const uint32_t len = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
            out.push_back(b[4] | b[5] << 8);
            if (len < 6)
                break;
            pos += len;
        }
        return out;
    }

private:
    int m_listen = -1;
    int m_peer = -1;
    int m_port = 0;
};

}  // namespace testsupport
