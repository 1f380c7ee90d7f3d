// The game server's equipment forge: activating and putting on equipment, enhancing
// once and in one click, raising quality by slot or by piece, re-rolling the property
// lines of a slot with locks and saving them. Every request is checked (the piece, the
// hero's level, money and materials) and refused with the client's codes; what a change
// makes of a piece is sent as the equipment list's record of it before the result. The
// pieces, their levels, qualities and lines are kept in the store; rolled lines that are
// not saved live in memory only. The numbers follow the sample tables (equip.tbl,
// playerinfo.tbl, globalSetup.tbl).
#include "GameEquip.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_equip.h"
#include "protocol/pk_player_items.h"

namespace {

// A copy of one stored row: changing it changes nothing until keep() writes it. The three arrays
// run in parallel, one index per property line, and quality (0 to 5) is also the number of lines
// that oldLines() shows and reroll() works on.
struct Piece {
    std::int32_t dbId = 0;
    std::int32_t equipment = 0;
    std::int8_t slot = 0;
    std::int8_t quality = 0;
    bool worn = false;
    std::int16_t enhance = 0;
    std::int32_t steps = 0;
    std::int32_t bless = 0;
    std::array<std::int8_t, 5> kind{};
    std::array<std::int8_t, 5> form{};
    std::array<std::int32_t, 5> value{};
};

// The sample equipment rows: type (the slot), activation level and what the tree asks first.
struct Row {
    // A before of 0 means nothing is asked first. Otherwise it is the equipment id the character
    // must already own.
    std::int32_t id, type, level, before;
};
const std::vector<Row> kRows = {{1, 1, 0, 0}, {2, 1, 1, 1}, {9, 1, 30, 2}, {12, 1, 1, 1}, {1001, 6, 0, 0}, {3, 0, 0, 0},
                                {4, 2, 0, 0}, {5, 8, 0, 0}, {6, 4, 0, 0},  {7, 7, 0, 0},  {8, 9, 0, 0}};
// The pointer leads into the constant table, so it stays valid. An unknown id gives null, which
// activate() turns into a refusal.
const Row* rowOf(std::int32_t id)
{
    for (const Row& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// What every character starts with, worn: equipment, slot, quality, enhance level.
struct Start {
    std::int32_t equipment;
    std::int8_t slot, quality;
    std::int16_t enhance;
};
// Each row has a slot of its own, so all eight can be worn at once. The last starts at enhance
// level 22, above kEnhanceTop, and so answers every enhance request with the top code.
const std::vector<Start> kStart = {{1, 1, 2, 3}, {1001, 6, 1, 1}, {3, 0, 3, 0}, {4, 2, 1, 2},
                                   {5, 8, 0, 0}, {6, 4, 1, 0},    {7, 7, 0, 0}, {8, 9, 4, 22}};

// The forge tables of equip.tbl.
constexpr std::int32_t kActivateMoney = 100;              // "Upgrade_white"
constexpr std::int32_t kMaterial = 1001;                  // activation and quality-up item
constexpr std::int32_t kEnhanceItem = 2001;               // one a step
constexpr std::int32_t kEnhanceSteps = 3;                 // "times" of every level
// Inclusive: a piece at level 20 can still be raised to 21, and step() refuses from 21 on.
constexpr std::int16_t kEnhanceTop = 20;                  // the last level that can be enhanced
constexpr std::int32_t kRerollItem = 1002;                // "changeProperty_item", one a re-roll
// Indexed by the number of locked lines, 0 to 4, and applied to both the money and the items of a
// re-roll.
constexpr std::int32_t kLockFactor[5] = {1, 2, 3, 4, 5};  // "propertyLock_Money/itemNum" by locks
// The price of one step, not of the whole level. From level 3 to 4 a step costs 20 + 10 * 3 = 50,
// so the three steps take 150 before the price factor.
std::int32_t enhanceCost(std::int32_t nextLevel) { return 20 + 10 * (nextLevel - 1); }
std::int32_t qualityMoney(std::int32_t target) { return 100 + 50 * target; }  // "Upgrade_green" 150 ...
// One item for targets 1 and 2, two for targets 3 to 5.
std::int32_t qualityItems(std::int32_t target) { return target <= 2 ? 1 : 2; }
std::int32_t washMoney(std::int32_t quality) { return 10 + 10 * quality; }  // "Wash_green" 20 ...

// Client codes.
constexpr std::int32_t kEnhanceUp = 0, kEnhanceStep = 1, kEnhanceTopCode = 4, kEnhanceNoItem = 5, kEnhanceNoMoney = 6,
                       kEnhanceFail = 3;
constexpr std::int32_t kOnceDone = 0, kOnceNoMoney = 2, kOnceNoItem = 3;
constexpr std::int32_t kQualityUp = 0, kQualityTop = 1, kQualityNoItem = 2, kQualityNoMoney = 3;
constexpr std::int32_t kActiveNoMoney = 1, kActiveNoItem = 2, kActiveLevel = 5;
// save() answers with these too: kRerollDone when lines were saved and kRerollAllLocked when there
// was nothing to save.
constexpr std::int32_t kRerollDone = 0, kRerollNoItem = 1, kRerollNoMoney = 2, kRerollAllLocked = 3;

// The lines a piece of a quality shows, as the sample ranges give them.
void seedLines(Piece& p, int n)
{
    static const std::int8_t kKinds[5] = {0, 7, 22, 0, 7};
    static const std::int8_t kForms[5] = {0, 0, 1, 0, 0};
    static const std::int32_t kValues[5] = {20, 80, 250, 35, 150};
    for (int i = 0; i < 5; ++i) {
        p.kind[i] = kKinds[i];
        p.form[i] = kForms[i];
        // Rotates the values by n so that the starting pieces differ. With n = 1 the first line
        // gets 80 and the fifth wraps round to 20. All five lines are filled whatever the quality,
        // so a later quality-up reveals a line that already has a value.
        p.value[i] = kValues[(i + n) % 5];
    }
}

// The key is db_id alone, so keep() replaces a piece by that id. The column order matters as well,
// because the insert names no columns.
bool ensureTable(Store& store)
{
    return store.exec(
        "CREATE TABLE IF NOT EXISTS equipment (character INTEGER, db_id INTEGER PRIMARY KEY, equipment "
        "INTEGER, slot INTEGER, quality INTEGER, worn INTEGER, enhance INTEGER, steps INTEGER, bless INTEGER, "
        "k1 INTEGER, f1 INTEGER, v1 INTEGER, k2 INTEGER, f2 INTEGER, v2 INTEGER, k3 INTEGER, f3 INTEGER, "
        "v3 INTEGER, k4 INTEGER, f4 INTEGER, v4 INTEGER, k5 INTEGER, f5 INTEGER, v5 INTEGER)");
}

void keep(Store& store, std::int64_t character, const Piece& p)
{
    // The 24 values are bound by position in the table's column order: nine fields, then kind,
    // form and value for each line. A column added to the table needs a place here and in the
    // select of piecesOf().
    Store::Statement q(store, "INSERT OR REPLACE INTO equipment VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(character).bind(p.dbId).bind(p.equipment).bind(p.slot).bind(p.quality).bind(p.worn ? 1 : 0);
    q.bind(p.enhance).bind(p.steps).bind(p.bless);
    for (int i = 0; i < 5; ++i)
        q.bind(p.kind[i]).bind(p.form[i]).bind(p.value[i]);
    q.done();
}

// Reads the pieces afresh on each call, so handlers see what earlier ones kept. The first call for
// a character without rows also writes the starting set, so even a plain read can change the
// store.
std::vector<Piece> piecesOf(Store& store, std::int64_t character)
{
    ensureTable(store);
    std::vector<Piece> out;
    {
        // The inner block ends this statement before the starting pieces below are written to the
        // same table.
        Store::Statement q(store,
                           "SELECT db_id, equipment, slot, quality, worn, enhance, steps, bless, k1, f1, v1, k2, "
                           "f2, v2, k3, f3, v3, k4, f4, v4, k5, f5, v5 FROM equipment WHERE character = ? "
                           "ORDER BY db_id");
        q.bind(character);
        while (q.row()) {
            Piece p;
            p.dbId = static_cast<std::int32_t>(q.integer(0));
            p.equipment = static_cast<std::int32_t>(q.integer(1));
            p.slot = static_cast<std::int8_t>(q.integer(2));
            p.quality = static_cast<std::int8_t>(q.integer(3));
            p.worn = q.integer(4) != 0;
            p.enhance = static_cast<std::int16_t>(q.integer(5));
            p.steps = static_cast<std::int32_t>(q.integer(6));
            p.bless = static_cast<std::int32_t>(q.integer(7));
            for (int i = 0; i < 5; ++i) {
                p.kind[i] = static_cast<std::int8_t>(q.integer(8 + 3 * i));
                p.form[i] = static_cast<std::int8_t>(q.integer(9 + 3 * i));
                p.value[i] = static_cast<std::int32_t>(q.integer(10 + 3 * i));
            }
            out.push_back(p);
        }
    }
    // Any row at all counts as having been started, so the starting set is not given twice.
    if (!out.empty())
        return out;
    std::int32_t n = 0;
    for (const Start& s : kStart) {
        Piece p;
        // A piece's database id is its equipment id: the key both the slot answers
        // and the fast quality-up use.
        p.dbId = static_cast<std::int32_t>(character % 100000) * 10000 + s.equipment;
        p.equipment = s.equipment;
        p.slot = s.slot;
        p.quality = s.quality;
        p.worn = true;
        p.enhance = s.enhance;
        // n is the piece's place in kStart, so each starting piece gets a different rotation,
        // repeating after five.
        seedLines(p, n++);
        keep(store, character, p);
        out.push_back(p);
    }
    return out;
}

pk::PlayerEquipNetData netOf(const Piece& p)
{
    pk::PlayerEquipNetData e{};
    e.equipId = p.dbId;
    e.equipDataId = p.equipment;
    e.enhanceType = p.slot;
    e.quality = p.quality;
    e.worn = p.worn ? 1 : 0;
    e.enhanceLevel = p.enhance;
    // The record has numbered fields instead of arrays. These pointer tables pair each with its
    // index, so their order must follow the numbering.
    std::int8_t* kinds[5] = {&e.kind1, &e.kind2, &e.kind3, &e.kind4, &e.kind5};
    std::int8_t* forms[5] = {&e.form1, &e.form2, &e.form3, &e.form4, &e.form5};
    std::int32_t* values[5] = {&e.value1, &e.value2, &e.value3, &e.value4, &e.value5};
    for (int i = 0; i < 5; ++i) {
        *kinds[i] = p.kind[i];
        *forms[i] = p.form[i];
        *values[i] = p.value[i];
    }
    return e;
}

// Works for any message with the fields kind1 to value5. The values come separately from the piece
// so that oldLines() can send zero for hidden lines and reroll() can send values that are not
// saved yet.
template <class M>
void putLines(M& m, const Piece& p, const std::array<std::int32_t, 5>& values)
{
    m.kind1 = p.kind[0], m.form1 = p.form[0], m.value1 = values[0];
    m.kind2 = p.kind[1], m.form2 = p.form[1], m.value2 = values[1];
    m.kind3 = p.kind[2], m.form3 = p.form[2], m.value3 = values[2];
    m.kind4 = p.kind[3], m.form4 = p.form[3], m.value4 = values[3];
    m.kind5 = p.kind[4], m.form5 = p.form[4], m.value5 = values[4];
}

}  // namespace

// The full list for code outside this file, with worn and unworn pieces alike. For a new character
// the call creates the starting set through piecesOf().
std::vector<pk::PlayerEquipNetData> equipmentOf(Store& store, std::int64_t character)
{
    std::vector<pk::PlayerEquipNetData> out;
    for (const Piece& p : piecesOf(store, character))
        out.push_back(netOf(p));
    return out;
}

// Each request loads a copy of the piece, takes the payment through pay(), alters the copy and
// stores it with keep() or changed(). The client gets the piece's record before the result code,
// so a handler that alters a piece must call changed() before it sends its answer. Re-rolling is
// split in two: reroll() takes the payment and parks the values in rolled_, and save() moves them
// into the piece.
class GameEquip : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        if (ensureTable(store))
            return true;
        why = store.lastError();
        return false;
    }

    // Lines rolled but not saved are lost when the connection closes, though their cost was
    // already paid. The roll counter in rolls_ is left as it is.
    void closed(Conn& c) override { rolled_.erase(c.characterId); }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "forge-herbs")
            return giveHerbs(args);
        if (verb != "forge-price")
            return std::nullopt;
        // forge-price FACTOR: the forge's money costs from now on are FACTOR times the
        // tables' (a server whose tables changed under a client that still has the old).
        const int factor = std::atoi(args.c_str());
        // atoi gives 0 for text that is not a number, so such input is refused here as well.
        if (factor < 1 || factor > 1000)
            return Answer{false, "usage: forge-price FACTOR (1 to 1000)"};
        // Replaces the former factor instead of multiplying it, so 1 restores the table prices. It
        // holds for all characters.
        priceFactor_ = factor;
        return Answer{true, std::to_string(factor)};
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_RequestPlayerEquipActive:
            take(in, pk::ReadRequestPlayerEquipActive, [&](const auto& m) { activate(c, m.equipDataId); });
            return true;
        case pk::MSG_RequestPlayerEquipPutOn:
            take(in, pk::ReadRequestPlayerEquipPutOn, [&](const auto& m) { putOn(c, m.equipId); });
            return true;
        case pk::MSG_RequestGetPlayerEquipEnhanceByType:
            take(in, pk::ReadRequestGetPlayerEquipEnhanceByType, [&](const auto& m) { enhanceState(c, m.equipType); });
            return true;
        case pk::MSG_RequestEquipEnhanceByType:
            take(in, pk::ReadRequestEquipEnhanceByType, [&](const auto& m) { enhance(c, m.equipType); });
            return true;
        case pk::MSG_RequestEquipOnceEnhanceByType:
            take(in, pk::ReadRequestEquipOnceEnhanceByType, [&](const auto& m) { enhanceOnce(c, m.equipType); });
            return true;
        case pk::MSG_RequestGetPlayerEquipQualityByType:
            take(in, pk::ReadRequestGetPlayerEquipQualityByType, [&](const auto& m) { qualityState(c, m.equipType); });
            return true;
        case pk::MSG_RequestEquipQualityUPByType:
            take(in, pk::ReadRequestEquipQualityUPByType, [&](const auto& m) {
                pk::EquipQualityUPByTypeBack back{};
                // With nothing worn in the slot, raise() gets an empty piece and answers
                // kQualityNoItem. On success it has already sent the changed record, so the client
                // sees record, result and then the slot's state.
                back.result = raise(c, worn(c, m.equipType));
                SEND(c, EquipQualityUPByTypeBack, back);
                if (back.result == kQualityUp)
                    qualityState(c, m.equipType);
            });
            return true;
        case pk::MSG_RequestEquipFastUpQuality:
            take(in, pk::ReadRequestEquipFastUpQuality, [&](const auto& m) {
                pk::EquipQualityFastUPByTypeBack back{};
                // Finds the piece by its id, so unlike the request by slot it also reaches pieces
                // that are not worn.
                back.result = raise(c, byId(c, m.equipId));
                SEND(c, EquipQualityFastUPByTypeBack, back);
            });
            return true;
        case pk::MSG_RequestEquipOldPropertyByType:
            take(in, pk::ReadRequestEquipOldPropertyByType, [&](const auto& m) { oldLines(c, m.equipType); });
            return true;
        case pk::MSG_RequestEquipChangePropertyByType:
            take(in, pk::ReadRequestEquipChangePropertyByType, [&](const auto& m) {
                // A flag other than zero means the line may change, and zero means it is locked.
                reroll(c, m.equipType, {m.reroll1, m.reroll2, m.reroll3, m.reroll4, m.reroll5});
            });
            return true;
        case pk::MSG_RequestEquipSaveNewPropertyByType:
            take(in, pk::ReadRequestEquipSaveNewPropertyByType, [&](const auto& m) { save(c, m.equipType); });
            return true;
        default: return false;
        }
    }

private:
    // forge-herbs [game|CONN] COUNT: COUNT (1-99) of the enhance material in the bag.
    Answer giveHerbs(const std::string& args)
    {
        const char* usage = "usage: forge-herbs [game|CONN] COUNT (1 to 99, a character in the world)";
        std::istringstream words(args);
        std::vector<std::string> given{std::istream_iterator<std::string>(words), {}};
        if (given.empty() || given.size() > 2)
            return Answer{false, usage};
        // The count is the last word and a connection, if named, comes before it. A count that is
        // not a number becomes 0 and is refused below.
        const int count = std::atoi(given.back().c_str());
        Conn* c = server.findConn(given.size() == 2 ? given.front() : "game");
        GameItems* items = this->items();
        if (count < 1 || count > 99 || !c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, usage};
        if (!items->give(*c, kEnhanceItem, count))
            return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(items->count(*c, kEnhanceItem))};
    }

    // The bag belongs to another feature and may be absent, so callers test the pointer before
    // using it.
    GameItems* items() { return server.feature<GameItems>(); }

    std::vector<Piece> pieces(Conn& c) { return piecesOf(server.store(), c.characterId); }

    // Returns a copy, or nothing when the slot is empty. It takes the first worn match, so the
    // slot handlers depend on putOn() keeping at most one worn piece in a slot.
    std::optional<Piece> worn(Conn& c, std::int32_t slot)
    {
        for (const Piece& p : pieces(c))
            if (p.worn && p.slot == slot)
                return p;
        return std::nullopt;
    }

    // Searches only this character's pieces, so an id that belongs to someone else is treated as
    // not found.
    std::optional<Piece> byId(Conn& c, std::int32_t dbId)
    {
        for (const Piece& p : pieces(c))
            if (p.dbId == dbId)
                return p;
        return std::nullopt;
    }

    // Keeps the piece and sends its record as the equipment list does.
    void changed(Conn& c, const Piece& p)
    {
        keep(server.store(), c.characterId, p);
        // A list of one piece: the client gets the same message as for the whole list, holding
        // just the record that changed.
        pk::PlayerEquipInit list;
        list.equips.push_back(netOf(p));
        SEND(c, PlayerEquipInit, list);
    }

    // All or nothing: both the money and the items are checked before either is taken. On false,
    // noMoney tells the caller which refusal to send. Money is checked first, so a character short
    // of both is told about the money, and a missing bag counts as no money.
    bool pay(Conn& c, std::int32_t money, std::int32_t item, std::int32_t count, bool& noMoney)
    {
        GameItems* bag = items();
        // Only the money is scaled, and the item count stays as the table gives it. With factor 3
        // a step priced at 50 takes 150 and still one item.
        money *= priceFactor_;
        noMoney = !bag || bag->money(c) < money;
        if (noMoney || bag->count(c, item) < count)
            return false;
        bag->pay(c, money);
        bag->consume(c, item, count);
        return true;
    }

    void activate(Conn& c, std::int32_t equipment)
    {
        const Row* row = rowOf(equipment);
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        auto refuse = [&](std::int32_t reason) {
            pk::PlayerEquipActiveFailReason fail{};
            fail.reason = reason;
            SEND(c, PlayerEquipActiveFailReason, fail);
        };
        // Read once so that both ownership questions below use the same list.
        const std::vector<Piece> owned = pieces(c);
        auto has = [&](std::int32_t id) {
            return std::any_of(owned.begin(), owned.end(), [&](const Piece& p) { return p.equipment == id; });
        };
        // One code covers an unknown id, a missing character, a piece already owned and a missing
        // predecessor. Equipment 9, for example, needs 2 to be owned, and then level 30 in the
        // next check.
        if (!row || !ch || has(equipment) || (row->before && !has(row->before)))
            return refuse(kActiveNoItem);
        if (ch->level < row->level)
            return refuse(kActiveLevel);
        bool noMoney = false;
        // Comes after all the other checks, so a refused activation costs nothing.
        if (!pay(c, kActivateMoney, kMaterial, 1, noMoney))
            return refuse(noMoney ? kActiveNoMoney : kActiveNoItem);
        Piece p;
        // The same formula as for the starting pieces: character 12 and equipment 2 give 120002.
        // The remainder keeps the product under 1,000,000,000, so it fits in 32 bits, and the last
        // four digits leave room for equipment ids below 10000.
        p.dbId = static_cast<std::int32_t>(c.characterId % 100000) * 10000 + equipment;
        p.equipment = equipment;
        p.slot = static_cast<std::int8_t>(row->type);
        // Stored without changed(), because the result message carries the record itself. The
        // piece is not worn until putOn().
        keep(server.store(), c.characterId, p);
        pk::PlayerEquipActiveResult result{};
        result.equip = netOf(p);
        SEND(c, PlayerEquipActiveResult, result);
    }

    void putOn(Conn& c, std::int32_t dbId)
    {
        const std::optional<Piece> piece = byId(c, dbId);
        if (!piece)
            return;
        // Takes off whatever else is worn in the slot before the new piece goes on, and sends a
        // record for each. Without this worn() could find the old piece first and the forge would
        // work on that one. The loop runs over a copy of the list, so writing to the store inside
        // it does not disturb it.
        for (Piece p : pieces(c)) {
            if (p.slot == piece->slot && p.worn && p.dbId != dbId) {
                p.worn = false;
                changed(c, p);
            }
        }
        Piece p = *piece;
        p.worn = true;
        keep(server.store(), c.characterId, p);
        pk::PlayerEquipPutOnResult result{};
        result.equipId = dbId;
        result.worn = 1;
        // This message stands in for the changed record of the new piece. Asking for a piece
        // already worn simply sends it again.
        SEND(c, PlayerEquipPutOnResult, result);
    }

    void enhanceState(Conn& c, std::int32_t slot)
    {
        // The forge works on worn pieces by slot, so an empty slot gets no answer at all.
        const std::optional<Piece> p = worn(c, slot);
        if (!p)
            return;
        pk::GetPlayerEquipEnhanceByTypeBack state{};
        state.equipType = slot;
        state.enhanceLevel = p->enhance;
        state.steps = p->steps;
        state.bless = p->bless;
        SEND(c, GetPlayerEquipEnhanceByTypeBack, state);
    }

    // One step: the code of its outcome.
    std::int32_t step(Conn& c, Piece& p)
    {
        // Changes only the caller's copy, while the payment is already final, so the caller must
        // keep the piece after kEnhanceUp or kEnhanceStep. From level 3 with no steps, the first
        // two calls return kEnhanceStep and the third returns kEnhanceUp at level 4.
        if (p.enhance > kEnhanceTop)
            return kEnhanceTopCode;
        bool noMoney = false;
        if (!pay(c, enhanceCost(p.enhance + 1), kEnhanceItem, 1, noMoney))
            return noMoney ? kEnhanceNoMoney : kEnhanceNoItem;
        // Rises together with steps and is cleared with it when the level goes up.
        p.bless += 1;
        if (++p.steps < kEnhanceSteps)
            return kEnhanceStep;
        p.steps = 0;
        p.bless = 0;
        ++p.enhance;
        return kEnhanceUp;
    }

    void enhance(Conn& c, std::int32_t slot)
    {
        std::optional<Piece> p = worn(c, slot);
        pk::EquipEnhanceByTypeBack back{};
        back.result = p ? step(c, *p) : kEnhanceFail;
        // Only paid steps pass this test. It also guards the dereference, since an empty slot gave
        // kEnhanceFail, which is 3.
        if (back.result <= kEnhanceStep)
            changed(c, *p);
        SEND(c, EquipEnhanceByTypeBack, back);
        if (p)
            enhanceState(c, slot);
    }

    // Steps until a level is reached or the purse or the bag runs out.
    void enhanceOnce(Conn& c, std::int32_t slot)
    {
        std::optional<Piece> p = worn(c, slot);
        pk::EquipOnceEnhanceByTypeBack back{};
        if (!p) {
            back.result = kOnceNoItem;
            SEND(c, EquipOnceEnhanceByTypeBack, back);
            return;
        }
        // Taken before any step so that the money spent can be reported as a difference, which
        // then includes the price factor.
        const std::int64_t before = items() ? items()->money(c) : 0;
        std::int32_t times = 0, code = kEnhanceStep;
        // Ends after at most kEnhanceSteps payments, because step() then returns kEnhanceUp. That
        // last step leaves the loop uncounted and is added below: starting with one step done, the
        // loop counts 1 and the level-up makes it 2.
        while ((code = step(c, *p)) == kEnhanceStep)
            ++times;
        if (code == kEnhanceUp)
            ++times;
        // A piece already at the top counts as done with zero steps, not as a refusal.
        back.result = code == kEnhanceUp || code == kEnhanceTopCode ? kOnceDone
                      : code == kEnhanceNoMoney                     ? kOnceNoMoney
                                                                    : kOnceNoItem;
        back.value1 = times;
        back.value2 = static_cast<std::int32_t>(before - (items() ? items()->money(c) : 0));
        back.value3 = times;
        // Tests the number of steps, not the outcome: if the money ran out after one step, that
        // step was paid for and must be kept.
        if (times > 0)
            changed(c, *p);
        SEND(c, EquipOnceEnhanceByTypeBack, back);
        enhanceState(c, slot);
    }

    void qualityState(Conn& c, std::int32_t slot)
    {
        const std::optional<Piece> p = worn(c, slot);
        if (!p)
            return;
        pk::GetPlayerEquipQualityByTypeBack state{};
        state.equipType = slot;
        state.quality = p->quality;
        SEND(c, GetPlayerEquipQualityByTypeBack, state);
    }

    std::int32_t raise(Conn& c, std::optional<Piece> p)
    {
        if (!p)
            return kQualityNoItem;
        // Five is the number of property lines, so a higher quality would have no line to show.
        if (p->quality >= 5)
            return kQualityTop;
        const std::int32_t target = p->quality + 1;
        bool noMoney = false;
        // Priced by the quality being reached: from 2 to 3 it takes 100 + 50 * 3 = 250 money and
        // two items.
        if (!pay(c, qualityMoney(target), kMaterial, qualityItems(target), noMoney))
            return noMoney ? kQualityNoMoney : kQualityNoItem;
        p->quality = static_cast<std::int8_t>(target);
        changed(c, *p);
        return kQualityUp;
    }

    void oldLines(Conn& c, std::int32_t slot)
    {
        const std::optional<Piece> p = worn(c, slot);
        if (!p)
            return;
        pk::GetEquipOldPropertyByType lines{};
        lines.equipType = slot;
        std::array<std::int32_t, 5> shown{};
        // Lines beyond the quality go out with the value 0, while their kind and form are still
        // sent. At quality 2 only the first two values are shown.
        for (int i = 0; i < p->quality && i < 5; ++i)
            shown[i] = p->value[i];
        putLines(lines, *p, shown);
        SEND(c, GetEquipOldPropertyByType, lines);
    }

    void reroll(Conn& c, std::int32_t slot, std::array<std::int8_t, 5> unlocked)
    {
        const std::optional<Piece> p = worn(c, slot);
        auto answer = [&](std::int32_t code) {
            pk::RequestEquipChangeAddSavePropertyByType back{};
            back.result = code;
            SEND(c, RequestEquipChangeAddSavePropertyByType, back);
        };
        // At quality 0 there is no line to roll, so the answer is the same as when all are locked.
        if (!p || p->quality < 1)
            return answer(kRerollAllLocked);
        int open = 0;
        // Counts only lines the quality has, so flags set for higher lines neither open anything
        // nor change the price.
        for (int i = 0; i < p->quality && i < 5; ++i)
            open += unlocked[i] ? 1 : 0;
        if (open == 0)
            return answer(kRerollAllLocked);
        // At quality 4 with one line open, three are locked and the factor is 4: (10 + 10 * 4) * 4
        // = 200 money and 4 items. Since at least one line is open, a quality of up to 5 keeps
        // this within the table's five entries.
        const int locked = p->quality - open;
        const std::int32_t factor = locked >= 0 && locked <= 4 ? kLockFactor[locked] : 0;
        bool noMoney = false;
        if (!pay(c, washMoney(p->quality) * factor, kRerollItem, factor, noMoney))
            return answer(noMoney ? kRerollNoMoney : kRerollNoItem);
        // Each re-roll moves an open line one notch up its sample range, wrapping at the top.
        std::array<std::int32_t, 5> next{};
        // The rise follows the character's counter, which moves once per open line: counts 1, 2, 3
        // and 4 add 10, 15, 20 and 5, and then it repeats. It starts from the saved value, so
        // rolling again without saving does not add up. Locked lines keep their value and lines
        // beyond the quality stay 0.
        for (int i = 0; i < p->quality && i < 5; ++i)
            next[i] = unlocked[i] ? p->value[i] + 5 * (++rolls_[c.characterId] % 4 + 1) : p->value[i];
        // Replaces an earlier unsaved roll for the same slot. The piece is untouched until save(),
        // so only the rolled values are sent, without a changed record.
        rolled_[c.characterId][slot] = next;
        pk::GetEquipNewPropertyByType lines{};
        lines.equipType = slot;
        putLines(lines, *p, next);
        SEND(c, GetEquipNewPropertyByType, lines);
    }

    void save(Conn& c, std::int32_t slot)
    {
        std::optional<Piece> p = worn(c, slot);
        auto& rolled = rolled_[c.characterId];
        auto it = rolled.find(slot);
        pk::RequestEquipChangeAddSavePropertyByType back{};
        // Nothing rolled for the slot is answered with the same code as a refused roll. That is
        // also what a second save gets, since the first one removes the entry.
        if (!p || it == rolled.end()) {
            back.result = kRerollAllLocked;
            SEND(c, RequestEquipChangeAddSavePropertyByType, back);
            return;
        }
        // A 0 marks a line beyond the quality at the time of the roll, so its stored value is kept
        // and can show up after a later quality-up.
        for (int i = 0; i < 5; ++i)
            if (it->second[i] != 0)
                p->value[i] = it->second[i];
        rolled.erase(it);
        changed(c, *p);
        back.result = kRerollDone;
        SEND(c, RequestEquipChangeAddSavePropertyByType, back);
        // Sent last so that the client's view of the current lines shows the values just saved.
        oldLines(c, slot);
    }

    // Rolled but unsaved values by character and then by slot. An entry lives from reroll() until
    // save() or closed().
    std::map<std::int64_t, std::map<std::int32_t, std::array<std::int32_t, 5>>> rolled_;
    // Lines rolled so far by character, which decides the size of the next rise in reroll().
    std::map<std::int64_t, std::int32_t> rolls_;
    std::int32_t priceFactor_ = 1;
};

QV_GAME_FEATURE(GameEquip)
