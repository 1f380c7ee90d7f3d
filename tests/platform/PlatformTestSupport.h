// Test support of the platform services: the root scene running, the game
// connection open to a loopback peer, and the frames that reached it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/AppCoreTestSupport.h"
#include "common/LoopbackPeer.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "protocol/Codec.h"

namespace testsupport {

// One frame as the peer read it: the id without its sequence bits, and the body.
struct SentFrame {
    int id = 0;
    std::string body;
};

inline std::vector<SentFrame> splitFrames(const std::string& bytes)
{
    std::vector<SentFrame> out;
    std::size_t pos = 0;
    while (pos + 6 <= bytes.size()) {
        std::uint32_t length = 0;
        std::uint16_t word = 0;
        std::memcpy(&length, bytes.data() + pos, 4);
        std::memcpy(&word, bytes.data() + pos + 4, 2);
        if (length < 6 || pos + length > bytes.size())
            break;
        out.push_back({word & 0x7FF, bytes.substr(pos + 6, length - 6)});
        pos += length;
    }
    return out;
}

// Reads a body with its generated reader; false when the reader fails or
// leaves bytes over.
template <class M>
bool decode(const std::string& body, bool (*read)(pk::Reader&, M&), M& out)
{
    pk::Reader in(body.data(), body.data() + body.size());
    return read(in, out) && in.remaining() == 0;
}

// The root scene runs and the game connection is open to a peer on 127.0.0.1.
class ConnectedFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        bridge::clearHandlers();
        bridge::clearMainThreadTasks();
        ASSERT_TRUE(peer.connect());
    }
    void TearDown() override
    {
        bridge::clearHandlers();
        bridge::clearMainThreadTasks();
        CoreFixture::TearDown();
    }
    // The hero enters the world.
    CHero* addHero(const std::string& name, int level, long long actorId)
    {
        CHero* hero = new CHero();
        hero->SetName(name);
        hero->setLevel(level);
        hero->setActorID(actorId);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        return hero;
    }
    std::vector<SentFrame> sent(int quietMs = 50) { return splitFrames(peer.received(quietMs)); }

    // Records every call of the static method with its arguments as text.
    void record(const char* cls, const char* method, const char* sig, bridge::Value result = bridge::Value())
    {
        bridge::registerHandler(cls, method, sig, [this, method, result](const std::vector<bridge::Arg>& args) {
            std::string text = method;
            for (const bridge::Arg& a : args) {
                text += " ";
                if (const int* i = std::get_if<int>(&a))
                    text += std::to_string(*i);
                else if (const long long* l = std::get_if<long long>(&a))
                    text += std::to_string(*l);
                else if (const std::string* s = std::get_if<std::string>(&a))
                    text += *s;
                else if (const bool* b = std::get_if<bool>(&a))
                    text += *b ? "true" : "false";
                else if (const float* f = std::get_if<float>(&a))
                    text += std::to_string(*f);
            }
            calls.push_back(text);
            return result;
        });
    }

    LoopbackPeer peer;
    std::vector<std::string> calls;
};

}  // namespace testsupport
