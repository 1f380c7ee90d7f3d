// The game server's quiz: on control commands it announces the quiz, sends the
// questions one by one, the rank list and the end; it grants one help a question
// within each player's uses and scores each player's one answer a question.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "PlayServer.h"
#include "protocol/pk_toplist.h"

namespace {

// Runs a separate quiz for each character, with its state held in memory under the character id.
// The control command drives it: ready with a positive time starts a fresh state, question opens
// the next round, top ranks the players and close discards one of them. Between two questions the
// client may send help requests and one answer, which are checked against the open round, so a
// help has to come before the answer it is meant for. The score is part of the same state and ends
// with close or with the connection.
constexpr int kQuestions = 3;       // the sample table's questions
constexpr int kHelpUses = 1;        // of each help a quiz
constexpr int kAnswerSeconds = 10;  // of the answering phase
constexpr std::int8_t kGranted = 0, kRefused = 1;

// In a fresh Player, number 0 means that no question is open, which help and commit both test. The
// three flags belong to the open question and are cleared by the next one; score and helps run
// through the whole quiz.
struct Player {  // a character's quiz
    std::int32_t qid = 0;
    std::int8_t number = 0;
    std::int32_t score = 0;
    // The index is the help type the client sends, 0 to 2, so this order must agree with help and
    // with the three counters that question sends.
    int helps[3] = {kHelpUses, kHelpUses, kHelpUses};  // right answer, remove two, double
    bool helpAsked = false;
    bool doubled = false;
    bool committed = false;
};

class GameQuiz : public GameFeature {
public:
    using GameFeature::GameFeature;

    // The score goes with the connection: a character who comes back is missing from top until a
    // new ready or question.
    void closed(Conn& c) override { players_.erase(c.characterId); }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_AnswerSpecial:
            take(in, pk::ReadU2GS_AnswerSpecial, [&](const auto& m) { help(c, m.help); });
            return true;
        case pk::MSG_U2GS_AnswerCommit:
            take(in, pk::ReadU2GS_AnswerCommit, [&](const auto& m) { commit(c, m); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "quiz")
            return std::nullopt;
        // quiz ready SECONDS | question QID | top | close  [game|CONN]
        std::istringstream in(args);
        std::string step, which = "game";
        in >> step;
        long long value = 0;
        if (step == "ready" || step == "question")
            in >> value;
        // When ready or question has no number after it, the stream has failed, so value is 0 and
        // the connection stays game. After top or close no number is read and the next word names
        // the connection.
        if (!in.fail())
            in >> which;
        Conn* c = server.findConn(which);
        if (!c || c->stage != PlayServer::Stage::World)
            return Answer{false,
                          "usage: quiz ready SECONDS|question QID|top|close [game|CONN] (a character in the world)"};
        if (step == "ready") {
            pk::GS2U_AnswerReady ready{};
            ready.seconds = static_cast<std::int32_t>(value);
            SEND(*c, GS2U_AnswerReady, ready);
            // Only a positive time resets the player; ready 0 sends its message and leaves score,
            // helps and question number as they were.
            if (value > 0)
                players_[c->characterId] = Player{};
        } else if (step == "question") {
            if (!question(*c, static_cast<std::int32_t>(value)))
                return Answer{false, "the quiz has sent all its questions"};
        } else if (step == "top") {
            top(*c);
        } else if (step == "close") {
            pk::GS2U_AnswerClose end{};
            SEND(*c, GS2U_AnswerClose, end);
            // A later question makes a new entry, so it begins again at number 1 with score 0.
            players_.erase(c->characterId);
        } else {
            return Answer{false, "usage: quiz ready SECONDS|question QID|top|close [game|CONN]"};
        }
        return Answer{true, step + " " + std::to_string(c->id)};
    }

private:
    // Opens the next round, making the player's entry if ready has not. The slots hold the answers
    // 1 2 3 4 for the first question, 4 1 2 3 for the second and 3 4 1 2 for the third.
    bool question(Conn& c, std::int32_t qid)
    {
        Player& p = players_[c.characterId];
        // number counts the questions already sent, so a fourth is refused before the open round
        // is touched.
        if (p.number >= kQuestions)
            return false;
        p.qid = qid;
        ++p.number;
        p.helpAsked = p.doubled = p.committed = false;
        pk::GS2U_AnswerQuestion q{};
        q.questionId = qid;
        q.number = p.number;
        q.questions = kQuestions;
        q.score = p.score;
        q.rightLeft = static_cast<std::int8_t>(p.helps[0]);
        q.removeLeft = static_cast<std::int8_t>(p.helps[1]);
        q.doubleLeft = static_cast<std::int8_t>(p.helps[2]);
        // The right answer (1) moves one option on with each question.
        for (int slot = 0; slot < 4; ++slot)
            q.slotAnswer[slot] = static_cast<std::int8_t>((slot + 4 - (p.number - 1) % 4) % 4 + 1);
        // Both are wrong answers, as commit takes only 1 for right; answers 1 and 3 remain.
        q.removedAnswer[0] = 2;
        q.removedAnswer[1] = 4;
        SEND(c, GS2U_AnswerQuestion, q);
        server.say("quiz question " + std::to_string(c.characterId) + ": " + std::to_string(p.number) + "/" +
                   std::to_string(kQuestions) + " qid " + std::to_string(qid));
        return true;
    }

    void help(Conn& c, std::int32_t type)
    {
        auto it = players_.find(c.characterId);
        // The order of the tests matters: the entry must exist before it is read, and type must
        // lie within 0 to 2 before it indexes helps. The first test that fails gives the reason,
        // and an empty reason means the help is granted.
        std::string why;
        if (it == players_.end() || it->second.number == 0)
            why = "no question";
        else if (type < 0 || type > 2)
            why = "no such help";
        else if (it->second.helpAsked)
            why = "a help was granted for this question";
        else if (it->second.committed)
            why = "already answered";
        else if (it->second.helps[type] <= 0)
            why = "no uses left";
        pk::U2GS_AnswerSpecialRet ret{};
        ret.result = why.empty() ? kGranted : kRefused;
        if (why.empty()) {
            Player& p = it->second;
            // A use is spent only when the help is granted, and helpAsked then blocks the other
            // helps until the next question.
            --p.helps[type];
            p.helpAsked = true;
            p.doubled = type == 2;
        }
        SEND(c, U2GS_AnswerSpecialRet, ret);
        server.say("quiz help " + std::to_string(c.characterId) + " " + std::to_string(type) + ": " +
                   (why.empty() ? "granted" : "refused, " + why));
    }

    void commit(Conn& c, const pk::U2GS_AnswerCommit& m)
    {
        auto it = players_.find(c.characterId);
        if (it == players_.end() || it->second.number == 0) {
            server.ignore(c, "U2GS_AnswerCommit", "no question");
            return;
        }
        Player& p = it->second;
        // An answer to question 1 that arrives after question 2 was sent has the wrong number and
        // leaves the score alone.
        if (m.number != p.number || p.committed) {
            server.ignore(c, "U2GS_AnswerCommit", "not the open question, or answered");
            return;
        }
        // Set for a wrong answer too, so there is no second try and no help after answering.
        p.committed = true;
        const bool right = m.answer == 1;
        // The time is the client's own figure, and the clamp keeps a right answer between 1 and 11
        // points. Taking 4 seconds gives 10 + 1 - 4 = 7, or 14 when doubled; a negative time
        // counts as 0 and anything above 10 as 10.
        const int seconds = std::clamp(m.seconds, 0, kAnswerSeconds);
        std::int32_t points = right ? kAnswerSeconds + 1 - seconds : 0;
        if (p.doubled)
            points *= 2;
        p.score += points;
        pk::U2GS_AnswerCommitRet ret{};
        ret.result = right ? 0 : 1;
        ret.points = points;
        SEND(c, U2GS_AnswerCommitRet, ret);
        server.say("quiz commit " + std::to_string(c.characterId) + ": question " + std::to_string(m.number) +
                   " answer " + std::to_string(m.answer) + " in " + std::to_string(m.seconds) + " s, " +
                   (right ? "right" : "wrong") + " " + std::to_string(points) + " points, score " +
                   std::to_string(p.score));
    }

    // The players of the quiz by score, the best first.
    void top(Conn& to)
    {
        pk::GS2U_AnswerTopList list;
        for (const auto& [character, p] : players_) {
            Conn* c = server.worldConn(character);
            std::optional<Store::Character> ch = c ? server.worldCharacter(*c) : std::nullopt;
            pk::AnswerTopInfo row;
            row.unused2 = character;
            row.name = ch ? ch->name : std::to_string(character);
            row.score = p.score;
            list.rows.push_back(row);
        }
        // The rows come from the map in ascending character id, and the stable sort keeps that
        // order among equal scores.
        std::stable_sort(list.rows.begin(), list.rows.end(),
                         [](const pk::AnswerTopInfo& a, const pk::AnswerTopInfo& b) { return a.score > b.score; });
        SEND(to, GS2U_AnswerTopList, list);
    }

    std::map<std::int64_t, Player> players_;
};

}  // namespace

QV_GAME_FEATURE(GameQuiz)
