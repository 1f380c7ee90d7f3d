// The guild beast of the game server: each guild's beast with its level and growth, each
// member's plays and feedings left today, the state (1434) on request and the answers to
// playing, feeding (which costs guild contribution) and challenging; an officer's call of
// the boss of a level the beast has reached, which starts the boss fight and the call's
// cool-down and is told to every member in the world; entering the boss's lair (map 149)
// while the fight lasts. The control commands "guild-beast" (a guild's beast set to a
// level) and "guild-beast-won" (the boss falls: the members in the lair hear of the win)
// are the only things it does on its own.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"

namespace {

// The first level of the sample beast table.
constexpr int kPlays = 3;
constexpr int kFeeds = 5;
constexpr int kGrowthValue = 1000;
constexpr int kPlayGrowth = 10;
constexpr int kFeedGrowth = 50;
constexpr int kFeedContribution = 100;
// The boss calls: the sample table's boss of each level, the call's cool-down and the
// fight's length.
constexpr int kFirstBossLevel = 2;
constexpr int kLastBossLevel = 4;
constexpr std::int32_t kBossIds[] = {9002, 9003, 9004};
constexpr std::int64_t kBossCooldown = 3600;
constexpr std::int64_t kBossFight = 600;
constexpr std::int64_t kChairman = 3;
// The boss's lair (the sample map 149) and where a member enters it, in cells.
constexpr std::int32_t kLairMap = 149;
constexpr std::int16_t kLairX = 600, kLairY = 300;

class GameGuildBeast : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS guild_beasts (guild INTEGER PRIMARY KEY, level INTEGER NOT NULL DEFAULT 1,"
            " growth INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE IF NOT EXISTS guild_beast_turns (character INTEGER PRIMARY KEY,"
            " plays INTEGER NOT NULL, feeds INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS guild_beast_bosses (guild INTEGER PRIMARY KEY,"
            " level INTEGER NOT NULL, ready_at INTEGER NOT NULL, fight_until INTEGER NOT NULL)",
        };
        for (const char* sql : kTables) {
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_requestGetGuildGodAnimal: state(c); return true;
        case pk::MSG_U2GS_requestGodAnimalInteraction:
            take(in, pk::ReadU2GS_requestGodAnimalInteraction,
                 [&](const pk::U2GS_requestGodAnimalInteraction& m) { interact(c, m.kind); });
            return true;
        case pk::MSG_U2GS_requestGodAnimalFightBoss:
            take(in, pk::ReadU2GS_requestGodAnimalFightBoss,
                 [&](const pk::U2GS_requestGodAnimalFightBoss& m) { callBoss(c, m.level, m.bossId); });
            return true;
        case pk::MSG_U2GS_requestEnterAnimalFightBossMap: enterLair(c); return true;
        default: return false;
        }
    }

    void closed(Conn& c) override { inLair_.erase(c.characterId); }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "guild-beast-won")
            return won(args);
        if (verb == "guild-beast-leave")
            return leave(args);
        if (verb != "guild-beast")
            return std::nullopt;
        // guild-beast GUILD LEVEL: the guild's beast at that level (growth kept); its members
        // in the world get the beast's state.
        std::istringstream words(args);
        std::string name;
        std::int64_t level = 0;
        words >> name >> level;
        Store::Statement q(server.store(), "SELECT id FROM guilds WHERE name = ?");
        if (!words || level < 1 || level > kLastBossLevel || !q.bind(name).row())
            return Answer{false, "usage: guild-beast GUILD LEVEL (a guild, level 1-4)"};
        const std::int64_t guild = q.integer(0);
        Beast b = beast(guild);
        b.level = static_cast<int>(level);
        Store::Statement s(server.store(), "INSERT INTO guild_beasts (guild, level, growth) VALUES (?, ?, ?)"
                                           " ON CONFLICT(guild) DO UPDATE SET level = excluded.level");
        s.bind(guild).bind(level).bind(std::int64_t(b.growth)).done();
        return Answer{true, std::to_string(tellMembers(guild))};
    }

private:
    // guild-beast-leave game|CONN: the connection's hero leaves the lair for the entry place.
    Answer leave(const std::string& who)
    {
        Conn* c = server.findConn(who);
        if (!c || c->stage != PlayServer::Stage::World)
            return Answer{false, "usage: guild-beast-leave game|CONN (a connection in the world)"};
        inLair_.erase(c->characterId);
        server.returnToEntry(*c);
        return Answer{true, std::to_string(c->id)};
    }

    // guild-beast-won GUILD: the guild's boss falls; the fight is over and every member in
    // the lair hears of the win.
    Answer won(const std::string& name)
    {
        Store::Statement q(server.store(), "SELECT id FROM guilds WHERE name = ?");
        if (!q.bind(name).row())
            return Answer{false, "usage: guild-beast-won GUILD"};
        const std::int64_t guild = q.integer(0);
        if (boss(guild).fightUntil <= now())
            return Answer{false, "no boss fight under way for " + name};
        Store::Statement s(server.store(), "UPDATE guild_beast_bosses SET fight_until = ? WHERE guild = ?");
        s.bind(now()).bind(guild).done();
        int told = 0;
        for (auto it = inLair_.begin(); it != inLair_.end();) {
            Conn* to = it->second == guild ? server.worldConn(it->first) : nullptr;
            if (!to) {
                ++it;
                continue;
            }
            pk::GS2U_GodAnimalFightBossResult result{};
            result.result = 1;
            SEND(*to, GS2U_GodAnimalFightBossResult, result);
            ++told;
            it = inLair_.erase(it);
        }
        return Answer{true, std::to_string(told)};
    }

    // A member enters the lair of the guild's boss while its fight lasts: 1 and the map
    // change, else -2.
    void enterLair(Conn& c)
    {
        pk::GS2U_resultEnterGodAnimalFightBossMap a{};
        const std::optional<Me> m = me(c);
        a.result = m && boss(m->guild).fightUntil > now() ? 1 : -2;
        SEND(c, GS2U_resultEnterGodAnimalFightBossMap, a);
        if (a.result != 1)
            return;
        pk::ChangeMap map{};
        map.mapDataId = kLairMap;
        map.mapId = kLairMap;
        map.x = kLairX;
        map.y = kLairY;
        SEND(c, ChangeMap, map);
        inLair_[c.characterId] = m->guild;
    }

    struct Me {
        std::int64_t guild;
        std::int64_t contribution;
        std::int64_t rank;
    };
    struct Boss {
        std::int64_t readyAt = 0;
        std::int64_t fightUntil = 0;
    };
    struct Beast {
        int level = 1;
        int growth = 0;
    };
    struct Turns {
        int plays = kPlays;
        int feeds = kFeeds;
    };

    std::optional<Me> me(const Conn& c)
    {
        Store::Statement s(server.store(), "SELECT guild, contribution, rank FROM guild_members WHERE character = ?");
        s.bind(c.characterId);
        if (!s.row())
            return std::nullopt;
        return Me{s.integer(0), s.integer(1), s.integer(2)};
    }
    Beast beast(std::int64_t guild)
    {
        Store::Statement s(server.store(), "SELECT level, growth FROM guild_beasts WHERE guild = ?");
        s.bind(guild);
        if (!s.row())
            return Beast{};
        return Beast{static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1))};
    }
    Boss boss(std::int64_t guild)
    {
        Store::Statement s(server.store(), "SELECT ready_at, fight_until FROM guild_beast_bosses WHERE guild = ?");
        s.bind(guild);
        if (!s.row())
            return Boss{};
        return Boss{s.integer(0), s.integer(1)};
    }
    static std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }
    // The beast's state to each member in the world; how many were told.
    int tellMembers(std::int64_t guild)
    {
        std::vector<std::int64_t> members;
        Store::Statement s(server.store(), "SELECT character FROM guild_members WHERE guild = ?");
        s.bind(guild);
        while (s.row())
            members.push_back(s.integer(0));
        int told = 0;
        for (std::int64_t id : members) {
            if (Conn* to = server.worldConn(id)) {
                state(*to);
                ++told;
            }
        }
        return told;
    }
    Turns turns(const Conn& c)
    {
        Store::Statement s(server.store(), "SELECT plays, feeds FROM guild_beast_turns WHERE character = ?");
        s.bind(c.characterId);
        if (!s.row())
            return Turns{};
        return Turns{static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1))};
    }
    void keep(const Conn& c, std::int64_t guild, const Beast& b, const Turns& t)
    {
        Store::Statement s(server.store(),
                           "INSERT INTO guild_beasts (guild, level, growth) VALUES (?, ?, ?)"
                           " ON CONFLICT(guild) DO UPDATE SET level = excluded.level, growth = excluded.growth");
        s.bind(guild).bind(std::int64_t(b.level)).bind(std::int64_t(b.growth)).done();
        Store::Statement u(server.store(),
                           "INSERT INTO guild_beast_turns (character, plays, feeds) VALUES (?, ?, ?)"
                           " ON CONFLICT(character) DO UPDATE SET plays = excluded.plays, feeds = excluded.feeds");
        u.bind(c.characterId).bind(std::int64_t(t.plays)).bind(std::int64_t(t.feeds)).done();
    }

    void state(Conn& c)
    {
        const std::optional<Me> m = me(c);
        if (!m)
            return;
        const Beast b = beast(m->guild);
        const Turns t = turns(c);
        pk::GS2U_guildGodAnimal s{};
        s.level = static_cast<std::int8_t>(b.level);
        s.growth = b.growth;
        s.money = static_cast<std::int32_t>(std::min<std::int64_t>(m->contribution, INT32_MAX));
        s.plays = static_cast<std::int8_t>(t.plays);
        s.feedings = static_cast<std::int8_t>(t.feeds);
        const Boss called = boss(m->guild);
        const std::int64_t at = now();
        s.bossCooldown = static_cast<std::int32_t>(std::max<std::int64_t>(0, called.readyAt - at));
        s.bossFight = called.fightUntil > at ? 1 : 0;
        s.bossTimeLeft = static_cast<std::int32_t>(std::max<std::int64_t>(0, called.fightUntil - at));
        SEND(c, GS2U_guildGodAnimal, s);
    }

    // An officer calls the boss of a level the beast has reached, once the cool-down is over:
    // 1, else -3 outside a guild or below the elders, -2 while cooling down, -1 for a level
    // the beast has not reached or a boss that is not that level's.
    void callBoss(Conn& c, std::int8_t level, std::int32_t bossId)
    {
        pk::GS2U_resultGodAnimalFightBoss a{};
        const std::optional<Me> m = me(c);
        const bool known =
            level >= kFirstBossLevel && level <= kLastBossLevel && kBossIds[level - kFirstBossLevel] == bossId;
        if (!m || m->rank < 1 || m->rank > kChairman)
            a.result = -3;
        else if (boss(m->guild).readyAt > now())
            a.result = -2;
        else if (!known || beast(m->guild).level < level)
            a.result = -1;
        else
            a.result = 1;
        if (a.result == 1) {
            Store::Statement s(
                server.store(),
                "INSERT INTO guild_beast_bosses (guild, level, ready_at, fight_until) VALUES (?, ?, ?, ?)"
                " ON CONFLICT(guild) DO UPDATE SET level = excluded.level,"
                " ready_at = excluded.ready_at, fight_until = excluded.fight_until");
            s.bind(m->guild).bind(std::int64_t(level)).bind(now() + kBossCooldown).bind(now() + kBossFight).done();
        }
        SEND(c, GS2U_resultGodAnimalFightBoss, a);
        if (a.result == 1)
            tellMembers(m->guild);
    }

    void interact(Conn& c, std::int8_t kind)
    {
        pk::GS2U_resultGodAnimalInteraction a{};
        a.kind = kind;
        const std::optional<Me> m = me(c);
        Beast b = m ? beast(m->guild) : Beast{};
        Turns t = turns(c);
        if (!m) {
            a.result = -2;
        } else if (kind == 1) {
            a.result = t.plays > 0 ? 1 : -1;
            if (a.result == 1) {
                --t.plays;
                b.growth = std::min(kGrowthValue, b.growth + kPlayGrowth);
            }
            a.count = static_cast<std::int8_t>(t.plays);
        } else if (kind == 2) {
            a.result = t.feeds < 1 ? -1 : m->contribution < kFeedContribution ? -3 : 2;
            if (a.result == 2) {
                --t.feeds;
                b.growth = std::min(kGrowthValue, b.growth + kFeedGrowth);
                Store::Statement s(server.store(),
                                   "UPDATE guild_members SET contribution = contribution - ? WHERE character = ?");
                s.bind(std::int64_t(kFeedContribution)).bind(c.characterId).done();
            }
            a.count = static_cast<std::int8_t>(t.feeds);
        } else {
            a.result = -3;  // a level-1 beast takes no challenge
        }
        if (m && a.result > 0)
            keep(c, m->guild, b, t);
        SEND(c, GS2U_resultGodAnimalInteraction, a);
    }

    std::map<std::int64_t, std::int64_t> inLair_;  // the characters in a boss's lair, and their guild
};

}  // namespace

QV_GAME_FEATURE(GameGuildBeast)
