// The game server's flowers: a character gives one flower of its bag to another player
// in the world, openly or anonymously. Each gift is kept in the store with the charm it
// brings the receiver, who sees the flower's effect. The control command "flowers" puts
// flowers in a bag; "flower-charm" tells a character's charm and the flowers received.
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_social.h"

namespace {

// The sample flowers table: item id, the charm a flower brings and its particle.
struct Flower {
    std::int32_t charm;
    std::int32_t particle;
};
const std::map<std::int32_t, Flower> kFlowers = {{7001, {1, 1}}, {7002, {9, 1}}};

// The answers of a gift.
constexpr std::int32_t kGiven = 1;
constexpr std::int32_t kNotOnline = -1;   // the receiver is not in the world
constexpr std::int32_t kNotGivable = -2;  // no flower of the table, or none in the bag
constexpr std::int32_t kNotToYourself = -3;

class GameFlowers : public GameFeature {
public:
    explicit GameFlowers(PlayServer& s) : GameFeature(s)
    {
        GameItems::knowKind(7001, 99, 10, true);
        GameItems::knowKind(7002, 99, 50, true);
    }

    bool openStore(Store& store, std::string& why) override
    {
        if (store.exec("CREATE TABLE IF NOT EXISTS flowers ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT, receiver INTEGER NOT NULL,"
                       " giver INTEGER NOT NULL, item INTEGER NOT NULL, anonymous INTEGER NOT NULL,"
                       " charm INTEGER NOT NULL)"))
            return true;
        why = store.lastError();
        return false;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (id != pk::MSG_U2GS_SendFlower || c.stage != PlayServer::Stage::World)
            return false;
        take(in, pk::ReadU2GS_SendFlower, [&](const pk::U2GS_SendFlower& m) { give(c, m); });
        return true;
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "flowers")
            return putInBag(args);
        if (verb == "flower-charm")
            return charmOf(args);
        return std::nullopt;
    }

private:
    void give(Conn& c, const pk::U2GS_SendFlower& m)
    {
        pk::GS2U_SendFlowerResult result{};
        result.result = check(c, m);
        if (result.result == kGiven) {
            const Flower& flower = kFlowers.at(m.itemDataId);
            Store::Statement s(server.store(), "INSERT INTO flowers (receiver, giver, item, anonymous, charm)"
                                               " VALUES (?, ?, ?, ?, ?)");
            s.bind(m.playerId)
                .bind(c.characterId)
                .bind(std::int64_t(m.itemDataId))
                .bind(std::int64_t(m.option == 1 ? 1 : 0))
                .bind(std::int64_t(flower.charm))
                .done();
            pk::GS2U_SendFlowerEffect effect{};
            effect.particleId = flower.particle;
            SEND(*server.worldConn(m.playerId), GS2U_SendFlowerEffect, effect);
        }
        SEND(c, GS2U_SendFlowerResult, result);
    }

    std::int32_t check(Conn& c, const pk::U2GS_SendFlower& m)
    {
        if (m.playerId == c.characterId)
            return kNotToYourself;
        if (!server.worldConn(m.playerId))
            return kNotOnline;
        GameItems* items = server.feature<GameItems>();
        if (kFlowers.count(m.itemDataId) == 0 || !items || !items->consume(c, m.itemDataId, 1))
            return kNotGivable;
        return kGiven;
    }

    // flowers [game|CONN] DATAID:COUNT...
    Answer putInBag(const std::string& args)
    {
        const char* usage = "usage: flowers [game|CONN] DATAID:COUNT... (a flower of the table, 1-99)";
        std::istringstream words(args);
        std::string which = "game", word;
        std::map<std::int32_t, std::int32_t> gifts;
        while (words >> word) {
            const auto colon = word.find(':');
            if (colon == std::string::npos) {
                which = word;
                continue;
            }
            std::int32_t dataId = 0, count = 0;
            try {
                dataId = std::stoi(word.substr(0, colon));
                count = std::stoi(word.substr(colon + 1));
            } catch (...) {
                return Answer{false, usage};
            }
            if (kFlowers.count(dataId) == 0 || count < 1 || count > 99)
                return Answer{false, usage};
            gifts[dataId] += count;
        }
        Conn* c = server.findConn(which);
        GameItems* items = server.feature<GameItems>();
        if (gifts.empty() || !c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, usage};
        for (const auto& [dataId, count] : gifts)
            if (!items->give(*c, dataId, count))
                return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(c->id)};
    }

    // flower-charm NAME: "NAME charm=N flowers=N anonymous=N"
    Answer charmOf(const std::string& name)
    {
        Store::Statement s(server.store(),
                           "SELECT COALESCE(SUM(f.charm), 0), COUNT(f.id), COALESCE(SUM(f.anonymous), 0)"
                           " FROM characters c LEFT JOIN flowers f ON f.receiver = c.id WHERE c.name = ?"
                           " GROUP BY c.id");
        s.bind(name);
        if (!s.row())
            return Answer{false, "no character " + name};
        return Answer{true, name + " charm=" + std::to_string(s.integer(0)) + " flowers=" +
                                std::to_string(s.integer(1)) + " anonymous=" + std::to_string(s.integer(2))};
    }
};

}  // namespace

QV_GAME_FEATURE(GameFlowers)
