// The game server's mini-games: it keeps each character's best jigsaw
// results (fewest moves, then fewest seconds, for each puzzle model), best
// tile-elimination score and card turns left, answers the best score, the
// card count and a card turn (turns spent one at a time, the reward chosen
// here from the sample table's rewards) and the two rankings.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_minigames.h"
#include "protocol/pk_toplist.h"

namespace {

constexpr std::int64_t kStartTurns = 3;  // card turns of a new character
constexpr int kRewards = 8;              // rows 1 to 8 of the sample "cardplay"
// Result codes of a card turn.
constexpr std::int8_t kTurned = 0, kNoTurns = 1;

// Keeps no results in memory: each answer is read from the three tables, and a character without a
// row gets the defaults given in bestScore, turns and turned.
class GameMiniGames : public GameFeature {
public:
    using GameFeature::GameFeature;

    // Creates the three tables in one exec and leaves existing ones as they are.
    bool openStore(Store& store, std::string& why) override
    {
        // The primary keys matter beyond lookup: the INSERT OR REPLACE statements below depend on
        // them to overwrite a character's old row and not add a second one.
        const char* tables =
            "CREATE TABLE IF NOT EXISTS jigsaw_best (character INTEGER, mode INTEGER, moves INTEGER, seconds INTEGER,"
            " PRIMARY KEY (character, mode));"
            "CREATE TABLE IF NOT EXISTS xiaoxiaole_best (character INTEGER PRIMARY KEY, level INTEGER, score INTEGER);"
            "CREATE TABLE IF NOT EXISTS card_turns (character INTEGER PRIMARY KEY, turns INTEGER, turned INTEGER);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_FinishJigsaw:
            take(in, pk::ReadU2GS_FinishJigsaw, [&](const auto& m) { jigsaw(c, m); });
            return true;
        case pk::MSG_U2GS_ReFreshBoss:
            // Giving up a puzzle is written to the log and changes no stored result.
            take(in, pk::ReadU2GS_ReFreshBoss,
                 [&](const auto&) { server.say("jigsaw given up " + std::to_string(c.characterId)); });
            return true;
        case pk::MSG_U2GS_FinishXiaoXiaoLe:
            take(in, pk::ReadU2GS_FinishXiaoXiaoLe, [&](const auto& m) { eliminate(c, m.level, m.score); });
            return true;
        case pk::MSG_U2GS_RequestXiaoXiaoLeMaxScore: {
            pk::GS2U_RequestXiaoXiaoLeMaxScore best{};
            // A character who has no result yet is told 0.
            best.score = static_cast<std::int32_t>(bestScore(c.characterId));
            SEND(c, GS2U_RequestXiaoXiaoLeMaxScore, best);
            return true;
        }
        case pk::MSG_U2GS_RequestTurnCardCount: {
            pk::GS2U_TurnCardCount count{};
            count.turnsLeft = static_cast<std::int8_t>(turns(c.characterId));
            SEND(c, GS2U_TurnCardCount, count);
            return true;
        }
        case pk::MSG_U2GS_RequestTurnCard: turnCard(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerJigsaw: jigsawTop(c); return true;
        case pk::MSG_U2GS_LoadTopPlayerXiaoxiaole: eliminateTop(c); return true;
        default: return false;
        }
    }

    // Two verbs for tests: one opens the puzzle on a client, the other sets the card turns and
    // tells the client at once. For other verbs it returns nullopt.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "jigsaw") {
            // jigsaw open [game|CONN]: the map's puzzle, as the server opens it
            std::istringstream in(args);
            // The second word is optional: when it is missing, the failed read leaves "game" in
            // place.
            std::string step, which = "game";
            in >> step;
            if (!in.fail())
                in >> which;
            Conn* c = server.findConn(which);
            // A connection without a character has id 0, and there is nobody to open the puzzle
            // for.
            if (step != "open" || !c || c->characterId == 0)
                return Answer{false, "usage: jigsaw open [game|CONN] (a character in the world)"};
            pk::GS2U_OpenJigsaw open{};
            SEND(*c, GS2U_OpenJigsaw, open);
            return Answer{true, "open " + std::to_string(c->id)};
        }
        if (verb != "cards")
            return std::nullopt;
        // cards turns N [game|CONN]
        std::istringstream in(args);
        std::string step, which = "game";
        // Starts below the allowed range, so a command that ends before the number is refused by
        // the test further down.
        long long n = -1;
        in >> step >> n;
        if (!in.fail())
            in >> which;
        Conn* c = server.findConn(which);
        // The upper bound is the largest value of the signed byte in which the count is sent.
        if (step != "turns" || n < 0 || n > 127 || !c || c->characterId == 0)
            return Answer{false, "usage: cards turns N [game|CONN] (N 0 to 127, a character in the world)"};
        // Passes the number of cards already turned through unchanged, so setting the turns does
        // not restart the round of rewards.
        setTurns(c->characterId, n, turned(c->characterId));
        pk::GS2U_TurnCardCount count{};
        count.turnsLeft = static_cast<std::int8_t>(n);
        SEND(*c, GS2U_TurnCardCount, count);
        return Answer{true, "turns " + std::to_string(n)};
    }

private:
    // Stores a result if it beats the character's best for that puzzle model. The client gets no
    // answer; the result shows in the ranking.
    void jigsaw(Conn& c, const pk::U2GS_FinishJigsaw& m)
    {
        server.say("jigsaw finished " + std::to_string(c.characterId) + ": mode " + std::to_string(m.mode) + " moves " +
                   std::to_string(m.moves) + " seconds " + std::to_string(m.seconds));
        // Two models exist here, 0 and 1. Others are logged above but not stored.
        if (m.mode != 0 && m.mode != 1)
            return;
        Store::Statement q(server.store(), "SELECT moves, seconds FROM jigsaw_best WHERE character = ? AND mode = ?");
        q.bind(c.characterId).bind(std::int64_t{m.mode});
        if (q.row()) {
            const std::int64_t moves = q.integer(0), seconds = q.integer(1);
            // With 40 moves in 90 seconds stored, 41 moves in 10 seconds is dropped, 40 moves in
            // 80 seconds replaces it, and an equal result leaves the row as it is.
            if (moves < m.moves || (moves == m.moves && seconds <= m.seconds))
                return;
        }
        Store::Statement w(server.store(),
                           "INSERT OR REPLACE INTO jigsaw_best (character, mode, moves, seconds) VALUES (?, ?, ?, ?)");
        w.bind(c.characterId).bind(std::int64_t{m.mode}).bind(std::int64_t{m.moves}).bind(std::int64_t{m.seconds});
        w.done();
    }

    // Keeps the level together with the score it was reached with, so the stored level is that of
    // the best run and not the highest level played.
    void eliminate(Conn& c, std::int32_t level, std::int32_t score)
    {
        server.say("xiaoxiaole finished " + std::to_string(c.characterId) + ": level " + std::to_string(level) +
                   " score " + std::to_string(score));
        // With no row the best counts as 0, so a first score has to be above 0 to be stored.
        if (score <= bestScore(c.characterId))
            return;
        Store::Statement w(server.store(),
                           "INSERT OR REPLACE INTO xiaoxiaole_best (character, level, score) VALUES (?, ?, ?)");
        w.bind(c.characterId).bind(std::int64_t{level}).bind(std::int64_t{score});
        w.done();
    }

    // Also the threshold in eliminate, so the default of 0 affects both the answer and what gets
    // stored.
    std::int64_t bestScore(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT score FROM xiaoxiaole_best WHERE character = ?");
        q.bind(character);
        return q.row() ? q.integer(0) : 0;
    }

    // A missing row means a character who has not turned a card or had the turns set, hence the
    // starting number. A row with 0 turns stays at 0 and is not topped up.
    std::int64_t turns(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT turns FROM card_turns WHERE character = ?");
        q.bind(character);
        return q.row() ? q.integer(0) : kStartTurns;
    }

    // How many cards were turned so far; it picks the next reward in turnCard.
    std::int64_t turned(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT turned FROM card_turns WHERE character = ?");
        q.bind(character);
        return q.row() ? q.integer(0) : 0;
    }

    // Replaces the whole row, so the caller must hand over both numbers. Changing one means
    // reading the other first.
    void setTurns(std::int64_t character, std::int64_t left, std::int64_t done)
    {
        Store::Statement w(server.store(),
                           "INSERT OR REPLACE INTO card_turns (character, turns, turned) VALUES (?, ?, ?)");
        w.bind(character).bind(left).bind(done);
        w.done();
    }

    // Spends a turn and then answers. A new character's first turn reads 3 left and 0 turned,
    // stores 2 and 1, and wins reward 1.
    void turnCard(Conn& c)
    {
        pk::GS2U_TurnCard answer{};
        const std::int64_t left = turns(c.characterId);
        // Nothing is written on a refusal, so the place in the round of rewards is kept for the
        // next turn.
        if (left <= 0) {
            answer.result = kNoTurns;
            SEND(c, GS2U_TurnCard, answer);
            server.say("card refused " + std::to_string(c.characterId) + ": no turns");
            return;
        }
        // The rewards go round the table, one a turn, so a run is repeatable.
        const std::int64_t done = turned(c.characterId);
        setTurns(c.characterId, left - 1, done + 1);
        answer.result = kTurned;
        answer.turnsLeft = static_cast<std::int8_t>(left - 1);
        // Uses the count from before this turn: 0 gives reward 1, 7 gives reward 8, and 8 starts
        // again at 1. The added 1 is there because the rows are numbered from 1.
        answer.prizeId = static_cast<std::int16_t>(done % kRewards + 1);
        SEND(c, GS2U_TurnCard, answer);
        server.say("card turned " + std::to_string(c.characterId) + ": reward " + std::to_string(answer.prizeId) +
                   " left " + std::to_string(left - 1));
    }

    // Answers with at most 50 rows, and with an empty list when nobody has a result.
    void jigsawTop(Conn& c)
    {
        pk::GS2U_LoadTopPlayerJigsaw top{};
        // Ranks the results of mode 1; those of mode 0 are stored but not listed. The join leaves
        // out results whose character no longer exists, and the character id as last sort key
        // keeps the order of equal results fixed.
        Store::Statement q(server.store(),
                           "SELECT b.character, c.name, c.level, c.sex, c.camp, b.moves, b.seconds FROM jigsaw_best b"
                           " JOIN characters c ON c.id = b.character WHERE b.mode = 1"
                           " ORDER BY b.moves, b.seconds, b.character LIMIT 50");
        // Places are counted by row, so two equal results get different places, the lower
        // character id first.
        std::int32_t place = 0;
        while (q.row()) {
            pk::TopPlayerJigsaw r{};
            r.place = ++place;
            r.playerId = q.integer(0);
            r.name = q.text(1);
            r.level = static_cast<std::int32_t>(q.integer(2));
            r.sex = static_cast<std::int32_t>(q.integer(3));
            // The job the client shows is filled from the camp column.
            r.job = static_cast<std::int32_t>(q.integer(4));
            r.moves = static_cast<std::int32_t>(q.integer(5));
            r.time = static_cast<std::int32_t>(q.integer(6));
            top.rows.push_back(r);
        }
        SEND(c, GS2U_LoadTopPlayerJigsaw, top);
    }

    // Built like jigsawTop, with the highest score first. The table holds one row a character, so
    // no filter is needed to keep a name from appearing twice.
    void eliminateTop(Conn& c)
    {
        pk::GS2U_LoadTopPlayerXiaoxiaole top{};
        // Two levels are selected: c.level is the character's own, and b.level is the one reached
        // in the game, which goes out as stage.
        Store::Statement q(server.store(),
                           "SELECT b.character, c.name, c.level, c.sex, c.camp, b.level, b.score FROM xiaoxiaole_best b"
                           " JOIN characters c ON c.id = b.character ORDER BY b.score DESC, b.character LIMIT 50");
        std::int32_t place = 0;
        while (q.row()) {
            pk::TopPlayerXiaoxiaole r{};
            r.place = ++place;
            r.playerId = q.integer(0);
            r.name = q.text(1);
            r.level = static_cast<std::int32_t>(q.integer(2));
            r.sex = static_cast<std::int32_t>(q.integer(3));
            r.job = static_cast<std::int32_t>(q.integer(4));
            r.stage = static_cast<std::int32_t>(q.integer(5));
            r.score = static_cast<std::int32_t>(q.integer(6));
            top.rows.push_back(r);
        }
        SEND(c, GS2U_LoadTopPlayerXiaoxiaole, top);
    }
};

}  // namespace

QV_GAME_FEATURE(GameMiniGames)
