// Test support for the game connection: frame bytes, a recording message tap
// and a fixture that resets g_Net and opens a log to read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/LogTestSupport.h"
#include "protocol/GameConnection.h"
#include "protocol/MessageDispatch.h"
#include "tools/wire/Wire.h"

namespace netsupport {

// Frame bytes come from the test server's library.
using wire::compressedFrame;
using wire::frame;
using wire::putU32;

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
        g_Net.setWaitTimeout(Net::DEFAULT_WAIT_TIMEOUT_MS);
        g_Net.m_nNextRecvPackCount = 0;
        ClearDeferredMessages();
    }
    // Feeds bytes as one read would.
    bool deal(std::string bytes) { return g_Net.DealData(bytes.data(), static_cast<int>(bytes.size())); }

    bool logHas(const std::string& text) const { return contents().find(text) != std::string::npos; }

    Recorder recorder;
};

}  // namespace netsupport
