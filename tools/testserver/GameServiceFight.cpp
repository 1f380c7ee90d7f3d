// The cross-server arena, both of its servers:
//   - at home: the hero's arena record, the statues' champions, the arena's rank list and
//     its kings, applying, the offer to enter (on the command arena-offer) and the move to
//     the arena server (arena-server names it), which leaves a ticket in the store;
//   - as the arena (a second play-mode process on the same store): a connection whose first
//     message is U2GS_EnterAcrossMap with a hero that holds a ticket enters the arena's
//     world with the arena flag (world variant 1, bit 20), its time, a rival from another
//     server and the name panel; arena-dead and arena-end play the fight's end, the latter
//     with the settlement and the kick-out (reason 4) that sends the client home.
// The record (score, wins, battles) and the kings are kept in the store; the statues, the
// applications and the offers live in memory.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "engine/RegularFile.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"

namespace {

// Serves three places: the score of a hero with no stored row, the base sendRecord() counts
// sections from, and the fixed score shown for the rival in the settlement.
constexpr std::int32_t kStartScore = 1000;
constexpr int kEntryLevel = 49;  // applying needs a level above this
// Measured in takeTicket() with <=, so a ticket aged exactly 120 seconds still admits and one aged
// 121 does not.
constexpr std::int64_t kTicketSeconds = 120;
constexpr std::int32_t kScoreChange = 20;
// Above the signed 32-bit limit of 2,147,483,647, so it needs a 64-bit field. The name panel, the
// rival's appearance and the settlement must all use this same id to mean the same rival.
constexpr std::int64_t kRivalId = 3'000'000'001;
constexpr std::int64_t kOwnSide = 1;
constexpr std::int64_t kRivalSide = 2;
constexpr int kArenaFlagBit = 20;
constexpr std::int32_t kKickedToHome = 4;
// GS2U_applyAcrossChallengeResult.
constexpr std::int8_t kApplied = 0;
constexpr std::int8_t kLevelTooLow = -1;
constexpr std::int8_t kAppliedAlready = -2;
// GS2U_applyEnterAcrossMapResult: no open offer or no arena server.
constexpr std::int8_t kNoEntry = 1;

// Wall-clock seconds, because a ticket is stamped by one process and aged by another; a steady
// clock's readings would not be comparable between the two.
std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// key=value words after the first; the first word is returned in `first`.
std::map<std::string, std::string> options(const std::string& args, std::string& first)
{
    // Words split on white space, so no value can hold a space. "Bob level=70 level=80" gives
    // first = Bob and level = 80, as a repeated key overwrites. Plain words after the first are
    // dropped, and a word that starts with '=' counts as plain.
    std::map<std::string, std::string> out;
    std::istringstream in(args);
    for (std::string word; in >> word;) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            if (first.empty())
                first = word;
        } else {
            // Only the first '=' splits the word, so "a=b=c" stores "b=c" under "a".
            out[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }
    return out;
}

// An absent key is a success that leaves `out` alone, so callers put their default there
// beforehand. False means the value was present but unusable, and `out` is unchanged then too.
bool integer(const std::map<std::string, std::string>& o, const char* key, long long min, long long max, long long& out)
{
    const auto it = o.find(key);
    if (it == o.end())
        return true;
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8. `used` exposes
        // trailing text, so "12abc" is refused although stoll reads 12 from it.
        const long long v = std::stoll(it->second, &used, 0);
        if (used != it->second.size() || v < min || v > max)
            return false;
        out = v;
        return true;
    } catch (...) {
        // stoll throws both when there are no digits and when the number overflows; either is an
        // ordinary refusal here.
        return false;
    }
}

// One class plays both roles, and membership in arena_ tells them apart for a connection. The two
// processes share no memory: moveToArena() at home and takeTicket() on the arena meet only through
// the arena_ticket table, and endFight() leaves its results in tables the home side reads afresh
// for each request.
class GameServiceFight : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // The && chain stops at the first failing statement, so lastError() below belongs to that
        // one. IF NOT EXISTS matters because both servers open the same store. The character key
        // on arena_ticket limits a hero to one ticket, while arena_king has its own id so that one
        // hero can be listed many times.
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS arena_record ("
                                   " character_id INTEGER PRIMARY KEY,"
                                   " score INTEGER NOT NULL, wins INTEGER NOT NULL, battles INTEGER NOT NULL)") &&
                        store.exec("CREATE TABLE IF NOT EXISTS arena_ticket ("
                                   " character_id INTEGER PRIMARY KEY, issued_at INTEGER NOT NULL)") &&
                        store.exec("CREATE TABLE IF NOT EXISTS arena_king ("
                                   " id INTEGER PRIMARY KEY, character_id INTEGER NOT NULL,"
                                   " server TEXT NOT NULL, time INTEGER NOT NULL)");
        if (!ok)
            why = store.lastError();
        return ok;
    }

    // ---- the arena's entry ----------------------------------------------------------------

    bool onNewMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (id != pk::MSG_U2GS_EnterAcrossMap)
            return false;
        // The message is claimed even when enterArena() turns the hero away; the refusal is
        // reported there through server.ignore().
        take(in, pk::ReadU2GS_EnterAcrossMap, [&](const pk::U2GS_EnterAcrossMap& m) { enterArena(c, m.heroId); });
        return true;
    }

    void enterArena(Conn& c, std::int64_t heroId)
    {
        // The ticket is spent before the character is looked up, so an attempt with an unknown
        // character uses it up as well.
        if (!takeTicket(heroId)) {
            server.ignore(c, "U2GS_EnterAcrossMap", "no arena ticket for character " + std::to_string(heroId));
            return;
        }
        const std::optional<Store::Character> ch = server.store().character(heroId);
        if (!ch) {
            server.ignore(c, "U2GS_EnterAcrossMap", "no character " + std::to_string(heroId));
            return;
        }
        // Must come before the admission: worldEntered() tests this set and would treat the hero
        // as an ordinary entry if the id were still absent.
        arena_.insert(c.id);
        server.admitToWorld(c, *ch);
    }

    void worldEntered(Conn& c) override
    {
        // Ordinary entries stop here, so only connections admitted through enterArena() get the
        // flag, the time and the rival.
        if (!arena_.count(c.id))
            return;
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        if (!ch)
            return;
        pk::GS2U_VariantDataSet variants;
        variants.set = 2;
        // The value is a bit mask, not the bit number: 1 << 20 sends 1048576.
        variants.variants.push_back(pk::VariantData{1, 1 << kArenaFlagBit});
        SEND(c, GS2U_VariantDataSet, variants);
        pk::GS2U_remainTime time{};
        // Read at the moment of entry. A later "arena time=..." changes what the next hero is
        // told, not a countdown already sent.
        time.timeLeft = arenaSeconds_;
        SEND(c, GS2U_remainTime, time);

        // The panel first: the rival's name shows with its server as it comes into view.
        pk::GS2U_acrossMapLookInfo panel;
        panel.players.push_back(pk::acrossMapLookInfo{ch->id, ch->name, guestServer_, kOwnSide, 1});
        panel.players.push_back(pk::acrossMapLookInfo{kRivalId, rivalName_, rivalServer_, kRivalSide, 1});
        SEND(c, GS2U_acrossMapLookInfo, panel);

        const PlayServer::Place place = server.entryPlace();
        pk::LookInfoPlayerList players;
        pk::LookInfoPlayer rival;
        rival.playerId = kRivalId;
        rival.name = rivalName_;
        rival.hpPercent = 100;
        // East of the town's wall, between the NPCs' rows: its name and server lines stand
        // clear of the walker's beat and of the NPCs' names.
        rival.x = static_cast<std::int16_t>(place.x + 730);
        // Both offsets count from the entry place: an entry at (1000, 500) puts the rival at
        // (1730, 580). The sums are narrowed to 16 bits, so the entry's x may be at most 32037 and
        // its y at most 32687 for the rival to land where intended.
        rival.y = static_cast<std::int16_t>(place.y + 80);
        rival.speed = 100;
        // The rival takes the hero's own level, so there is no level to configure.
        rival.level = static_cast<std::int16_t>(ch->level);
        players.players.push_back(rival);
        SEND(c, LookInfoPlayerList, players);
    }

    void closed(Conn& c) override
    {
        // Ids leave arena_ only here; endFight() does not remove them.
        arena_.erase(c.id);
        // An offer ends with the connection, so a hero who reconnects needs a new one. The
        // application in applied_ is kept.
        offers_.erase(c.characterId);
    }

    // ---- at home --------------------------------------------------------------------------

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_getPlayerAcrossChallengeData: sendRecord(c); return true;
        case pk::MSG_U2GS_getSculptureTopFive: sendStatues(c); return true;
        case pk::MSG_U2GS_getAcrossChallengeTop: sendTop(c); return true;
        case pk::MSG_U2GS_getMaxKingHistory: sendKings(c); return true;
        case pk::MSG_U2GS_applyAcrossChallenge:
            // The body is parsed but its contents are unused; apply() works from the connection's
            // character alone.
            take(in, pk::ReadU2GS_applyAcrossChallenge, [&](const auto&) { apply(c); });
            return true;
        case pk::MSG_U2GS_applyEnterAcrossMap: moveToArena(c); return true;
        default: return false;
        }
    }

    // The defaults double as the record of a hero who has not fought yet.
    struct Record {
        std::int32_t score = kStartScore;
        std::int32_t wins = 0;
        std::int32_t battles = 0;
    };
    Record record(std::int64_t characterId)
    {
        // Reading creates no row. The first one is written by endFight() through keep(), so a hero
        // without a settled fight has a record to show but no place in sendTop().
        Store::Statement s(server.store(), "SELECT score, wins, battles FROM arena_record WHERE character_id = ?");
        s.bind(characterId);
        Record r;
        if (s.row()) {
            r.score = static_cast<std::int32_t>(s.integer(0));
            r.wins = static_cast<std::int32_t>(s.integer(1));
            r.battles = static_cast<std::int32_t>(s.integer(2));
        }
        return r;
    }
    bool keep(std::int64_t characterId, const Record& r)
    {
        // Inserts on the first fight and overwrites afterwards. All three values are replaced, not
        // added to, so the caller must pass a full record that it read and then changed.
        return Store::Statement(server.store(),
                                "INSERT INTO arena_record (character_id, score, wins, battles) VALUES (?, ?, ?, ?)"
                                " ON CONFLICT(character_id) DO UPDATE SET score = excluded.score,"
                                " wins = excluded.wins, battles = excluded.battles")
            .bind(characterId)
            .bind(r.score)
            .bind(r.wins)
            .bind(r.battles)
            .done();
    }

    void sendRecord(Conn& c)
    {
        const Record r = record(c.characterId);
        pk::GS2U_playerAcrossChallengeData data{};
        data.score = r.score;
        // One section per full 100 points above the start: 1020 gives 0, 1100 gives 1, 1250 gives
        // 2. The test keeps lower scores at 0, since 880 would otherwise divide to -1.
        data.section = r.score >= kStartScore ? (r.score - kStartScore) / 100 : 0;
        data.reward = r.wins * 10;
        data.wins = r.wins;
        data.battles = r.battles;
        SEND(c, GS2U_playerAcrossChallengeData, data);
    }

    void sendStatues(Conn& c)
    {
        pk::GS2U_sculptureTopFive statues;
        // The reference is essential: headData below points into s.head without copying it. With a
        // copied Statue the bytes would be gone before SEND reads them.
        for (const Statue& s : statues_) {
            pk::sculptureTopFive record = s.record;
            record.headData = pk::_Binary{static_cast<std::int32_t>(s.head.size()), s.head.data()};
            statues.statues.push_back(record);
        }
        SEND(c, GS2U_sculptureTopFive, statues);
    }

    void sendTop(Conn& c)
    {
        pk::GS2U_AcrossChallengeTop top;
        // The inner join leaves out records whose character no longer exists. Equal scores are
        // ordered by the lower character id, which keeps the ranks stable between requests.
        Store::Statement s(server.store(), "SELECT r.character_id, r.score, c.name, c.level, c.class, c.sex"
                                           " FROM arena_record r JOIN characters c ON c.id = r.character_id"
                                           " ORDER BY r.score DESC, r.character_id LIMIT 10");
        while (s.row()) {
            pk::acrossChallengeTopInfo row{};
            // Taken before the push, so the first row gets rank 1. The LIMIT of 10 keeps it well
            // inside 8 bits.
            row.rank = static_cast<std::int8_t>(top.rows.size() + 1);
            row.playerId = s.integer(0);
            // Despite its name, the field carries the score.
            row.statue = static_cast<std::int32_t>(s.integer(1));
            row.name = s.text(2);
            row.level = static_cast<std::int32_t>(s.integer(3));
            row.job = static_cast<std::int8_t>(s.integer(4));
            row.sex = static_cast<std::int8_t>(s.integer(5));
            // Records store no server name, so every row gets the current guest name. Changing it
            // with the arena command renames the whole list.
            row.serverName = guestServer_;
            top.rows.push_back(row);
        }
        SEND(c, GS2U_AcrossChallengeTop, top);
    }

    void sendKings(Conn& c)
    {
        pk::GS2U_maxKingHistory history;
        // Newest win first, by insertion id. Name, level, class and sex are the character's
        // present ones, while the server name is the one stored at the win. A hero who won three
        // times appears three times.
        Store::Statement s(server.store(), "SELECT c.name, c.level, c.class, c.sex, k.server, k.time"
                                           " FROM arena_king k JOIN characters c ON c.id = k.character_id"
                                           " ORDER BY k.id DESC LIMIT 20");
        while (s.row()) {
            pk::maxKingHistory king{};
            king.name = s.text(0);
            king.level = static_cast<std::int32_t>(s.integer(1));
            king.job = static_cast<std::int8_t>(s.integer(2));
            king.sex = static_cast<std::int8_t>(s.integer(3));
            king.serverName = s.text(4);
            king.time = static_cast<std::int32_t>(s.integer(5));
            history.kings.push_back(king);
        }
        SEND(c, GS2U_maxKingHistory, history);
    }

    void apply(Conn& c)
    {
        // A connection with no character in the world gets the level answer too. The level is
        // tested before the insert, so a hero refused at 49 is not remembered and can apply again
        // at 50.
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_applyAcrossChallengeResult answer{};
        if (!ch || ch->level <= kEntryLevel)
            answer.result = kLevelTooLow;
        else if (!applied_.insert(ch->id).second)
            answer.result = kAppliedAlready;
        else
            answer.result = kApplied;
        SEND(c, GS2U_applyAcrossChallengeResult, answer);
    }

    void moveToArena(Conn& c)
    {
        pk::GS2U_applyEnterAcrossMapResult answer{};
        // erase() returns how many entries it removed, so this both checks and spends the offer.
        // It runs before the host test, which means an offer is used up even when no arena server
        // is set, and a new arena-offer is needed afterwards.
        if (!offers_.erase(c.characterId) || arenaHost_.empty()) {
            answer.result = kNoEntry;
            SEND(c, GS2U_applyEnterAcrossMapResult, answer);
            return;
        }
        // Stored before the answer goes out, because the client may connect to the arena as soon
        // as it has the address. Replacing an older ticket restarts its time.
        Store::Statement(server.store(), "INSERT OR REPLACE INTO arena_ticket (character_id, issued_at) VALUES (?, ?)")
            .bind(c.characterId)
            .bind(now())
            .done();
        answer.result = 0;
        answer.host = arenaHost_;
        answer.port = arenaPort_;
        SEND(c, GS2U_applyEnterAcrossMapResult, answer);
    }

    // A ticket the home server issued lately lets the hero in once.
    bool takeTicket(std::int64_t heroId)
    {
        Store::Statement s(server.store(), "SELECT issued_at FROM arena_ticket WHERE character_id = ?");
        s.bind(heroId);
        if (!s.row())
            return false;
        const std::int64_t issued = s.integer(0);
        // Deleted before the age is judged, so an expired ticket is cleared as well and none can
        // be used twice. The issue time has to be read first, as the row is gone after this.
        Store::Statement(server.store(), "DELETE FROM arena_ticket WHERE character_id = ?").bind(heroId).done();
        // A ticket issued at 1000 admits up to and including 1120.
        return now() - issued <= kTicketSeconds;
    }

    // ---- the fight's end, on the arena --------------------------------------------------------

    void fallen(const std::string& name)
    {
        // Only announces the death to the connections in the arena. The name is sent as given, and
        // neither the record nor the fight changes; that is left to endFight().
        pk::GS2U_acrossChallengePlayerDead dead{};
        dead.name = name;
        for (int id : arena_)
            if (Conn* c = server.findConn(std::to_string(id)))
                SEND(*c, GS2U_acrossChallengePlayerDead, dead);
    }

    int endFight(bool won)
    {
        int ended = 0;
        // Walks a copy, since a connection that closes during the loop would have closed() erase
        // its id from arena_ and invalidate the iterator in use.
        for (int id : std::set<int>(arena_)) {
            Conn* c = server.findConn(std::to_string(id));
            const std::optional<Store::Character> ch = c ? server.worldCharacter(*c) : std::nullopt;
            // An id enters arena_ before its hero is in the world, so one still on the way in is
            // skipped and not counted in the result.
            if (!ch)
                continue;
            Record r = record(ch->id);
            // From 1000, a win gives 1020 and a loss 980. There is no lower bound, so repeated
            // losses can take the score below zero.
            r.score += won ? kScoreChange : -kScoreChange;
            ++r.battles;
            r.wins += won ? 1 : 0;
            keep(ch->id, r);
            if (won) {
                // The id column is left out so that SQLite assigns it; sendKings() sorts by that
                // id.
                Store::Statement(server.store(), "INSERT INTO arena_king (character_id, server, time) VALUES (?, ?, ?)")
                    .bind(ch->id)
                    .bind(guestServer_)
                    .bind(now())
                    .done();
            }
            pk::GS2U_acrossSettleAccounts settle{};
            // r.score is already the new score here. The rival's entry below mirrors the outcome
            // and keeps the start score, as no record is stored for it.
            settle.players.push_back(pk::acrossSettleAccounts{ch->id, ch->name, guestServer_, kOwnSide,
                                                              static_cast<std::int8_t>(won ? 1 : 0), r.score,
                                                              kScoreChange});
            settle.players.push_back(pk::acrossSettleAccounts{kRivalId, rivalName_, rivalServer_, kRivalSide,
                                                              static_cast<std::int8_t>(won ? 0 : 1), kStartScore,
                                                              kScoreChange});
            SEND(*c, GS2U_acrossSettleAccounts, settle);
            // Sent after the settlement, because this message takes the client out of the arena
            // and the result has to reach it first.
            pk::PlayerKickOuted kick{};
            kick.reason = kKickedToHome;
            SEND(*c, PlayerKickOuted, kick);
            ++ended;
        }
        return ended;
    }

    // ---- control commands -------------------------------------------------------------------

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        std::string first;
        const std::map<std::string, std::string> o = options(args, first);
        if (verb == "arena-server") {
            // arena-server HOST PORT: where the home server sends the heroes it lets in.
            std::istringstream in(args);
            // Read by position from the raw arguments, because options() keeps only the first
            // plain word and would lose the port.
            std::string host;
            long long port = 0;
            if (!(in >> host >> port) || port < 0 || port > 65535)
                return Answer{false, "usage: arena-server HOST PORT"};
            // Assigned only once both words have passed, so a mistyped command leaves the earlier
            // address in force.
            arenaHost_ = host;
            arenaPort_ = static_cast<std::int32_t>(port);
            return Answer{true, host + " " + std::to_string(port)};
        }
        if (verb == "arena-offer") {
            // arena-offer [game|CONN] [result=N]: the offer to enter (0), or its refusal.
            Conn* c = server.findConn(first.empty() ? "game" : first);
            long long result = 0;
            // The order matters: the null test guards the dereference after it. The range is that
            // of the 8-bit field the result is cast to below.
            if (!c || !server.worldCharacter(*c) || !integer(o, "result", -128, 127, result))
                return Answer{false, "usage: arena-offer [game|CONN] [result=N] (a connection in the world)"};
            // Recorded before the message is sent, so a prompt reply finds it in moveToArena(). A
            // non-zero result adds nothing, but does not withdraw an offer made earlier either.
            if (result == 0)
                offers_.insert(c->characterId);
            pk::GS2U_canEnterAcrossChallenge offer{};
            offer.result = static_cast<std::int8_t>(result);
            SEND(*c, GS2U_canEnterAcrossChallenge, offer);
            return Answer{true, std::to_string(c->id)};
        }
        if (verb == "arena") {
            // arena [time=SECONDS] [guest=SERVER] [rival=NAME] [rival-server=SERVER]
            long long seconds = arenaSeconds_;
            // `seconds` starts from the present setting, so leaving out time= keeps it. This is
            // the only option that can fail, and it is tested first, so a refused command changes
            // nothing.
            if (!integer(o, "time", 0, 86400, seconds))
                return Answer{false, "usage: arena [time=SECONDS] [guest=SERVER] [rival=NAME] [rival-server=SERVER]"};
            arenaSeconds_ = static_cast<std::int32_t>(seconds);
            if (auto it = o.find("guest"); it != o.end())
                guestServer_ = it->second;
            // Names are read when each message is built: a change during a fight shows up in the
            // settlement, though the panel already sent has the old name.
            if (auto it = o.find("rival"); it != o.end())
                rivalName_ = it->second;
            if (auto it = o.find("rival-server"); it != o.end())
                rivalServer_ = it->second;
            return Answer{true, rivalName_ + " of " + rivalServer_};
        }
        if (verb == "arena-dead") {
            if (first.empty())
                return Answer{false, "usage: arena-dead NAME"};
            fallen(first);
            return Answer{true, first};
        }
        if (verb == "arena-end") {
            // A bare "arena-end" counts as a win; a loss takes won=0.
            long long won = 1;
            if (!integer(o, "won", 0, 1, won))
                return Answer{false, "usage: arena-end [won=0|1]"};
            return Answer{true, std::to_string(endFight(won != 0)) + " sent home"};
        }
        if (verb == "statue")
            return statue(first, o);
        return std::nullopt;
    }

    // statue NAME [overall=0|1] [job=N] [sex=N] [level=N] [server=S] [signature=S]
    //   [digest=HEX] [headfile=PATH]; "statue clear" empties the statues.
    std::optional<Answer> statue(const std::string& name, const std::map<std::string, std::string>& o)
    {
        // "clear" is therefore reserved and cannot be a statue's name.
        if (name == "clear") {
            statues_.clear();
            return Answer{true, "cleared"};
        }
        // Built aside and added only at the end, so a bad option or an unreadable head file leaves
        // the list as it was.
        Statue s;
        long long overall = 0, job = 0, sex = 0, level = 60;
        if (name.empty() || !integer(o, "overall", 0, 1, overall) || !integer(o, "job", -128, 127, job) ||
            !integer(o, "sex", 0, 1, sex) || !integer(o, "level", 0, 127, level))
            return Answer{false, "usage: statue NAME [overall=0|1 job=N sex=N level=N server=S signature=S "
                                 "digest=HEX headfile=PATH]"};
        s.record.overall = static_cast<std::int8_t>(overall);
        // Made-up ids in order of creation: the first statue gets 4000000000, the second
        // 4000000001. They stay distinct because statues are only appended or cleared all
        // together, after which the numbering starts again.
        s.record.playerId = 4'000'000'000 + static_cast<std::int64_t>(statues_.size());
        s.record.name = name;
        s.record.level = static_cast<std::int8_t>(level);
        s.record.job = static_cast<std::int8_t>(job);
        s.record.sex = static_cast<std::int8_t>(sex);
        if (auto it = o.find("server"); it != o.end())
            s.record.serverName = it->second;
        if (auto it = o.find("signature"); it != o.end())
            s.record.signature = it->second;
        // The text is stored as typed, with no conversion from hex to bytes. headfile= reads into
        // the same member afterwards.
        if (auto it = o.find("digest"); it != o.end())
            s.record.head = it->second;
        if (auto it = o.find("headfile"); it != o.end()) {
            // The head goes out in a frame: a file that cannot fit one is refused unread.
            if (const std::string why = eng::readRegularFile(it->second, PlayServer::kMaxFrame, s.head); !why.empty())
                return Answer{false, "cannot read the head file " + it->second + ": " + why};
        }
        statues_.push_back(std::move(s));
        return Answer{true, name};
    }

private:
    // Keeps the head's bytes beside the record that refers to them. record.headData stays unset in
    // here; sendStatues() fills it in on a copy for each send.
    struct Statue {
        pk::sculptureTopFive record;
        std::string head;  // the bytes the record's blob points at when sent
    };

    std::set<int> arena_;             // connections in the arena (this server as the arena)
    // Nothing removes entries, so a hero can apply once for as long as the process runs.
    std::set<std::int64_t> applied_;  // characters that applied
    std::set<std::int64_t> offers_;   // characters offered the entry
    std::list<Statue> statues_;
    // Empty until arena-server is given, and moveToArena() refuses entry while it is.
    std::string arenaHost_;
    std::int32_t arenaPort_ = 0;
    std::int32_t arenaSeconds_ = 300;
    // The server name shown for this store's own heroes in the panel, the rank list and the
    // settlement, and stored with each king.
    std::string guestServer_ = "Loopback";
    std::string rivalName_ = "Rival";
    std::string rivalServer_ = "Eastmarch";
};

}  // namespace

// Has to stay in this file: the class sits in an unnamed namespace and cannot be named from any
// other.
QV_GAME_FEATURE(GameServiceFight)
