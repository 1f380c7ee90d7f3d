#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayServer.h"

namespace pk {
struct PlayerBaseInfo;
}

// One feature's side of the game server. Each Game<Feature>.cpp defines a class derived
// from GameFeature and registers it with QV_GAME_FEATURE(Class); the server makes one
// object of each when it starts, in the order of their names, and offers each:
//   - the store once it is open (tables of its own: CREATE TABLE IF NOT EXISTS ...);
//   - the hero's data of each world entry, to fill in what it keeps;
//   - every character's world entry, after the map change and the skills, before the
//     world's actors come into view;
//   - a bag item used, for the kinds of item the feature plays;
//   - the world messages no earlier feature took (onMessage answers whether it took it),
//     and the messages of a game connection not logged in (onNewMessage);
//   - a closed game connection, a character's new level, a tick after each poll and the
//     poll's time-out;
//   - the control commands the server does not know itself (README.md lists them).
// A feature acts on its own only when a control command says so, never because an
// unrelated request arrived.
class GameFeature {
public:
    using Conn = PlayServer::Conn;

    explicit GameFeature(PlayServer& server) : server(server) {}
    virtual ~GameFeature() = default;
    GameFeature(const GameFeature&) = delete;
    GameFeature& operator=(const GameFeature&) = delete;

    // False with why: the server does not start.
    virtual bool openStore(Store& /*store*/, std::string& /*why*/) { return true; }
    // The hero's data of a character entering the world, before it is sent: a feature
    // fills in the values it keeps (its gold, its points ...).
    virtual void heroInfo(Conn& /*c*/, pk::PlayerBaseInfo& /*hero*/) {}
    // What a feature sends a character entering the world before the hero's data: the
    // player variants that the hero's set-up reads.
    virtual void beforeHero(Conn& /*c*/) {}
    virtual void worldEntered(Conn& /*c*/) {}
    virtual bool onMessage(Conn& /*c*/, int /*id*/, pk::Reader& /*in*/) { return false; }
    // A message on a game connection that has not logged in (the arena's entry
    // carries no login): whether the feature took it.
    virtual bool onNewMessage(Conn& /*c*/, int /*id*/, pk::Reader& /*in*/) { return false; }
    virtual void closed(Conn& /*c*/) {}
    // A skill of the hero used on targets (after the world's own monsters took their hits).
    virtual void skillUsed(Conn& /*c*/, const std::vector<std::int64_t>& /*targets*/, int /*combatId*/) {}
    // The character of a connection in the world reached a new level (PlayServer::levelChanged).
    virtual void levelChanged(Conn& /*c*/, int /*level*/) {}
    // A skill the hero holds only where it stands (a map's special skill), used: its
    // cool-down in ms when the feature grants it there (the use counted), else nullopt.
    virtual std::optional<std::int32_t> useMapSkill(Conn& /*c*/, std::int32_t /*skillId*/) { return std::nullopt; }
    // A bag item of the hero used (its id and data id, the pieces asked): the use's result
    // code (PlayerUseItemResult) when the feature plays items of that kind (it has taken
    // what the use spends and told its own answers), else nullopt: GameItems then uses it
    // up as any item.
    virtual std::optional<std::int32_t> itemUsed(Conn& /*c*/, std::int64_t /*itemId*/, std::int32_t /*dataId*/,
                                                 std::int32_t /*count*/)
    {
        return std::nullopt;
    }
    // The hero teleported onto one of the world's open maps.
    virtual void mapEntered(Conn& /*c*/, std::int32_t /*mapDataId*/) {}
    // One of the world's monsters (its data id) killed by the hero.
    virtual void monsterKilled(Conn& /*c*/, int /*monsterDataId*/) {}
    virtual void tick() {}
    // The poll's time-out in ms (-1: none), shortened to the feature's next event.
    virtual int timeout(int ms) const { return ms; }

    struct Answer {
        bool ok = true;
        std::string text;  // after "ok VERB " or "error VERB: "
    };
    // A control command: nullopt when the verb is not the feature's. `args` is the rest of
    // the line after the verb.
    virtual std::optional<Answer> command(const std::string& /*verb*/, const std::string& /*args*/)
    {
        return std::nullopt;
    }

protected:
    // What SEND(conn, Name, msg) calls inside a feature.
    template <class T>
    void send(Conn& c, int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        server.send(c, id, msg, size, write);
    }

    PlayServer& server;
};

using GameFeatureMaker = std::unique_ptr<GameFeature> (*)(PlayServer&);
// Called by QV_GAME_FEATURE at start-up; the names order the features.
bool registerGameFeature(const char* name, GameFeatureMaker make);

#define QV_GAME_FEATURE(Class)                                                                                         \
    namespace {                                                                                                        \
    const bool qv_game_feature_registered = registerGameFeature(                                                       \
        #Class, [](PlayServer& s) -> std::unique_ptr<GameFeature> { return std::make_unique<Class>(s); });             \
    }
