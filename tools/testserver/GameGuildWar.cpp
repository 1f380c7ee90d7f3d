// The territory war of the game server: guilds enrolled for the battle with their scores,
// and the manors with the guild that holds each, in the store. Enrolling (an officer of
// a guild, on the day's manor map: map 4 on Mondays, 8 on Wednesdays, 7 on Fridays, by
// the server's clock), the score list, entering the battle (an enrolled guild's member on
// that map and day, moved onto its battle map 131, 132 or 133), the battle award and giving up a manor (the holder's,
// the chairman only for giving up) and who holds a manor. The control commands "territory-score" (a guild's score, told
// to the enrolled guilds' members), "territory-open" (the guilds let into the manor, told to everyone in the world),
// "territory-battle" (a character moved onto a battle map), "territory-leave" (back to the entry place) and "manor" (a
// manor handed to a guild) are the only things
// it does on its own.
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr std::int64_t kChairman = 3;
constexpr std::int64_t kViceChairman = 2;

// The manor maps and their weekdays (0 Sunday).
struct Manor {
    int weekday;
    int map;
    int battleMap;  // where its battle is fought
};
constexpr Manor kManors[] = {{1, 4, 131}, {3, 8, 132}, {5, 7, 133}};
constexpr std::int16_t kBattleX = 600, kBattleY = 300;  // where a battle map is entered, in cells

class GameGuildWar : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS territory_enrolments (guild INTEGER PRIMARY KEY,"
            " score INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE IF NOT EXISTS territory_manors (map INTEGER PRIMARY KEY, guild INTEGER NOT NULL,"
            " awarded INTEGER NOT NULL DEFAULT 0)",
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
        case pk::MSG_U2GS_EnrollUnionBattle:
            take(in, pk::ReadU2GS_EnrollUnionBattle, [&](const pk::U2GS_EnrollUnionBattle&) { enrol(c); });
            return true;
        case pk::MSG_U2GS_RequestUnionScore:
            take(in, pk::ReadU2GS_RequestUnionScore, [&](const pk::U2GS_RequestUnionScore&) { scores(c); });
            return true;
        case pk::MSG_U2GS_RequestEnterUnionBattle:
            take(in, pk::ReadU2GS_RequestEnterUnionBattle, [&](const pk::U2GS_RequestEnterUnionBattle&) { enter(c); });
            return true;
        case pk::MSG_U2GS_GainUnionBattleAward:
            take(in, pk::ReadU2GS_GainUnionBattleAward,
                 [&](const pk::U2GS_GainUnionBattleAward& m) { award(c, m.mapId); });
            return true;
        case pk::MSG_U2GS_GaveUpManor:
            take(in, pk::ReadU2GS_GaveUpManor, [&](const pk::U2GS_GaveUpManor& m) { giveUp(c, m.mapId); });
            return true;
        case pk::MSG_U2GS_GetManorOccupy:
            take(in, pk::ReadU2GS_GetManorOccupy, [&](const pk::U2GS_GetManorOccupy& m) { holder(c, m.mapId); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        std::istringstream words(args);
        if (verb == "territory-score") {
            // territory-score GUILD SCORE: the guild (enrolled if it was not) takes the score;
            // every enrolled guild's member in the world gets the list.
            std::string name;
            std::int64_t score = 0;
            words >> name >> score;
            const std::optional<std::int64_t> guild = guildNamed(name);
            if (!words || !guild || score < INT32_MIN || score > INT32_MAX)
                return Answer{false, "usage: territory-score GUILD SCORE (a guild, a 32-bit score)"};
            Store::Statement s(server.store(), "INSERT INTO territory_enrolments (guild, score) VALUES (?, ?)"
                                               " ON CONFLICT(guild) DO UPDATE SET score = excluded.score");
            s.bind(*guild).bind(score).done();
            const pk::GS2U__UnionScore list = scoreList();
            int told = 0;
            for (const pk::unionScore& row : list.scores) {
                for (std::int64_t character : members(row.guildId)) {
                    if (Conn* to = server.worldConn(character)) {
                        SEND(*to, GS2U__UnionScore, list);
                        ++told;
                    }
                }
            }
            return Answer{true, std::to_string(told)};
        }
        if (verb == "territory-open") {
            // territory-open GUILD...: the guilds let into the manor, told to everyone in the world.
            pk::GS2U_CanEnterManorUnionID open;
            for (std::string name; words >> name;) {
                const std::optional<std::int64_t> guild = guildNamed(name);
                if (!guild)
                    return Answer{false, "no guild " + name};
                open.guildIds.push_back(*guild);
            }
            if (open.guildIds.empty())
                return Answer{false, "usage: territory-open GUILD..."};
            int told = 0;
            Store::Statement q(server.store(), "SELECT id FROM characters");
            while (q.row()) {
                if (Conn* to = server.worldConn(q.integer(0))) {
                    SEND(*to, GS2U_CanEnterManorUnionID, open);
                    ++told;
                }
            }
            return Answer{true, std::to_string(told)};
        }
        if (verb == "territory-battle") {
            // territory-battle game|CONN MAP: the connection's character is moved onto the
            // battle map (131 to 133), as the battle's opening moves the enrolled guilds.
            std::string who;
            int map = 0;
            words >> who >> map;
            Conn* c = server.findConn(who);
            bool battle = false;
            for (const Manor& m : kManors)
                battle = battle || m.battleMap == map;
            if (!words || !c || c->stage != PlayServer::Stage::World || !battle)
                return Answer{false, "usage: territory-battle game|CONN MAP (a connection in the world, 131-133)"};
            toBattle(*c, map);
            return Answer{true, std::to_string(c->id) + " " + std::to_string(map)};
        }
        if (verb == "territory-leave") {
            // territory-leave game|CONN: the connection's character leaves the battle map for
            // the entry place, as the battle's end sends its fighters back.
            std::string who;
            words >> who;
            Conn* c = server.findConn(who);
            if (!c || c->stage != PlayServer::Stage::World)
                return Answer{false, "usage: territory-leave game|CONN (a connection in the world)"};
            server.returnToEntry(*c);
            return Answer{true, std::to_string(c->id)};
        }
        if (verb == "manor") {
            // manor MAP GUILD|none: the manor of that map goes to the guild (or to nobody).
            std::int64_t map = 0;
            std::string name;
            words >> map >> name;
            if (!words)
                return Answer{false, "usage: manor MAP GUILD|none"};
            Store::Statement d(server.store(), "DELETE FROM territory_manors WHERE map = ?");
            d.bind(map).done();
            if (name == "none")
                return Answer{true, std::to_string(map)};
            const std::optional<std::int64_t> guild = guildNamed(name);
            if (!guild)
                return Answer{false, "no guild " + name};
            Store::Statement s(server.store(), "INSERT INTO territory_manors (map, guild) VALUES (?, ?)");
            s.bind(map).bind(*guild).done();
            return Answer{true, std::to_string(map) + " " + std::to_string(*guild)};
        }
        return std::nullopt;
    }

private:
    struct Me {
        std::int64_t guild;
        std::int64_t rank;
    };

    std::optional<Me> me(const Conn& c)
    {
        Store::Statement s(server.store(), "SELECT guild, rank FROM guild_members WHERE character = ?");
        s.bind(c.characterId);
        if (!s.row())
            return std::nullopt;
        return Me{s.integer(0), s.integer(1)};
    }
    std::optional<std::int64_t> guildNamed(const std::string& name)
    {
        Store::Statement s(server.store(), "SELECT id FROM guilds WHERE name = ?");
        s.bind(name);
        if (!s.row())
            return std::nullopt;
        return s.integer(0);
    }
    std::vector<std::int64_t> members(std::int64_t guild)
    {
        std::vector<std::int64_t> out;
        Store::Statement s(server.store(), "SELECT character FROM guild_members WHERE guild = ?");
        s.bind(guild);
        while (s.row())
            out.push_back(s.integer(0));
        return out;
    }
    bool enrolled(std::int64_t guild)
    {
        Store::Statement s(server.store(), "SELECT 1 FROM territory_enrolments WHERE guild = ?");
        s.bind(guild);
        return s.row();
    }
    // Whether the world's map is today's manor map, by the server's clock.
    bool manorDay() const
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const int map = server.entryPlace().mapDataId;
        for (const Manor& m : kManors)
            if (m.map == map && m.weekday == local.tm_wday)
                return true;
        return false;
    }

    void enrol(Conn& c)
    {
        pk::GS2U_EnrollUnionBattleAck a{};
        const std::optional<Me> m = me(c);
        if (!m)
            a.result = -1;
        else if (!manorDay())
            a.result = -2;
        else if (m->rank < kViceChairman)
            a.result = -3;
        else if (enrolled(m->guild))
            a.result = -4;
        if (a.result == 0) {
            Store::Statement s(server.store(), "INSERT INTO territory_enrolments (guild) VALUES (?)");
            s.bind(m->guild).done();
        }
        SEND(c, GS2U_EnrollUnionBattleAck, a);
    }

    pk::GS2U__UnionScore scoreList()
    {
        pk::GS2U__UnionScore list;
        Store::Statement s(server.store(),
                           "SELECT e.guild, g.name, e.score, (SELECT COUNT(*) FROM guild_members m"
                           " WHERE m.guild = e.guild) FROM territory_enrolments e JOIN guilds g ON g.id = e.guild"
                           " ORDER BY e.guild");
        while (s.row()) {
            pk::unionScore row;
            row.guildId = s.integer(0);
            row.guildName = s.text(1);
            row.points = static_cast<std::int32_t>(s.integer(2));
            row.count = static_cast<std::int16_t>(s.integer(3));
            list.scores.push_back(row);
        }
        return list;
    }
    void scores(Conn& c)
    {
        const pk::GS2U__UnionScore list = scoreList();
        SEND(c, GS2U__UnionScore, list);
    }

    void toBattle(Conn& c, int map)
    {
        pk::ChangeMap to{};
        to.mapDataId = map;
        to.mapId = map;
        to.x = kBattleX;
        to.y = kBattleY;
        SEND(c, ChangeMap, to);
    }

    // An enrolled guild's member on the day's manor map enters its battle map.
    void enter(Conn& c)
    {
        pk::GS2U_RequestEnterUnionBattleAck a{};
        const std::optional<Me> m = me(c);
        if (!manorDay())
            a.result = -1;
        else if (!m || !enrolled(m->guild))
            a.result = -2;
        SEND(c, GS2U_RequestEnterUnionBattleAck, a);
        if (a.result != 0)
            return;
        for (const Manor& manor : kManors)
            if (manor.map == server.entryPlace().mapDataId)
                toBattle(c, manor.battleMap);
    }

    std::optional<std::pair<std::int64_t, bool>> manor(std::int32_t map)
    {
        Store::Statement s(server.store(), "SELECT guild, awarded FROM territory_manors WHERE map = ?");
        s.bind(std::int64_t(map));
        if (!s.row())
            return std::nullopt;
        return std::make_pair(s.integer(0), s.integer(1) != 0);
    }

    void award(Conn& c, std::int32_t map)
    {
        pk::GS2U_GainUnionBattleAwardAck a{};
        const std::optional<Me> m = me(c);
        const auto held = manor(map);
        if (!m || !held || held->first != m->guild)
            a.result = -1;
        else if (held->second)
            a.result = -2;
        if (a.result == 0) {
            Store::Statement s(server.store(), "UPDATE territory_manors SET awarded = 1 WHERE map = ?");
            s.bind(std::int64_t(map)).done();
        }
        SEND(c, GS2U_GainUnionBattleAwardAck, a);
    }

    void giveUp(Conn& c, std::int32_t map)
    {
        pk::GS2U_GaveUpManorAck a{};
        const std::optional<Me> m = me(c);
        const auto held = manor(map);
        if (!m || !held || held->first != m->guild)
            a.result = -1;
        else if (m->rank != kChairman)
            a.result = -2;
        if (a.result == 0) {
            Store::Statement s(server.store(), "DELETE FROM territory_manors WHERE map = ?");
            s.bind(std::int64_t(map)).done();
        }
        SEND(c, GS2U_GaveUpManorAck, a);
    }

    void holder(Conn& c, std::int32_t map)
    {
        pk::GS2U_GetManorOccupyAck a{};
        a.mapId = map;
        a.holder = -1;
        if (const auto held = manor(map)) {
            Store::Statement s(server.store(), "SELECT name FROM guilds WHERE id = ?");
            s.bind(held->first);
            if (s.row()) {
                a.unused2 = held->first;
                a.guildName = s.text(0);
                a.holder = 1;
            }
        }
        SEND(c, GS2U_GetManorOccupyAck, a);
    }
};

}  // namespace

QV_GAME_FEATURE(GameGuildWar)
