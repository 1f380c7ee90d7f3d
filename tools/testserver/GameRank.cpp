// The rankings of the game server: the seven player rankings of the rank-list window and
// the gate-challenge team ranking, the masters tournament (ranking, match table,
// enrolment, entering and leaving), the ladder arena (ranking, rivals, challenges, the
// battle log) and the guild-war board. The rankings are worked out from the characters of
// the store; the ladder's places and log and the masters' enrolment are kept in the store;
// the guild war opens only on the command gangwar.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace {

// Answers the ranking requests mostly by querying the store each time, so the lists follow the
// characters table as it stands. ranked gives the player lists and the masters list their base
// order, and head fills the columns that the player lists share. The ladder keeps its own table:
// ladderPlace gives a character a row on first use and must run before holders can look up the
// rivals above that place. Guild wars and gate teams live in memory and are filled by the control
// commands.
constexpr int kListed = 50;           // rows of a ranking
constexpr int kLadderTop = 10;        // rows of the ladder's ranking
constexpr int kLadderRivals = 3;      // the places right above that may be challenged
constexpr int kLadderChallenges = 5;  // a day
constexpr int kMastersLevel = 40;     // enrolling needs this level
// Stands in for the money of a character who is offline, as sendMoney asks GameItems only about
// characters in the world.
constexpr std::int32_t kStartMoney = 1000;
// GS2U_LadderFightResult.
constexpr std::int32_t kFightStarts = 1;
constexpr std::int32_t kNotARival = -1;
constexpr std::int32_t kNoChallengesLeft = -2;
// GS2U_MasterErollResult and GS2U_EnterMasterMap.
constexpr std::int32_t kEnrolled = 1;
constexpr std::int32_t kEnrolLevel = -2;
constexpr std::int32_t kEnrolledAlready = -3;
constexpr std::int32_t kNotEnrolled = -1;
// GS2U_enterGuildFightMapRequest.
constexpr std::int32_t kNoWar = -1;

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }
// Whole days since the epoch, so the number changes at midnight UTC: second 86399 is still day 0
// and second 86400 is day 1. The ladder compares it with the stored day to renew challenges.
std::int64_t today() { return now() / 86400; }

// The characters the rankings list, highest level first.
struct Ranked {
    std::int64_t id;
    std::string name;
    // job holds the class column of the characters table.
    std::int32_t level, job, sex;
};

class GameRank : public GameFeature {
public:
    using GameFeature::GameFeature;

    // Runs before the ladder and masters queries can work, and may run on a store that already has
    // the tables. The first statement that fails stops the rest, and its error is passed out in
    // why. The UNIQUE on place is a rule ladderFight has to work around when it swaps two rows.
    bool openStore(Store& store, std::string& why) override
    {
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS ladder ("
                                   " character_id INTEGER PRIMARY KEY, place INTEGER NOT NULL UNIQUE,"
                                   " challenges INTEGER NOT NULL, day INTEGER NOT NULL)") &&
                        store.exec("CREATE TABLE IF NOT EXISTS ladder_log ("
                                   " id INTEGER PRIMARY KEY, character_id INTEGER NOT NULL, time INTEGER NOT NULL,"
                                   " place INTEGER NOT NULL, kind INTEGER NOT NULL, outcome INTEGER NOT NULL,"
                                   " rival TEXT NOT NULL)") &&
                        store.exec("CREATE TABLE IF NOT EXISTS masters_enrol ("
                                   " character_id INTEGER PRIMARY KEY, at INTEGER NOT NULL)");
        if (!ok)
            why = store.lastError();
        return ok;
    }

    // Returns true for the ids handled here, even when the reply is a refusal or an empty list,
    // and false for an id that is not this feature's.
    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_LoadTopPlayerLevelList: sendLevels(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerFightingCapacityList: sendFightingCapacity(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerMoneyList: sendMoney(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerBattleList: sendBattle(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerZXTList: {
            pk::GS2U_LoadTopPlayerZXTList none;  // nobody has climbed the tower here
            SEND(c, GS2U_LoadTopPlayerZXTList, none);
            return true;
        }
        case pk::MSG_U2GS_LoadTopPlayerLoveValueList: sendLove(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerPetList: {
            pk::GS2U_LoadTopPlayerPetList none;  // the characters here have no pets
            SEND(c, GS2U_LoadTopPlayerPetList, none);
            return true;
        }
        // Sends the teams exactly as gate-team added them, in the order of the commands and
        // without sorting by gates or seconds.
        case pk::MSG_U2GS_LoadTopPlayerTianGuanList: SEND(c, GS2U_LoadTopPlayerTianGuanList, gateTeams_); return true;
        case pk::MSG_U2GS_MasterTop: sendMasters(c); return true;
        case pk::MSG_U2GS_MasterPlayerRelationList: sendMatches(c); return true;
        case pk::MSG_U2GS_MasterEroll: enrol(c); return true;
        case pk::MSG_U2GS_EnterMasterMap: {
            pk::GS2U_EnterMasterMap answer{};
            // Only the enrolment row counts here; the level was tested when enrol wrote it.
            answer.result = enrolled(c.characterId) ? 0 : kNotEnrolled;
            SEND(c, GS2U_EnterMasterMap, answer);
            return true;
        }
        case pk::MSG_U2GS_LeaveMaster: {
            pk::GS2U_LeaveMaster answer{};
            SEND(c, GS2U_LeaveMaster, answer);
            return true;
        }
        case pk::MSG_U2GS_OpenLadderUI: openLadder(c); return true;
        case pk::MSG_U2GS_LadderRequestFight:
            take(in, pk::ReadU2GS_LadderRequestFight, [&](const auto& m) { ladderFight(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_getGuildFightingScore: sendBoard(c); return true;
        case pk::MSG_U2GS_enterGuildFightMap: {
            pk::GS2U_enterGuildFightMapRequest answer{};
            // A war exists for a character only after gangwar named its connection, and closed
            // removes it, so entering after a reconnect needs the command again.
            answer.result = wars_.count(c.characterId) ? 0 : kNoWar;
            SEND(c, GS2U_enterGuildFightMapRequest, answer);
            return true;
        }
        case pk::MSG_U2GS_leaveGuildFightMap:
            server.ignore(c, "U2GS_leaveGuildFightMap", "the character is not on the guild-war map");
            return true;
        default: return false;
        }
    }

    void closed(Conn& c) override { wars_.erase(c.characterId); }

    // ---- rank lists ------------------------------------------------------------------------

    std::vector<Ranked> ranked()
    {
        std::vector<Ranked> out;
        // The id as second key gives characters of equal level a fixed order, so their places do
        // not change from one request to the next. The limit applies before any later sorting or
        // filtering by the callers.
        Store::Statement s(server.store(),
                           "SELECT id, name, level, class, sex FROM characters ORDER BY level DESC, id LIMIT ?");
        s.bind(kListed);
        while (s.row())
            out.push_back(Ranked{s.integer(0), s.text(1), static_cast<std::int32_t>(s.integer(2)),
                                 static_cast<std::int32_t>(s.integer(3)), static_cast<std::int32_t>(s.integer(4))});
        return out;
    }
    // Worked out from the level alone, 4000 at level 40, so ordering by level also orders by
    // capacity.
    static std::int32_t fightingCapacity(const Ranked& r) { return r.level * 100; }

    template <class Row>
    static Row head(const Ranked& r, std::size_t index)
    {
        // Row{} first gives the columns not set below their initial values, which sendBattle and
        // sendLove send as they are. Row can be any message type with these six fields.
        Row row{};
        // Places count from 1 while the index counts from 0.
        row.place = static_cast<std::int32_t>(index + 1);
        row.playerId = r.id;
        row.name = r.name;
        row.job = r.job;
        row.level = r.level;
        row.sex = r.sex;
        return row;
    }

    void sendLevels(Conn& c)
    {
        pk::GS2U_LoadTopPlayerLevelList list;
        const std::vector<Ranked> all = ranked();
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto row = head<pk::TopPlayerLevelInfo>(all[i], i);
            row.fightingCapacity = fightingCapacity(all[i]);
            list.rows.push_back(row);
        }
        SEND(c, GS2U_LoadTopPlayerLevelList, list);
    }

    void sendFightingCapacity(Conn& c)
    {
        pk::GS2U_LoadTopPlayerFightingCapacityList list;
        const std::vector<Ranked> all = ranked();  // the capacity follows the level
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto row = head<pk::TopPlayerFightingCapacityInfo>(all[i], i);
            row.fightingCapacity = fightingCapacity(all[i]);
            list.rows.push_back(row);
        }
        SEND(c, GS2U_LoadTopPlayerFightingCapacityList, list);
    }

    // Ranks by money the characters that ranked returns, so a rich character below the fifty
    // highest levels is not in the list. The places are given only after the second sort.
    void sendMoney(Conn& c)
    {
        struct Purse {
            Ranked who;
            std::int64_t money;
        };
        std::vector<Purse> purses;
        GameItems* items = server.feature<GameItems>();
        for (const Ranked& r : ranked()) {
            Conn* online = server.worldConn(r.id);
            // The live amount needs both a world connection and the GameItems feature; without
            // either, the start money is listed.
            purses.push_back({r, online && items ? items->money(*online) : kStartMoney});
        }
        // Equal amounts keep the level order of ranked, which matters because the offline
        // characters all share the start money.
        std::stable_sort(purses.begin(), purses.end(),
                         [](const Purse& a, const Purse& b) { return a.money > b.money; });
        pk::GS2U_LoadTopPlayerMoneyList list;
        for (std::size_t i = 0; i < purses.size(); ++i) {
            auto row = head<pk::TopPlayerMoneyInfo>(purses[i].who, i);
            // The message field has 32 bits, so 3000000000 is sent as 2147483647. The sort above
            // used the full amounts, so capping does not disturb the order.
            row.money = static_cast<std::int32_t>(std::min<std::int64_t>(purses[i].money, INT32_MAX));
            list.rows.push_back(row);
        }
        SEND(c, GS2U_LoadTopPlayerMoneyList, list);
    }

    void sendBattle(Conn& c)
    {
        pk::GS2U_LoadTopPlayerBattleList list;  // no battlefield has been fought: no points
        const std::vector<Ranked> all = ranked();
        for (std::size_t i = 0; i < all.size(); ++i)
            list.rows.push_back(head<pk::TopPlayerBattleInfo>(all[i], i));
        SEND(c, GS2U_LoadTopPlayerBattleList, list);
    }

    void sendLove(Conn& c)
    {
        pk::GS2U_LoadTopPlayerLoveValueList list;  // no flowers have been given: no love value
        const std::vector<Ranked> all = ranked();
        for (std::size_t i = 0; i < all.size(); ++i)
            list.rows.push_back(head<pk::TopPlayerLoveValueInfo>(all[i], i));
        SEND(c, GS2U_LoadTopPlayerLoveValueList, list);
    }

    // ---- masters ---------------------------------------------------------------------------

    bool enrolled(std::int64_t characterId)
    {
        // The character id is the primary key, so there is one row at most and its presence is the
        // whole answer.
        Store::Statement s(server.store(), "SELECT 1 FROM masters_enrol WHERE character_id = ?");
        s.bind(characterId);
        return s.row();
    }

    void enrol(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_MasterErollResult answer{};
        // A connection without a world character counts as not levelled, which also keeps ch from
        // being read in the branches below.
        const bool levelled = ch && ch->level >= kMastersLevel;
        // This test comes before the insert because the primary key would refuse a second row, and
        // the player would then be told that the level is too low. At level 39 the answer is -2,
        // at level 40 it is 1 the first time and -3 after that.
        if (levelled && enrolled(ch->id))
            answer.result = kEnrolledAlready;
        else if (levelled &&
                 Store::Statement(server.store(), "INSERT INTO masters_enrol (character_id, at) VALUES (?, ?)")
                     .bind(ch->id)
                     .bind(now())
                     .done())
            answer.result = kEnrolled;
        else
            answer.result = kEnrolLevel;  // too low, or the row was not written
        SEND(c, GS2U_MasterErollResult, answer);
    }

    // Lists the characters of ranked from level 40 up, whether or not they have enrolled; the
    // enrolment shows only in sendMatches.
    void sendMasters(Conn& c)
    {
        pk::GS2U_MasterTop top;
        for (const Ranked& r : ranked()) {
            if (r.level < kMastersLevel)
                continue;
            pk::MasterInfo m{};
            m.playerId = r.id;
            m.name = r.name;
            // The camp of the masters is the character's class, the same value sendMatches groups
            // by.
            m.camp = r.job;
            m.level = r.level;
            m.sex = r.sex;
            m.fightingCapacity = fightingCapacity(r);
            top.players.push_back(m);
        }
        SEND(c, GS2U_MasterTop, top);
    }

    // The first stage's matches: the enrolled of each camp in pairs, in enrolment order.
    void sendMatches(Conn& c)
    {
        std::map<std::int32_t, std::vector<std::string>> camps;
        // The inner join leaves out enrolments whose character no longer exists. The id settles
        // the order of those who enrolled in the same second, so the pairs stay the same between
        // requests.
        Store::Statement s(server.store(), "SELECT c.name, c.class FROM masters_enrol e"
                                           " JOIN characters c ON c.id = e.character_id ORDER BY e.at, e.character_id");
        while (s.row())
            camps[static_cast<std::int32_t>(s.integer(1))].push_back(s.text(0));
        pk::GS2U_MasterPlayerRelationList list;
        for (const auto& [camp, names] : camps) {
            // Five names in a camp give the pairs 0-1 and 2-3, and the fifth gets an empty string
            // as opponent. Pairs never cross camps, as each camp has its own list.
            for (std::size_t i = 0; i < names.size(); i += 2)
                list.matches.push_back(
                    pk::MasterPlayerRelation{1, camp, names[i], i + 1 < names.size() ? names[i + 1] : std::string()});
        }
        SEND(c, GS2U_MasterPlayerRelationList, list);
    }

    // ---- ladder ----------------------------------------------------------------------------

    struct Place {
        // A place of 0 is only the value before ladderPlace fills it in; places on the ladder
        // begin at 1.
        std::int32_t place = 0;
        std::int32_t challenges = kLadderChallenges;
    };

    // The character's place, given the last one when it has none; its challenges renew daily.
    Place ladderPlace(std::int64_t characterId)
    {
        Place p;
        Store::Statement s(server.store(), "SELECT place, challenges, day FROM ladder WHERE character_id = ?");
        s.bind(characterId);
        if (s.row()) {
            p.place = static_cast<std::int32_t>(s.integer(0));
            // The renewal happens in the value returned, not in the table: a row with 0 challenges
            // and yesterday's day reads as 5. ladderFight is what stores the new count and day
            // together.
            p.challenges = s.integer(2) == today() ? static_cast<std::int32_t>(s.integer(1)) : kLadderChallenges;
            return p;
        }
        Store::Statement last(server.store(), "SELECT COALESCE(MAX(place), 0) FROM ladder");
        // The new place is one below the lowest on the ladder: 8 when the greatest is 7, and 1
        // when the table is empty, as COALESCE turns the missing maximum into 0.
        p.place = last.row() ? static_cast<std::int32_t>(last.integer(0)) + 1 : 1;
        Store::Statement(server.store(),
                         "INSERT INTO ladder (character_id, place, challenges, day) VALUES (?, ?, ?, ?)")
            .bind(characterId)
            .bind(p.place)
            .bind(p.challenges)
            .bind(today())
            .done();
        return p;
    }

    struct Holder {
        std::int64_t id;
        std::int32_t place;
        std::string name;
        std::int32_t level, job, sex;
    };
    // Returns the holders of the places from and to, both included, in ascending place. A range
    // that holds no rows, such as -2 to 0 for the character at the top, gives an empty list, so
    // callers need no test of their own for the upper end.
    std::vector<Holder> holders(std::int32_t from, std::int32_t to)
    {
        std::vector<Holder> out;
        Store::Statement s(server.store(),
                           "SELECT l.character_id, l.place, c.name, c.level, c.class, c.sex FROM ladder l"
                           " JOIN characters c ON c.id = l.character_id"
                           " WHERE l.place BETWEEN ? AND ? ORDER BY l.place");
        s.bind(from).bind(to);
        while (s.row()) {
            out.push_back(Holder{s.integer(0), static_cast<std::int32_t>(s.integer(1)), s.text(2),
                                 static_cast<std::int32_t>(s.integer(3)), static_cast<std::int32_t>(s.integer(4)),
                                 static_cast<std::int32_t>(s.integer(5))});
        }
        return out;
    }

    void openLadder(Conn& c)
    {
        // Comes first because it may insert the character's row: a newcomer on a short ladder then
        // appears in the top list below, and the rival range has a place to count from.
        const Place own = ladderPlace(c.characterId);
        pk::GS2U_LadderTopInfo top;
        for (const Holder& h : holders(1, kLadderTop))
            top.players.push_back(pk::stLadderTopInfo{h.place, h.id, h.name});
        SEND(c, GS2U_LadderTopInfo, top);
        pk::GS2U_LadderRivalInfo rivals;
        // Place 5 is shown places 2 to 4, place 2 only place 1, and place 1 nobody. ladderFight
        // uses the same range, so the two must change together.
        for (const Holder& h : holders(own.place - kLadderRivals, own.place - 1))
            rivals.rivals.push_back(pk::stLadderRivalInfo{h.place, 0, h.job, h.sex, h.level * 100, h.id, h.name});
        SEND(c, GS2U_LadderRivalInfo, rivals);
        pk::GS2U_LadderLogResult logs;
        // Newest first and at most 20, sorted by the id of the entry because several can carry the
        // same second.
        Store::Statement s(server.store(), "SELECT time, place, kind, outcome, rival FROM ladder_log"
                                           " WHERE character_id = ? ORDER BY id DESC LIMIT 20");
        s.bind(c.characterId);
        while (s.row()) {
            logs.logs.push_back(pk::stLadderLog{
                static_cast<std::int32_t>(s.integer(0)), static_cast<std::int32_t>(s.integer(1)),
                static_cast<std::int32_t>(s.integer(2)), static_cast<std::int32_t>(s.integer(3)), s.text(4)});
        }
        SEND(c, GS2U_LadderLogResult, logs);
        sendMyPlace(c, own);
    }

    void sendMyPlace(Conn& c, const Place& p)
    {
        pk::GS2U_LadderMyTopInfo mine{};
        mine.rank = p.place;
        mine.challengesLeft = p.challenges;
        SEND(c, GS2U_LadderMyTopInfo, mine);
    }

    // A log entry: kind 1 for the challenger's, outcome 0 for a win.
    void log(std::int64_t characterId, std::int32_t place, int kind, int outcome, const std::string& rival)
    {
        // The entry is stored whether or not the character is online, so a rival who was away
        // finds it on the next openLadder.
        Store::Statement(server.store(), "INSERT INTO ladder_log (character_id, time, place, kind, outcome, rival)"
                                         " VALUES (?, ?, ?, ?, ?, ?)")
            .bind(characterId)
            .bind(now())
            .bind(place)
            .bind(kind)
            .bind(outcome)
            .bind(rival)
            .done();
        // A character in the world is told at once as well, with the same values that went into
        // the row.
        if (Conn* online = server.worldConn(characterId)) {
            pk::GS2U_LadderSinalLog entry{};
            entry.time = static_cast<std::int32_t>(now());
            entry.rank = place;
            entry.kind = kind;
            entry.outcome = outcome;
            entry.name = rival;
            SEND(*online, GS2U_LadderSinalLog, entry);
        }
    }

    // The challenger wins against a rival of no higher level, and the two change places.
    void ladderFight(Conn& c, std::int64_t rivalId)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        // The place is read again for each request, so a rival who has moved out of range since
        // the window was opened is refused.
        Place own = ladderPlace(c.characterId);
        std::optional<Holder> rival;
        for (const Holder& h : holders(own.place - kLadderRivals, own.place - 1))
            if (h.id == rivalId)
                rival = h;
        pk::GS2U_LadderFightResult answer{};
        // A missing rival is reported before spent challenges. Past the return below, both ch and
        // rival hold a value, and the lines after it rely on that.
        answer.result = !ch || !rival ? kNotARival : own.challenges <= 0 ? kNoChallengesLeft : kFightStarts;
        SEND(c, GS2U_LadderFightResult, answer);
        if (answer.result != kFightStarts)
            return;
        // A defeat costs a challenge as well; a refused request has already returned and costs
        // none.
        --own.challenges;
        // Equal levels count as a win for the challenger.
        const bool won = ch->level >= rival->level;
        if (won) {
            // Three steps through a free place, as the places are unique.
            Store::Statement(server.store(), "UPDATE ladder SET place = -1 WHERE character_id = ?")
                .bind(rival->id)
                .done();
            // With the challenger on 5 and the rival on 3, the rival has just gone to -1, so 3 is
            // free for the challenger here and 5 is then free for the rival. Any order that skips
            // the first step would meet a place still in use, which the UNIQUE column refuses.
            Store::Statement(server.store(), "UPDATE ladder SET place = ? WHERE character_id = ?")
                .bind(rival->place)
                .bind(c.characterId)
                .done();
            Store::Statement(server.store(), "UPDATE ladder SET place = ? WHERE character_id = ?")
                .bind(own.place)
                .bind(rival->id)
                .done();
        }
        // The day is written along with the count so that ladderPlace takes the count as today's.
        // With yesterday's day left in the row, the next read would give the full five again.
        Store::Statement(server.store(), "UPDATE ladder SET challenges = ?, day = ? WHERE character_id = ?")
            .bind(own.challenges)
            .bind(today())
            .bind(c.characterId)
            .done();
        // own and rival still hold the places from before the fight, so the new ones are worked
        // out here. After a win from 5 against 3, the challenger is logged at 3 and the rival at
        // 5; after a defeat both keep their own.
        const std::int32_t mine = won ? rival->place : own.place;
        log(c.characterId, mine, 1, won ? 0 : 1, rival->name);
        // The rival's entry mirrors the challenger's: kind 0, the opposite outcome and the
        // challenger's name.
        log(rival->id, won ? own.place : rival->place, 0, won ? 1 : 0, ch->name);
        sendMyPlace(c, Place{mine, own.challenges});
    }

    // ---- guild-war board ---------------------------------------------------------------------

    void sendBoard(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_getGuildFightScore board{};
        const auto war = wars_.find(c.characterId);
        if (ch && war != wars_.end()) {
            board.score = war->second.score;
            board.otherScore = war->second.otherScore;
            board.endTime = war->second.endTime;
            board.players.push_back(pk::playerGuildFightScore{0, ch->name, 0, 0, 0, war->second.score});
        }
        SEND(c, GS2U_getGuildFightScore, board);
    }

    // ---- control commands ---------------------------------------------------------------------

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        std::istringstream in(args);
        if (verb == "gangwar") {
            // gangwar [game|CONN] [SCORE OTHER MINUTES]: the guild war opens for the
            // connection's character: its icon shows, the board answers these scores.
            std::string which = "game";
            in >> which;
            War war;
            long long minutes = 60;
            // The scores can only follow a connection name, since the first word is always taken
            // as the connection: gangwar game 5 3 30. Numbers left off the end keep their
            // defaults, so gangwar game 5 means 5 to 0 for 60 minutes.
            if (in >> war.score)
                in >> war.otherScore >> minutes;
            Conn* c = server.findConn(which);
            if (!c || !server.worldCharacter(*c))
                return Answer{false, "usage: gangwar [game|CONN] [SCORE OTHER MINUTES] (a connection in the world)"};
            // The end is a point in time in epoch seconds, not a duration; 60 minutes puts it 3600
            // seconds from now.
            war.endTime = static_cast<std::int32_t>(now() + minutes * 60);
            // A second gangwar for the same character replaces the scores and the end time.
            wars_[c->characterId] = war;
            pk::GS2U_showGuildFightIcon icon{};
            SEND(*c, GS2U_showGuildFightIcon, icon);
            return Answer{true, std::to_string(c->id)};
        }
        if (verb == "masters-time" || verb == "masters-start") {
            // masters-time SECONDS [game|CONN]: the countdown to the masters battle;
            // masters-start [game|CONN]: the battle starts.
            long long seconds = 0;
            // Only masters-time reads a number, and it must come before the connection; for
            // masters-start the first word is already the connection.
            if (verb == "masters-time" && !(in >> seconds))
                return Answer{false, "usage: masters-time SECONDS [game|CONN]"};
            std::string which = "game";
            in >> which;
            Conn* c = server.findConn(which);
            if (!c || !server.worldCharacter(*c))
                return Answer{false, "no connection of that name is in the world"};
            if (verb == "masters-time") {
                pk::GS2U_MasterReadyRemainTimer timer{};
                timer.timeLeft = static_cast<std::int32_t>(seconds);
                SEND(*c, GS2U_MasterReadyRemainTimer, timer);
            } else {
                pk::GS2U_StartMasterBattle start{};
                SEND(*c, GS2U_StartMasterBattle, start);
            }
            return Answer{true, std::to_string(c->id)};
        }
        if (verb == "gate-team") {
            // gate-team SECONDS GATES NAME...: a ranked team of the gate challenge.
            pk::TopPlayerTianGuanTeam team{};
            // Both numbers are required, but names are not: a team without members is added too.
            if (!(in >> team.seconds >> team.gates))
                return Answer{false, "usage: gate-team SECONDS GATES NAME..."};
            // Each remaining word becomes one member, so a name cannot contain a space. Only the
            // name is set, as these members need not be characters of the store.
            for (std::string name; in >> name;) {
                pk::TopPlayerTianGuanInfo member{};
                member.name = name;
                team.members.push_back(member);
            }
            gateTeams_.teams.push_back(team);
            // The answer is the number of teams so far, counting this one.
            return Answer{true, std::to_string(gateTeams_.teams.size())};
        }
        return std::nullopt;
    }

private:
    struct War {
        std::int32_t score = 0;
        std::int32_t otherScore = 0;
        std::int32_t endTime = 0;
    };
    // closed drops the entry, so a war does not outlast the connection it was opened for.
    std::map<std::int64_t, War> wars_;  // by character id, while its connection lasts
    // Kept as the finished message, so onMessage can send it without building a list; gate-team
    // adds to it for as long as the feature lives.
    pk::GS2U_LoadTopPlayerTianGuanList gateTeams_;
};

}  // namespace

QV_GAME_FEATURE(GameRank)
