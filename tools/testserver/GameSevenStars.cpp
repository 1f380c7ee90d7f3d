// The game server's seven stars: the stars the hero has lit, the practice under way
// (a star and when it started) and the chosen morph and automatic transformation
// switch (player variants 2 and 3), kept in the store. Star n is practised after
// star n - 1 is lit and takes n x 600 seconds; finishing it at once costs 100 money.
// Morph n (player variant 2 = 156 + n) opens with n stars lit. A practice whose time
// ran out while the hero was away is lit on the next world entry; one under way ends
// early only by the `destiny` control command.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr int kStars = 7;
constexpr int kSecondsAStar = 600;
constexpr std::int64_t kFastFixMoney = 100;
constexpr int kMorphs = 4;
constexpr int kMorphBase = 156;
constexpr int kMorphVariant = 2;
constexpr int kSwitchVariant = 3;
constexpr int kAutoBit = 1 << 9;

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

class GameSevenStars : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const char* tables = "CREATE TABLE IF NOT EXISTS seven_stars (character INTEGER PRIMARY KEY,"
                             " lit INTEGER NOT NULL, practised INTEGER NOT NULL, started INTEGER NOT NULL,"
                             " morph INTEGER NOT NULL, auto INTEGER NOT NULL);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    void worldEntered(Conn& c) override
    {
        Stars s = load(c.characterId);
        if (s.practised > 0 && left(s) <= 0) {
            s.lit = s.practised;
            s.practised = 0;
            save(c.characterId, s);
        }
        sendVariants(c, s);
        pk::GS2U_FixedDestiny lit{};
        for (int star = 1; star <= s.lit; ++star)
            lit.stars.push_back(pk::activeDestiny{star});
        SEND(c, GS2U_FixedDestiny, lit);
        if (s.practised > 0)
            sendPractice(c, s);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_FixDestiny:
            take(in, pk::ReadU2GS_FixDestiny, [&](const auto& m) { fix(c, m.starId); });
            return true;
        case pk::MSG_U2GS_FastFixDestiny:
            take(in, pk::ReadU2GS_FastFixDestiny, [&](const auto& m) { fastFix(c, m.starId); });
            return true;
        case pk::MSG_U2GS_DestinySet:
            take(in, pk::ReadU2GS_DestinySet, [&](const auto& m) { destinySet(c, m.kind, m.value); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "destiny")
            return std::nullopt;
        const char* usage = "usage: destiny [game|CONN] done";
        std::istringstream words(args);
        std::string which = "game", word;
        bool done = false;
        while (words >> word) {
            if (word == "done")
                done = true;
            else
                which = word;
        }
        Conn* c = server.findConn(which);
        if (!done || !c || c->stage != PlayServer::Stage::World)
            return Answer{false, usage};
        Stars s = load(c->characterId);
        if (s.practised == 0)
            return Answer{false, "no practice under way"};
        light(*c, s);
        return Answer{true, std::to_string(c->id)};
    }

private:
    struct Stars {
        int lit = 0;        // stars 1 to lit are lit
        int practised = 0;  // the star under practice, 0 for none
        std::int64_t started = 0;
        int morph = 0;  // 1 to 4, 0 for none
        bool autoOn = false;
    };

    Stars load(std::int64_t character)
    {
        Stars s;
        Store::Statement q(server.store(),
                           "SELECT lit, practised, started, morph, auto FROM seven_stars WHERE character = ?");
        if (q.bind(character).row()) {
            s.lit = int(q.integer(0));
            s.practised = int(q.integer(1));
            s.started = q.integer(2);
            s.morph = int(q.integer(3));
            s.autoOn = q.integer(4) != 0;
        }
        return s;
    }

    void save(std::int64_t character, const Stars& s)
    {
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO seven_stars (character, lit, practised, started,"
                                           " morph, auto) VALUES (?, ?, ?, ?, ?, ?)");
        q.bind(character).bind(s.lit).bind(s.practised).bind(s.started).bind(s.morph).bind(s.autoOn ? 1 : 0).done();
    }

    static std::int64_t left(const Stars& s) { return s.started + s.practised * kSecondsAStar - now(); }

    void sendVariants(Conn& c, const Stars& s)
    {
        pk::GS2U_VariantDataSet v{};
        v.set = 1;
        v.variants.push_back(pk::VariantData{kMorphVariant, s.morph > 0 ? kMorphBase + s.morph : 0});
        v.variants.push_back(pk::VariantData{kSwitchVariant, s.autoOn ? kAutoBit : 0});
        SEND(c, GS2U_VariantDataSet, v);
    }

    void sendPractice(Conn& c, const Stars& s)
    {
        pk::GS2U_UpdateDestinyInfo info{};
        info.starId = s.practised;
        info.seconds = std::int32_t(std::max<std::int64_t>(left(s), 0));
        SEND(c, GS2U_UpdateDestinyInfo, info);
    }

    void answer(Conn& c)
    {
        pk::GS2U_FixDestinyResult done{};
        SEND(c, GS2U_FixDestinyResult, done);
    }

    // "seven WHAT CHARACTER DETAIL result=R".
    void say(const Conn& c, const std::string& what, const std::string& detail, int result)
    {
        server.say("seven " + what + " " + std::to_string(c.characterId) + " " + detail +
                   " result=" + std::to_string(result));
    }

    // The star under practice is lit.
    void light(Conn& c, Stars& s)
    {
        const int star = s.practised;
        s.lit = star;
        s.practised = 0;
        save(c.characterId, s);
        pk::GS2U_ActiveDestiny lit{};
        lit.starId = star;
        SEND(c, GS2U_ActiveDestiny, lit);
    }

    // 0 started; -1 no such star; -2 lit already; -3 the star before is not lit;
    // -4 another practice is under way.
    void fix(Conn& c, int star)
    {
        Stars s = load(c.characterId);
        int result = 0;
        if (star < 1 || star > kStars)
            result = -1;
        else if (star <= s.lit)
            result = -2;
        else if (star > s.lit + 1)
            result = -3;
        else if (s.practised != 0 && s.practised != star)
            result = -4;
        if (result == 0 && s.practised == 0) {
            s.practised = star;
            s.started = now();
            save(c.characterId, s);
        }
        say(c, "fix", "star=" + std::to_string(star), result);
        answer(c);
        if (result == 0)
            sendPractice(c, s);
    }

    // 0 lit; -1 not the practice under way; -2 the purse is short.
    void fastFix(Conn& c, int star)
    {
        Stars s = load(c.characterId);
        GameItems* items = server.feature<GameItems>();
        int result = 0;
        if (s.practised == 0 || star != s.practised)
            result = -1;
        else if (!items || !items->pay(c, kFastFixMoney))
            result = -2;
        say(c, "fastfix", "star=" + std::to_string(star), result);
        answer(c);
        if (result == 0)
            light(c, s);
    }

    // Kind 0, the automatic transformation: 1 switched (value 1 on, 0 off), -1 another
    // value. Kind 1, a morph (value 156 + n): 1 chosen, -1 fewer than n stars lit,
    // -2 no such morph. Other kinds: -2.
    void destinySet(Conn& c, int kind, int value)
    {
        Stars s = load(c.characterId);
        int result = 1;
        if (kind == 0) {
            if (value == 0 || value == 1)
                s.autoOn = value == 1;
            else
                result = -1;
        } else if (kind == 1) {
            const int morph = value - kMorphBase;
            if (morph < 1 || morph > kMorphs)
                result = -2;
            else if (s.lit < morph)
                result = -1;
            else
                s.morph = morph;
        } else {
            result = -2;
        }
        say(c, "set", "kind=" + std::to_string(kind) + " value=" + std::to_string(value), result);
        if (result == 1) {
            save(c.characterId, s);
            sendVariants(c, s);
        }
        pk::GS2U_DestinySetResult reply{};
        reply.kind = std::int8_t(kind);
        reply.result = std::int8_t(result);
        SEND(c, GS2U_DestinySetResult, reply);
    }
};

QV_GAME_FEATURE(GameSevenStars)
