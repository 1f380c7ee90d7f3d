// The game server's daily activities and dungeons: the day's activity points and counts
// with their conversion to experience, each character's dungeon entries and extra
// entries (kept in the store), entering the sample dungeon through the elder, its
// monsters and progress, its grade, leaving it, resetting, buying extra entries and
// sweeping.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_world.h"

namespace {

// The sample dungeon (map-setting row 3 of the sample world): its entries and extra
// entries a day, its levels, the item that buys an extra entry, a sweep's price.
struct Dungeon {
    std::int32_t mapDataId;
    int entries;
    int activeEntries;
    int minLevel, maxLevel;
    std::int32_t activeItem;
    std::int64_t sweepMoney;
    int sweepLevel;
};
// In field order: map 3; 2 entries and 3 extra ones for a character with nothing stored yet;
// levels 1 to 100; item 1001 for an extra entry; 20 money and level 1 for a sweep.
constexpr Dungeon kDungeons[] = {{3, 2, 3, 1, 100, 1001, 20, 1}};
// Null for an unknown map, which the callers must test, as the id comes from the client or a
// command. The pointer leads into the constant table and stays good.
const Dungeon* dungeonOf(std::int32_t mapDataId)
{
    for (const Dungeon& d : kDungeons)
        if (d.mapDataId == mapDataId)
            return &d;
    return nullptr;
}

constexpr std::int64_t kElderActorId = 1'000'000'103;  // the elder GameWorld puts in view
constexpr std::int64_t kDungeonMonsterBase = 3'000'000'001;
constexpr std::int16_t kDungeonMonsterData = 1;  // the slime row
constexpr int kDungeonMonsters = 2;
constexpr int kHitsToKill = 2;
constexpr std::int16_t kDungeonX = 300, kDungeonY = 300;
// What a finished dungeon gives and shows.
constexpr std::int32_t kDungeonExp = 500, kDungeonMoney = 120;
// Both the least a conversion needs and what it takes.
constexpr int kConvertPoints = 100;
// Result codes of an entry (932), an extra entry (983) and a sweep (1084).
constexpr std::int32_t kEnterNoEntries = -1, kEnterLevel = -2, kEnterNpc = -3, kEnterUnknown = -4;
constexpr std::int16_t kAddDone = 1, kAddAtMost = -1, kAddNoItem = -2;
constexpr std::int8_t kSweepDone = 1, kSweepUnknown = -2, kSweepLevel = -3, kSweepNone = -4, kSweepMoney = -7;
// Tested before an extra entry is added, so buying stops at 9. The activity command does not apply
// this bound.
constexpr int kAtMostActive = 9;

// Activity rows the server counts (the sample "daily" table's ids) and their points.
const std::map<int, int> kActivityPoints = {{1, 20}, {2, 10}, {3, 30}};

struct Run {  // a character inside a dungeon
    std::int32_t mapDataId = 0;
    std::map<std::int64_t, int> hp;  // monster id -> hits left
    int kills = 0;
    std::int64_t startedAt = 0;
};

// Counts and points live in the store and outlast a connection; a dungeon run lives in runs_
// alone. enter spends an entry and creates the run, skillUsed wears its monsters down, finish
// grades it when the last one falls, and leave or closed removes it. sweep uses up an extra entry
// without any run. Requests arrive through onMessage and control commands through command.
class GameActivities : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // The other methods use store_ without a test, so this must run before any message or
        // command reaches the feature.
        store_ = &store;
        // The chain stops at the first statement that fails. Existing tables and their rows are
        // kept. The primary keys matter to the setters below: INSERT OR REPLACE finds the old row
        // by them, and without them it would add a second one.
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS copymap_counts (character_id INTEGER NOT NULL, "
                                   "map_id INTEGER NOT NULL, entries INTEGER NOT NULL, active INTEGER NOT NULL, "
                                   "PRIMARY KEY (character_id, map_id))") &&
                        store.exec("CREATE TABLE IF NOT EXISTS activity_counts (character_id INTEGER NOT NULL, "
                                   "activity_id INTEGER NOT NULL, done INTEGER NOT NULL, "
                                   "PRIMARY KEY (character_id, activity_id))") &&
                        store.exec("CREATE TABLE IF NOT EXISTS activity_points (character_id INTEGER PRIMARY KEY, "
                                   "points INTEGER NOT NULL)");
        if (!ok)
            why = "the activity tables";
        return ok;
    }

    // A lost connection ends the run, and the entry it cost stays spent.
    void closed(Conn& c) override { runs_.erase(c.characterId); }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // True means the message was handled here. leave gives its own result, false outside a
        // dungeon, so that another feature can take the same request.
        switch (id) {
        case pk::MSG_U2GS_RequestActiveCount: sendActiveCount(c); return true;
        case pk::MSG_U2GS_RequestConvertActive: convert(c); return true;
        case pk::MSG_U2GS_QueryMyCopyMapCD: sendCopyMapCounts(c); return true;
        case pk::MSG_U2GS_EnterCopyMapRequest:
            take(in, pk::ReadU2GS_EnterCopyMapRequest, [&](const auto& m) { enter(c, m.npcActorId, m.copyMapId); });
            return true;
        case pk::MSG_U2GS_RestCopyMapRequest:
            take(in, pk::ReadU2GS_RestCopyMapRequest, [&](const auto& m) { reset(c, m.copyMapId); });
            return true;
        // The cast to unsigned keeps an id with its top bit set from turning negative when it is
        // widened.
        case pk::MSG_U2GS_CopyMapAddActiveCount:
            take(in, pk::ReadU2GS_CopyMapAddActiveCount,
                 [&](const auto& m) { addActive(c, static_cast<std::uint16_t>(m.copyMapId)); });
            return true;
        case pk::MSG_U2GS_MopUp:
            take(in, pk::ReadU2GS_MopUp, [&](const auto& m) { sweep(c, m.copyMapId); });
            return true;
        case pk::MSG_U2GS_LeaveCopyMap: return leave(c);
        default: return false;
        }
    }

    void skillUsed(Conn& c, const std::vector<std::int64_t>& targets, int combatId) override
    {
        // Outside a dungeon there is nothing to hit here.
        auto run = runs_.find(c.characterId);
        if (run == runs_.end())
            return;
        for (std::int64_t target : targets) {
            // Targets that are already dead or belong to no monster of this run are passed over. A
            // target listed twice is hit twice, unless the first hit killed it.
            auto monster = run->second.hp.find(target);
            if (monster == run->second.hp.end())
                continue;
            // A hit takes one off whatever the skill was; the damage sent below is a fixed number
            // for show and does not enter the count.
            const int left = --monster->second;
            pk::GS2U_AttackDamage hit{};
            hit.targetId = target;
            hit.combatId = combatId;
            hit.damage = 50;
            // With two hits to kill, the first leaves 100 * 1 / 2 = 50 percent and the second 0.
            hit.hpPercent = static_cast<std::int8_t>(100 * left / kHitsToKill);
            SEND(c, GS2U_AttackDamage, hit);
            if (left > 0)
                continue;
            pk::GS2U_CharactorDead dead{};
            dead.deadId = target;
            dead.killerId = c.characterId;
            dead.combatId = combatId;
            SEND(c, GS2U_CharactorDead, dead);
            // The iterator is dead after this, so left and target were taken out of it or the list
            // before.
            run->second.hp.erase(monster);
            ++run->second.kills;
            pk::GS2U_CopyProgressUpdate progress{};
            // With two monsters the first kill gives 50 and the second 100.
            progress.progress = static_cast<std::int8_t>(100 * run->second.kills / kDungeonMonsters);
            SEND(c, GS2U_CopyProgressUpdate, progress);
            // The run stays in runs_ after the finish, so the character is still inside until it
            // leaves. As no monster is left to hit, finish cannot run again for it.
            if (run->second.hp.empty()) {
                finish(c, run->second);
                return;
            }
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        // No answer at all, rather than a failed one, lets other features be asked about the verb.
        if (verb != "activity")
            return std::nullopt;
        // activity CHARACTER points=N | done=ID:N | entries=MAP:N:ACTIVE
        std::istringstream words(args);
        // The character is given by its number, not its name. The settings go to the store only; a
        // connected client sees them when counts or points are next sent.
        std::int64_t character = 0;
        std::string setting;
        if (!(words >> character >> setting))
            return Answer{false, "usage: activity CHARACTER points=N|done=ID:N|entries=MAP:N:ACTIVE"};
        int a = 0, b = 0, d = 0;
        // Each pattern must fill all its numbers to match. For example entries=3:2:5 gives map 3
        // two entries and five extra ones. The map has to be a known dungeon, while an activity id
        // is taken as it is.
        if (std::sscanf(setting.c_str(), "points=%d", &a) == 1)
            setPoints(character, a);
        else if (std::sscanf(setting.c_str(), "done=%d:%d", &a, &b) == 2)
            setDone(character, a, b);
        else if (std::sscanf(setting.c_str(), "entries=%d:%d:%d", &a, &b, &d) == 3 && dungeonOf(a))
            setCounts(character, a, b, d);
        else
            return Answer{false, "unknown setting " + setting};
        return Answer{true, setting};
    }

private:
    // ---- the store --------------------------------------------------------------------
    struct Counts {
        int entries;
        int active;
    };
    // A character without a row has the dungeon's full counts; the row appears with the first
    // change.
    Counts counts(std::int64_t character, const Dungeon& d)
    {
        Store::Statement q(*store_, "SELECT entries, active FROM copymap_counts WHERE character_id = ? AND map_id = ?");
        q.bind(character).bind(d.mapDataId);
        if (q.row())
            return {static_cast<int>(q.integer(0)), static_cast<int>(q.integer(1))};
        return {d.entries, d.activeEntries};
    }
    void setCounts(std::int64_t character, std::int32_t mapId, int entries, int active)
    {
        // Both counts are written together, so a caller that changes one must pass the other as it
        // was read.
        Store::Statement(*store_, "INSERT OR REPLACE INTO copymap_counts VALUES (?, ?, ?, ?)")
            .bind(character)
            .bind(mapId)
            .bind(entries)
            .bind(active)
            .done();
    }
    int points(std::int64_t character)
    {
        Store::Statement q(*store_, "SELECT points FROM activity_points WHERE character_id = ?");
        q.bind(character);
        return q.row() ? static_cast<int>(q.integer(0)) : 0;
    }
    void setPoints(std::int64_t character, int value)
    {
        Store::Statement(*store_, "INSERT OR REPLACE INTO activity_points VALUES (?, ?)")
            .bind(character)
            .bind(value)
            .done();
    }
    void setDone(std::int64_t character, int activity, int done)
    {
        Store::Statement(*store_, "INSERT OR REPLACE INTO activity_counts VALUES (?, ?, ?)")
            .bind(character)
            .bind(activity)
            .bind(done)
            .done();
    }
    // An activity done once more, with its points.
    void countActivity(std::int64_t character, int activity)
    {
        // A missing row counts as not done yet, so the first time stores 1.
        Store::Statement q(*store_, "SELECT done FROM activity_counts WHERE character_id = ? AND activity_id = ?");
        q.bind(character).bind(activity);
        const int done = q.row() ? static_cast<int>(q.integer(0)) : 0;
        setDone(character, activity, done + 1);
        // An activity without an entry in kActivityPoints is still counted but earns nothing.
        // Activity 3 is worth 30, so 80 points become 110.
        const auto worth = kActivityPoints.find(activity);
        if (worth != kActivityPoints.end())
            setPoints(character, points(character) + worth->second);
    }

    // ---- activities ---------------------------------------------------------------------
    void sendActiveCount(Conn& c)
    {
        pk::GS2U_ActiveCount answer{};
        answer.points = points(c.characterId);
        Store::Statement q(*store_, "SELECT activity_id, done FROM activity_counts WHERE character_id = ? "
                                    "ORDER BY activity_id");
        q.bind(c.characterId);
        // Activities without a stored row are left out of the answer rather than sent as 0.
        while (q.row())
            answer.counts.push_back(
                pk::ActiveCountData{static_cast<std::int32_t>(q.integer(0)), static_cast<std::int32_t>(q.integer(1))});
        SEND(c, GS2U_ActiveCount, answer);
    }

    void convert(Conn& c)
    {
        const int have = points(c.characterId);
        if (have < kConvertPoints) {
            server.say("activity convert " + std::to_string(c.characterId) + ": refused, " + std::to_string(have) +
                       " points");
        } else {
            // One conversion a request, and the rest is kept: 130 points become 30.
            setPoints(c.characterId, have - kConvertPoints);
            server.say("activity convert " + std::to_string(c.characterId) + ": converted");
        }
        // Sent after a refusal too, so the client shows the points the store really holds.
        sendActiveCount(c);
    }

    // ---- dungeons -----------------------------------------------------------------------
    void sendCopyMapCounts(Conn& c)
    {
        pk::GS2U_MyCopyMapCDInfo answer;
        for (const Dungeon& d : kDungeons) {
            const Counts n = counts(c.characterId, d);
            // Clamped to what an unsigned byte can hold. A count above 127 travels as a negative
            // int8 with the same bits: 200 is sent as the byte C8.
            answer.copyMaps.push_back(pk::MyCopyMapCDInfo{static_cast<std::int16_t>(d.mapDataId),
                                                          static_cast<std::int8_t>(std::clamp(n.entries, 0, 255)),
                                                          static_cast<std::int8_t>(std::clamp(n.active, 0, 255))});
        }
        SEND(c, GS2U_MyCopyMapCDInfo, answer);
    }

    int level(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        // Without a character the level is 0, below the least level of the dungeon and of its
        // sweep, so both refuse.
        return ch ? ch->level : 0;
    }

    void refuseEntry(Conn& c, std::int32_t mapId, std::int32_t code, const char* why)
    {
        server.say("enter copy map " + std::to_string(mapId) + ": refused, " + why);
        pk::GS2U_EnterMapResult answer{};
        answer.result = code;
        SEND(c, GS2U_EnterMapResult, answer);
    }

    void enter(Conn& c, std::int64_t npcActorId, std::int32_t mapId)
    {
        // Each check comes before the entry is taken, so a refused request costs nothing. An
        // unknown map must go first, as the later checks read d.
        const Dungeon* d = dungeonOf(mapId);
        if (!d)
            return refuseEntry(c, mapId, kEnterUnknown, "no such dungeon");
        // The dungeon window's request and the automatic run's come together: the later is
        // passed over, not refused.
        if (runs_.count(c.characterId)) {
            server.ignore(c, "U2GS_EnterCopyMapRequest", "already inside a dungeon");
            return;
        }
        if (npcActorId != kElderActorId)
            return refuseEntry(c, mapId, kEnterNpc, "not through its NPC");
        const int lv = level(c);
        if (lv < d->minLevel || lv > d->maxLevel)
            return refuseEntry(c, mapId, kEnterLevel, "level");
        const Counts n = counts(c.characterId, *d);
        // Not just a test for zero, because a command can store a negative count.
        if (n.entries <= 0)
            return refuseEntry(c, mapId, kEnterNoEntries, "no entries left");
        // The entry is spent on going in, not on finishing; leaving early does not give it back.
        setCounts(c.characterId, mapId, n.entries - 1, n.active);
        server.say("enter copy map " + std::to_string(mapId) + ": entered, " + std::to_string(n.entries - 1) +
                   " entries left");
        Run& run = runs_[c.characterId];
        run = Run{};
        run.mapDataId = mapId;
        run.startedAt = std::time(nullptr);
        // The map change goes out before the monsters, which belong to the new map.
        pk::ChangeMap map{};
        map.mapDataId = mapId;
        map.mapId = mapId;
        map.x = kDungeonX;
        map.y = kDungeonY;
        SEND(c, ChangeMap, map);
        pk::LookInfoMonsterList monsters;
        for (int i = 0; i < kDungeonMonsters; ++i) {
            pk::LookInfoMonster m{};
            // The two get ids 3000000001 and 3000000002 and stand at 390,300 and 450,320. Each
            // character's dungeon uses the same ids; the runs do not mix because hits are looked
            // up in the attacker's own run.
            m.monsterId = kDungeonMonsterBase + i;
            m.x = m.targetX = static_cast<std::int16_t>(kDungeonX + 90 + 60 * i);
            m.y = m.targetY = static_cast<std::int16_t>(kDungeonY + 20 * i);
            m.speed = 80;
            m.monsterDataId = kDungeonMonsterData;
            m.hpPercent = 100;
            monsters.monsters.push_back(m);
            // Keyed by the id just sent, since skillUsed finds the monster by the target the
            // client names.
            run.hp[m.monsterId] = kHitsToKill;
        }
        SEND(c, LookInfoMonsterList, monsters);
        // Left zero, so the client starts the dungeon at no progress.
        pk::GS2U_CopyProgressUpdate progress{};
        SEND(c, GS2U_CopyProgressUpdate, progress);
    }

    // The last monster fell: the grade, the rewards, one activity counted.
    void finish(Conn& c, const Run& run)
    {
        // Whole seconds since enter stored the start, so the time spent before the first hit
        // counts too.
        const auto seconds = static_cast<std::int32_t>(std::time(nullptr) - run.startedAt);
        pk::GS2U_CopyMapSAData grade{};
        grade.kills = run.kills;
        grade.finishRate = 100;
        grade.seconds = seconds;
        grade.exp = kDungeonExp;
        grade.money = kDungeonMoney;
        // Under 60 seconds gives 4, under 180 gives 3, anything longer 2. A run of 45 seconds gets
        // grade 4 but no markForm, which needs less than 30.
        grade.grade = seconds < 60 ? 4 : seconds < 180 ? 3 : 2;
        grade.markForm = seconds < 30 ? 1 : 0;
        // The money is paid only if the items feature is there; the grade is sent either way.
        if (GameItems* items = server.feature<GameItems>())
            items->earn(c, kDungeonMoney);
        // Counts the same activity as a sweep does.
        countActivity(c.characterId, 3);
        server.say("copy map " + std::to_string(run.mapDataId) + " finished: grade " + std::to_string(grade.grade));
        SEND(c, GS2U_CopyMapSAData, grade);
    }

    // Whether the character was in a dungeon (else the tower takes the request).
    bool leave(Conn& c)
    {
        // erase gives the number of runs removed, so 0 means the character was not inside. It
        // works for a finished run and for one given up halfway.
        if (!runs_.erase(c.characterId))
            return false;
        // The way back leads to the server's entry place, not to where the character stood before.
        const PlayServer::Place back = server.entryPlace();
        pk::ChangeMap map{};
        map.mapDataId = back.mapDataId;
        map.mapId = back.mapId;
        map.x = back.x;
        map.y = back.y;
        SEND(c, ChangeMap, map);
        server.say("copy map left");
        return true;
    }

    void reset(Conn& c, std::int32_t mapId)
    {
        const Dungeon* d = dungeonOf(mapId);
        if (!d) {
            server.ignore(c, "U2GS_RestCopyMapRequest", "no such dungeon");
            return;
        }
        // Only the normal entries are refilled; the extra ones are read and written back. With 0
        // entries and 2 extra ones left, the result is 2 and 2.
        setCounts(c.characterId, mapId, d->entries, counts(c.characterId, *d).active);
        sendCopyMapCounts(c);
    }

    void addActive(Conn& c, std::int32_t mapId)
    {
        pk::U2GS_CopyMapAddActiveCountResult answer{};
        const Dungeon* d = dungeonOf(mapId);
        GameItems* items = server.feature<GameItems>();
        // For an unknown map the counts stay zero and the branches below go by d first.
        const Counts n = d ? counts(c.characterId, *d) : Counts{};
        // An unknown dungeon is answered with the same code as a full count. The item is consumed
        // inside the next condition, so it is taken only when an extra entry can still be added.
        if (!d || n.active >= kAtMostActive)
            answer.result = kAddAtMost;
        else if (!items || !items->consume(c, d->activeItem, 1))
            answer.result = kAddNoItem;
        else {
            setCounts(c.characterId, mapId, n.entries, n.active + 1);
            answer.result = kAddDone;
        }
        SEND(c, U2GS_CopyMapAddActiveCountResult, answer);
        // The result goes first, then the new counts, and those only when something changed.
        if (answer.result == kAddDone)
            sendCopyMapCounts(c);
    }

    void sweep(Conn& c, std::int32_t mapId)
    {
        pk::GS2U_MopUpResult answer{};
        answer.copyMapId = mapId;
        const Dungeon* d = dungeonOf(mapId);
        GameItems* items = server.feature<GameItems>();
        const Counts n = d ? counts(c.characterId, *d) : Counts{};
        // The order matters: pay comes last because it takes the money, so a refusal for the map,
        // the level or the count costs nothing. A missing items feature is answered as a lack of
        // money.
        if (!d)
            answer.result = kSweepUnknown;
        else if (level(c) < d->sweepLevel)
            answer.result = kSweepLevel;
        else if (n.active <= 0)
            answer.result = kSweepNone;
        else if (!items || !items->pay(c, d->sweepMoney))
            answer.result = kSweepMoney;
        else {
            // A sweep uses up an extra entry and leaves the normal ones alone. It counts the
            // activity as a finished run does, but sends no grade.
            setCounts(c.characterId, mapId, n.entries, n.active - 1);
            countActivity(c.characterId, 3);
            answer.result = kSweepDone;
        }
        server.say("sweep copy map " + std::to_string(mapId) + ": result " + std::to_string(answer.result));
        SEND(c, GS2U_MopUpResult, answer);
    }

    // Borrowed from openStore, so the store must outlive this object.
    Store* store_ = nullptr;
    // One run at most for a character. It stays until the character leaves or the connection
    // closes, finished or not.
    std::map<std::int64_t, Run> runs_;  // by character
};

}  // namespace

QV_GAME_FEATURE(GameActivities)
