// A small protocol client for the server tests: a blocking loopback socket that sends
// requests built by the generated writers and reads answers with the generated readers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "netsupport/ChildProcess.h"
#include "protocol/Codec.h"

namespace testserver {

struct Received {
    int id = 0;
    int seq = 0;
    std::string body;
};

class TestClient {
public:
    TestClient() = default;
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;
    ~TestClient() { close(); }

    bool connect(int port)
    {
        close();
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        sendSeq_ = 0;
        recvSeq_ = 0;
        eof_ = false;
        stampsInOrder_ = true;
        inbox_.clear();
        seen.clear();
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Frames a message as the client does: u32 length, u16 id with the 5-bit stamp, body.
    template <class T>
    bool send(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        std::string frame(6 + size(msg), '\0');
        char* out = frame.data() + 6;
        write(out, msg);
        const auto length = static_cast<std::uint32_t>(frame.size());
        const auto word = static_cast<std::uint16_t>(id | sendSeq_ << 11);
        sendSeq_ = (sendSeq_ + 1) % 32;
        std::memcpy(frame.data(), &length, 4);
        std::memcpy(frame.data() + 4, &word, 2);
        return sendRaw(frame);
    }

    bool sendRaw(const std::string& bytes)
    {
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The next message; false on time-out or when the server closed the connection.
    // Every frame's stamp must follow the one before (0 to 31, then 0 again).
    bool next(Received& out, int timeoutMs = netsupport::kWaitMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (inbox_.size() >= 6) {
                std::uint32_t length;
                std::memcpy(&length, inbox_.data(), 4);
                if (length < 6 || length > (1u << 20))
                    return false;
                if (inbox_.size() >= length) {
                    std::uint16_t word;
                    std::memcpy(&word, inbox_.data() + 4, 2);
                    out.id = word & 0x7FF;
                    out.seq = word >> 11;
                    out.body = inbox_.substr(6, length - 6);
                    inbox_.erase(0, length);
                    stampsInOrder_ = stampsInOrder_ && out.seq == recvSeq_;
                    recvSeq_ = (out.seq + 1) % 32;
                    seen.push_back(out.id);
                    return true;
                }
            }
            if (!readSome(deadline))
                return false;
        }
    }

    // Reads messages until one of this id arrives and decodes it; the others are skipped
    // (their ids stay in `seen`). False on time-out, close or a body that does not decode.
    template <class T>
    bool expect(int id, T& out, bool (*read)(pk::Reader&, T&), int timeoutMs = netsupport::kWaitMs)
    {
        Received r;
        while (next(r, timeoutMs)) {
            if (r.id != id)
                continue;
            out = T{};
            pk::Reader in(r.body.data(), r.body.data() + r.body.size());
            return read(in, out);
        }
        return false;
    }

    // True when the server closes the connection (reading past whatever it still sends).
    bool closedByServer(int timeoutMs = netsupport::kWaitMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (readSome(deadline)) {
        }
        return eof_;
    }

    bool stampsInOrder() const { return stampsInOrder_; }

    std::vector<int> seen;

private:
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
        if (fd_ < 0 || eof_)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        inbox_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    int sendSeq_ = 0;
    int recvSeq_ = 0;
    bool eof_ = false;
    bool stampsInOrder_ = true;
    std::string inbox_;
};

}  // namespace testserver

// Sends a pk message by name: SEND_PK(client, U2LS_RequestGameServerList, msg).
#define SEND_PK(client, Name, msg) (client).send(pk::MSG_##Name, msg, pk::SizeOf##Name, pk::Write##Name)
// Reads until the named message arrives: EXPECT_PK(client, GS2U_LoginResult, out).
#define EXPECT_PK(client, Name, out) (client).expect(pk::MSG_##Name, out, pk::Read##Name)
