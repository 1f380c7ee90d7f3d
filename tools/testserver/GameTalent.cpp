// The game server's talents: the hero's chosen branch (one of the two talent trees
// of its camp) and the point reached in each of the pair's eighteen slots, kept in
// the store. The server sends its copy of the talent tables and the hero's record
// on each world entry; it answers the branch choice, learning the next level of a
// point (one talent point a level, earned by hero level) and the reset for money.
// The tables follow the sample rows (cultivation.tbl): trees 1 and 2 for camp 0,
// 3 and 4 for camp 1; row id = tree x 100 + slot x 10 + level.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr int kSlots = 9;           // a tree's points
constexpr int kPartnerPoints = 21;  // spent before the partner tree opens
constexpr std::int64_t kResetMoney = 1000;

const char* const kTreeNames[4] = {"Blade", "Bulwark", "Flame", "Frost"};
const char* const kPointNames[4][kSlots] = {
    {"Edge", "Sweep", "Pierce", "Fury", "Parry", "Rend", "Cleave", "Onslaught", "Blade Master"},
    {"Hide", "Stance", "Bastion", "Endure", "Rebuke", "Anchor", "Fortress", "Defiance", "Iron Wall"},
    {"Spark", "Kindle", "Blaze", "Scorch", "Ember", "Inferno", "Wildfire", "Pyre", "Phoenix"},
    {"Chill", "Rime", "Sleet", "Glacier", "Hail", "Shiver", "Blizzard", "Permafrost", "Winter"}};
const char* const kEffects[kSlots] = {"Attack", "Critical",     "Hit",       "Life",     "Defence",
                                      "Dodge",  "Skill damage", "Toughness", "All stats"};

struct Base {
    int id, career, branch, tree, property, fixed, percent;
    const char* text;
};
constexpr Base kBases[] = {{1, 0, 1, 1, 1, 0, 5, "Attack +5%"},       {2, 0, 1, 1, 2, 0, 3, "Critical +3%"},
                           {3, 0, 2, 2, 3, 0, 5, "Defence +5%"},      {4, 0, 2, 2, 4, 200, 0, "Life +200"},
                           {5, 1, 1, 3, 7, 0, 5, "Skill damage +5%"}, {6, 1, 1, 3, 2, 0, 3, "Critical +3%"},
                           {7, 1, 2, 4, 6, 0, 4, "Dodge +4%"},        {8, 1, 2, 4, 5, 0, 4, "Defence +4%"}};

// A slot's highest level and the points spent before its first level (one more a level).
int maxLevelOf(int slot) { return slot <= 3 ? 5 : slot <= 6 ? 3 : 1; }
int firstNeedOf(int slot) { return slot <= 3 ? 0 : slot <= 6 ? 5 : 10; }

struct Point {
    int tree, slot, level;
};
int rowId(int tree, int slot, int level) { return tree * 100 + slot * 10 + level; }
std::optional<Point> pointOf(int id)
{
    const Point p{id / 100, id / 10 % 10, id % 10};
    if (p.tree < 1 || p.tree > 4 || p.slot < 1 || p.slot > kSlots || p.level < 1 || p.level > maxLevelOf(p.slot))
        return std::nullopt;
    return p;
}

// Points earned by hero level: none below 20, one every two levels from 20, 26 at most.
int pointsForLevel(int level) { return level <= 19 ? 0 : level >= 71 ? 26 : (level - 20) / 2 + 1; }

}  // namespace

class GameTalent : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const char* tables = "CREATE TABLE IF NOT EXISTS talent_branch (character INTEGER PRIMARY KEY,"
                             " tree INTEGER NOT NULL);"
                             "CREATE TABLE IF NOT EXISTS talent_points (character INTEGER NOT NULL,"
                             " slot INTEGER NOT NULL, point INTEGER NOT NULL, PRIMARY KEY (character, slot));";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    void heroInfo(Conn& c, pk::PlayerBaseInfo& hero) override { levels_[c.id] = hero.level; }

    void worldEntered(Conn& c) override
    {
        sendTables(c);
        sendRecord(c);
    }

    void closed(Conn& c) override { levels_.erase(c.id); }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_ActiveTalanceBranch:
            take(in, pk::ReadU2GS_ActiveTalanceBranch, [&](const auto& m) { chooseBranch(c, m.branchId); });
            return true;
        case pk::MSG_U2GS_ActiveTalancePoint:
            take(in, pk::ReadU2GS_ActiveTalancePoint, [&](const auto& m) { learn(c, m.pointId); });
            return true;
        case pk::MSG_U2GS_ResetTalancePoint:
            take(in, pk::ReadU2GS_ResetTalancePoint, [&](const auto& m) { reset(c, m.branchId); });
            return true;
        default: return false;
        }
    }

private:
    struct Talents {
        int tree = 0;                         // the chosen tree, 0 for none
        std::array<int, 2 * kSlots> slots{};  // the row reached in each slot of the pair, 0 for none
    };

    // The pair of a tree: the odd tree's slots come first.
    static int firstOfPair(int tree) { return tree % 2 == 1 ? tree : tree - 1; }

    Talents load(std::int64_t character)
    {
        Talents t;
        Store::Statement branch(server.store(), "SELECT tree FROM talent_branch WHERE character = ?");
        if (branch.bind(character).row())
            t.tree = int(branch.integer(0));
        Store::Statement points(server.store(), "SELECT slot, point FROM talent_points WHERE character = ?");
        points.bind(character);
        while (points.row()) {
            const auto slot = points.integer(0);
            if (slot >= 1 && slot <= 2 * kSlots)
                t.slots[std::size_t(slot - 1)] = int(points.integer(1));
        }
        return t;
    }

    void clear(std::int64_t character)
    {
        Store::Statement(server.store(), "DELETE FROM talent_points WHERE character = ?").bind(character).done();
        Store::Statement(server.store(), "DELETE FROM talent_branch WHERE character = ?").bind(character).done();
    }

    int heroLevel(const Conn& c)
    {
        // The cultivation feature's level (set by its commands) outranks the one of the world entry.
        Store::Statement q(server.store(), "SELECT level FROM cult_hero WHERE character = ?");
        if (q.bind(c.characterId).row() && q.integer(0) > 0)
            return int(q.integer(0));
        const auto it = levels_.find(c.id);
        return it == levels_.end() ? 0 : it->second;
    }

    static int spent(const Talents& t)
    {
        int sum = 0;
        for (int point : t.slots)
            if (const auto p = pointOf(point))
                sum += p->level;
        return sum;
    }

    void sendTables(Conn& c)
    {
        pk::GS2U_TalanceCfg cfg{};
        for (const Base& b : kBases) {
            pk::talanceBaseCfg row{};
            row.id = std::int16_t(b.id);
            row.career = std::int16_t(b.career);
            row.branchId = std::int16_t(b.branch);
            row.talentId = std::int16_t(b.tree);
            row.property = std::int8_t(b.property);
            row.fixedValue = std::int16_t(b.fixed);
            row.percent = std::int16_t(b.percent);
            row.description = b.text;
            row.name = kTreeNames[b.tree - 1];
            cfg.bases.push_back(row);
        }
        for (int tree = 1; tree <= 4; ++tree) {
            for (int slot = 1; slot <= kSlots; ++slot) {
                for (int level = 1; level <= maxLevelOf(slot); ++level) {
                    pk::talancePoint row{};
                    row.id = std::int16_t(rowId(tree, slot, level));
                    row.talentId = std::int16_t(tree);
                    row.layout = std::int8_t((slot - 1) / 3 + 1);
                    row.activePoint = std::int8_t(firstNeedOf(slot) + level - 1);
                    row.pointId = std::int8_t(slot);
                    row.level = std::int8_t(level);
                    row.param1 = std::int16_t(2 * level);
                    // On its own line below the name, as the sample table has it.
                    row.description = "\n" + std::string(kEffects[slot - 1]) + " +" + std::to_string(2 * level) + "%";
                    row.name = kPointNames[tree - 1][slot - 1];
                    row.maxLevel = std::int8_t(maxLevelOf(slot));
                    row.icon = std::int16_t(1 + (slot - 1) % 3);
                    cfg.points.push_back(row);
                }
            }
        }
        SEND(c, GS2U_TalanceCfg, cfg);
    }

    void sendRecord(Conn& c)
    {
        const Talents t = load(c.characterId);
        pk::GS2U_talance record{};
        if (t.tree > 0) {
            pk::talanceDB db{};
            db.branchId = std::int16_t(t.tree);
            db.active = 1;
            for (int i = 0; i < kSlots; ++i) {
                db.levels1[i] = std::int16_t(t.slots[std::size_t(i)]);
                db.levels2[i] = std::int16_t(t.slots[std::size_t(i) + std::size_t(kSlots)]);
            }
            record.branches.push_back(db);
        }
        SEND(c, GS2U_talance, record);
    }

    // "talent WHAT CHARACTER DETAIL result=R".
    void say(const Conn& c, const std::string& what, const std::string& detail, int result)
    {
        server.say("talent " + what + " " + std::to_string(c.characterId) + " " + detail +
                   " result=" + std::to_string(result));
    }

    // 0 chosen; -1 a branch is chosen already; -2 the hero is below level 20; -3 no such branch.
    void chooseBranch(Conn& c, int branch)
    {
        const auto ch = server.worldCharacter(c);
        Talents t = load(c.characterId);
        int result = 0;
        int tree = 0;
        if (t.tree > 0)
            result = -1;
        else if (pointsForLevel(heroLevel(c)) == 0)
            result = -2;
        else if (!ch || (branch != 1 && branch != 2))
            result = -3;
        else
            tree = ch->camp * 2 + branch;
        if (result == 0) {
            Store::Statement(server.store(), "INSERT OR REPLACE INTO talent_branch (character, tree) VALUES (?, ?)")
                .bind(c.characterId)
                .bind(tree)
                .done();
        }
        say(c, "branch", "tree=" + std::to_string(tree), result);
        // The record naming the new tree comes first: the tree window opens on the answer.
        if (result == 0)
            sendRecord(c);
        pk::GS2U_ActiveTalanceBranchAch answer{};
        answer.result = std::int8_t(result);
        SEND(c, GS2U_ActiveTalanceBranchAch, answer);
    }

    // 0 learnt; -1 no point left; -2 the slot is at its highest level; -3 not the slot's
    // next level; -4 no such row, no branch or not of the chosen pair; -5 too few points
    // spent for it; -6 the partner tree before 21 points are spent.
    int check(const Conn& c, const Talents& t, int pointId)
    {
        const auto p = pointOf(pointId);
        if (!p || t.tree == 0 || firstOfPair(p->tree) != firstOfPair(t.tree))
            return -4;
        const std::size_t slot = std::size_t((p->tree == firstOfPair(t.tree) ? 0 : kSlots) + p->slot - 1);
        const auto reached = pointOf(t.slots[slot]);
        const int level = reached ? reached->level : 0;
        if (level >= maxLevelOf(p->slot))
            return -2;
        if (p->level != level + 1)
            return -3;
        const int used = spent(t);
        if (used >= pointsForLevel(heroLevel(c)))
            return -1;
        const int need = firstNeedOf(p->slot) + p->level - 1;
        if (p->tree != t.tree && used < kPartnerPoints)
            return -6;
        if (used < (p->tree != t.tree ? need + kPartnerPoints : need))
            return -5;
        return 0;
    }

    void learn(Conn& c, int pointId)
    {
        const Talents t = load(c.characterId);
        const int result = check(c, t, pointId);
        if (result == 0) {
            const auto p = pointOf(pointId);
            const int slot = (p->tree == firstOfPair(t.tree) ? 0 : kSlots) + p->slot;
            Store::Statement(server.store(),
                             "INSERT OR REPLACE INTO talent_points (character, slot, point) VALUES (?, ?, ?)")
                .bind(c.characterId)
                .bind(slot)
                .bind(pointId)
                .done();
        }
        say(c, "point", "id=" + std::to_string(pointId), result);
        // The window redraws from the record on the answer: the record comes first.
        if (result == 0)
            sendRecord(c);
        pk::GS2U_ActiveTalancePoint answer{};
        answer.result = std::int8_t(result);
        SEND(c, GS2U_ActiveTalancePoint, answer);
    }

    // 0 reset (every point and the branch); -1 not the chosen tree; -2 the purse is short.
    void reset(Conn& c, int tree)
    {
        const Talents t = load(c.characterId);
        GameItems* items = server.feature<GameItems>();
        int result = 0;
        if (t.tree == 0 || tree != t.tree)
            result = -1;
        else if (!items || !items->pay(c, kResetMoney))
            result = -2;
        if (result == 0) {
            clear(c.characterId);
            sendRecord(c);
        }
        say(c, "reset", "tree=" + std::to_string(tree), result);
        pk::GS2U_ResetTalancePointACK answer{};
        answer.result = std::int8_t(result);
        SEND(c, GS2U_ResetTalancePointACK, answer);
    }

    std::map<int, int> levels_;  // the hero level of each connection's world entry
};

QV_GAME_FEATURE(GameTalent)
