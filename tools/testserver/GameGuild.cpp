// The game server's guilds: guilds, their members with their posts and their applicants in
// the store; founding (level 31 and 200000 money), the guild list by pages of ten, applying
// to a guild of one's camp, accepting and refusing applicants, appointing (handing the chair
// over), expelling, leaving, the notice and renaming; stones given raise the guild's
// experience and level. Every change reaches the members in the world as the guild
// messages tell it (a member coming into the world or leaving it, and a member's new
// level, too); the characters in the world outside a guild get the whole guild list when
// a guild is founded and a guild's figures when its members or level change. The control
// commands "guild-funds" (money for founding), "guild-stones" (stones to contribute) and
// "guild-found" (a guild founded for a character, with members) are the only things it
// does on its own.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"

namespace {

// The founder needs this level in found(), and so does a member about to receive the chair in
// appoint().
constexpr std::int32_t kFoundLevel = 31;
constexpr std::int64_t kFoundMoney = 200000;
// Counted in bytes, since it is compared with std::string::size(): 24 bytes of UTF-8 hold only 8
// characters of three bytes each. kMaxNotice is measured the same way.
constexpr std::size_t kMaxName = 24;
constexpr std::size_t kMaxNotice = 400;
constexpr int kPageSize = 10;
constexpr int kMaxMembers = 20;  // level 1
// Posts are numbers compared by size. 0 is a plain member, 1 may handle applicants and the notice,
// 2 may also appoint and expel, and 3 is the chair, which alone may rename the guild or hand
// itself over.
constexpr std::int8_t kChairman = 3;
// Guild experience: a hundred a stone given; the sample level table's experience of levels 1 to 3
// takes the guild to the next level.
constexpr std::int64_t kExpPerStone = 100;
constexpr std::int32_t kStone = 104;  // the bag item a contribution takes
// Entry level - 1 is what a guild of that level must gather, and the count starts again after each
// rise. The table ends at level 3, so a guild stops climbing at level 4.
constexpr std::int64_t kLevelExp[] = {1000, 2000, 3000};

// A message to every member of the guild in the world (GameGuild::tellMembers).
#define TELL(guildId, Name, msg) tellMembers(guildId, pk::MSG_##Name, msg, pk::SizeOf##Name, pk::Write##Name)

// The class has no fields of its own: each request reads guilds and members afresh from the store
// and asks the server which characters are in the world. The order of store changes and messages
// therefore matters, because the tell functions report whatever the store holds when they are
// called.
class GameGuild : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // IF NOT EXISTS lets this run on a store that already has guilds. The character alone is
        // the key of guild_members, which holds a character to one guild, while the pair key of
        // guild_applicants lets it wait at several guilds but only once at each. The defaults
        // matter too: founding inserts just a name and a camp, and gets level 1, no experience and
        // an empty notice from here.
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS guilds (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
            " camp INTEGER NOT NULL, level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
            " notice TEXT NOT NULL DEFAULT '')",
            "CREATE TABLE IF NOT EXISTS guild_members (character INTEGER PRIMARY KEY, guild INTEGER NOT NULL,"
            " rank INTEGER NOT NULL, contribution INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE IF NOT EXISTS guild_applicants (guild INTEGER NOT NULL, character INTEGER NOT NULL,"
            " PRIMARY KEY (guild, character))",
        };
        // Stops at the first statement that fails and hands its error back through why.
        for (const char* sql : kTables) {
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    void heroInfo(Conn& c, pk::PlayerBaseInfo& hero) override
    {
        // A character outside a guild leaves the guild fields of hero as the caller set them.
        const std::optional<Member> m = member(c.characterId);
        if (!m)
            return;
        hero.guildId = m->guild;
        hero.guildRank = m->rank;
        if (const std::optional<Guild> g = guild(m->guild))
            hero.guildName = g->name;
    }

    // The other members in the world see a member come and go, and a member's new level.
    void worldEntered(Conn& c) override { tellOnline(c.characterId, 1); }
    void closed(Conn& c) override { tellOnline(c.characterId, 0); }
    void levelChanged(Conn& c, int level) override
    {
        // The level sent is the one passed in, not one read from the store. The member itself is
        // among the receivers, unlike in tellOnline().
        const std::optional<Member> m = member(c.characterId);
        if (!m)
            return;
        pk::GS2U_GuildMemberLevelChanged changed{};
        changed.playerId = c.characterId;
        changed.level = static_cast<std::int16_t>(level);
        TELL(m->guild, GS2U_GuildMemberLevelChanged, changed);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Guild requests count only from a connection whose character is in the world. False means
        // the message was not handled here, as it does for an unknown id below.
        if (c.stage != PlayServer::Stage::World)
            return false;
        // True says the message was a guild request, not that it succeeded: many handlers return
        // without an answer when the request is not allowed.
        switch (id) {
        case pk::MSG_U2GS_RequestCreateGuild:
            take(in, pk::ReadU2GS_RequestCreateGuild, [&](const pk::U2GS_RequestCreateGuild& m) { found(c, m); });
            return true;
        case pk::MSG_U2GS_QueryGuildShortInfoEx:
            take(in, pk::ReadU2GS_QueryGuildShortInfoEx,
                 [&](const pk::U2GS_QueryGuildShortInfoEx& m) { names(c, m.guildIds); });
            return true;
        // This request, the applicant figures and quitting use nothing from the message body, so
        // in is left unread for them.
        case pk::MSG_U2GS_GetMyGuildInfo: sendFull(c); return true;
        case pk::MSG_U2GS_GetMyGuildApplicantShortInfo: sendApplicantFigures(c); return true;
        case pk::MSG_U2GS_RequestChangeGuildAffiche:
            take(in, pk::ReadU2GS_RequestChangeGuildAffiche,
                 [&](const pk::U2GS_RequestChangeGuildAffiche& m) { notice(c, m.notice); });
            return true;
        case pk::MSG_U2GS_RequestGuildContribute:
            take(in, pk::ReadU2GS_RequestGuildContribute,
                 [&](const pk::U2GS_RequestGuildContribute& m) { contribute(c, m.stones); });
            return true;
        case pk::MSG_U2GS_RequestGuildMemberRankChange:
            take(in, pk::ReadU2GS_RequestGuildMemberRankChange,
                 [&](const pk::U2GS_RequestGuildMemberRankChange& m) { appoint(c, m.playerId, m.rank); });
            return true;
        case pk::MSG_U2GS_RequestGuildKickOutMember:
            take(in, pk::ReadU2GS_RequestGuildKickOutMember,
                 [&](const pk::U2GS_RequestGuildKickOutMember& m) { expel(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_RequestGuildQuit: leave(c); return true;
        case pk::MSG_U2GS_RequestJoinGuld:
            take(in, pk::ReadU2GS_RequestJoinGuld, [&](const pk::U2GS_RequestJoinGuld& m) { apply(c, m.guildId); });
            return true;
        case pk::MSG_U2GS_RequestGuildApplicantAllow:
            take(in, pk::ReadU2GS_RequestGuildApplicantAllow,
                 [&](const pk::U2GS_RequestGuildApplicantAllow& m) { allow(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_RequestGuildApplicantRefuse:
            take(in, pk::ReadU2GS_RequestGuildApplicantRefuse,
                 [&](const pk::U2GS_RequestGuildApplicantRefuse& m) { refuse(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_RequestGuildApplicantOPAll:
            take(in, pk::ReadU2GS_RequestGuildApplicantOPAll,
                 [&](const pk::U2GS_RequestGuildApplicantOPAll& m) { all(c, m.operation); });
            return true;
        case pk::MSG_U2GS_RequestChangeGuildName:
            take(in, pk::ReadU2GS_RequestChangeGuildName,
                 [&](const pk::U2GS_RequestChangeGuildName& m) { rename(c, m.guildName); });
            return true;
        case pk::MSG_U2GS_RequestGuildList:
            take(in, pk::ReadU2GS_RequestGuildList, [&](const pk::U2GS_RequestGuildList& m) { list(c, m.page); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        // Handled before the parsing below, because its arguments are names and not an amount. A
        // verb that belongs to none of the three gives nullopt rather than a failed Answer.
        if (verb == "guild-found")
            return foundFor(args);
        if (verb != "guild-funds" && verb != "guild-stones")
            return std::nullopt;
        // guild-funds game|CONN AMOUNT: money for the connection's character;
        // guild-stones game|CONN COUNT: that many contribution stones into its bag (1 to 999).
        std::istringstream words(args);
        std::string who;
        std::int64_t amount = 0;
        words >> who >> amount;
        Conn* c = server.findConn(who);
        GameItems* items = server.feature<GameItems>();
        const bool stones = verb == "guild-stones";
        // The stream test catches a missing or non-numeric amount. The limit of 999 holds for
        // stones only; money just has to be above 0.
        if (!c || !words || amount <= 0 || (stones && amount > 999) || !items || c->stage != PlayServer::Stage::World)
            return Answer{false, "usage: " + verb + " game|CONN AMOUNT (a connection in the world)"};
        if (!stones) {
            // The answer carries the balance after the payment, not the amount paid in.
            items->earn(*c, amount);
            return Answer{true, std::to_string(c->id) + " " + std::to_string(items->money(*c))};
        }
        if (!items->give(*c, kStone, amount))
            return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(c->id) + " " + std::to_string(amount)};
    }

private:
    // guild-found game|CONN|CHARACTER NAME [MEMBER...]: the connection's character (or the
    // character of that name, in the world or not) founds the guild NAME (no level or money
    // asked), the named characters join it; each one in the world hears of it as of an
    // accepted application.
    Answer foundFor(const std::string& args)
    {
        // Words are split at white space, so a guild founded this way has a name without blanks,
        // and everything after it is read as member names.
        std::istringstream words(args);
        std::string who, name;
        words >> who >> name;
        Conn* c = server.findConn(who);
        // Only when no connection matches is the word tried as a character name. A connection
        // without a character in the world gives no character and ends in the usage answer.
        const std::optional<Store::Character> ch = c ? server.worldCharacter(*c) : characterNamed(who);
        if (!ch || name.empty() || name.size() > kMaxName || guildNamed(name) || member(ch->id))
            return Answer{false, "usage: guild-found game|CONN|CHARACTER NAME [MEMBER...] (a connection in the "
                                 "world or a character, outside a guild, a new name)"};
        // Every member named is known before anything is stored.
        std::vector<std::int64_t> others;
        // An unknown name ends the command here, before the INSERT, so a misspelt member leaves no
        // half-filled guild behind.
        for (std::string other; words >> other;) {
            const std::optional<Store::Character> o = characterNamed(other);
            if (!o)
                return Answer{false, "no character " + other};
            others.push_back(o->id);
        }
        Store::Statement s(server.store(), "INSERT INTO guilds (name, camp) VALUES (?, ?)");
        s.bind(name).bind(std::int64_t(ch->camp)).done();
        // Reading the guild back by name yields the id the store gave it, and finding nothing
        // shows that the INSERT failed.
        const std::optional<Guild> made = guildNamed(name);
        if (!made)
            return Answer{false, server.store().lastError()};
        putMember(ch->id, made->id, kChairman);
        std::vector<std::int64_t> joined{ch->id};
        // The membership test runs just before each insert, so it also sees the rows this loop has
        // added. With the members "Ann Ann" the first pass stores her and the second skips her;
        // the founder named again, or someone already in another guild, is passed over in the same
        // way.
        for (std::int64_t id : others) {
            if (!member(id)) {
                putMember(id, made->id, 0);
                joined.push_back(id);
            }
        }
        // Telling starts only once all the rows are stored. Joining also ends a character's
        // applications everywhere, whether or not it is in the world.
        for (std::int64_t id : joined) {
            dropApplications(id);
            if (Conn* to = server.worldConn(id)) {
                pk::GS2U_JoinGuildSuccess hello{};
                hello.guildId = made->id;
                hello.guildName = made->name;
                SEND(*to, GS2U_JoinGuildSuccess, hello);
                tellPost(id);
            }
        }
        // Comes last so that the new members no longer count as outsiders and the guild's figures
        // include them.
        tellAllGuilds();
        return Answer{true, std::to_string(made->id)};
    }

    // Finds the id by exact name, then loads the whole character through the store, so characters
    // out of the world are found too.
    std::optional<Store::Character> characterNamed(const std::string& name)
    {
        Store::Statement q(server.store(), "SELECT id FROM characters WHERE name = ?");
        if (!q.bind(name).row())
            return std::nullopt;
        return server.store().character(q.integer(0));
    }

    // One row of guilds. guild() and guilds() fill it by position, so the order of the fields must
    // match the column order in both SELECTs.
    struct Guild {
        std::int64_t id;
        std::string name;
        std::int8_t camp;
        std::int32_t level;
        std::int32_t exp;
        std::string notice;
    };
    // One row of guild_members, filled by position as well. It is a copy: a Member read before an
    // update keeps its old rank and contribution, which contribute() relies on.
    struct Member {
        std::int64_t character;
        std::int64_t guild;
        std::int8_t rank;
        std::int32_t contribution;
    };

    std::optional<Guild> guild(std::int64_t id)
    {
        Store::Statement s(server.store(), "SELECT id, name, camp, level, exp, notice FROM guilds WHERE id = ?");
        s.bind(id);
        if (!s.row())
            return std::nullopt;
        return Guild{s.integer(0),
                     s.text(1),
                     static_cast<std::int8_t>(s.integer(2)),
                     static_cast<std::int32_t>(s.integer(3)),
                     static_cast<std::int32_t>(s.integer(4)),
                     s.text(5)};
    }

    // Ordered by id, which gives list() the same sequence from one page request to the next.
    std::vector<Guild> guilds()
    {
        Store::Statement s(server.store(), "SELECT id, name, camp, level, exp, notice FROM guilds ORDER BY id");
        std::vector<Guild> out;
        while (s.row()) {
            out.push_back({s.integer(0), s.text(1), static_cast<std::int8_t>(s.integer(2)),
                           static_cast<std::int32_t>(s.integer(3)), static_cast<std::int32_t>(s.integer(4)),
                           s.text(5)});
        }
        return out;
    }

    std::optional<Member> member(std::int64_t character)
    {
        Store::Statement s(server.store(),
                           "SELECT character, guild, rank, contribution FROM guild_members WHERE character = ?");
        s.bind(character);
        if (!s.row())
            return std::nullopt;
        return Member{s.integer(0), s.integer(1), static_cast<std::int8_t>(s.integer(2)),
                      static_cast<std::int32_t>(s.integer(3))};
    }

    std::vector<Member> members(std::int64_t guildId)
    {
        // In guild_members the character is the INTEGER PRIMARY KEY and so is SQLite's rowid
        // itself: members come out by character id, not by the time they joined.
        Store::Statement s(server.store(), "SELECT character, guild, rank, contribution FROM guild_members "
                                           "WHERE guild = ? ORDER BY rowid");
        s.bind(guildId);
        std::vector<Member> out;
        while (s.row())
            out.push_back({s.integer(0), s.integer(1), static_cast<std::int8_t>(s.integer(2)),
                           static_cast<std::int32_t>(s.integer(3))});
        return out;
    }

    // This table has a key of two columns, so its rowid is a separate number that normally grows
    // with each insert, and the earliest applicant comes first. The result is a copy, which lets
    // all() delete rows while it walks through it.
    std::vector<std::int64_t> applicants(std::int64_t guildId)
    {
        Store::Statement s(server.store(), "SELECT character FROM guild_applicants WHERE guild = ? ORDER BY rowid");
        s.bind(guildId);
        std::vector<std::int64_t> out;
        while (s.row())
            out.push_back(s.integer(0));
        return out;
    }

    std::optional<Guild> guildNamed(const std::string& name)
    {
        // Compares byte for byte, so names that differ only in case are different names. That
        // agrees with the UNIQUE column, which uses SQLite's default comparison.
        for (const Guild& g : guilds())
            if (g.name == name)
                return g;
        return std::nullopt;
    }

    void putMember(std::int64_t character, std::int64_t guildId, std::int8_t rank)
    {
        // REPLACE swaps the whole row, so a character that already had one would lose its old
        // guild and start again with contribution 0. Callers check member() first; use setRank()
        // to change the post of an existing member.
        Store::Statement s(server.store(), "INSERT OR REPLACE INTO guild_members (character, guild, rank) "
                                           "VALUES (?, ?, ?)");
        s.bind(character).bind(guildId).bind(std::int64_t(rank)).done();
    }

    void setRank(std::int64_t character, std::int8_t rank)
    {
        Store::Statement s(server.store(), "UPDATE guild_members SET rank = ? WHERE character = ?");
        s.bind(std::int64_t(rank)).bind(character).done();
    }

    void dropMember(std::int64_t character)
    {
        // The contribution is stored in the same row and goes with it, so a member who comes back
        // starts from 0.
        Store::Statement s(server.store(), "DELETE FROM guild_members WHERE character = ?");
        s.bind(character).done();
    }

    void dropApplicant(std::int64_t guildId, std::int64_t character)
    {
        Store::Statement s(server.store(), "DELETE FROM guild_applicants WHERE guild = ? AND character = ?");
        s.bind(guildId).bind(character).done();
    }

    // Clears the character's applications to all guilds, as a new membership requires;
    // dropApplicant() removes only the one to a given guild.
    void dropApplications(std::int64_t character)
    {
        Store::Statement s(server.store(), "DELETE FROM guild_applicants WHERE character = ?");
        s.bind(character).done();
    }

    // The requester's membership when it holds at least that post.
    std::optional<Member> officer(Conn& c, std::int8_t least)
    {
        // Gives nothing both for a character without a guild and for one whose post is too low, so
        // callers need one test for the two cases.
        std::optional<Member> m = member(c.characterId);
        if (!m || m->rank < least)
            return std::nullopt;
        return m;
    }

    std::optional<pk::GS2U_GuildMemberData> memberData(const Member& m)
    {
        // A member whose character is not in the store gives nothing, and sendFull() leaves it out
        // of the list.
        const std::optional<Store::Character> ch = server.store().character(m.character);
        if (!ch)
            return std::nullopt;
        pk::GS2U_GuildMemberData d;
        d.playerId = ch->id;
        d.name = ch->name;
        d.level = static_cast<std::int16_t>(ch->level);
        d.rank = m.rank;
        d.job = ch->classId;
        d.contribution = m.contribution;
        d.online = server.worldConn(ch->id) ? 1 : 0;
        return d;
    }

    // Every member of the guild in the world.
    template <class T>
    void tellMembers(std::int64_t guildId, int id, const T& msg, std::size_t (*size)(const T&),
                     void (*write)(char*&, const T&))
    {
        // Looks up the members at the time of the call, so a character dropped before it gets
        // nothing and one added before it does. quit() depends on this.
        for (const Member& m : members(guildId))
            if (Conn* to = server.worldConn(m.character))
                send(*to, id, msg, size, write);
    }

    void tellOnline(std::int64_t character, std::int8_t online)
    {
        const std::optional<Member> m = member(character);
        if (!m)
            return;
        pk::GS2U_GuildMemberOnlineChanged changed{};
        changed.playerId = character;
        changed.online = online;
        // Has its own loop instead of TELL because the character concerned must be left out.
        for (const Member& other : members(m->guild))
            if (Conn* to = server.worldConn(other.character); to && other.character != character)
                SEND(*to, GS2U_GuildMemberOnlineChanged, changed);
    }

    // Experience for the guild, which rises a level each time it reaches the level's
    // experience; the members hear of both.
    void gainExp(std::int64_t guildId, std::int64_t gained)
    {
        const std::optional<Guild> g = guild(guildId);
        if (!g || gained <= 0)
            return;
        std::int64_t level = g->level;
        // The sum is made in 64 bits, so a large gain cannot overflow the 32-bit value held in
        // Guild.
        std::int64_t exp = g->exp + gained;
        // One gain can carry a guild over several levels. From level 1 with 0 experience, 40
        // stones give 4000: 1000 go for level 2 and 2000 for level 3, and the 1000 left are below
        // the 3000 needed for level 4. The range test on level comes first and keeps the index
        // inside the table.
        while (level >= 1 && level <= std::int64_t(std::size(kLevelExp)) && exp >= kLevelExp[level - 1]) {
            exp -= kLevelExp[level - 1];
            ++level;
        }
        // At the top level nothing is taken off any more and the experience keeps growing, so it
        // is held to what the 32-bit fields of Guild and of the message can carry.
        exp = std::min<std::int64_t>(exp, INT32_MAX);
        Store::Statement s(server.store(), "UPDATE guilds SET level = ?, exp = ? WHERE id = ?");
        s.bind(level).bind(exp).bind(guildId).done();
        pk::GS2U_GuildLevelEXPChanged changed{};
        changed.level = static_cast<std::int16_t>(level);
        changed.exp = static_cast<std::int32_t>(exp);
        TELL(guildId, GS2U_GuildLevelEXPChanged, changed);
        // Outsiders' figures contain the level but not the experience, so a gain without a rise is
        // no news to them.
        if (level != g->level)
            tellSummary(guildId);
    }

    // Characters in the world outside a guild: the ones a guild list is for.
    std::vector<Conn*> outsiders()
    {
        std::vector<Conn*> out;
        // The store picks the characters without a member row, then the loop keeps those in the
        // world. The result depends on guild_members at this moment, so change memberships before
        // calling.
        Store::Statement q(server.store(), "SELECT id FROM characters WHERE id NOT IN"
                                           " (SELECT character FROM guild_members)");
        while (q.row())
            if (Conn* to = server.worldConn(q.integer(0)))
                out.push_back(to);
        return out;
    }

    // A new guild: the outsiders get the whole list again.
    void tellAllGuilds()
    {
        // The list is built once and the same message goes to each receiver, since each
        // shortInfo() costs further reads of the store.
        pk::GS2U_GuildAllShortInfoList all;
        for (const Guild& g : guilds())
            all.guilds.push_back(shortInfo(g));
        for (Conn* to : outsiders())
            SEND(*to, GS2U_GuildAllShortInfoList, all);
    }

    // A guild's members or level changed: the outsiders get its figures.
    void tellSummary(std::int64_t guildId)
    {
        const std::optional<Guild> g = guild(guildId);
        if (!g)
            return;
        const pk::GS2U_GuildAllShortInfo e = shortInfo(*g);
        pk::GS2U_GuildInfoSmallList summary;
        // In the value from shortInfo(), unused2 holds the chairman's character id. The entry is
        // filled by position.
        summary.guilds.push_back({g->id, e.unused2, e.level, e.members});
        for (Conn* to : outsiders())
            SEND(*to, GS2U_GuildInfoSmallList, summary);
    }

    // The character's guild and post, told to it (the hero's own post opens the officers'
    // buttons); nothing and 0 after leaving.
    void tellPost(std::int64_t character)
    {
        Conn* to = server.worldConn(character);
        if (!to)
            return;
        // The zeroed message already says "no guild", so a character without a member row needs no
        // branch of its own. Call this after the store has changed, or the character is told its
        // old post.
        pk::GS2U_UpdatePlayerGuildInfo info{};
        info.playerId = character;
        if (const std::optional<Member> m = member(character)) {
            info.guildId = m->guild;
            info.guildRank = m->rank;
            if (const std::optional<Guild> g = guild(m->guild))
                info.guildName = g->name;
        }
        SEND(*to, GS2U_UpdatePlayerGuildInfo, info);
    }

    void found(Conn& c, const pk::U2GS_RequestCreateGuild& m)
    {
        pk::GS2U_CreateGuildResult answer{};
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        GameItems* items = server.feature<GameItems>();
        if (!ch || !items)
            return;
        // The first reason that applies is the one reported, and 0 from the initialisation means
        // success. pay() stands last because it takes the money: a refusal for the name, the level
        // or anything else above must not cost anything. At level 30 the answer is -3 and the
        // money is untouched.
        if (member(ch->id))
            answer.result = -4;
        else if (m.guildName.empty() || m.guildName.size() > kMaxName)
            answer.result = -2;
        else if (guildNamed(m.guildName))
            answer.result = -1;
        else if (ch->level < kFoundLevel)
            answer.result = -3;
        else if (m.payment != 0)
            answer.result = -7;  // no tokens here
        else if (!items->pay(c, kFoundMoney))
            answer.result = -5;
        if (answer.result == 0) {
            Store::Statement s(server.store(), "INSERT INTO guilds (name, camp) VALUES (?, ?)");
            s.bind(m.guildName).bind(std::int64_t(ch->camp)).done();
            const std::optional<Guild> made = guildNamed(m.guildName);
            if (!made)
                return;
            putMember(ch->id, made->id, kChairman);
            dropApplications(ch->id);
            answer.guildId = made->id;
        }
        // The founder gets the result first, then its new post; the list for the outsiders
        // follows. A refusal ends with this answer.
        SEND(c, GS2U_CreateGuildResult, answer);
        if (answer.result == 0) {
            tellPost(ch->id);
            tellAllGuilds();
        }
    }

    void sendFull(Conn& c)
    {
        const std::optional<Member> me = member(c.characterId);
        // Without a guild nothing is sent, not even an empty answer.
        const std::optional<Guild> g = me ? guild(me->guild) : std::nullopt;
        if (!g)
            return;
        pk::GS2U_GuildFullInfo full{};
        full.base.guildId = g->id;
        full.base.faction = g->camp;
        full.base.level = static_cast<std::int8_t>(g->level);
        full.base.exp = g->exp;
        full.base.guildName = g->name;
        full.base.notice = g->notice;
        for (const Member& m : members(g->id)) {
            const std::optional<pk::GS2U_GuildMemberData> d = memberData(m);
            if (!d)
                continue;
            // The leader's id and name are not stored with the guild; they are taken from the
            // member who holds the chair.
            if (m.rank == kChairman) {
                full.base.leaderId = d->playerId;
                full.base.leaderName = d->name;
            }
            full.members.push_back(*d);
        }
        // Counts the entries actually listed, so the figure agrees with the list even when a
        // member's character was skipped.
        full.base.members = static_cast<std::int32_t>(full.members.size());
        for (std::int64_t a : applicants(g->id)) {
            if (const std::optional<Store::Character> ch = server.store().character(a)) {
                pk::GS2U_GuildApplicantData d{};
                d.playerId = ch->id;
                d.name = ch->name;
                d.level = static_cast<std::int16_t>(ch->level);
                d.job = ch->classId;
                full.applicants.push_back(d);
            }
        }
        SEND(c, GS2U_GuildFullInfo, full);
    }

    void sendApplicantFigures(Conn& c)
    {
        // Needs a post of at least 1. With nobody waiting such an officer still gets an answer,
        // with an empty list.
        const std::optional<Member> me = officer(c, 1);
        if (!me)
            return;
        pk::GS2U_GuildApplicantShortList figures;
        for (std::int64_t a : applicants(me->guild))
            if (const std::optional<Store::Character> ch = server.store().character(a))
                figures.applicants.push_back({ch->id, static_cast<std::int16_t>(ch->level), 0});
        SEND(c, GS2U_GuildApplicantShortList, figures);
    }

    void notice(Conn& c, const std::string& text)
    {
        const std::optional<Member> me = officer(c, 1);
        // Exactly 400 bytes still pass, and an empty text is accepted and clears the notice. A
        // refusal is silent.
        if (!me || text.size() > kMaxNotice)
            return;
        Store::Statement s(server.store(), "UPDATE guilds SET notice = ? WHERE id = ?");
        s.bind(text).bind(me->guild).done();
        pk::GS2U_GuildAfficheChanged changed;
        changed.notice = text;
        TELL(me->guild, GS2U_GuildAfficheChanged, changed);
    }

    // Stones taken from the bag count one point each; the gold of a
    // contribution is the shops' purse, which this side does not hold, and is ignored.
    void contribute(Conn& c, std::int32_t stones)
    {
        const std::optional<Member> me = member(c.characterId);
        GameItems* items = server.feature<GameItems>();
        // consume() is the last test, so stones leave the bag only when the character has a guild
        // and the count is above 0.
        if (!me || !items || stones <= 0 || !items->consume(c, kStone, stones))
            return;
        Store::Statement s(server.store(),
                           "UPDATE guild_members SET contribution = contribution + ? WHERE character = ?");
        s.bind(std::int64_t(stones)).bind(me->character).done();
        pk::GS2U_GuildMemberContributeChanged changed{};
        changed.playerId = me->character;
        // me was read before the UPDATE, so adding the stones gives the new total: 30 points and 5
        // stones make 35. Reading the member again before this line would count them twice.
        changed.contribution = me->contribution + stones;
        TELL(me->guild, GS2U_GuildMemberContributeChanged, changed);
        // Widened before multiplying, because a large 32-bit count times 100 could leave the
        // 32-bit range.
        gainExp(me->guild, std::int64_t(stones) * kExpPerStone);
    }

    void appoint(Conn& c, std::int64_t target, std::int8_t rank)
    {
        // Both rows are read up front. The target must be another member of the same guild, and
        // the new post must lie between 0 and 3.
        const std::optional<Member> me = officer(c, 2);
        const std::optional<Member> other = member(target);
        if (!me || !other || other->guild != me->guild || target == me->character || rank < 0 || rank > kChairman)
            return;
        // With post 2 the requester can give 0 or 1. The chairman is exempt from this limit and
        // can give any post, the chair included.
        if (rank >= me->rank && me->rank != kChairman)
            return;  // a vice chairman appoints below his own post
        // Keeps a vice chairman from changing the chairman's post.
        if (other->rank == kChairman)
            return;
        if (rank == kChairman) {
            const std::optional<Store::Character> ch = server.store().character(target);
            // The successor must meet the level for founding. The test comes before the first
            // setRank(), so a refusal leaves the old chairman in place.
            if (!ch || ch->level < kFoundLevel)
                return;
            // The old chairman steps down to 0 before the successor goes up, so the guild does not
            // have two chairmen at once in the store or in the messages its members receive.
            setRank(me->character, 0);
            pk::GS2U_GuildMemberRankChanged down{};
            down.playerId = me->character;
            down.rank = 0;
            TELL(me->guild, GS2U_GuildMemberRankChanged, down);
            tellPost(me->character);
        }
        setRank(target, rank);
        pk::GS2U_GuildMemberRankChanged changed{};
        changed.playerId = target;
        changed.rank = rank;
        TELL(me->guild, GS2U_GuildMemberRankChanged, changed);
        tellPost(target);
    }

    // Shared by expel() and leave(), which check the right to do it first. The order counts: the
    // leaver must still be a member to hear the first message, must be gone before tellPost() for
    // it to report no guild, and must be gone before tellSummary() so that the count is one lower
    // and the leaver is among the outsiders who get it.
    void quit(std::int64_t guildId, std::int64_t character)
    {
        pk::GS2U_GuildMemberQuit gone{};
        gone.playerId = character;
        gone.removed = 1;
        TELL(guildId, GS2U_GuildMemberQuit, gone);
        dropMember(character);
        tellPost(character);
        tellSummary(guildId);
    }

    void expel(Conn& c, std::int64_t target)
    {
        const std::optional<Member> me = officer(c, 2);
        const std::optional<Member> other = member(target);
        // The target's post must be strictly lower, so post 2 can expel 0 and 1 but not another 2.
        // The same test rules out the chairman and the requester itself.
        if (!me || !other || other->guild != me->guild || other->rank >= me->rank)
            return;
        quit(me->guild, target);
    }

    void leave(Conn& c)
    {
        const std::optional<Member> me = member(c.characterId);
        // A chairman has to hand the chair over through appoint() before leaving; otherwise the
        // request is dropped without an answer.
        if (!me || me->rank == kChairman)
            return;
        quit(me->guild, me->character);
    }

    void apply(Conn& c, std::int64_t guildId)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        const std::optional<Guild> g = guild(guildId);
        if (!ch || !g || member(ch->id) || g->camp != ch->camp)
            return;
        // IGNORE makes a repeated application to the same guild a no-op that keeps its place in
        // the queue. Nobody is told; officers see it when they next ask for the guild or the
        // applicant figures.
        Store::Statement s(server.store(), "INSERT OR IGNORE INTO guild_applicants (guild, character) VALUES (?, ?)");
        s.bind(guildId).bind(ch->id).done();
    }

    void allow(Conn& c, std::int64_t applicant)
    {
        const std::optional<Member> me = officer(c, 1);
        if (!me)
            return;
        const std::vector<std::int64_t> waiting = applicants(me->guild);
        // Only someone waiting at the officer's own guild can be accepted, so an id sent by the
        // client cannot pull in a character that never applied there.
        if (std::find(waiting.begin(), waiting.end(), applicant) == waiting.end())
            return;
        pk::GS2U_AllowOpComplete done{};
        done.playerId = applicant;
        SEND(c, GS2U_AllowOpComplete, done);
        // The application is used up before the next test, so it also disappears when the
        // character has joined another guild meanwhile or this one is full. With 19 members the
        // applicant gets in; with 20 not.
        dropApplicant(me->guild, applicant);
        if (member(applicant) || int(members(me->guild).size()) >= kMaxMembers)
            return;
        // Takes back the applications to other guilds as well, so no other officer finds this
        // character still waiting.
        dropApplications(applicant);
        putMember(applicant, me->guild, 0);
        if (const std::optional<pk::GS2U_GuildMemberData> d = memberData(*member(applicant))) {
            pk::GS2U_GuildMemberAdd added;
            added.member = *d;
            // The applicant already has a member row here and must be skipped by hand; it gets its
            // own message below.
            for (const Member& m : members(me->guild))
                if (Conn* to = server.worldConn(m.character); to && m.character != applicant)
                    SEND(*to, GS2U_GuildMemberAdd, added);
        }
        if (Conn* to = server.worldConn(applicant)) {
            pk::GS2U_JoinGuildSuccess joined{};
            joined.guildId = me->guild;
            joined.guildName = guild(me->guild)->name;
            SEND(*to, GS2U_JoinGuildSuccess, joined);
            tellPost(applicant);
        }
        tellSummary(me->guild);
    }

    void refuse(Conn& c, std::int64_t applicant)
    {
        // Deletes the application to the officer's own guild only, and sends nothing to either
        // side.
        if (const std::optional<Member> me = officer(c, 1))
            dropApplicant(me->guild, applicant);
    }

    void all(Conn& c, std::int32_t operation)
    {
        const std::optional<Member> me = officer(c, 1);
        if (!me)
            return;
        // Operation 0 accepts and any other value refuses. Acceptance goes through allow() one by
        // one, so the member limit is checked again for each applicant, and the earliest ones get
        // the places left.
        for (std::int64_t a : applicants(me->guild)) {
            if (operation == 0)
                allow(c, a);
            else
                dropApplicant(me->guild, a);
        }
    }

    void rename(Conn& c, const std::string& name)
    {
        pk::GS2U_ChangeGuildNameResult answer{};
        const std::optional<Member> me = member(c.characterId);
        // A guild's present name also counts as taken, so renaming it to the same name gives -2.
        if (!me || me->rank != kChairman)
            answer.result = -1;
        else if (guildNamed(name))
            answer.result = -2;
        else if (name.empty() || name.size() > kMaxName)
            answer.result = -3;
        SEND(c, GS2U_ChangeGuildNameResult, answer);
        // Beyond this point me is known to hold a value, because a missing member row has already
        // set -1.
        if (answer.result != 0)
            return;
        Store::Statement s(server.store(), "UPDATE guilds SET name = ? WHERE id = ?");
        s.bind(name).bind(me->guild).done();
        pk::GS2U_GuildNameChanged changed{};
        // The guild's id travels in the field called unused1.
        changed.unused1 = me->guild;
        changed.guildName = name;
        TELL(me->guild, GS2U_GuildNameChanged, changed);
    }

    pk::GS2U_GuildAllShortInfo shortInfo(const Guild& g)
    {
        // Zeroed first, so the leader's id stays 0 and the name empty when no chairman is found.
        pk::GS2U_GuildAllShortInfo e{};
        e.guildId = g.id;
        e.level = static_cast<std::int8_t>(g.level);
        e.faction = g.camp;
        e.guildName = g.name;
        const std::vector<Member> ms = members(g.id);
        e.members = static_cast<std::int16_t>(ms.size());
        for (const Member& m : ms) {
            if (m.rank == kChairman) {
                if (const std::optional<Store::Character> ch = server.store().character(m.character)) {
                    e.unused2 = ch->id;
                    e.leaderName = ch->name;
                }
            }
        }
        return e;
    }

    void list(Conn& c, std::int8_t page)
    {
        pk::GS2U_GuildInfoList answer{};
        answer.page = page;
        // Pages count from 0. With 25 guilds, page 2 covers the indexes 20 to 24 and gives five
        // entries, and page 3 gives none. A negative page must not reach the conversion to size_t,
        // where it would become a huge number; it gets an empty list with its page number sent
        // back.
        if (page >= 0) {
            const std::vector<Guild> all = guilds();
            for (std::size_t i = std::size_t(page) * kPageSize; i < all.size() && i < std::size_t(page + 1) * kPageSize;
                 ++i)
                answer.guilds.push_back(shortInfo(all[i]));
        }
        SEND(c, GS2U_GuildInfoList, answer);
    }

    void names(Conn& c, const std::vector<std::int64_t>& ids)
    {
        pk::GS2U_GuildShortInfoExList answer;
        for (std::int64_t id : ids) {
            // Ids without a guild are left out, so the answer can be shorter than the request.
            // Entries are matched by the id they carry, not by position.
            if (const std::optional<Guild> g = guild(id)) {
                const pk::GS2U_GuildAllShortInfo e = shortInfo(*g);
                answer.guilds.push_back({g->id, g->camp, g->name, e.leaderName});
            }
        }
        SEND(c, GS2U_GuildShortInfoExList, answer);
    }
#undef TELL
};

}  // namespace

QV_GAME_FEATURE(GameGuild)
