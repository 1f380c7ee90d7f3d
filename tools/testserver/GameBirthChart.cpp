// The game server's birth chart: the hero's four rune charts of eight positions
// (kept in the store), identifying a bag rune (its property type and value go on
// the item), inlaying and taking down runes, recasting four runes of a kind into
// one, and the control command that gives runes. Runes are bag items (GameItems);
// the numbers follow the sample tables (birthchart.tbl, items.tbl).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_cultivation.h"

namespace {

// Charts and rune kinds share one index from 0 to 3: chart k holds runes of kind k alone, which
// inlay enforces. kKindProperty and the field tables in sendCharts are indexed by it, so a change
// here must reach them too.
constexpr int kKinds = 4;
constexpr int kPositions = 8;
// Rune ids run on from here, three tiers to a kind: the offset divided by 3 is the kind, its
// remainder the tier.
constexpr std::int32_t kFirstRune = 12203;
constexpr std::int64_t kIdentifyMoney = 100;
constexpr std::int64_t kRecastMoney = 500;
// The property type of each kind's runes (attack, defence, a rate, life).
constexpr std::int32_t kKindProperty[kKinds] = {0, 46, 1, 49};

// The kind of an item id, or -1 for an item that is no rune. The twelve ids 12203 to 12214 count
// as runes: 12209 has offset 6 and so kind 2, at its lowest tier. As -1 equals no valid kind,
// callers that compare with a checked kind need no separate test for runes.
int kindOf(std::int32_t dataId)
{
    return dataId >= kFirstRune && dataId < kFirstRune + 3 * kKinds ? (dataId - kFirstRune) / 3 : -1;
}

// A rune as it lies in a chart. On inlay the bag item is used up, so this copy of its id, data id,
// property type and value is what takeDown later rebuilds an item from.
struct Rune {
    std::int64_t runeId = 0;
    std::int32_t dataId = 0;
    std::int32_t type = 0;
    std::int32_t value = 0;
};
using Chart = std::map<int, Rune>;  // by position 1 to 8

}  // namespace

// Runes move between the bag, held by GameItems, and the table birth_runes. The state of a bag
// rune is in the item's two parameters, param1 the property type and param2 the value, and a
// param2 of zero means not identified yet. Charts are read from the store for each request and not
// cached, so a change has to go through setRune to last.
class GameBirthChart : public GameFeature {
public:
    explicit GameBirthChart(PlayServer& server) : GameFeature(server)
    {
        // Makes all twelve rune ids known to GameItems as soon as the feature is built.
        for (std::int32_t id = kFirstRune; id < kFirstRune + 3 * kKinds; ++id)
            GameItems::knowKind(id, 1, 0, true);
    }

    bool openStore(Store& store, std::string& why) override
    {
        // The primary key allows one rune per position, and the INSERT OR REPLACE in setRune
        // depends on it. The chart column holds the kind from 0, the slot column the position from
        // 1.
        const char* tables =
            "CREATE TABLE IF NOT EXISTS birth_runes (character INTEGER NOT NULL, chart INTEGER NOT NULL,"
            " slot INTEGER NOT NULL, rune INTEGER NOT NULL, data INTEGER NOT NULL, type INTEGER NOT NULL,"
            " value INTEGER NOT NULL, PRIMARY KEY (character, chart, slot));";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Messages before the character is in the world are left unhandled, since the handlers
        // work on the character's bag and charts.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_requestplayerStrikingrune: sendCharts(c); return true;
        case pk::MSG_U2GS_IdentifyStrikingrune:
            take(in, pk::ReadU2GS_IdentifyStrikingrune, [&](const auto& m) { identify(c, m.itemId); });
            return true;
        case pk::MSG_U2GS_InlayOrTakedownStrikingrune:
            take(in, pk::ReadU2GS_InlayOrTakedownStrikingrune, [&](const auto& m) {
                // Action 2 inlays; every other action value is treated as taking down.
                m.action == 2 ? inlay(c, m.chart, m.slot, m.itemId) : takeDown(c, m.chart, m.slot, m.itemId);
            });
            return true;
        case pk::MSG_U2GS_recastStrikingrune:
            take(in, pk::ReadU2GS_recastStrikingrune, [&](const auto& m) { recast(c, m); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "runes")
            return runes(args);
        return std::nullopt;
    }

private:
    // Reads one chart by its kind, counted from 0. Positions without a row are absent from the
    // map, so an empty chart gives an empty map.
    Chart chartOf(std::int64_t character, int kind)
    {
        Chart chart;
        Store::Statement q(server.store(),
                           "SELECT slot, rune, data, type, value FROM birth_runes WHERE character = ? AND chart = ?");
        q.bind(character).bind(std::int64_t(kind));
        while (q.row())
            chart[int(q.integer(0))] =
                Rune{q.integer(1), std::int32_t(q.integer(2)), std::int32_t(q.integer(3)), std::int32_t(q.integer(4))};
        return chart;
    }

    // The bag item of that id, zeros without one (no optional: its copies confuse the warnings).
    GameItems::Item bagItem(Conn& c, std::int64_t itemId, bool& found)
    {
        GameItems::Item out{};
        found = false;
        // Without the item feature found stays false, so a caller that has seen found set may use
        // its own GameItems pointer without a null check. identify and inlay rely on this.
        if (GameItems* items = server.feature<GameItems>()) {
            if (const std::optional<GameItems::Item> it = items->item(c, itemId)) {
                out = *it;
                found = true;
            }
        }
        return out;
    }

    // The sum of the chart's rune values, added up in 64 bits and capped at the largest 32-bit
    // number so that it can't wrap in the message.
    static std::int32_t total(const Chart& chart)
    {
        std::int64_t sum = 0;
        for (const auto& [slot, rune] : chart)
            sum += rune.value;
        return std::int32_t(sum > INT32_MAX ? INT32_MAX : sum);
    }

    // Writes one position through to the store: a null rune empties it, any other replaces what is
    // there. It doesn't touch a Chart already loaded, so callers change their own copy as well
    // before they report a total.
    void setRune(std::int64_t character, int kind, int slot, const Rune* rune)
    {
        if (!rune) {
            Store::Statement q(server.store(),
                               "DELETE FROM birth_runes WHERE character = ? AND chart = ? AND slot = ?");
            q.bind(character).bind(std::int64_t(kind)).bind(std::int64_t(slot)).done();
            return;
        }
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO birth_runes (character, chart, slot, rune, data, type,"
                           " value) VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(character).bind(std::int64_t(kind)).bind(std::int64_t(slot)).bind(rune->runeId);
        q.bind(std::int64_t(rune->dataId)).bind(std::int64_t(rune->type)).bind(std::int64_t(rune->value)).done();
    }

    // Every chart with all eight positions, the empty ones with zero ids.
    void sendCharts(Conn& c)
    {
        pk::GS2U_playerStrikingrune msg{};
        // The message has separate fields for each chart; these two tables let the loop reach them
        // by kind, so their order must follow the kinds.
        std::vector<pk::strikingruneInfo>* lists[kKinds] = {&msg.chart1, &msg.chart2, &msg.chart3, &msg.chart4};
        std::int32_t* totals[kKinds] = {&msg.total1, &msg.total2, &msg.total3, &msg.total4};
        for (int k = 0; k < kKinds; ++k) {
            const Chart chart = chartOf(c.characterId, k);
            for (int slot = 1; slot <= kPositions; ++slot) {
                pk::strikingruneInfo info{};
                info.slot = std::int8_t(slot);
                const auto it = chart.find(slot);
                if (it != chart.end()) {
                    info.itemId = it->second.runeId;
                    info.itemDataId = it->second.dataId;
                    info.attrKind = it->second.type;
                    info.attrValue = it->second.value;
                }
                lists[k]->push_back(info);
            }
            *totals[k] = total(chart);
        }
        SEND(c, GS2U_playerStrikingrune, msg);
    }

    // The one reply to all four actions: 1 identify, 2 inlay, 3 take down, 4 recast. Result 1 is
    // success, and the negative codes have their own meaning for each action. The value is the
    // rune's own after identify and recast, but the chart's total after inlay and takeDown. The
    // type is narrowed to 8 bits, which the values in kKindProperty fit.
    void answer(Conn& c, int action, int result, std::int32_t type = 0, std::int32_t value = 0)
    {
        pk::GS2U_resultDoStrikingrune msg{};
        msg.action = std::int8_t(action);
        msg.result = std::int8_t(result);
        msg.attrKind = std::int8_t(type);
        msg.value = value;
        SEND(c, GS2U_resultDoStrikingrune, msg);
    }

    // A rune's value: from 10 to 49, by its tier and its id.
    static std::int32_t valueFor(std::int32_t dataId, std::int64_t itemId)
    {
        // Rune 12204 with item id 57 is of the middle tier: 10 * 2 + 17 = 37. The result depends
        // on the ids alone, and it must not be zero, as zero marks a rune as unidentified.
        return 10 * ((dataId - kFirstRune) % 3 + 1) + std::int32_t(itemId % 20);
    }

    void identify(Conn& c, std::int64_t itemId)
    {
        GameItems* items = server.feature<GameItems>();
        bool found = false;
        const GameItems::Item rune = bagItem(c, itemId, found);
        if (!found || kindOf(rune.dataId) < 0)
            return answer(c, 1, -1);
        // The value decides whether a rune is identified, not the type, because the property type
        // of kind 0 is itself zero.
        if (rune.param2 != 0)
            return answer(c, 1, -3);
        // Paying is the last check, so a refused rune costs nothing.
        if (!items->pay(c, kIdentifyMoney))
            return answer(c, 1, -2);
        const int kind = kindOf(rune.dataId);
        const std::int32_t value = valueFor(rune.dataId, itemId);
        items->setParams(c, itemId, kKindProperty[kind], value);
        server.say("birthchart identify " + std::to_string(c.characterId) + " rune=" + std::to_string(itemId) +
                   " value=" + std::to_string(value));
        answer(c, 1, 1, kKindProperty[kind], value);
    }

    // Moves an identified rune from the bag into a chart. chartNo counts from 1, and slot 0 asks
    // for the first free position. A taken position is refused, not swapped.
    void inlay(Conn& c, int chartNo, int slot, std::int64_t itemId)
    {
        GameItems* items = server.feature<GameItems>();
        bool found = false;
        const GameItems::Item rune = bagItem(c, itemId, found);
        const int kind = chartNo - 1;
        if (kind < 0 || kind >= kKinds || slot < 0 || slot > kPositions)
            return answer(c, 2, -1);
        if (!found || kindOf(rune.dataId) != kind)
            return answer(c, 2, -2);
        if (rune.param2 == 0)
            return answer(c, 2, -5);
        Chart chart = chartOf(c.characterId, kind);
        if (slot == 0) {  // the first free position
            // The loop stops once slot is set: with positions 1, 2 and 4 taken it picks 3. With
            // all eight taken slot stays 0.
            for (int p = 1; p <= kPositions && slot == 0; ++p)
                if (!chart.count(p))
                    slot = p;
        }
        if (slot == 0)
            return answer(c, 2, -4);  // the chart is full
        if (chart.count(slot))
            return answer(c, 2, -3);  // the position is taken
        // The item leaves the bag before the chart is written, so a failed take leaves the chart
        // as it was and the rune is never in both places.
        if (!items->take(c, itemId, 1))
            return answer(c, 2, -2);
        const Rune placed{itemId, rune.dataId, rune.param1, rune.param2};
        chart[slot] = placed;
        setRune(c.characterId, kind, slot, &placed);
        server.say("birthchart inlay " + std::to_string(c.characterId) + " chart=" + std::to_string(chartNo) +
                   " slot=" + std::to_string(slot) + " rune=" + std::to_string(itemId) +
                   " total=" + std::to_string(total(chart)));
        answer(c, 2, 1, placed.type, total(chart));
    }

    // Moves a rune from a chart back to the bag. Slot 0 has no special meaning here, and the item
    // id must match the rune recorded at the position, so a request based on an outdated chart is
    // refused.
    void takeDown(Conn& c, int chartNo, int slot, std::int64_t itemId)
    {
        GameItems* items = server.feature<GameItems>();
        const int kind = chartNo - 1;
        if (kind < 0 || kind >= kKinds || slot < 1 || slot > kPositions || !items)
            return answer(c, 3, -1);
        Chart chart = chartOf(c.characterId, kind);
        const auto it = chart.find(slot);
        if (it == chart.end() || it->second.runeId != itemId)
            return answer(c, 3, -2);
        // A copy, because the erase below ends the iterator's life while the answer still needs
        // the type.
        const Rune rune = it->second;
        // Giving comes before erasing, so a full bag leaves the rune in its chart. The item is
        // made from the data id, type and value; the old item id is not passed on.
        if (!items->give(c, rune.dataId, 1, false, rune.type, rune.value))
            return answer(c, 3, -3);  // the bag is full
        chart.erase(it);
        setRune(c.characterId, kind, slot, nullptr);
        server.say("birthchart takedown " + std::to_string(c.characterId) + " chart=" + std::to_string(chartNo) +
                   " slot=" + std::to_string(slot) + " total=" + std::to_string(total(chart)));
        answer(c, 3, 1, rune.type, total(chart));
    }

    // Four identified runes of the kind make one of the next tier (the highest stays the highest).
    void recast(Conn& c, const pk::U2GS_recastStrikingrune& m)
    {
        GameItems* items = server.feature<GameItems>();
        // The chart number is taken as the kind from 0 here, whereas inlay and takeDown subtract 1
        // first.
        const int kind = m.chart;
        if (kind < 0 || kind >= kKinds || !items)
            return answer(c, 4, -1);
        // The set drops repeated ids, so naming one rune twice leaves fewer than four and is
        // refused.
        std::set<std::int64_t> ids(std::begin(m.itemIds), std::end(m.itemIds));
        if (ids.size() != 4)
            return answer(c, 4, -2);
        std::int32_t tier = 0;
        std::int64_t sum = 0;
        for (std::int64_t id : ids) {
            bool found = false;
            const GameItems::Item rune = bagItem(c, id, found);
            if (!found || kindOf(rune.dataId) != kind)
                return answer(c, 4, -2);
            if (rune.param2 == 0)
                return answer(c, 4, -3);
            // Tiers may be mixed; the highest of the four sets the tier of the result.
            tier = std::max(tier, (rune.dataId - kFirstRune) % 3);
            sum += rune.param2;
        }
        if (items->money(c) < kRecastMoney)
            return answer(c, 4, -4);
        // For kind 1 with a highest tier of 1 this is 12203 + 3 + 2 = 12208. The min keeps a
        // top-tier recast from running into the ids of the next kind.
        const std::int32_t made = kFirstRune + 3 * kind + std::min(tier + 1, 2);
        // The average, rounded down, plus 10: values 10, 15, 20 and 25 add up to 70, giving 17 +
        // 10 = 27.
        const std::int32_t value = std::int32_t(sum / 4 + 10);
        for (std::int64_t id : ids)
            items->take(c, id, 1);
        if (!items->give(c, made, 1, false, kKindProperty[kind], value))
            return answer(c, 4, -5);
        items->pay(c, kRecastMoney);
        server.say("birthchart recast " + std::to_string(c.characterId) + " kind=" + std::to_string(kind) +
                   " made=" + std::to_string(made) + " value=" + std::to_string(value));
        answer(c, 4, 1, kKindProperty[kind], value);
    }

    // runes [game|CONN] [kind=0-3] [count=1-8] [identified]: runes of the lowest tier of a kind.
    Answer runes(const std::string& args)
    {
        std::istringstream words(args);
        std::string which = "game", word;
        int kind = 0, count = 1;
        bool identified = false;
        const Answer usage{false, "usage: runes [game|CONN] [kind=0-3] [count=1-8] [identified]"};
        while (words >> word) {
            if (word == "identified") {
                identified = true;
            } else if (word.rfind("kind=", 0) == 0 && word.size() == 6 && word[5] >= '0' && word[5] <= '3') {
                kind = word[5] - '0';
            } else if (word.rfind("count=", 0) == 0 && word.size() == 7 && word[6] >= '1' && word[6] <= '8') {
                count = word[6] - '0';
            } else if (word.find('=') == std::string::npos) {
                // A word without an equals sign names the connection, and the last such word
                // counts. A misspelt option therefore ends up as a connection name.
                which = word;
            } else {
                return usage;
            }
        }
        Conn* c = server.findConn(which);
        GameItems* items = server.feature<GameItems>();
        if (!c || c->stage != PlayServer::Stage::World || !items)
            return usage;
        const std::int32_t dataId = kFirstRune + 3 * kind;
        for (int i = 0; i < count; ++i) {
            // Identified runes get rising values, 10, 15, 20 and up to 45 for the eighth, so that
            // they can be told apart. The others get zero, which leaves them open to identify.
            const std::int32_t value = identified ? 10 + 5 * i : 0;
            if (!items->give(*c, dataId, 1, false, identified ? kKindProperty[kind] : 0, value))
                return Answer{false, "the bag is full"};
        }
        return Answer{true, std::to_string(c->id)};
    }
};

QV_GAME_FEATURE(GameBirthChart)
