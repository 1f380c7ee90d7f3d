// The game server's tower: each character's place in it (storey, pass, whether the pass
// is cleared, the week's best and the resets used today, kept in the store), the tower's
// state on request, entering the current or the next pass (the hero moves to the pass's
// map), a pass cleared on a control command, leaving the tower and resetting it.
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_world.h"

namespace {

// The passes of the sample "zhuxianta" table in climbing order, each its dungeon map.
struct Pass {
    int storey, pass;
    std::int32_t mapDataId;
};
constexpr Pass kPasses[] = {{1, 1, 90}, {1, 2, 91}, {2, 1, 92}};
constexpr int kPassCount = sizeof kPasses / sizeof kPasses[0];
constexpr int kResetsPerDay = 2;
constexpr int kMinLevel = 1;
constexpr int kPassSeconds = 600;  // what the window shows as the time of a pass
constexpr std::int16_t kInsideX = 300, kInsideY = 300;
// Entering (1106): 1 in; -1 level too low, -4 every pass cleared, -5 the pass under way is
// not cleared yet. Resetting (1110): 1 done; -1 no resets left, -3 not now (inside).
constexpr std::int8_t kEntered = 1, kEnterLevel = -1, kEnterAllCleared = -4, kEnterNotNow = -5;
constexpr std::int8_t kResetDone = 1, kResetNoneLeft = -1, kResetNotNow = -3;

struct Place {
    int index = 0;  // into kPasses
    bool passed = false;
    int best = -1;  // the week's best cleared pass, -1 none
    int resets = 0;
};

class GameTower : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS tower (character_id INTEGER PRIMARY KEY, "
                                   "pass_index INTEGER NOT NULL, passed INTEGER NOT NULL, best INTEGER NOT NULL, "
                                   "resets INTEGER NOT NULL)");
        if (!ok)
            why = "the tower table";
        return ok;
    }

    void closed(Conn& c) override { inside_.erase(c.characterId); }

    bool onMessage(Conn& c, int id, pk::Reader& /*in*/) override
    {
        switch (id) {
        case pk::MSG_U2GS_RequestZXTData: sendState(c); return true;
        case pk::MSG_U2GS_EnterZXT: enter(c); return true;
        case pk::MSG_U2GS_RequestResetZXT: reset(c); return true;
        case pk::MSG_U2GS_LeaveCopyMap: leave(c); return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "tower-clear")
            return std::nullopt;
        // tower-clear [game|CONN]: the pass the character is in is cleared.
        std::istringstream words(args);
        std::string who = "game";
        words >> who;
        Conn* c = server.findConn(who);
        if (!c || c->stage != PlayServer::Stage::World || !inside_.count(c->characterId))
            return Answer{false, "usage: tower-clear [game|CONN] (a character inside the tower)"};
        Place p = load(c->characterId);
        p.passed = true;
        if (p.index > p.best)
            p.best = p.index;
        save(c->characterId, p);
        server.say("tower pass " + name(p.index) + ": cleared");
        sendState(*c);
        return Answer{true, std::to_string(c->id)};
    }

private:
    static std::string name(int index)
    {
        return std::to_string(kPasses[index].storey) + "." + std::to_string(kPasses[index].pass);
    }

    Place load(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT pass_index, passed, best, resets FROM tower WHERE character_id = ?");
        q.bind(character);
        Place p;
        if (q.row()) {
            p.index = static_cast<int>(q.integer(0));
            p.passed = q.integer(1) != 0;
            p.best = static_cast<int>(q.integer(2));
            p.resets = static_cast<int>(q.integer(3));
        }
        if (p.index < 0 || p.index >= kPassCount)
            p.index = 0;
        return p;
    }

    void save(std::int64_t character, const Place& p)
    {
        Store::Statement(server.store(), "INSERT OR REPLACE INTO tower VALUES (?, ?, ?, ?, ?)")
            .bind(character)
            .bind(p.index)
            .bind(p.passed ? 1 : 0)
            .bind(p.best)
            .bind(p.resets)
            .done();
    }

    static bool finished(const Place& p) { return p.passed && p.index + 1 >= kPassCount; }

    void sendState(Conn& c)
    {
        const Place p = load(c.characterId);
        pk::GS2U_RequestZXTDataResult state{};
        state.resetsUsed = p.resets;
        state.storey = kPasses[p.index].storey;
        state.pass = kPasses[p.index].pass;
        state.seconds = kPassSeconds;
        state.value5 = kPassCount - p.index - (p.passed ? 1 : 0);  // passes left to clear
        state.bestStorey = p.best < 0 ? 0 : kPasses[p.best].storey;
        state.bestPass = p.best < 0 ? 0 : kPasses[p.best].pass;
        state.passed = p.passed ? 1 : 0;
        state.hideButton = finished(p) ? 1 : 0;
        SEND(c, GS2U_RequestZXTDataResult, state);
    }

    void enter(Conn& c)
    {
        Place p = load(c.characterId);
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_EnterZXTResult answer{};
        if (!ch || ch->level < kMinLevel)
            answer.result = kEnterLevel;
        else if (finished(p))
            answer.result = kEnterAllCleared;
        else if (inside_.count(c.characterId) && !p.passed)
            answer.result = kEnterNotNow;
        else
            answer.result = kEntered;
        SEND(c, GS2U_EnterZXTResult, answer);
        if (answer.result != kEntered)
            return;
        if (p.passed) {
            ++p.index;
            p.passed = false;
            save(c.characterId, p);
        }
        inside_.insert(c.characterId);
        pk::ChangeMap map{};
        map.mapDataId = kPasses[p.index].mapDataId;
        map.mapId = map.mapDataId;
        map.x = kInsideX;
        map.y = kInsideY;
        SEND(c, ChangeMap, map);
        server.say("tower pass " + name(p.index) + ": entered");
    }

    void reset(Conn& c)
    {
        Place p = load(c.characterId);
        pk::GS2U_RequestResetZXTResult answer{};
        if (inside_.count(c.characterId)) {
            answer.result = kResetNotNow;
        } else if (p.resets >= kResetsPerDay) {
            answer.result = kResetNoneLeft;
        } else {
            answer.result = kResetDone;
            p.index = 0;
            p.passed = false;
            ++p.resets;
            save(c.characterId, p);
            server.say("tower reset: " + std::to_string(p.resets) + " today");
        }
        SEND(c, GS2U_RequestResetZXTResult, answer);
        if (answer.result == kResetDone)
            sendState(c);
    }

    // Dungeons take the leave request first; what reaches here is the tower's or nobody's.
    void leave(Conn& c)
    {
        if (!inside_.erase(c.characterId)) {
            server.ignore(c, "U2GS_LeaveCopyMap", "not in a dungeon or the tower");
            return;
        }
        const PlayServer::Place back = server.entryPlace();
        pk::ChangeMap map{};
        map.mapDataId = back.mapDataId;
        map.mapId = back.mapId;
        map.x = back.x;
        map.y = back.y;
        SEND(c, ChangeMap, map);
        server.say("tower left");
    }

    std::set<std::int64_t> inside_;  // characters on a pass's map
};

}  // namespace

QV_GAME_FEATURE(GameTower)
