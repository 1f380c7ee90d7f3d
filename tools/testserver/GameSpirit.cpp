// The game server's spirit: the hero's spirit level, soul level, blessing and
// the souls collected toward the next promotion, kept in the store. Promotion
// costs spirit stones (12157) and the souls the level needs; training costs
// soul crystals (12158) and succeeds when the level's chance is whole or the
// blessing fills, else it adds one blessing. Souls come only from the `spirit`
// control command. The numbers follow the sample tables (cultivation.tbl).
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_cultivation.h"

namespace {

constexpr std::int32_t kStone = 12157;
constexpr std::int32_t kCrystal = 12158;
constexpr int kSouls = 4;

struct SpiritLevel {
    int stones;
    int souls[kSouls];
};
// Promotion from levels 0 and 1; level 2 is the highest.
constexpr SpiritLevel kSpiritLevels[] = {{1, {3, 3, 2, 1}}, {2, {5, 5, 4, 2}}};
// Must equal the number of rows in kSpiritLevels: a level below it is used directly as a row
// index, so raising it without adding a row reads past the table.
constexpr int kMaxSpirit = 2;

struct SoulLevel {
    int crystals;
    // Compared only with 10000, which is 100 percent. A smaller value such as 5000 makes the
    // attempt depend on the blessing alone; nothing is rolled.
    int chance;  // hundredths of a percent
    // The attempt that would bring the blessing to this number succeeds instead, so the stored
    // blessing stays below it.
    int blessingMax;
};
// Training from levels 0 to 2; level 3 is the highest.
constexpr SoulLevel kSoulLevels[] = {{1, 10000, 10}, {1, 5000, 10}, {2, 2500, 20}};
// Bounds the index into kSoulLevels in the same way, so it has to follow the row count of that
// table.
constexpr int kMaxSoul = 3;

}  // namespace

// Holds no player state of its own: each request loads the character's row, changes the copy and
// saves it whole. Client messages either read that row back or go through upgrade, which trains
// the soul level itself and hands mode 0 to promote. Both pay through GameItems before they raise
// a level. The control command is the way to add souls, and it can also hand out the items.
class GameSpirit : public GameFeature {
public:
    explicit GameSpirit(PlayServer& server) : GameFeature(server)
    {
        GameItems::knowKind(kStone, 999, 0, true);
        GameItems::knowKind(kCrystal, 999, 0, true);
    }

    bool openStore(Store& store, std::string& why) override
    {
        // An existing table is left as it is, so a column added here would not appear in a store
        // that already has cult_spirit.
        const char* tables = "CREATE TABLE IF NOT EXISTS cult_spirit (character INTEGER PRIMARY KEY,"
                             " spirit INTEGER, soul INTEGER, blessing INTEGER,"
                             " c1 INTEGER, c2 INTEGER, c3 INTEGER, c4 INTEGER);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Characters are known only in the world stage, and everything below works on
        // c.characterId.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_GetPlayerSpirit:
            take(in, pk::ReadU2GS_GetPlayerSpirit, [&](const auto&) { sendSpirit(c); });
            return true;
        case pk::MSG_U2GS_upPlayerSpiritLevel:
            take(in, pk::ReadU2GS_upPlayerSpiritLevel, [&](const auto& m) { upgrade(c, m.mode); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "spirit")
            return spirit(args);
        // An empty optional means the verb belongs elsewhere, unlike an Answer holding false,
        // which rejects a spirit command.
        return std::nullopt;
    }

private:
    struct Spirit {
        int level = 0;
        int soul = 0;
        int blessing = 0;
        int counts[kSouls] = {};
    };

    // A character without a row gets all zeros, the starting state; the row itself is first
    // written by save.
    Spirit load(std::int64_t character)
    {
        Spirit s;
        Store::Statement q(server.store(),
                           "SELECT spirit, soul, blessing, c1, c2, c3, c4 FROM cult_spirit WHERE character = ?");
        if (q.bind(character).row()) {
            s.level = int(q.integer(0));
            s.soul = int(q.integer(1));
            s.blessing = int(q.integer(2));
            for (int i = 0; i < kSouls; ++i)
                s.counts[i] = int(q.integer(3 + i));
        }
        return s;
    }

    // Replaces the whole row, so pass a Spirit that came from load, or the fields left unset go
    // back to zero. The binds must follow the column order, and the four count columns are spelled
    // out in the SQL, so kSouls cannot change alone.
    void save(std::int64_t character, const Spirit& s)
    {
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO cult_spirit (character, spirit, soul, blessing,"
                                           " c1, c2, c3, c4) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(character).bind(s.level).bind(s.soul).bind(s.blessing);
        for (int count : s.counts)
            q.bind(count);
        q.done();
    }

    void sendSpirit(Conn& c)
    {
        const Spirit s = load(c.characterId);
        pk::GS2U_PlayerSpiritInfo info{};
        info.values[0] = s.level;
        info.values[1] = s.soul;
        info.values[2] = s.blessing;
        // The souls of the next promotion (soul rows 1 to 4); none at the highest level.
        for (int i = 0; i < kSouls; ++i) {
            // Pairs of soul row and count follow the first three values: for i = 2, values[7] is 3
            // and values[8] is the third count.
            info.values[3 + 2 * i] = s.level < kMaxSpirit ? i + 1 : 0;
            info.values[4 + 2 * i] = s.level < kMaxSpirit ? s.counts[i] : 0;
        }
        SEND(c, GS2U_PlayerSpiritInfo, info);
    }

    // Results sent here: 1 the level rose, 0 unknown mode, -1 highest spirit level, -2 too few
    // items, -3 too few souls, -4 blessing added only, -5 highest soul level.
    void answer(Conn& c, int used, int result)
    {
        pk::GS2U_upPlayerSpiritLevelResult reply{};
        reply.itemsUsed = used;
        reply.result = result;
        SEND(c, GS2U_upPlayerSpiritLevelResult, reply);
    }

    void upgrade(Conn& c, int mode)
    {
        GameItems* items = server.feature<GameItems>();
        if (!items)
            return;
        Spirit s = load(c.characterId);
        if (mode == 0) {
            promote(c, *items, s);
            return;
        }
        if (mode != 1 && mode != 2) {
            answer(c, 0, 0);
            return;
        }
        if (s.soul >= kMaxSoul) {
            answer(c, 0, -5);
            return;
        }
        int used = 0;
        int result = -2;
        // Mode 1 trains once; mode 2 until the level rises or the crystals run out.
        while (s.soul < kMaxSoul) {
            const SoulLevel& level = kSoulLevels[s.soul];
            if (!items->consume(c, kCrystal, level.crystals)) {
                // In mode 2 this can follow paid attempts, so -2 may go out with a nonzero used
                // count; the blessing gained so far is still saved below.
                result = -2;
                break;
            }
            used += level.crystals;
            // From soul level 1 with no blessing, nine attempts bring the blessing to 9 and the
            // tenth succeeds, for 10 crystals. Level 2 takes twenty attempts at 2 crystals, 40 in
            // all. Level 0 succeeds at once.
            if (level.chance >= 10000 || s.blessing + 1 >= level.blessingMax) {
                ++s.soul;
                s.blessing = 0;
                result = 1;
                break;
            }
            ++s.blessing;
            result = -4;
            if (mode == 1)
                break;
        }
        save(c.characterId, s);
        server.say("spirit train " + std::to_string(c.characterId) + " soul=" + std::to_string(s.soul) +
                   " blessing=" + std::to_string(s.blessing) + " result=" + std::to_string(result));
        answer(c, used, result);
    }

    void promote(Conn& c, GameItems& items, Spirit& s)
    {
        if (s.level >= kMaxSpirit) {
            answer(c, 0, -1);
            return;
        }
        const SpiritLevel& level = kSpiritLevels[s.level];
        // Souls are checked before the stones are taken, so a refusal for missing souls costs
        // nothing.
        for (int i = 0; i < kSouls; ++i) {
            if (s.counts[i] < level.souls[i]) {
                answer(c, 0, -3);
                return;
            }
        }
        if (!items.consume(c, kStone, level.stones)) {
            answer(c, 0, -2);
            return;
        }
        ++s.level;
        // Souls beyond the need are lost too: a count of 999 also drops to 0.
        for (int& count : s.counts)
            count = 0;
        save(c.characterId, s);
        server.say("spirit promote " + std::to_string(c.characterId) + " level=" + std::to_string(s.level));
        // The level reference still points at the row of the old level, so this is the price just
        // paid although s.level has risen.
        answer(c, level.stones, 1);
    }

    // spirit [game|CONN] [souls=N] [stones=N] [crystals=N]
    Answer spirit(const std::string& args)
    {
        const char* usage = "usage: spirit [game|CONN] [souls=0-999] [stones=0-999] [crystals=0-999]";
        std::istringstream words(args);
        std::string which = "game", word;
        int souls = 0, stones = 0, crystals = 0;
        while (words >> word) {
            const auto eq = word.find('=');
            if (eq == std::string::npos) {
                // A word without an equals sign picks the connection; if several are given, the
                // last one counts.
                which = word;
                continue;
            }
            int v = 0;
            try {
                std::size_t used = 0;
                v = std::stoi(word.substr(eq + 1), &used);
                // Rejects trailing characters: in "souls=12x" stoi reads 2 of the 3 characters
                // after the sign. An empty or too large number throws and ends in the same usage
                // answer.
                if (used != word.size() - eq - 1)
                    return Answer{false, usage};
            } catch (...) {
                return Answer{false, usage};
            }
            if (v < 0 || v > 999)
                return Answer{false, usage};
            const std::string key = word.substr(0, eq);
            if (key == "souls")
                souls = v;
            else if (key == "stones")
                stones = v;
            else if (key == "crystals")
                crystals = v;
            else
                return Answer{false, usage};
        }
        // All words are parsed by now, so a bad option is refused before anything is granted.
        Conn* c = server.findConn(which);
        GameItems* items = server.feature<GameItems>();
        if (!c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, usage};
        if ((stones > 0 && !items->give(*c, kStone, stones)) || (crystals > 0 && !items->give(*c, kCrystal, crystals)))
            return Answer{false, "the bag is full"};
        if (souls > 0) {
            Spirit s = load(c->characterId);
            // The same amount goes to all four counts, each capped at 999: 990 plus 20 gives 999.
            for (int& count : s.counts)
                count = std::min(count + souls, 999);
            save(c->characterId, s);
            pk::GS2U_soulGet got{};
            SEND(*c, GS2U_soulGet, got);
        }
        return Answer{true, std::to_string(c->id)};
    }
};

QV_GAME_FEATURE(GameSpirit)
