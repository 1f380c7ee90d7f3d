// Guild fights of the game server: a guild's officer (vice chairman or chairman) declares
// a fight on another guild of the same camp; an officer of the declared-on guild accepts
// (the fight starts) or refuses (the declaration goes). The fights are kept in the store
// with their state and start time: a declaration stands for 3 hours, a fight lasts 1 hour
// by the server's clock. The fight list by pages of ten with each guild's state, and the
// player's guild's own fight; every change is told to both guilds' members in the world.
// The control command "guild-declare" (one guild declares on another, as its officer
// would) is the only thing it does on its own.
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_guild.h"

namespace {

constexpr int kPageSize = 10;
constexpr std::int64_t kOfficer = 2;  // vice chairman; the chairman is 3
constexpr std::int64_t kDeclaredFor = 10800;
constexpr std::int64_t kFoughtFor = 3600;

constexpr std::int8_t kDeclared = 1;
constexpr std::int8_t kFighting = 2;

// Result codes of a fight request.
constexpr std::int8_t kDeclaredOk = 1, kAcceptedOk = 2, kRefusedOk = 3;
constexpr std::int8_t kNotOfficer = -1, kOtherBusy = -2, kOwnBusy = -3, kNoSuchGuild = -4, kNotStanding = -8,
                      kOwnGuild = -9, kOtherCamp = -11;

class GameGuildFight : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // One row a fight: the declaring guild, the declared-on guild, the state (1
        // declared, 2 fighting) and the time it entered that state.
        if (!store.exec("CREATE TABLE IF NOT EXISTS guild_fights (declarer INTEGER PRIMARY KEY,"
                        " target INTEGER NOT NULL UNIQUE, state INTEGER NOT NULL, since INTEGER NOT NULL)")) {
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
        case pk::MSG_U2GS_requestGuildFightInfo:
            take(in, pk::ReadU2GS_requestGuildFightInfo,
                 [&](const pk::U2GS_requestGuildFightInfo& m) { page(c, m.page); });
            return true;
        case pk::MSG_U2GS_fightGuild:
            take(in, pk::ReadU2GS_fightGuild, [&](const pk::U2GS_fightGuild& m) { request(c, m); });
            return true;
        case pk::MSG_U2GS_getownGuildFightInfo: own(c); return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "guild-declare")
            return std::nullopt;
        // guild-declare GUILD OTHER: GUILD declares a fight on OTHER, as its officer would.
        std::istringstream words(args);
        std::string from, to;
        words >> from >> to;
        const std::optional<Guild> a = guildNamed(from);
        const std::optional<Guild> b = guildNamed(to);
        if (!a || !b)
            return Answer{false, "usage: guild-declare GUILD OTHER (two guilds)"};
        const std::int8_t result = declare(*a, b->id);
        if (result != kDeclaredOk)
            return Answer{false, "refused with " + std::to_string(result)};
        tellBoth(a->id, b->id);
        return Answer{true, std::to_string(a->id) + " " + std::to_string(b->id)};
    }

private:
    struct Guild {
        std::int64_t id;
        std::string name;
        std::int64_t camp;
        std::int64_t level;
    };
    struct Member {
        std::int64_t guild;
        std::int64_t rank;
    };
    struct Fight {
        std::int64_t declarer;
        std::int64_t target;
        std::int8_t state;
        std::int64_t since;
    };

    static std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

    std::optional<Guild> guildWhere(const char* where, const std::string& value, std::int64_t id)
    {
        Store::Statement s(server.store(),
                           (std::string("SELECT id, name, camp, level FROM guilds WHERE ") + where).c_str());
        if (value.empty())
            s.bind(id);
        else
            s.bind(value);
        if (!s.row())
            return std::nullopt;
        return Guild{s.integer(0), s.text(1), s.integer(2), s.integer(3)};
    }
    std::optional<Guild> guild(std::int64_t id) { return guildWhere("id = ?", "", id); }
    std::optional<Guild> guildNamed(const std::string& name) { return guildWhere("name = ?", name, 0); }

    std::optional<Member> member(std::int64_t character)
    {
        Store::Statement s(server.store(), "SELECT guild, rank FROM guild_members WHERE character = ?");
        s.bind(character);
        if (!s.row())
            return std::nullopt;
        return Member{s.integer(0), s.integer(1)};
    }

    std::string leaderName(std::int64_t guildId)
    {
        Store::Statement s(server.store(), "SELECT c.name FROM guild_members m JOIN characters c ON c.id = m.character"
                                           " WHERE m.guild = ? AND m.rank = 3");
        s.bind(guildId);
        return s.row() ? s.text(0) : std::string();
    }

    // Declarations past their 3 hours and fights past their hour are over.
    void dropLapsed()
    {
        Store::Statement s(server.store(), "DELETE FROM guild_fights WHERE (state = 1 AND since + ? <= ?)"
                                           " OR (state = 2 AND since + ? <= ?)");
        s.bind(kDeclaredFor).bind(now()).bind(kFoughtFor).bind(now()).done();
    }

    // The fight the guild takes part in, on either side.
    std::optional<Fight> fightOf(std::int64_t guildId)
    {
        dropLapsed();
        Store::Statement s(server.store(), "SELECT declarer, target, state, since FROM guild_fights"
                                           " WHERE declarer = ? OR target = ?");
        s.bind(guildId).bind(guildId);
        if (!s.row())
            return std::nullopt;
        return Fight{s.integer(0), s.integer(1), static_cast<std::int8_t>(s.integer(2)), s.integer(3)};
    }

    void page(Conn& c, std::int8_t number)
    {
        pk::GS2U_getGuildFightInfo answer;
        std::vector<Guild> all;
        {
            Store::Statement s(server.store(), "SELECT id, name, camp, level FROM guilds ORDER BY id");
            while (s.row())
                all.push_back({s.integer(0), s.text(1), s.integer(2), s.integer(3)});
        }
        const std::size_t pages = all.empty() ? 1 : (all.size() + kPageSize - 1) / kPageSize;
        answer.pages = static_cast<std::int8_t>(pages);
        if (number >= 1) {
            for (std::size_t i = std::size_t(number - 1) * kPageSize;
                 i < all.size() && i < std::size_t(number) * kPageSize; ++i) {
                pk::guildFightInfo row{};
                row.guildId = all[i].id;
                row.guildName = all[i].name;
                row.leaderName = leaderName(all[i].id);
                row.level = static_cast<std::int8_t>(all[i].level);
                const std::optional<Fight> f = fightOf(all[i].id);
                row.fightState = f ? f->state : 0;
                answer.guilds.push_back(row);
            }
        }
        SEND(c, GS2U_getGuildFightInfo, answer);
    }

    // What the guild's members are told of its fight: the declaring guild's id and the other
    // guild's name, or an empty record when it takes part in none.
    pk::GS2U_ownGuildFightInfo ownInfo(std::int64_t guildId)
    {
        pk::GS2U_ownGuildFightInfo info{};
        const std::optional<Fight> f = fightOf(guildId);
        if (!f)
            return info;
        const std::optional<Guild> other = guild(f->declarer == guildId ? f->target : f->declarer);
        info.state = f->state;
        info.otherGuildId = f->declarer;
        info.otherGuildName = other ? other->name : std::string();
        info.startTime = static_cast<std::int32_t>(f->since);
        return info;
    }

    void own(Conn& c)
    {
        const std::optional<Member> m = member(c.characterId);
        const pk::GS2U_ownGuildFightInfo info = m ? ownInfo(m->guild) : pk::GS2U_ownGuildFightInfo{};
        SEND(c, GS2U_ownGuildFightInfo, info);
    }

    void tell(std::int64_t guildId, const pk::GS2U_ownGuildFightInfo& info)
    {
        Store::Statement s(server.store(), "SELECT character FROM guild_members WHERE guild = ?");
        s.bind(guildId);
        while (s.row())
            if (Conn* to = server.worldConn(s.integer(0)))
                SEND(*to, GS2U_ownGuildFightInfo, info);
    }
    void tellBoth(std::int64_t a, std::int64_t b)
    {
        tell(a, ownInfo(a));
        tell(b, ownInfo(b));
    }

    std::int8_t declare(const Guild& own, std::int64_t otherId)
    {
        if (otherId == own.id)
            return kOwnGuild;
        const std::optional<Guild> other = guild(otherId);
        if (!other)
            return kNoSuchGuild;
        if (other->camp != own.camp)
            return kOtherCamp;
        if (fightOf(own.id))
            return kOwnBusy;
        if (fightOf(other->id))
            return kOtherBusy;
        Store::Statement s(server.store(),
                           "INSERT INTO guild_fights (declarer, target, state, since) VALUES (?, ?, ?, ?)");
        s.bind(own.id).bind(other->id).bind(std::int64_t(kDeclared)).bind(now()).done();
        return kDeclaredOk;
    }

    // An answer of the declared-on guild to the declaration of `declarer`.
    std::int8_t answer(const Guild& own, std::int64_t declarer, bool accept)
    {
        const std::optional<Fight> f = fightOf(own.id);
        if (!f || f->state != kDeclared || f->target != own.id || f->declarer != declarer)
            return kNotStanding;
        if (accept) {
            Store::Statement s(server.store(), "UPDATE guild_fights SET state = ?, since = ? WHERE declarer = ?");
            s.bind(std::int64_t(kFighting)).bind(now()).bind(declarer).done();
        } else {
            Store::Statement s(server.store(), "DELETE FROM guild_fights WHERE declarer = ?");
            s.bind(declarer).done();
        }
        return accept ? kAcceptedOk : kRefusedOk;
    }

    void request(Conn& c, const pk::U2GS_fightGuild& m)
    {
        pk::GS2U_resultfightGuild result{};
        const std::optional<Member> me = member(c.characterId);
        const std::optional<Guild> own = me ? guild(me->guild) : std::nullopt;
        if (!me || !own || me->rank < kOfficer || m.guildId != own->id)
            result.result = kNotOfficer;
        else if (m.action == 0)
            result.result = declare(*own, m.otherGuildId);
        else if (m.action == 1 || m.action == 2)
            result.result = answer(*own, m.otherGuildId, m.action == 1);
        else
            return server.ignore(c, "U2GS_fightGuild", "action " + std::to_string(m.action));
        // The answer first, then the news of the change to both guilds.
        SEND(c, GS2U_resultfightGuild, result);
        if (result.result > 0)
            tellBoth(own->id, m.otherGuildId);
    }
};

}  // namespace

QV_GAME_FEATURE(GameGuildFight)
