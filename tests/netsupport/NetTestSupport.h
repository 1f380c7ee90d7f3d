// Test support for the game connection: frame bytes, a recording message tap
// and a fixture that resets g_Net and opens a log to read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <zlib.h>

#include "common/LogTestSupport.h"
#include "common/Net.h"
#include "protocol/MessageDispatch.h"

namespace netsupport {

inline void putU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string frame(int id, int seq, const std::string& body = "")
{
    std::string f;
    putU32(f, static_cast<uint32_t>(6 + body.size()));
    uint16_t word = static_cast<uint16_t>((id & 0x7FF) | (seq & 31) << 11);
    f.push_back(static_cast<char>(word & 0xFF));
    f.push_back(static_cast<char>(word >> 8));
    return f + body;
}

// A compressed frame holding `content` (a run of frames): length with bit 31
// set (declared, or the real one), an unused message word, the zlib data.
inline std::string compressed(const std::string& content, uint32_t declared = 0, int level = 6)
{
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::string data(size, '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
              static_cast<uLong>(content.size()), level);
    data.resize(size);
    std::string f;
    putU32(f, (declared ? declared : static_cast<uint32_t>(6 + data.size())) | 0x80000000u);
    f += std::string(2, '\0');
    return f + data;
}

struct Seen {
    int id;
    std::string body;
};

// Records every message that reaches the module dispatchers; onMessage, when
// set, runs for each one like a handler would.
struct Recorder {
    std::vector<Seen> seen;
    std::function<void(int id)> onMessage;

    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const Seen& s : seen)
            out.push_back(s.id);
        return out;
    }
    static Recorder*& current()
    {
        static Recorder* r = nullptr;
        return r;
    }
    static void tap(char* msg, int len)
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
        int id = b[0] | b[1] << 8;
        Recorder* r = current();
        r->seen.push_back({id, std::string(msg + 2, static_cast<size_t>(len - 2))});
        if (r->onMessage)
            r->onMessage(id);
    }
};

inline int& recvErrorCount()
{
    static int n = 0;
    return n;
}

class NetFixture : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
        resetNet();
        Recorder::current() = &recorder;
        SetMessageTap(&Recorder::tap);
        recvErrorCount() = 0;
        g_Net.setSocketRecvError([] { ++recvErrorCount(); });
    }
    void TearDown() override
    {
        SetMessageTap(nullptr);
        g_Net.setSocketRecvError(nullptr);
        resetNet();
        Recorder::current() = nullptr;
        LogFixture::TearDown();
    }
    static void resetNet()
    {
        g_Net.closeSocket();
        g_Net.clearFrameSkipCounter();
        g_Net.waitUntilReceived(-1);
        g_Net.m_nNextRecvPackCount = 0;
        ClearDeferredMessages();
    }
    // Feeds bytes as one read would.
    bool deal(std::string bytes) { return g_Net.DealData(bytes.data(), static_cast<int>(bytes.size())); }

    bool logHas(const std::string& text) const { return contents().find(text) != std::string::npos; }

    Recorder recorder;
};

}  // namespace netsupport
