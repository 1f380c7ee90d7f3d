// Support of the world tests: the root scene running on a resource set, a
// hero entered through its base record, map changes through the server's
// message, and the frames the client sent to a loopback peer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "UI/MessageTips.h"
#include "common/AppCoreTestSupport.h"
#include "common/LoopbackPeer.h"
#include "common/tables/DataFile.h"
#include "engine/ResourceLoader.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CMonster.h"
#include "game/map/Map.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_world.h"

namespace worldtest {

// One frame the client sent: the id without its sequence stamp, and the body.
struct Sent {
    int id;
    std::string body;
    template <class T>
    T field(size_t at) const
    {
        T v{};
        if (at + sizeof v <= body.size())
            std::memcpy(&v, body.data() + at, sizeof v);
        return v;
    }
};

inline std::vector<Sent> frames(const std::string& bytes)
{
    std::vector<Sent> out;
    size_t pos = 0;
    while (pos + 6 <= bytes.size()) {
        uint32_t len = 0;
        uint16_t id = 0;
        std::memcpy(&len, bytes.data() + pos, 4);
        std::memcpy(&id, bytes.data() + pos + 4, 2);
        if (len < 6 || pos + len > bytes.size())
            break;
        out.push_back(Sent{id & 0x7FF, bytes.substr(pos + 6, len - 6)});
        pos += len;
    }
    return out;
}

// One frame of a message to the client: length, id, body.
template <class T>
std::string frameOf(int id, const T& record, void (*write)(char*&, const T&), size_t (*size)(const T&))
{
    std::string body(size(record), '\0');
    char* out = body.data();
    write(out, record);
    body.resize(size_t(out - body.data()));
    std::string frame(6, '\0');
    const uint32_t length = uint32_t(body.size() + 6);
    const uint16_t word = uint16_t(id);
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &word, 2);
    return frame + body;
}

inline std::vector<int> ids(const std::vector<Sent>& sent)
{
    std::vector<int> out;
    for (const Sent& s : sent)
        out.push_back(s.id);
    return out;
}

// The root scene on a resource root of its own choosing.
class WorldFixture : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Texts up to 2000, each "t<id>" beyond the core's own.
        std::string texts = testsupport::textTable();
        for (int id = 1501; id <= 2000; ++id)
            texts += "t" + std::to_string(id) + "^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(texts);
        // A second apart each: no tip waits behind the one before it.
        // No player head with its power bar here: slides are allowed as by a full bar.
        CGameMainUI::instance()->setCanSlideMove(true);
        MessageTips::setClock(+[]() -> int64_t {
            static int64_t now = 0;
            return now += 1000;
        });
    }
    void TearDown() override
    {
        testsupport::finishResourceLoads();
        MessageTips::setClock(nullptr);
        CGameMainUI::instance()->clearCanSlideMove();
        CoreFixture::TearDown();
    }

    void useRoot(const std::string& root) { datafile::SetRoot(root); }
    // Frames until the condition holds (loads and messages arrive meanwhile).
    template <class Done>
    bool frameUntil(Done done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            eng::ResourceLoader::getInstance()->waitUntilIdle();
            frame();
        }
        return done();
    }

    // The hero's base record: enters the world and makes the hero.
    CHero* enterAsHero(long long id, int camp = 0, int sex = 0)
    {
        pk::PlayerBaseInfo info{};
        info.playerId = id;
        info.name = "Hero";
        info.camp = int8_t(camp);
        info.sex = int8_t(sex);
        info.level = 10;
        pk::OnPlayerBaseInfo(&info);
        return game::hero();
    }
    void changeMap(int mapDataId, int x, int y, long long serverMapId = 500)
    {
        pk::ChangeMap cm{};
        cm.mapDataId = mapDataId;
        cm.mapId = serverMapId;
        cm.x = int16_t(x);
        cm.y = int16_t(y);
        pk::OnChangeMap(&cm);
    }
    Map* map() const { return GameScene::GetMap(); }
    // A monster of data id 1 with full life, brought into view by a look list.
    CMonster* monster(long long id, int x, int y)
    {
        pk::LookInfoMonsterList list;
        pk::LookInfoMonster m;
        m.monsterId = id;
        m.monsterDataId = 1;
        m.x = int16_t(x);
        m.y = int16_t(y);
        m.speed = 100;
        m.hpPercent = 100;
        list.monsters.push_back(m);
        pk::OnLookInfoMonsterList(&list);
        return dynamic_cast<CMonster*>(GameScene::GetActorManager()->FindActor(id));
    }
    HeroRoutingModule* heroRouting() const
    {
        CHero* hero = game::hero();
        return hero ? hero->GetHeroRoutingModule() : nullptr;
    }
    // Connects the game connection to a loopback peer.
    void connect() { ASSERT_TRUE(server.connect()); }
    // What the client sent since the last call, heartbeats left out.
    std::vector<Sent> sent()
    {
        std::vector<Sent> out;
        for (const Sent& s : worldtest::frames(server.received()))
            if (s.id != kHeartBeat)
                out.push_back(s);
        return out;
    }
    // The same, the daily window's points poll left out too: it can fall in any frame
    // of a test that lists what it sent.
    std::vector<Sent> sentBesidesPointsPoll()
    {
        std::vector<Sent> out;
        for (const Sent& s : sent())
            if (s.id != pk::MSG_U2GS_RequestActiveCount)
                out.push_back(s);
        return out;
    }
    // The one request sent since the last look (the points poll left out), read with its reader.
    template <class T>
    T onlyRequest(int id, bool (*read)(pk::Reader&, T&))
    {
        const std::vector<Sent> out = sentBesidesPointsPoll();
        T msg{};
        EXPECT_EQ(std::vector<int>{id}, worldtest::ids(out));
        if (out.size() == 1 && out[0].id == id) {
            pk::Reader in(out[0].body.data(), out[0].body.data() + out[0].body.size());
            EXPECT_TRUE(read(in, msg)) << id;
        }
        return msg;
    }
    static constexpr int kHeartBeat = 1013;

    testsupport::LoopbackPeer server;
};

}  // namespace worldtest
