// The game server's camp battle: enrolment through the herald's quest (kept in the store
// with each fighter's kills, deaths and damage), the enrolment's count, withdrawing; on
// control commands the battle opens (the enrolled are told they may enter), the score
// changes and the battle ends (the fighters inside get the end and the result list);
// entering the battle map (its countdown, its special skill's uses, counted down as the
// skill is used), the score, the result list on request and leaving the battle map.
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr std::int16_t kBattleMap = 40;  // the sample camp battlefield (map-setting type 4)
constexpr int kMinLevel = 20;            // the battle map's entry level
constexpr std::int32_t kStartSeconds = 5;
// The battle's two sides: a character of camp 0 fights on side 4, one of
// camp 1 on side 5.
constexpr std::int8_t kSideOfCamp0 = 4, kSideOfCamp1 = 5;
std::int8_t sideOf(std::int64_t camp) { return camp == 1 ? kSideOfCamp1 : kSideOfCamp0; }
constexpr std::int16_t kInsideX = 600, kInsideY = 300;
// The battle map's special skill (class 9 of the sample skill table): its uses on entering.
constexpr std::int32_t kHornSkill = 9001, kHornUses = 3, kHornCooldownMs = 5000;
// Enrolment answers (1072): 1 enrolled; -2 enrolled already, -3 level too low, -7 no such
// battle. Entering (1077): 1 in; -1 not open or not enrolled.
constexpr std::int8_t kEnrolled = 1, kEnrolledAlready = -2, kEnrolLevel = -3, kEnrolUnknown = -7;
constexpr std::int8_t kEntered = 1, kEnterNotOpen = -1;

// Fighters of the other camp that stand in every result list.
struct Rival {
    std::int64_t id;
    const char* name;
    std::int16_t kills, deaths;
    std::int32_t damage;
};
constexpr Rival kRivals[] = {{3'000'100'001, "Brann", 4, 2, 5200}, {3'000'100'002, "Sela", 1, 3, 2100}};

class GameBattlefield : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS battle_fighters (character_id INTEGER PRIMARY KEY, "
                                   "kills INTEGER NOT NULL, deaths INTEGER NOT NULL, damage INTEGER NOT NULL)");
        if (!ok)
            why = "the battle table";
        return ok;
    }

    // An enrolled character entering the world while the battle is open may enter it.
    void worldEntered(Conn& c) override
    {
        if (open_ && enrolled(c.characterId))
            tellOpen(c);
    }

    void closed(Conn& c) override { inside_.erase(c.characterId); }

    std::optional<std::int32_t> useMapSkill(Conn& c, std::int32_t skillId) override
    {
        auto in = inside_.find(c.characterId);
        if (skillId != kHornSkill || in == inside_.end() || in->second <= 0)
            return std::nullopt;
        sendHorn(c, --in->second);
        server.say("battle horn: " + std::to_string(in->second) + " left");
        return kHornCooldownMs;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_EnRollCampusBattle:
            take(in, pk::ReadU2GS_EnRollCampusBattle, [&](const auto& m) { enrol(c, m.battleId); });
            return true;
        case pk::MSG_U2GS_requestEnrollInfo: {
            pk::GS2U_sendEnrollInfo info{};
            info.count = static_cast<std::int16_t>(fighters());
            SEND(c, GS2U_sendEnrollInfo, info);
            return true;
        }
        case pk::MSG_U2GS_leaveCampusBattle: withdraw(c); return true;
        case pk::MSG_U2GS_SureEnterBattle: enter(c); return true;
        case pk::MSG_U2GS_RequestBattleResultList: sendResults(c); return true;
        case pk::MSG_U2GS_LeaveBattleScene: leaveMap(c); return true;
        default: return false;
        }
    }

    // battle open | battle score FIRST SECOND | battle end: what the battle's clock and
    // fights would bring.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "battle")
            return std::nullopt;
        std::istringstream words(args);
        std::string what;
        words >> what;
        if (what == "open") {
            open_ = true;
            int told = 0;
            for (std::int64_t character : enrolledList()) {
                if (Conn* c = server.worldConn(character)) {
                    tellOpen(*c);
                    ++told;
                }
            }
            return Answer{true, "open, " + std::to_string(told) + " told"};
        }
        if (what == "score") {
            int first = 0, second = 0;
            if (!(words >> first >> second))
                return Answer{false, "usage: battle score FIRST SECOND"};
            pk::GS2U_BattleScore score{};
            score.score2 = static_cast<std::int16_t>(first);
            score.score1 = static_cast<std::int16_t>(second);
            for (const auto& [character, horn] : inside_)
                if (Conn* c = server.worldConn(character))
                    SEND(*c, GS2U_BattleScore, score);
            return Answer{true, "score " + std::to_string(first) + " " + std::to_string(second)};
        }
        if (what == "end") {
            open_ = false;
            for (const auto& [character, horn] : inside_) {
                if (Conn* c = server.worldConn(character)) {
                    pk::GS2U_BattleEnd end{};
                    SEND(*c, GS2U_BattleEnd, end);
                    sendResults(*c);
                }
            }
            return Answer{true, "ended"};
        }
        return Answer{false, "usage: battle open|score FIRST SECOND|end"};
    }

private:
    bool enrolled(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT 1 FROM battle_fighters WHERE character_id = ?");
        q.bind(character);
        return q.row();
    }
    std::vector<std::int64_t> enrolledList()
    {
        std::vector<std::int64_t> out;
        Store::Statement q(server.store(), "SELECT character_id FROM battle_fighters ORDER BY character_id");
        while (q.row())
            out.push_back(q.integer(0));
        return out;
    }
    int fighters() { return static_cast<int>(enrolledList().size()); }

    void tellOpen(Conn& c)
    {
        pk::GS2U_NowCanEnterBattle now{};
        now.mapId = kBattleMap;
        SEND(c, GS2U_NowCanEnterBattle, now);
    }

    void enrol(Conn& c, std::int16_t battleId)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_BattleEnrollResult answer{};
        answer.mapId = kBattleMap;
        if (battleId != kBattleMap)
            answer.result = kEnrolUnknown;
        else if (!ch || ch->level < kMinLevel)
            answer.result = kEnrolLevel;
        else if (enrolled(c.characterId))
            answer.result = kEnrolledAlready;
        else
            answer.result = kEnrolled;
        if (answer.result == kEnrolled) {
            Store::Statement(server.store(), "INSERT INTO battle_fighters VALUES (?, 0, 0, 0)")
                .bind(c.characterId)
                .done();
            server.say("battle enrolled: " + std::to_string(fighters()) + " fighters");
        }
        SEND(c, GS2U_BattleEnrollResult, answer);
    }

    void withdraw(Conn& c)
    {
        if (!enrolled(c.characterId)) {
            server.ignore(c, "U2GS_leaveCampusBattle", "not enrolled");
            return;
        }
        Store::Statement(server.store(), "DELETE FROM battle_fighters WHERE character_id = ?")
            .bind(c.characterId)
            .done();
        server.say("battle withdrawn: " + std::to_string(fighters()) + " fighters");
    }

    void enter(Conn& c)
    {
        pk::GS2U_EnterBattleResult answer{};
        answer.result = open_ && enrolled(c.characterId) ? kEntered : kEnterNotOpen;
        SEND(c, GS2U_EnterBattleResult, answer);
        if (answer.result != kEntered)
            return;
        inside_[c.characterId] = kHornUses;
        pk::ChangeMap map{};
        map.mapDataId = kBattleMap;
        map.mapId = kBattleMap;
        map.x = kInsideX;
        map.y = kInsideY;
        SEND(c, ChangeMap, map);
        pk::GS2U_LeftOpenTime countdown{};
        countdown.seconds = kStartSeconds;
        SEND(c, GS2U_LeftOpenTime, countdown);
        sendHorn(c, kHornUses);
        server.say("battle entered");
    }

    void sendHorn(Conn& c, std::int32_t uses)
    {
        pk::GS2U_SpecialSkillTime horn{};
        horn.skillId = kHornSkill;
        horn.count = uses;
        SEND(c, GS2U_SpecialSkillTime, horn);
    }

    void sendResults(Conn& c)
    {
        pk::BattleResultList list;
        Store::Statement q(server.store(),
                           "SELECT f.character_id, c.name, f.kills, f.deaths, f.damage, c.camp FROM battle_fighters f "
                           "JOIN characters c ON c.id = f.character_id ORDER BY f.character_id");
        std::int8_t ownSide = kSideOfCamp0;
        while (q.row()) {
            pk::battleResult r{};
            r.playerId = q.integer(0);
            r.name = q.text(1);
            r.camp = sideOf(q.integer(5));
            if (r.playerId == c.characterId)
                ownSide = r.camp;
            r.kills = static_cast<std::int16_t>(q.integer(2));
            r.deaths = static_cast<std::int16_t>(q.integer(3));
            r.damage = static_cast<std::int32_t>(q.integer(4));
            list.results.push_back(r);
        }
        // The rivals stand on the other side than the one the list goes to.
        for (const Rival& rival : kRivals) {
            pk::battleResult r{};
            r.playerId = rival.id;
            r.name = rival.name;
            r.camp = ownSide == kSideOfCamp0 ? kSideOfCamp1 : kSideOfCamp0;
            r.kills = rival.kills;
            r.deaths = rival.deaths;
            r.damage = rival.damage;
            list.results.push_back(r);
        }
        SEND(c, BattleResultList, list);
    }

    // Leaving the battle map ends the character's part in this battle.
    void leaveMap(Conn& c)
    {
        if (!inside_.erase(c.characterId)) {
            server.ignore(c, "U2GS_LeaveBattleScene", "not on the battle map");
            return;
        }
        Store::Statement(server.store(), "DELETE FROM battle_fighters WHERE character_id = ?")
            .bind(c.characterId)
            .done();
        const PlayServer::Place back = server.entryPlace();
        pk::ChangeMap map{};
        map.mapDataId = back.mapDataId;
        map.mapId = back.mapId;
        map.x = back.x;
        map.y = back.y;
        SEND(c, ChangeMap, map);
        server.say("battle left");
    }

    bool open_ = false;
    std::map<std::int64_t, std::int32_t> inside_;  // character on the battle map -> horn uses left
};

}  // namespace

QV_GAME_FEATURE(GameBattlefield)
