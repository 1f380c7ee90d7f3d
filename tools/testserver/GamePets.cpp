// The game server's pets: a new character gets three pets; the pet list on every world
// entry; calling a pet out (it comes into view beside the hero and follows his walks),
// resting, releasing, the other look, renaming, the AI state, washing the grow-up values,
// strengthening the soul, raising a ceiling, learning, forgetting, sealing and learning
// back skills, opening skill slots, fusing and the guardians. Pets, their skills and the
// skill store are kept in the store; the pet that is out is the connection's only. Items
// and money go through GameItems. The numbers follow the sample tables (pets.tbl,
// hud.tbl's pet skills, globalSetup.tbl).
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "Names.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_world.h"

namespace {

// Lies above the 32-bit range, so client pet ids need 64 bits throughout. Store row 1 is pet
// 3000000001 for the client, and no pet can have the client id 0, which guards relies on for empty
// places.
constexpr std::int64_t kPetIdBase = 3'000'000'000;

// Items of the pet play (the sample item rows).
constexpr std::int32_t kWashItem = 3002;
constexpr std::int32_t kSoulItem = 3003;
// Indexed by the option of the ceiling request, in the same order as growth, ceiling and added in
// Pet.
constexpr std::int32_t kCeilingItems[3] = {3004, 3005, 3006};  // attack, defence, life
constexpr std::int32_t kSealItem = 3201;
constexpr std::int32_t kWashMoney = 500;
// Indexed by the open slots minus 3.
constexpr std::int32_t kCellMoney[3] = {1000, 2000, 3000};  // opening the 4th, 5th, 6th slot
constexpr int kMaxCells = 6;
constexpr int kMaxSoulLevel = 10;
constexpr int kMaxPetLevel = 60;
// Limits the skills one character can keep sealed; seal refuses the next one at 30.
constexpr std::size_t kMaxStore = 30;
// Growth is counted in tenths, so one item raises a ceiling by 10.0.
constexpr int kCeilingStep = 100;  // tenths
// Bounds the sum of the raises, not the ceiling itself: three items per attribute are accepted,
// the fourth is refused.
constexpr int kCeilingMost = 300;  // the sample kinds' maxAdd*GrowUP

// The pet skills of the sample skill table: id, line, book, seal scrolls used.
struct PetSkillKind {
    // Skills with the same group share one slot of a pet: learning one replaces the other. The
    // book is used up by learn, the seals by seal.
    std::int32_t id, group, book, seals;
};
constexpr PetSkillKind kSkills[] = {{701, 70, 3101, 1}, {702, 71, 3102, 1}, {703, 72, 3103, 2}};
// Returns null for an id outside the table. The pointer goes into the constant table, so it stays
// valid.
const PetSkillKind* skillKind(std::int32_t id)
{
    for (const PetSkillKind& k : kSkills)
        if (k.id == id)
            return &k;
    return nullptr;
}

// The sample soul table: steps of a level, success rate (hundredths of a percent),
// money, the attribute multipliers (ten-thousandths) and the blessing that lifts a level.
int soulSteps(int level) { return 3 + level % 3; }
// Compared with a roll from 0 to 9999. Level 0 gives 8000, which is 80 percent, and level 9, the
// last that can be tried, 4400.
int soulRate(int level) { return 8000 - 400 * level; }
int soulMoney(int level) { return 50 + 100 * level; }
// Failures add 20 each, so level 0 with its 100 is lifted by the fifth failure at the latest.
int soulBlessMax(int level) { return 100 * (level + 1); }
int fuseMoney(int level) { return 100 * level; }

// Result codes the client reads (its tips name them).
namespace code {
// Success is 1 here, which leaves 0 free to mean that no check has refused yet; callOut depends on
// it.
constexpr std::int8_t kOutDone = 1, kOutNoPet = -1, kOutAlready = -2, kOutGuardian = -5;
constexpr std::int8_t kRestDone = 1, kRestNotOut = -1;
constexpr std::int8_t kFreeDone = 0, kFreeNoPet = -1, kFreeOut = -2, kFreeGuardian = -3;
constexpr std::int8_t kLookDone = 0, kLookNone = -1, kLookNoPet = -2;
// The ordinary wash succeeds with 0, the super wash with 1; the refusals are all negative, so wash
// can test for anything but 0 before it rolls.
constexpr std::int8_t kWashDone = 0, kSuperWashDone = 1, kWashNoPet = -1, kWashNoMoney = -2, kWashNoItem = -3;
constexpr std::int8_t kKeepDone = 0, kKeepNothing = -1, kKeepNoPet = -2;
// Codes from 0 up mean an attempt was made and paid for, negative ones that nothing was used. Both
// the repeat loop and the saving in soul rest on that split.
constexpr std::int8_t kSoulStep = 0, kSoulLevel = 1, kSoulBless = 2, kSoulNoPet = -1, kSoulNoMoney = -2,
                      kSoulNoItem = -3, kSoulTop = -4;
constexpr std::int8_t kFuseDone = 0, kFuseBad = -1, kFuseNoMoney = -2, kFuseOut = -4, kFuseGuardian = -5;
// No code is 0, so learn can use 0 as undecided. The same holds for the store codes in
// learnStored.
constexpr std::int8_t kLearnNew = 1, kLearnNoPet = -1, kLearnNoBook = -2, kLearnNoSlot = -3, kLearnKnown = -4,
                      kLearnNotPetSkill = -7;
constexpr std::int8_t kForgetDone = 1, kForgetNoPet = -1, kForgetNoSkill = -2;
constexpr std::int8_t kCellDone = 1, kCellNoPet = -1, kCellAllOpen = -2, kCellNoMoney = -3;
constexpr std::int8_t kSealDone = 1, kSealNoPet = -1, kSealNoSkill = -2, kSealFull = -3, kSealNoItem = -4;
constexpr std::int8_t kStoreDone = 1, kStoreNoPet = -1, kStoreMissing = -2, kStoreNoSlot = -3, kStoreKnown = -4;
constexpr std::int8_t kNameDone = 1, kNameRefused = -1;
constexpr std::int8_t kCeilingDone = 1, kCeilingNoPet = -1, kCeilingNoItem = -2, kCeilingTop = -3;
constexpr std::int8_t kGuardDone = 0, kGuardRefused = -1;
}  // namespace code

// One row of the pets table in memory. The functions that look up a pet hand out copies, so a
// change lasts only after save. The arrays of three are in the order attack, defence, life.
struct Pet {
    // Stays 0 until the first save, which is how save tells a new pet from a stored one.
    std::int64_t id = 0;  // the store's row id; the client's pet id is kPetIdBase + id
    std::int32_t kind = 1, level = 1, exp = 0;
    std::string name;
    // From 1 to 3; aiState refuses other values.
    std::int8_t ai = 2;
    // 1 shows the pet as altKind, 0 as its own kind. Only otherLook switches it, and only when
    // altKind is not 0.
    std::int8_t altFlag = 0;
    std::int32_t altKind = 0;
    std::int32_t soulLevel = 0, soulStep = 0, soulBless = 0;
    // In tenths: 1000 stands for 100.0. A wash keeps each value between 0 and its ceiling.
    std::int32_t growth[3] = {1000, 1000, 1000};
    std::int32_t ceiling[3] = {2000, 2000, 2000};
    // How much of each ceiling came from items; raiseCeiling moves it together with ceiling and
    // checks it against kCeilingMost.
    std::int32_t added[3] = {0, 0, 0};
    // 1 while an ordinary wash waits in pendingGrowth for the player's decision. At 0 the pending
    // values mean nothing, even when they are not zero.
    std::int8_t pending = 0;
    std::int32_t pendingGrowth[3] = {0, 0, 0};
    // The number of open skill slots, from 3 up to kMaxCells. New skill lines are refused when the
    // skills fill them.
    std::int32_t cells = 3;
    // 1 for a guardian, 0 otherwise. A guardian can't be called out, released or used up as fusing
    // material.
    std::int32_t guardian = 0;
    std::vector<std::int32_t> skills;

    std::int64_t clientId() const { return kPetIdBase + id; }
};

// Attributes from the grow-up values, the level and the soul multipliers: life
// maximum, attack, defence, then seventeen rates.
void attributesOf(const Pet& p, std::int32_t (&out)[20])
{
    // The multipliers are long long so that the products below are computed in 64 bits before the
    // division by ten thousand.
    const long long atkMulti = 10000 + 500 * p.soulLevel, defMulti = 10000 + 400 * p.soulLevel,
                    hpMulti = 10000 + 600 * p.soulLevel;
    // The growth is cut to whole points first. A pet of level 10 and soul level 2 with life growth
    // 1000 gets 100 * 20 * 2 = 4000, times 11200 / 10000, so 4480.
    out[0] = static_cast<std::int32_t>(p.growth[2] / 10 * (p.level + 10) * 2 * hpMulti / 10000);
    // With attack growth 1500 the same pet gets 150 * 15 = 2250, times 11000 / 10000, so 2475.
    out[1] = static_cast<std::int32_t>(p.growth[0] / 10 * (p.level + 5) * atkMulti / 10000);
    // The divisor is doubled, so defence grows half as fast: growth 1001 gives 100 * 15 = 1500,
    // times 10800 / 20000, so 810.
    out[2] = static_cast<std::int32_t>(p.growth[1] / 10 * (p.level + 5) * defMulti / 20000);
    // The rates depend on their index and the soul level alone: at soul level 2 they run from 400
    // for index 3 to 2000 for index 19.
    for (int i = 3; i < 20; ++i)
        out[i] = 100 * i + 50 * p.soulLevel;
}

// Builds the full description of a pet that both the list on entry and each single update carry,
// so the two can't disagree. Growth, ceilings and raises go out in tenths as they are kept, while
// the attributes are worked out afresh.
pk::PetProperty propertyOf(const Pet& p)
{
    pk::PetProperty r{};
    r.petId = p.clientId();
    r.petDataId = p.kind;
    r.level = p.level;
    r.exp = p.exp;
    r.name = p.name;
    r.aiState = p.ai;
    r.modelFlag = p.altFlag;
    r.modelPetDataId = p.altKind;
    r.soulLevel = p.soulLevel;
    r.soulStep = p.soulStep;
    r.growth1 = p.growth[0];
    r.growth2 = p.growth[1];
    r.growth3 = p.growth[2];
    r.pending = p.pending;
    r.pendingGrowth1 = p.pendingGrowth[0];
    r.pendingGrowth2 = p.pendingGrowth[1];
    r.pendingGrowth3 = p.pendingGrowth[2];
    r.shareRate = 2500;
    // The mean of the three growths in whole points: 1500, 1001 and 1000 add up to 3501 and give
    // 116.
    r.fuseValue = (p.growth[0] + p.growth[1] + p.growth[2]) / 30;
    r.openSkillCells = p.cells;
    for (std::int32_t s : p.skills)
        r.skills.push_back(pk::PetSkill{s, 0});
    std::int32_t a[20];
    attributesOf(p, a);
    r.maxLife = a[0];
    r.attack = a[1];
    r.defence = a[2];
    // The seventeen rates start at index 3 of the attributes but at 0 in the message.
    for (int i = 3; i < 20; ++i)
        r.combat[i - 3] = a[i];
    r.growthLimit1 = p.ceiling[0];
    r.growthLimit2 = p.ceiling[1];
    r.growthLimit3 = p.ceiling[2];
    r.soulBless = p.soulBless;
    r.limitAttack = p.added[0];
    r.limitDefence = p.added[1];
    r.limitLife = p.added[2];
    r.guardian = p.guardian;
    return r;
}

// The pets a new character gets: Sprout (with Frost's look to switch to), Ember and Pip.
std::vector<Pet> starterPets()
{
    Pet sprout;
    sprout.kind = 1;
    sprout.level = 10;
    sprout.soulLevel = 2;
    sprout.soulStep = 1;
    sprout.soulBless = 40;
    sprout.growth[0] = 1500;
    sprout.growth[1] = 1001;
    sprout.growth[2] = 1000;
    // Makes otherLook possible for this pet; the other two keep 0 and are answered with kLookNone.
    sprout.altKind = 2;
    sprout.cells = 4;
    sprout.skills = {701};
    Pet ember;
    ember.kind = 3;
    ember.level = 5;
    ember.growth[0] = 1234;
    ember.growth[1] = 999;
    ember.growth[2] = 1002;
    ember.ai = 1;
    Pet pip;
    pip.kind = 1;
    pip.level = 1;
    pip.name = "Pip";
    return {sprout, ember, pip};
}

// The hero's position as the pets need it: the place a called pet is put beside.
struct Where {
    std::int16_t x = 0, y = 0;
};

// Turns the pet messages of a connection in the world into changes of stored pets. A typical
// handler looks the pet up afresh with petOf, settles the result code, uses up items or money as
// the last condition, changes its copy, saves it and answers. Which pet is out and where the hero
// stands live only in maps by connection: worldEntered sets them up and closed drops them.
// Handlers that can touch a pet in view check out_ and tell the client about the actor as well.
class GamePets : public GameFeature {
public:
    // Registers the item kinds through a static call, so no GameItems object is needed yet. Every
    // item that pet-items hands out has a row here.
    explicit GamePets(PlayServer& server) : GameFeature(server)
    {
        // The pet and mount items of the sample item table: stacks of 99 and their prices.
        const std::pair<std::int32_t, std::int32_t> kinds[] = {{3002, 30}, {3003, 50},  {3004, 80},  {3005, 80},
                                                               {3006, 80}, {3101, 100}, {3102, 100}, {3103, 150},
                                                               {3201, 40}, {3301, 10}};
        for (const auto& [item, price] : kinds)
            GameItems::knowKind(item, 99, price, true);
    }

    bool openStore(Store& store, std::string& why) override
    {
        // The id is SQLite's row id and is assigned by the store when save leaves it out.
        // pets_given is a table of its own so that a character who has released all his pets
        // doesn't count as new.
        const char* tables = "CREATE TABLE IF NOT EXISTS pets_given (character INTEGER PRIMARY KEY);"
                             "CREATE TABLE IF NOT EXISTS pets (id INTEGER PRIMARY KEY, character INTEGER NOT NULL,"
                             " kind, level, exp, name TEXT, ai, alt_flag, alt_kind, soul_level, soul_step, soul_bless,"
                             " atk, def, hp, max_atk, max_def, max_hp, add_atk, add_def, add_hp, pending, p_atk,"
                             " p_def, p_hp, cells, guardian, skills TEXT);"
                             "CREATE TABLE IF NOT EXISTS pet_store (character INTEGER PRIMARY KEY, skills TEXT);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    // Runs at every world entry. The starters have to be given before sendAll, or a new
    // character's first list would be empty.
    void worldEntered(Conn& c) override
    {
        const PlayServer::Place entry = server.entryPlace();
        where_[c.id] = {entry.x, entry.y};
        // A pet doesn't stay out across an entry, so the player has to call it again.
        out_.erase(c.id);
        if (!given(c.characterId))
            giveStarters(c.characterId);
        sendAll(c);
    }

    // The dice are keyed by character and stay, so reconnecting doesn't start the character's
    // rolls again.
    void closed(Conn& c) override
    {
        out_.erase(c.id);
        where_.erase(c.id);
    }

    // Dispatches by message id. A message that belongs to pets returns true even when the handler
    // refuses the request; the two walking messages are only overheard and return false.
    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_PlayerMoveTo: {
            // Reading moves a reader on, so the copy leaves the original at the start of the
            // message for whoever reads it next.
            pk::Reader peek = in;  // the walk is the players' feature's too
            take(peek, pk::ReadPlayerMoveTo, [&](const pk::PlayerMoveTo& m) { heroWalks(c, m); });
            return false;
        }
        case pk::MSG_PlayerStopMove: {
            pk::Reader peek = in;
            // A stop corrects the place, since the hero may halt before the end of the path that
            // heroWalks recorded.
            take(peek, pk::ReadPlayerStopMove, [&](const pk::PlayerStopMove& m) { where_[c.id] = {m.x, m.y}; });
            return false;
        }
        case pk::MSG_PetOutFight:
            take(in, pk::ReadPetOutFight, [&](const auto& m) { callOut(c, m.petId); });
            return true;
        case pk::MSG_PetTakeRest: take(in, pk::ReadPetTakeRest, [&](const auto& m) { rest(c, m.petId); }); return true;
        case pk::MSG_PetFreeCaptiveAnimals:
            take(in, pk::ReadPetFreeCaptiveAnimals, [&](const auto& m) { release(c, m.petId); });
            return true;
        case pk::MSG_PetCompoundModel:
            take(in, pk::ReadPetCompoundModel, [&](const auto& m) { otherLook(c, m.petId); });
            return true;
        case pk::MSG_PetWashGrowUpValue:
            take(in, pk::ReadPetWashGrowUpValue, [&](const auto& m) { wash(c, m.petId, false); });
            return true;
        case pk::MSG_U2GS_SuperWashGrowUP:
            take(in, pk::ReadU2GS_SuperWashGrowUP, [&](const auto& m) { wash(c, m.petId, true); });
            return true;
        case pk::MSG_PetReplaceGrowUpValue:
            // The wash message only prepares new values; this one makes them the pet's growth.
            take(in, pk::ReadPetReplaceGrowUpValue, [&](const auto& m) { keepWash(c, m.petId); });
            return true;
        case pk::MSG_PetIntensifySoul:
            take(in, pk::ReadPetIntensifySoul, [&](const auto& m) { soul(c, m.petId, false); });
            return true;
        case pk::MSG_PetOneKeyIntensifySoul:
            take(in, pk::ReadPetOneKeyIntensifySoul, [&](const auto& m) { soul(c, m.petId, true); });
            return true;
        case pk::MSG_PetFuse:
            take(in, pk::ReadPetFuse, [&](const auto& m) { fuse(c, m.firstPetId, m.secondPetId); });
            return true;
        case pk::MSG_ChangePetAIState:
            take(in, pk::ReadChangePetAIState, [&](const auto& m) { aiState(c, m.state); });
            return true;
        case pk::MSG_PetLearnSkill:
            take(in, pk::ReadPetLearnSkill, [&](const auto& m) { learn(c, m.petId, m.skillId); });
            return true;
        case pk::MSG_PetDelSkill:
            take(in, pk::ReadPetDelSkill, [&](const auto& m) { forget(c, m.petId, m.skillId); });
            return true;
        case pk::MSG_PetUnLockSkillCell:
            take(in, pk::ReadPetUnLockSkillCell, [&](const auto& m) { openCell(c, m.petId); });
            return true;
        case pk::MSG_PetSkillSealAhs:
            take(in, pk::ReadPetSkillSealAhs, [&](const auto& m) { seal(c, m.petId, m.skillId); });
            return true;
        case pk::MSG_PetlearnSealAhsSkill:
            take(in, pk::ReadPetlearnSealAhsSkill, [&](const auto& m) { learnStored(c, m.petId, m.skillId); });
            return true;
        case pk::MSG_PetChangeName:
            take(in, pk::ReadPetChangeName, [&](const auto& m) { rename(c, m.petId, m.name); });
            return true;
        case pk::MSG_U2GS_RequestOutFightPetPropetry: fightingValues(c); return true;
        case pk::MSG_U2GS_AddPetMaxGrowUP:
            take(in, pk::ReadU2GS_AddPetMaxGrowUP, [&](const auto& m) { raiseCeiling(c, m.petId, m.option); });
            return true;
        case pk::MSG_U2GS_setPetAsGuard:
            // The three places are passed as one list, with 0 for an empty place.
            take(in, pk::ReadU2GS_setPetAsGuard, [&](const auto& m) { guards(c, {m.petId1, m.petId2, m.petId3}); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "pet-items")
            return std::nullopt;
        // pet-items [game|CONN]: the books, stones, charms, scrolls and hay of the pet play.
        Conn* c = server.findConn(args.empty() ? "game" : args);
        // The items feature is looked up at run time and can be absent, so the pointer is tested
        // before use.
        GameItems* items = server.feature<GameItems>();
        if (!c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, "usage: pet-items [game|CONN] (a character in the world)"};
        const std::pair<std::int32_t, int> gifts[] = {{3101, 1}, {3102, 1}, {3103, 1}, {kWashItem, 5}, {kSoulItem, 5},
                                                      {3004, 1}, {3005, 1}, {3006, 1}, {kSealItem, 3}, {3301, 10}};
        // Stops at the first item that finds no room; what was given before it stays in the bag.
        for (const auto& [item, count] : gifts)
            if (!items->give(*c, item, count))
                return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(c->id)};
    }

private:
    // ---- the store ----
    bool given(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT 1 FROM pets_given WHERE character = ?");
        return q.bind(character).row();
    }

    // Marks the character and then stores the starters as new rows. The loop takes them by
    // non-const reference because save writes the new id back into the pet.
    void giveStarters(std::int64_t character)
    {
        Store::Statement mark(server.store(), "INSERT OR IGNORE INTO pets_given (character) VALUES (?)");
        mark.bind(character).done();
        for (Pet& p : starterPets())
            save(character, p);
    }

    // Writes the ids with commas between them, as split reads them: 701 and 703 become "701,703",
    // and an empty list an empty string.
    static std::string joined(const std::vector<std::int32_t>& ids)
    {
        std::string s;
        for (std::int32_t id : ids)
            s += (s.empty() ? "" : ",") + std::to_string(id);
        return s;
    }
    // The reverse of joined. An empty text gives no ids because the loop isn't entered. std::stol
    // throws on a piece that is not a number, so the column should only ever be written through
    // joined.
    static std::vector<std::int32_t> split(const std::string& s)
    {
        std::vector<std::int32_t> ids;
        std::size_t at = 0;
        while (at < s.size()) {
            const std::size_t comma = s.find(',', at);
            // Without a further comma the length is huge, and substr cuts it down to the rest of
            // the text.
            ids.push_back(static_cast<std::int32_t>(std::stol(s.substr(at, comma - at))));
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
        return ids;
    }

    // One statement: the pet's row is written whole (made when it has no id yet).
    void save(std::int64_t character, Pet& p)
    {
        // The order of these 27 columns is the order of the binds below; a new column has to be
        // added to the names, the placeholders, the binds, the table and petsOf alike.
        static const std::string kColumns = "character, kind, level, exp, name, ai, alt_flag, alt_kind, soul_level,"
                                            " soul_step, soul_bless, atk, def, hp, max_atk, max_def, max_hp, add_atk,"
                                            " add_def, add_hp, pending, p_atk, p_def, p_hp, cells, guardian, skills";
        static const std::string kValues =
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
        // Replacing by id rewrites the stored row instead of adding a second one. For a pet
        // without an id the column is left out and the store picks it.
        const std::string sql = p.id != 0
                                    ? "INSERT OR REPLACE INTO pets (id, " + kColumns + ") VALUES (?, " + kValues + ")"
                                    : "INSERT INTO pets (" + kColumns + ") VALUES (" + kValues + ")";
        Store::Statement w(server.store(), sql.c_str());
        // The id is the first placeholder of the replacing form only, so it must be bound before
        // the others.
        if (p.id != 0)
            w.bind(p.id);
        w.bind(character).bind(p.kind).bind(p.level).bind(p.exp).bind(p.name).bind(p.ai).bind(p.altFlag);
        w.bind(p.altKind).bind(p.soulLevel).bind(p.soulStep).bind(p.soulBless);
        for (std::int32_t v : p.growth)
            w.bind(v);
        for (std::int32_t v : p.ceiling)
            w.bind(v);
        for (std::int32_t v : p.added)
            w.bind(v);
        w.bind(p.pending);
        for (std::int32_t v : p.pendingGrowth)
            w.bind(v);
        w.bind(p.cells).bind(p.guardian).bind(joined(p.skills));
        // Takes over the new row's id, without which a second save would insert the pet again.
        if (w.done() && p.id == 0)
            p.id = server.store().lastInsertId();
    }

    // Reads all pets of the character in the order they were made. The result is a set of copies;
    // nothing ties them to the store.
    std::vector<Pet> petsOf(std::int64_t character)
    {
        std::vector<Pet> pets;
        Store::Statement q(server.store(),
                           "SELECT id, kind, level, exp, name, ai, alt_flag, alt_kind, soul_level, soul_step,"
                           " soul_bless, atk, def, hp, max_atk, max_def, max_hp, add_atk, add_def, add_hp, pending,"
                           " p_atk, p_def, p_hp, cells, guardian, skills FROM pets WHERE character = ? ORDER BY id");
        q.bind(character);
        while (q.row()) {
            Pet p;
            int col = 0;
            // Each call moves on one column, so the assignments must keep the order of the SELECT.
            // The id skips this helper because it is 64 bits wide, the texts because they are not
            // numbers.
            auto next = [&] { return static_cast<std::int32_t>(q.integer(col++)); };
            p.id = q.integer(col++);
            p.kind = next();
            p.level = next();
            p.exp = next();
            p.name = q.text(col++);
            p.ai = static_cast<std::int8_t>(next());
            p.altFlag = static_cast<std::int8_t>(next());
            p.altKind = next();
            p.soulLevel = next();
            p.soulStep = next();
            p.soulBless = next();
            for (std::int32_t& v : p.growth)
                v = next();
            for (std::int32_t& v : p.ceiling)
                v = next();
            for (std::int32_t& v : p.added)
                v = next();
            p.pending = static_cast<std::int8_t>(next());
            for (std::int32_t& v : p.pendingGrowth)
                v = next();
            p.cells = next();
            p.guardian = next();
            p.skills = split(q.text(col++));
            pets.push_back(p);
        }
        return pets;
    }

    // Searches only the pets of the connection's character, so an id that belongs to someone else
    // comes back empty just like one that doesn't exist. This is the ownership check of the
    // handlers.
    std::optional<Pet> petOf(const Conn& c, std::int64_t clientId)
    {
        for (Pet& p : petsOf(c.characterId))
            if (p.clientId() == clientId)
                return p;
        return std::nullopt;
    }

    // Deletes the row only; callers make sure that the pet isn't the one out, or out_ would point
    // to a pet that is gone.
    void erase(const Pet& p)
    {
        Store::Statement d(server.store(), "DELETE FROM pets WHERE id = ?");
        d.bind(p.id).done();
    }

    // The sealed skills in the order they were stored; a character without a row has none.
    std::vector<std::int32_t> storeOf(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT skills FROM pet_store WHERE character = ?");
        q.bind(character);
        return q.row() ? split(q.text(0)) : std::vector<std::int32_t>{};
    }

    // Writes the whole list at once, so the caller must pass what storeOf gave with its change
    // applied, not the change alone.
    void saveStore(std::int64_t character, const std::vector<std::int32_t>& skills)
    {
        Store::Statement w(server.store(), "INSERT OR REPLACE INTO pet_store (character, skills) VALUES (?, ?)");
        w.bind(character).bind(joined(skills)).done();
    }

    // ---- what the client is told ----
    void sendAll(Conn& c)
    {
        pk::PlayerPetInfo all;
        all.storeSkills = storeOf(c.characterId);
        for (const Pet& p : petsOf(c.characterId))
            all.pets.push_back(propertyOf(p));
        SEND(c, PlayerPetInfo, all);
    }

    void sendPet(Conn& c, const Pet& p)
    {
        pk::UpdatePetProerty update;
        update.pet = propertyOf(p);
        SEND(c, UpdatePetProerty, update);
    }

    // Keeps a changed pet and tells the client.
    void changed(Conn& c, Pet& p)
    {
        save(c.characterId, p);
        sendPet(c, p);
    }

    GameItems* items() { return server.feature<GameItems>(); }

    // Gives false both when the items feature is absent and when GameItems refuses the payment, so
    // callers see one kind of failure.
    bool pay(Conn& c, std::int64_t money) { return items() && items()->pay(c, money); }

    // Gives 0 to 9999 from a generator of the character's own, seeded with his id at the first
    // roll. The same character therefore gets the same series after each server start, which makes
    // test runs repeatable.
    int roll(Conn& c)
    {
        auto it = dice_.find(c.characterId);
        if (it == dice_.end())
            it = dice_.emplace(c.characterId, std::minstd_rand(static_cast<unsigned>(c.characterId))).first;
        return static_cast<int>(it->second() % 10000);
    }

    // ---- out and back ----
    pk::LookInfoPet lookOf(const Conn& c, const Pet& p)
    {
        const Where at = where_[c.id];
        pk::LookInfoPet look{};
        look.petId = p.clientId();
        look.ownerId = c.characterId;
        look.petDataId = static_cast<std::int16_t>(p.kind);
        look.name = p.name;
        // The same choice between the two kinds as in otherLook, so a pet called out later shows
        // the look last chosen.
        look.lookPetDataId = static_cast<std::int16_t>(p.altFlag == 1 && p.altKind != 0 ? p.altKind : p.kind);
        look.hpPercent = 100;
        look.level = static_cast<std::int16_t>(p.level);
        look.x = look.targetX = static_cast<std::int16_t>(std::max(0, at.x - 40));
        look.y = look.targetY = static_cast<std::int16_t>(at.y + 30);
        look.speed = 150;
        return look;
    }

    // Does nothing when no pet is out, so callers needn't ask first. The message is filled before
    // the entry is erased, since the iterator ends with it.
    void takeBack(Conn& c)
    {
        const auto it = out_.find(c.id);
        if (it == out_.end())
            return;
        pk::PetTakeBack back{};
        back.petId = it->second;
        SEND(c, PetTakeBack, back);
        out_.erase(it);
    }

    // Refuses an unknown pet, the one already out and a guardian. Otherwise the former pet leaves
    // before the new one is recorded, which keeps at most one pet out per connection.
    void callOut(Conn& c, std::int64_t petId)
    {
        const std::optional<Pet> p = petOf(c, petId);
        pk::PetOutFight_Result answer{};
        answer.petId = petId;
        if (!p)
            answer.result = code::kOutNoPet;
        else if (out_.count(c.id) && out_[c.id] == petId)
            answer.result = code::kOutAlready;
        else if (p->guardian != 0)
            answer.result = code::kOutGuardian;
        // Still 0 means that no check refused; success is set only after the former pet is back.
        if (answer.result != 0) {
            SEND(c, PetOutFight_Result, answer);
            return;
        }
        takeBack(c);
        out_[c.id] = petId;
        answer.result = code::kOutDone;
        SEND(c, PetOutFight_Result, answer);
        // The actor comes after the result.
        pk::LookInfoPetList view;
        view.pets.push_back(lookOf(c, *p));
        SEND(c, LookInfoPetList, view);
    }

    // Only the pet that is really out can rest. The result is sent before the message that takes
    // the actor away.
    void rest(Conn& c, std::int64_t petId)
    {
        pk::PetTakeRest_Result answer{};
        answer.petId = petId;
        const auto it = out_.find(c.id);
        answer.result = it != out_.end() && it->second == petId ? code::kRestDone : code::kRestNotOut;
        SEND(c, PetTakeRest_Result, answer);
        if (answer.result == code::kRestDone)
            takeBack(c);
    }

    // Remembers where the walk ends, whether or not a pet is out, because lookOf needs the place
    // when one is called later.
    void heroWalks(Conn& c, const pk::PlayerMoveTo& m)
    {
        if (m.points.empty())
            return;
        where_[c.id] = {m.points.back().x, m.points.back().y};
        const auto it = out_.find(c.id);
        if (it == out_.end())
            return;
        pk::MoveInfo path{};
        path.actorId = it->second;
        // Uses the same offset as lookOf, so the pet ends up in the same place beside the hero. It
        // gets the end point alone and not the corners of the hero's path.
        path.points.push_back(pk::PosInfo{static_cast<std::int16_t>(std::max(0, m.points.back().x - 40)),
                                          static_cast<std::int16_t>(m.points.back().y + 30)});
        pk::PetMoveInfo moves;
        moves.paths.push_back(path);
        SEND(c, PetMoveInfo, moves);
    }

    // Works the values out from the stored pet at each request, so a wash or a soul level since
    // the last one is included.
    void fightingValues(Conn& c)
    {
        const auto it = out_.find(c.id);
        const std::optional<Pet> p = it != out_.end() ? petOf(c, it->second) : std::nullopt;
        if (!p) {
            server.ignore(c, "U2GS_RequestOutFightPetPropetry", "no pet is out");
            return;
        }
        // The answer's order of the attributes (attribute i is value kOrder[i]).
        static constexpr int kOrder[20] = {20, 1, 2, 7, 5, 3, 4, 6, 10, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        std::int32_t a[20];
        attributesOf(*p, a);
        pk::GS2U_RequestOutFightPetPropetryResult answer{};
        answer.petId = p->clientId();
        for (int i = 0; i < 20; ++i)
            answer.property[kOrder[i] - 1] = a[i];
        SEND(c, GS2U_RequestOutFightPetPropetryResult, answer);
    }

    // Has no pet id in the message, so it acts on the pet that is out. The echo is sent only after
    // the state is saved.
    void aiState(Conn& c, std::int8_t state)
    {
        const auto it = out_.find(c.id);
        std::optional<Pet> p = it != out_.end() ? petOf(c, it->second) : std::nullopt;
        if (!p || state < 1 || state > 3) {
            server.ignore(c, "ChangePetAIState", "no pet out or a state outside 1 to 3");
            return;
        }
        p->ai = state;
        save(c.characterId, *p);
        pk::ChangePetAIState echo{};
        echo.state = state;
        SEND(c, ChangePetAIState, echo);
    }

    // ---- the pet itself ----
    void release(Conn& c, std::int64_t petId)
    {
        const std::optional<Pet> p = petOf(c, petId);
        pk::PetFreeCaptiveAnimals_Result answer{};
        answer.petId = petId;
        answer.result = !p                                        ? code::kFreeNoPet
                        : out_.count(c.id) && out_[c.id] == petId ? code::kFreeOut
                        : p->guardian != 0                        ? code::kFreeGuardian
                                                                  : code::kFreeDone;
        if (answer.result == code::kFreeDone)
            erase(*p);
        SEND(c, PetFreeCaptiveAnimals_Result, answer);
    }

    // Switches between the pet's own kind and altKind. A pet with kind 1 and altKind 2 shows 2
    // after the first request and 1 after the second.
    void otherLook(Conn& c, std::int64_t petId)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetCompoundModel_Result answer{};
        answer.petId = petId;
        answer.result = !p ? code::kLookNoPet : p->altKind == 0 ? code::kLookNone : code::kLookDone;
        SEND(c, PetCompoundModel_Result, answer);
        if (answer.result != code::kLookDone)
            return;
        p->altFlag = p->altFlag == 1 ? 0 : 1;
        changed(c, *p);
        // The update concerns the pet's entry in the list; an actor in view needs its own message
        // to change its model.
        if (out_.count(c.id) && out_[c.id] == petId) {
            pk::PetChangeModel look{};
            look.petId = petId;
            look.petDataId = p->altFlag == 1 ? p->altKind : p->kind;
            SEND(c, PetChangeModel, look);
        }
    }

    // A missing pet and a name that checkName doesn't pass share one refusal code. The result
    // repeats the requested name in both cases.
    void rename(Conn& c, std::int64_t petId, const std::string& name)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetChangeName_Result answer{};
        answer.petId = petId;
        answer.name = name;
        answer.result = p && checkName(name, {}) == NameCheck::Ok ? code::kNameDone : code::kNameRefused;
        SEND(c, PetChangeName_Result, answer);
        if (answer.result != code::kNameDone)
            return;
        p->name = name;
        save(c.characterId, *p);
        // Only a pet in view has a name over an actor to change, hence the second message.
        if (out_.count(c.id) && out_[c.id] == petId) {
            pk::PetChangeName actor;
            actor.petId = petId;
            actor.name = name;
            SEND(c, PetChangeName, actor);
        }
    }

    // ---- grow-up and soul ----
    void wash(Conn& c, std::int64_t petId, bool super)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetWashGrowUpValue_Result answer{};
        answer.petId = petId;
        if (!p)
            answer.result = code::kWashNoPet;
        else if (!items() || items()->count(c, kWashItem) < 1)
            answer.result = code::kWashNoItem;
        else if (!items() || items()->money(c) < kWashMoney)
            answer.result = code::kWashNoMoney;
        if (answer.result != 0) {
            SEND(c, PetWashGrowUpValue_Result, answer);
            return;
        }
        items()->consume(c, kWashItem, 1);
        pay(c, kWashMoney);
        std::int32_t rolled[3];
        for (int i = 0; i < 3; ++i) {
            // The remainder is 0 to 200, so an ordinary wash changes a value by -100 to +100 and a
            // super wash by -40 to +160. A value of 1234 ends between 1134 and 1334 in the
            // ordinary case.
            const int change = roll(c) % 201 - (super ? 40 : 100);  // tenths
            // Bounds the result: with a growth of 1950, a change of +80 and a ceiling of 2000 the
            // value is 2000.
            rolled[i] = std::clamp(p->growth[i] + change, 0, p->ceiling[i]);
            // Turns a loss into no change.
            if (super)
                rolled[i] = std::max(rolled[i], p->growth[i]);
        }
        answer.growth1 = rolled[0];
        answer.growth2 = rolled[1];
        answer.growth3 = rolled[2];
        if (super) {
            answer.result = code::kSuperWashDone;
            std::copy(std::begin(rolled), std::end(rolled), p->growth);
            // Drops an ordinary wash that was still waiting, since it was rolled from the old
            // values.
            p->pending = 0;
        } else {
            answer.result = code::kWashDone;
            std::copy(std::begin(rolled), std::end(rolled), p->pendingGrowth);
            // A further ordinary wash overwrites the waiting values; only the latest can be kept.
            p->pending = 1;
        }
        save(c.characterId, *p);
        SEND(c, PetWashGrowUpValue_Result, answer);
    }

    // Makes the waiting values the pet's growth. Clearing the mark means the same wash can't be
    // applied a second time.
    void keepWash(Conn& c, std::int64_t petId)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetReplaceGrowUpValue_Result answer{};
        answer.petId = petId;
        answer.result = !p ? code::kKeepNoPet : p->pending != 1 ? code::kKeepNothing : code::kKeepDone;
        SEND(c, PetReplaceGrowUpValue_Result, answer);
        if (answer.result != code::kKeepDone)
            return;
        std::copy(std::begin(p->pendingGrowth), std::end(p->pendingGrowth), p->growth);
        p->pending = 0;
        changed(c, *p);
    }

    // One attempt; the answer's code, or a refusal when nothing could be tried.
    std::int8_t soulAttempt(Conn& c, Pet& p)
    {
        if (p.soulLevel >= kMaxSoulLevel)
            return code::kSoulTop;
        // The checks come before anything is taken, so a negative code means that neither stone
        // nor money was used.
        if (!items() || items()->count(c, kSoulItem) < 1)
            return code::kSoulNoItem;
        if (items()->money(c) < soulMoney(p.soulLevel))
            return code::kSoulNoMoney;
        items()->consume(c, kSoulItem, 1);
        pay(c, soulMoney(p.soulLevel));
        // At soul level 2 the rate is 7200: a roll of 7199 succeeds, 7200 fails.
        if (roll(c) >= soulRate(p.soulLevel)) {
            p.soulBless += 20;
            // At soul level 2 the blessing is full at 300, so a pet with 40 gets there with its
            // thirteenth failure and then falls through to the new level.
            if (p.soulBless < soulBlessMax(p.soulLevel))
                return code::kSoulBless;
        } else if (++p.soulStep < soulSteps(p.soulLevel)) {
            return code::kSoulStep;
        }
        // Reached with full steps or with full blessing; both counters start again for the new
        // level.
        ++p.soulLevel;
        p.soulStep = 0;
        p.soulBless = 0;
        return code::kSoulLevel;
    }

    // Makes one attempt or, with oneKey, goes on until the level rises or an attempt is refused.
    // Each attempt uses up a stone, so the loop ends when the stones do.
    void soul(Conn& c, std::int64_t petId, bool oneKey)
    {
        std::optional<Pet> p = petOf(c, petId);
        std::int8_t result = code::kSoulNoPet;
        if (p) {
            result = soulAttempt(c, *p);
            while (oneKey && result >= 0 && result != code::kSoulLevel) {
                const std::int8_t next = soulAttempt(c, *p);
                // A refusal after a made attempt ends the loop without replacing the result, so
                // the client hears of the last real attempt. Only a refusal of the very first
                // attempt is reported as such.
                if (next < 0)
                    break;
                result = next;
            }
        }
        if (oneKey) {
            pk::PetOneKeyIntensifySoul_Result answer{};
            answer.petId = petId;
            answer.result = result;
            SEND(c, PetOneKeyIntensifySoul_Result, answer);
        } else {
            pk::PetIntensifySoul_Result answer{};
            answer.result = result;
            answer.petId = petId;
            // Without a pet the three values stay 0.
            if (p) {
                answer.soulLevel = p->soulLevel;
                answer.soulStep = p->soulStep;
                answer.soulBless = p->soulBless;
            }
            SEND(c, PetIntensifySoul_Result, answer);
        }
        // After a refused first attempt the pet is as it was loaded, so there is nothing to save.
        if (p && result >= 0)
            changed(c, *p);
    }

    void raiseCeiling(Conn& c, std::int64_t petId, std::int8_t kind)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::U2GS_AddPetMaxGrowUPResult answer{};
        answer.petId = petId;
        // The kind is an index into arrays of three, so it has to be checked before the next test
        // uses it. A wrong kind shares the code of a missing pet.
        if (!p || kind < 0 || kind > 2)
            answer.result = code::kCeilingNoPet;
        else if (p->added[kind] + kCeilingStep > kCeilingMost)
            answer.result = code::kCeilingTop;
        else if (!items() || !items()->consume(c, kCeilingItems[kind], 1))
            answer.result = code::kCeilingNoItem;
        else
            answer.result = code::kCeilingDone;
        if (answer.result == code::kCeilingDone) {
            // Both values move together: after three items a ceiling of 2000 is 2300 and added is
            // 300.
            p->added[kind] += kCeilingStep;
            p->ceiling[kind] += kCeilingStep;
            changed(c, *p);
        }
        SEND(c, U2GS_AddPetMaxGrowUPResult, answer);
    }

    // Uses up the second pet to better the first, which takes the higher soul level and the higher
    // of each growth value. Levels 10 and 5 cost 1000 money and give level 11; attack growths of
    // 1500 and 1234 give 1500. The skills of the material are lost with it.
    void fuse(Conn& c, std::int64_t mainId, std::int64_t materialId)
    {
        std::optional<Pet> main = petOf(c, mainId);
        const std::optional<Pet> material = petOf(c, materialId);
        const bool outOne = out_.count(c.id) && (out_[c.id] == mainId || out_[c.id] == materialId);
        pk::PetFuse_Result answer{};
        // 0 when a pet is missing, in which case the chain below ends before the money is asked
        // for.
        const int level = main && material ? std::max(main->level, material->level) : 0;
        // Payment is the last condition because it already takes the money. Equal ids are refused
        // because a pet can't be its own material.
        answer.result = !main || !material || mainId == materialId ? code::kFuseBad
                        : outOne                                   ? code::kFuseOut
                        : material->guardian != 0                  ? code::kFuseGuardian
                        : !pay(c, fuseMoney(level))                ? code::kFuseNoMoney
                                                                   : code::kFuseDone;
        if (answer.result == code::kFuseDone) {
            main->level = std::min(kMaxPetLevel, level + 1);
            main->soulLevel = std::max(main->soulLevel, material->soulLevel);
            for (int i = 0; i < 3; ++i)
                main->growth[i] = std::max(main->growth[i], material->growth[i]);
            // The material goes first, in the store and at the client, before the improved pet is
            // written and sent.
            erase(*material);
            pk::DelPet gone{};
            gone.petId = materialId;
            SEND(c, DelPet, gone);
            changed(c, *main);
        }
        SEND(c, PetFuse_Result, answer);
    }

    // ---- skills ----
    void learn(Conn& c, std::int64_t petId, std::int32_t skillId)
    {
        std::optional<Pet> p = petOf(c, petId);
        const PetSkillKind* kind = skillKind(skillId);
        pk::PetLearnSkill_Result answer{};
        answer.petId = petId;
        // Both ids start equal; they differ in the answer only when a skill was replaced, which
        // tells the client which one went.
        answer.oldSkillId = answer.skillId = skillId;
        if (!p)
            answer.result = code::kLearnNoPet;
        else if (!kind)
            answer.result = code::kLearnNotPetSkill;
        else if (std::find(p->skills.begin(), p->skills.end(), skillId) != p->skills.end())
            answer.result = code::kLearnKnown;
        if (answer.result == 0) {
            // A skill of the same line is replaced in its slot; another takes a free slot.
            auto sameLine = std::find_if(p->skills.begin(), p->skills.end(), [&](std::int32_t s) {
                const PetSkillKind* k = skillKind(s);
                return k && k->group == kind->group;
            });
            // The slots matter only for a new line, since a replacement needs no further one.
            if (sameLine == p->skills.end() && static_cast<int>(p->skills.size()) >= p->cells)
                answer.result = code::kLearnNoSlot;
            else if (!items() || !items()->consume(c, kind->book, 1))
                answer.result = code::kLearnNoBook;
            else {
                answer.result = code::kLearnNew;
                if (sameLine != p->skills.end()) {
                    answer.oldSkillId = *sameLine;
                    *sameLine = skillId;
                } else {
                    p->skills.push_back(skillId);
                }
                save(c.characterId, *p);
            }
        }
        SEND(c, PetLearnSkill_Result, answer);
    }

    // Removes the skill for good, without a scroll and without putting it into the skill store;
    // seal is the way to keep it.
    void forget(Conn& c, std::int64_t petId, std::int32_t skillId)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetDelSkill_Result answer{};
        answer.petId = petId;
        answer.skillId = skillId;
        // Without a pet there is no list to search, so the iterator is an empty one that must not
        // be compared. The tests below ask for the pet first.
        const auto at =
            p ? std::find(p->skills.begin(), p->skills.end(), skillId) : std::vector<std::int32_t>::iterator{};
        answer.result = !p ? code::kForgetNoPet : at == p->skills.end() ? code::kForgetNoSkill : code::kForgetDone;
        if (answer.result == code::kForgetDone) {
            p->skills.erase(at);
            save(c.characterId, *p);
        }
        SEND(c, PetDelSkill_Result, answer);
    }

    // Opens one slot at a time up to six. A pet with four open slots pays 2000 for the fifth, and
    // the money is taken by the last condition.
    void openCell(Conn& c, std::int64_t petId)
    {
        std::optional<Pet> p = petOf(c, petId);
        pk::PetUnLoctSkillCell_Result answer{};
        answer.petId = petId;
        if (!p)
            answer.result = code::kCellNoPet;
        else if (p->cells >= kMaxCells)
            answer.result = code::kCellAllOpen;
        else if (!pay(c, kCellMoney[std::clamp(p->cells - 3, 0, 2)]))
            answer.result = code::kCellNoMoney;
        else {
            answer.result = code::kCellDone;
            ++p->cells;
            save(c.characterId, *p);
        }
        // Sent on refusals too, so the client gets the true number of slots, or 0 without a pet.
        answer.cells = p ? p->cells : 0;
        SEND(c, PetUnLoctSkillCell_Result, answer);
    }

    // Moves a skill from the pet into the character's skill store for the scrolls its table row
    // names: one for 701, two for 703. The store may hold the same skill more than once, for
    // instance from two pets.
    void seal(Conn& c, std::int64_t petId, std::int32_t skillId)
    {
        std::optional<Pet> p = petOf(c, petId);
        std::vector<std::int32_t> store = storeOf(c.characterId);
        const PetSkillKind* kind = skillKind(skillId);
        pk::PetSkillSealAhs_Result answer{};
        answer.petId = petId;
        answer.skillId = skillId;
        const auto at =
            p ? std::find(p->skills.begin(), p->skills.end(), skillId) : std::vector<std::int32_t>::iterator{};
        if (!p)
            answer.result = code::kSealNoPet;
        else if (at == p->skills.end() || !kind)
            answer.result = code::kSealNoSkill;
        else if (store.size() >= kMaxStore)
            answer.result = code::kSealFull;
        else if (!items() || !items()->consume(c, kSealItem, kind->seals))
            answer.result = code::kSealNoItem;
        else
            answer.result = code::kSealDone;
        SEND(c, PetSkillSealAhs_Result, answer);
        if (answer.result != code::kSealDone)
            return;
        // The iterator still points into this list, since nothing has changed it since the search.
        p->skills.erase(at);
        store.push_back(skillId);
        saveStore(c.characterId, store);
        changed(c, *p);
    }

    // Gives a sealed skill to a pet, with the same rules for lines and slots as learn but without
    // a book or money. The pet needn't be the one the skill came from.
    void learnStored(Conn& c, std::int64_t petId, std::int32_t skillId)
    {
        std::optional<Pet> p = petOf(c, petId);
        std::vector<std::int32_t> store = storeOf(c.characterId);
        // Finds the first copy; if the skill is stored twice, the other stays for a later use.
        const auto stored = std::find(store.begin(), store.end(), skillId);
        const PetSkillKind* kind = skillKind(skillId);
        pk::PetlearnSealAhsSkill_Result answer{};
        answer.petId = petId;
        answer.replacedSkillId = answer.skillId = skillId;
        if (!p)
            answer.result = code::kStoreNoPet;
        else if (stored == store.end() || !kind)
            answer.result = code::kStoreMissing;
        else if (std::find(p->skills.begin(), p->skills.end(), skillId) != p->skills.end())
            answer.result = code::kStoreKnown;
        if (answer.result == 0) {
            auto sameLine = std::find_if(p->skills.begin(), p->skills.end(), [&](std::int32_t s) {
                const PetSkillKind* k = skillKind(s);
                return k && k->group == kind->group;
            });
            if (sameLine == p->skills.end() && static_cast<int>(p->skills.size()) >= p->cells) {
                answer.result = code::kStoreNoSlot;
            } else {
                answer.result = code::kStoreDone;
                if (sameLine != p->skills.end()) {
                    // The replaced skill is named in the answer but doesn't go back into the
                    // store.
                    answer.replacedSkillId = *sameLine;
                    *sameLine = skillId;
                } else {
                    p->skills.push_back(skillId);
                }
                // The iterator is used up here, before the shortened list is written.
                store.erase(stored);
                saveStore(c.characterId, store);
                save(c.characterId, *p);
            }
        }
        SEND(c, PetlearnSealAhsSkill_Result, answer);
    }

    // ---- guardians ----
    void guards(Conn& c, const std::vector<std::int64_t>& ids)
    {
        std::vector<Pet> pets = petsOf(c.characterId);
        const auto out = out_.find(c.id);
        bool ok = true;
        for (std::int64_t id : ids) {
            // An empty place is skipped before the tests, so several zeros don't count as a
            // repeated pet.
            if (id == 0)
                continue;
            const bool mine = std::any_of(pets.begin(), pets.end(), [&](const Pet& p) { return p.clientId() == id; });
            ok = ok && mine && (out == out_.end() || out->second != id) && std::count(ids.begin(), ids.end(), id) == 1;
        }
        pk::GS2U_setPetAsGuardAck ack{};
        ack.unused1 = ok ? code::kGuardDone : code::kGuardRefused;
        SEND(c, GS2U_setPetAsGuardAck, ack);
        if (!ok)
            return;
        for (Pet& p : pets) {
            // A pet that isn't listed loses its post, so a request of three zeros dismisses all
            // guardians.
            const std::int32_t guardian = std::find(ids.begin(), ids.end(), p.clientId()) != ids.end() ? 1 : 0;
            // Only real changes are saved and sent: going from pets A and B to B alone updates A
            // and leaves B untouched.
            if (guardian != p.guardian) {
                p.guardian = guardian;
                changed(c, p);
            }
        }
    }

    // Holds client ids, not row ids. Nothing about it is stored, so a pet is never out after a
    // restart.
    std::map<int, std::int64_t> out_;                // the pet out, by connection
    // Taken from the entry place, the end of each walk and each stop.
    std::map<int, Where> where_;                     // the hero's last place, by connection
    // Filled at a character's first roll and kept until the server ends.
    std::map<std::int64_t, std::minstd_rand> dice_;  // by character
};

}  // namespace

QV_GAME_FEATURE(GamePets)
