// The game server's timed instances: the random dungeon (its window through the NPC,
// three entries a day, kept in the store), the single and team guard (the entry check,
// one entry a day each, the guard map with its first wave, its end and reward on a control
// command) and the gate challenge (the
// gates passed, kept in the store; entering the current gate, its outcome on a control
// command and the way on to the next gate).
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"

namespace {

// The limit is compared with >=, so with 2 entered the third entry still goes through and stores
// 3, and from 3 on every request is refused.
constexpr int kRandomPerDay = 3;
constexpr int kRandomCountVariant = 47;  // player variant: random dungeons entered today
constexpr std::int32_t kRandomMap = 125;
constexpr std::int32_t kRandomRefused = -1;
// The guard: NPC functions 25 (single, map 109) and 26 (team, map 121); answers 1 open,
// -1 not open, -2 level, -3 no entries left.
constexpr int kGuardMinLevel = 1;
// Also the fallback given to count(), so a character without a stored guard row has this many
// entries left.
constexpr int kGuardEntries = 1;
constexpr std::int32_t kGuardOpen = 1, kGuardNotOpen = -1, kGuardLevel = -2, kGuardNoEntries = -3;
constexpr int kFirstWaveSeconds = 125, kWaveMonsters = 10;
// What a held guard gives (the sample "guardbonus" row of level 10: experience, money).
constexpr std::int32_t kGuardExp = 100, kGuardMoney = 50;
// The gates' dungeons, in order (the sample "tianguan" table).
constexpr std::int32_t kGateMaps[] = {141, 142, 143};
// Derived from the array, so a map added to kGateMaps also moves the bounds checks in enterGate()
// and nextGate(), which use the passed count as an index.
constexpr int kGates = sizeof kGateMaps / sizeof kGateMaps[0];
constexpr std::int16_t kInsideX = 300, kInsideY = 300;

// Counts that must outlast a connection go to the store through count() and value(). The three
// maps at the end hold only where a connected character stands: asked for a guard, holding one, or
// inside a gate. Each later step looks for the entry an earlier one left: enterGuard() needs
// askGuard(), the guard-end command needs enterGuard(), and gate-result and nextGate() need
// enterGate().
class GameDungeons : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // One row per character and kind, where kind is "random", "guard", "guard-team" or
        // "gates". The primary key over both columns is what lets value() replace a count instead
        // of adding a second row.
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS instance_counts (character_id INTEGER NOT NULL, "
                                   "kind TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (character_id, kind))");
        if (!ok)
            why = "the instance table";
        return ok;
    }

    // Drops the in-memory progress only. A character that leaves inside a gate has to enter it
    // again, but gates passed and entries used stay in the store.
    void closed(Conn& c) override
    {
        guardKind_.erase(c.characterId);
        guarding_.erase(c.characterId);
        gate_.erase(c.characterId);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_RequestEnterRandCopyMap:
            take(in, pk::ReadU2GS_RequestEnterRandCopyMap, [&](const auto& m) { randomWindow(c, m.npcActorId); });
            return true;
        case pk::MSG_U2GS_EnterRandCopyMap:
            take(in, pk::ReadU2GS_EnterRandCopyMap, [&](const auto& m) { enterRandom(c, m.npcActorId); });
            return true;
        case pk::MSG_U2GS_EnterShouHu:
            take(in, pk::ReadU2GS_EnterShouHu, [&](const auto& m) { askGuard(c, m.kind); });
            return true;
        // These four requests are handled without reading a body: what they act on comes from the
        // character's stored counts and the maps below.
        case pk::MSG_U2GS_RealEnterShouHu: enterGuard(c); return true;
        case pk::MSG_U2GS_getTianGuanNumber: sendGates(c); return true;
        case pk::MSG_U2GS_enterTianGuanMap: enterGate(c); return true;
        case pk::MSG_U2GS_gotoNextTianGuan: nextGate(c); return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "guard-end")
            return guardEnd(args);
        if (verb != "gate-result")
            return std::nullopt;
        // gate-result OUTCOME [game|CONN]: the gate the character is in ends (1 refused, -1
        // failed, any other passed).
        std::istringstream words(args);
        int outcome = 0;
        std::string who = "game";
        // With no CONN the second read fails at the end of the text and who stays "game". That
        // sets fail and eof together, which the test below accepts, while a word such as "abc" for
        // the number fails before the end and clears the connection.
        words >> outcome >> who;
        Conn* c = server.findConn(who);
        if (!words.eof() && words.fail())
            c = nullptr;
        if (!c || c->stage != PlayServer::Stage::World || !gate_.count(c->characterId))
            return Answer{false, "usage: gate-result OUTCOME [game|CONN] (a character inside a gate)"};
        // Only a pass moves the stored count. With 1 gate passed, outcome 0 stores 2, while 1 and
        // -1 leave it at 1, so nextGate() then leads to the same gate again.
        if (outcome != 1 && outcome != -1)
            value(c->characterId, "gates", count(c->characterId, "gates", 0) + 1);
        pk::GS2U_tianguanChallenge_Result result{};
        result.outcome = static_cast<std::int8_t>(outcome);
        SEND(*c, GS2U_tianguanChallenge_Result, result);
        // Names the gate that was entered, from gate_, not the count just raised. The entry is
        // kept, because nextGate() refuses a character without one.
        server.say("gate " + std::to_string(gate_[c->characterId] + 1) + ": outcome " + std::to_string(outcome));
        return Answer{true, std::to_string(c->id)};
    }

private:
    // guard-end [game|CONN]: the last wave of the guard the character holds is beaten: its
    // reward and the end of the guard.
    Answer guardEnd(const std::string& args)
    {
        Conn* c = server.findConn(args.empty() ? "game" : args);
        if (!c || c->stage != PlayServer::Stage::World || !guarding_.count(c->characterId))
            return Answer{false, "usage: guard-end [game|CONN] (a character holding a guard)"};
        const std::int32_t map = guarding_[c->characterId];
        // Erased before the reward is sent, so a second guard-end for the same guard finds nothing
        // held and gives no second reward.
        guarding_.erase(c->characterId);
        pk::GS2U_ShouHuAwardResult award{};
        // The experience and the money travel in the fields named unused1 and unused2.
        award.unused1 = kGuardExp;
        award.unused2 = kGuardMoney;
        SEND(*c, GS2U_ShouHuAwardResult, award);
        pk::GS2U_ShouHuFinish finish{};
        SEND(*c, GS2U_ShouHuFinish, finish);
        server.say("guard " + std::to_string(map) + ": held");
        return Answer{true, std::to_string(c->id)};
    }

    // The fallback stands for a missing row and differs by kind: "random" and "gates" count up
    // from 0, while the guard kinds count down from kGuardEntries.
    int count(std::int64_t character, const std::string& kind, int fallback)
    {
        Store::Statement q(server.store(), "SELECT value FROM instance_counts WHERE character_id = ? AND kind = ?");
        q.bind(character).bind(kind);
        return q.row() ? static_cast<int>(q.integer(0)) : fallback;
    }
    void value(std::int64_t character, const std::string& kind, int v)
    {
        // Writes the absolute value, not a difference, so callers read with count() first and pass
        // the new total.
        Store::Statement(server.store(), "INSERT OR REPLACE INTO instance_counts VALUES (?, ?, ?)")
            .bind(character)
            .bind(kind)
            .bind(v)
            .done();
    }
    // A missing character record gives level 0, which is below kGuardMinLevel, so askGuard()
    // answers with the level code.
    int level(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        return ch ? ch->level : 0;
    }
    // For instance maps only: the data id doubles as the map id and the arrival point is fixed.
    // The way back to the town fills its own message in nextGate(), since that place has its own
    // map id and position.
    void changeMap(Conn& c, std::int32_t mapDataId)
    {
        pk::ChangeMap map{};
        map.mapDataId = mapDataId;
        map.mapId = mapDataId;
        map.x = kInsideX;
        map.y = kInsideY;
        SEND(c, ChangeMap, map);
    }

    // ---- the random dungeon -----------------------------------------------------------
    void sendRandomCount(Conn& c)
    {
        pk::GS2U_VariantDataSet variants;
        variants.set = 1;
        variants.variants.push_back(pk::VariantData{kRandomCountVariant, count(c.characterId, "random", 0)});
        SEND(c, GS2U_VariantDataSet, variants);
    }

    // Opening the window neither uses an entry nor records anything. enterRandom() checks the
    // count for itself and does not require that the window was opened.
    void randomWindow(Conn& c, std::int64_t npcActorId)
    {
        sendRandomCount(c);  // the window shows the entries left from it
        pk::GS2U_RequestEnterRandCopyMap window{};
        SEND(c, GS2U_RequestEnterRandCopyMap, window);
        server.say("random dungeon window through " + std::to_string(npcActorId));
    }

    void enterRandom(Conn& c, std::int64_t npcActorId)
    {
        const int entered = count(c.characterId, "random", 0);
        pk::GS2U_EnterRandCopyMap answer{};
        if (entered >= kRandomPerDay) {
            answer.result = kRandomRefused;
            SEND(c, GS2U_EnterRandCopyMap, answer);
            server.say("random dungeon: refused, " + std::to_string(entered) + " entered today");
            return;
        }
        // Stored before the map change, and sent again right after the answer so that the client's
        // count matches. With 1 entered this writes 2 and the client is told 2.
        value(c.characterId, "random", entered + 1);
        SEND(c, GS2U_EnterRandCopyMap, answer);
        sendRandomCount(c);
        changeMap(c, kRandomMap);
        server.say("random dungeon " + std::to_string(kRandomMap) + ": entered through " + std::to_string(npcActorId) +
                   ", " + std::to_string(entered + 1) + " today");
    }

    // ---- the guard ----------------------------------------------------------------------
    void askGuard(Conn& c, std::int32_t function)
    {
        pk::GS2U_EnterShouHuResult answer{};
        // The single and team guards have separate counts, so using one leaves the other's entry.
        // A function other than 25 or 26 also gets "guard" here but is refused before the count is
        // read.
        const std::string kind = function == 26 ? "guard-team" : "guard";
        if (function != 25 && function != 26)
            answer.result = kGuardNotOpen;
        else if (level(c) < kGuardMinLevel)
            answer.result = kGuardLevel;
        else if (count(c.characterId, kind, kGuardEntries) <= 0)
            answer.result = kGuardNoEntries;
        else {
            answer.result = kGuardOpen;
            // Remembered only on an open answer. The entry itself is not used up until
            // enterGuard().
            guardKind_[c.characterId] = function;
        }
        SEND(c, GS2U_EnterShouHuResult, answer);
        server.say("guard " + std::to_string(function) + ": answer " + std::to_string(answer.result));
    }

    void enterGuard(Conn& c)
    {
        auto asked = guardKind_.find(c.characterId);
        if (asked == guardKind_.end()) {
            server.ignore(c, "U2GS_RealEnterShouHu", "no guard asked for");
            return;
        }
        const int function = asked->second;
        // One open answer admits one attempt: it is removed even if the entry check below refuses.
        // The function is copied out first because erasing invalidates the iterator.
        guardKind_.erase(asked);
        const std::string kind = function == 26 ? "guard-team" : "guard";
        // Counted again at the moment of entry instead of relying on the earlier answer. A first
        // entry finds no row, gets 1 from the fallback and stores 0, so the next askGuard()
        // answers -3.
        const int left = count(c.characterId, kind, kGuardEntries);
        if (left <= 0) {
            pk::GS2U_EnterShouHuResult answer{};
            answer.result = kGuardNoEntries;
            SEND(c, GS2U_EnterShouHuResult, answer);
            return;
        }
        value(c.characterId, kind, left - 1);
        const std::int32_t map = function == 26 ? 121 : 109;
        // Marks the guard as held, which guardEnd() requires. The first wave is announced after
        // the map change.
        guarding_[c.characterId] = map;
        changeMap(c, map);
        pk::GS2U_ShouHuResult wave{};
        wave.wave = 1;
        wave.nextWave = kFirstWaveSeconds;
        wave.number = kWaveMonsters;
        SEND(c, GS2U_ShouHuResult, wave);
        server.say("guard " + std::to_string(map) + ": entered, " + std::to_string(left - 1) + " entries left");
    }

    // ---- the gates ----------------------------------------------------------------------
    void sendGates(Conn& c)
    {
        const int passed = count(c.characterId, "gates", 0);
        pk::GS2U_tianguanNum_Result answer{};
        // The gate to play next, counted from 1: with 1 passed the client gets gate 2 and count 1.
        answer.gate = passed + 1;
        answer.count = passed;
        SEND(c, GS2U_tianguanNum_Result, answer);
    }

    void enterGate(Conn& c)
    {
        const int passed = count(c.characterId, "gates", 0);
        // Keeps the index below inside kGateMaps. With 2 passed the map is 143, and with 3 the
        // request gets outcome 1 and no map change.
        if (passed >= kGates) {
            pk::GS2U_tianguanChallenge_Result refused{};
            refused.outcome = 1;
            SEND(c, GS2U_tianguanChallenge_Result, refused);
            server.say("gate: refused, every gate passed");
            return;
        }
        gate_[c.characterId] = passed;
        changeMap(c, kGateMaps[passed]);
        server.say("gate " + std::to_string(passed + 1) + ": entered");
    }

    void nextGate(Conn& c)
    {
        if (!gate_.count(c.characterId)) {
            server.ignore(c, "U2GS_gotoNextTianGuan", "not inside a gate");
            return;
        }
        // Goes by the stored count, not by the gate in gate_. After a pass this is the next gate,
        // and after a failure or with no outcome yet it is the same one.
        const int passed = count(c.characterId, "gates", 0);
        if (passed >= kGates) {
            // The character leaves the gates here, so a later gate-result or request for the next
            // gate is refused until enterGate() succeeds.
            gate_.erase(c.characterId);
            const PlayServer::Place back = server.entryPlace();
            pk::ChangeMap map{};
            map.mapDataId = back.mapDataId;
            map.mapId = back.mapId;
            map.x = back.x;
            map.y = back.y;
            SEND(c, ChangeMap, map);
            server.say("gate: every gate passed, back to the town");
            return;
        }
        gate_[c.characterId] = passed;
        changeMap(c, kGateMaps[passed]);
        server.say("gate " + std::to_string(passed + 1) + ": entered");
    }

    std::map<std::int64_t, int> guardKind_;          // the guard function answered with 1, by character
    std::map<std::int64_t, std::int32_t> guarding_;  // the guard map a character holds
    std::map<std::int64_t, int> gate_;               // the gate (0-based) a character is in
};

}  // namespace

QV_GAME_FEATURE(GameDungeons)
