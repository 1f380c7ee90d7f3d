// The guild beast of the game server: each guild's beast with its level and growth, each
// member's plays and feedings left today, the state (1434) on request and the answers to
// playing, feeding (which costs guild contribution) and challenging. Nothing happens on its
// own.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFeature.h"
#include "protocol/pk_player.h"

namespace {

// The first level of the sample beast table.
constexpr int kPlays = 3;
constexpr int kFeeds = 5;
constexpr int kGrowthValue = 1000;
constexpr int kPlayGrowth = 10;
constexpr int kFeedGrowth = 50;
constexpr int kFeedContribution = 100;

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
        };
        for (const char* sql : kTables)
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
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
        case pk::MSG_U2GS_requestEnterAnimalFightBossMap: {
            pk::GS2U_resultEnterGodAnimalFightBossMap no{};
            no.result = -2;  // no boss fight under way
            SEND(c, GS2U_resultEnterGodAnimalFightBossMap, no);
            return true;
        }
        default: return false;
        }
    }

private:
    struct Me {
        std::int64_t guild;
        std::int64_t contribution;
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
        Store::Statement s(server.store(), "SELECT guild, contribution FROM guild_members WHERE character = ?");
        s.bind(c.characterId);
        if (!s.row())
            return std::nullopt;
        return Me{s.integer(0), s.integer(1)};
    }
    Beast beast(std::int64_t guild)
    {
        Store::Statement s(server.store(), "SELECT level, growth FROM guild_beasts WHERE guild = ?");
        s.bind(guild);
        if (!s.row())
            return Beast{};
        return Beast{static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1))};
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
        SEND(c, GS2U_guildGodAnimal, s);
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
};

}  // namespace

QV_GAME_FEATURE(GameGuildBeast)
