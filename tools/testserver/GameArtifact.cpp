// The game server's artifacts and fashions: a character gets an artifact at level 5 with
// four cards, two activated artifact fashions and two fashions on its first world entry;
// the artifact details, the activated artifact fashions and the fashions on every world
// entry; equipping and taking out cards, upgrading a card with card items, recasting
// (once or ten times) and transforming, wearing an artifact fashion or the level look
// (every player in the world sees the follower change), wearing or taking off a fashion,
// and the equipment attribute transfer; a foe the hero fells adds to the artifact's
// experience (GS2U_TrumpNewExp). A fashion item used from the bag gives its fashion for
// its time or lengthens it; by the server's clock a fashion whose time is up is gone
// (GS2U_DelFashion). Artifacts, cards, looks and fashions are kept in the store; card
// and fashion items come from GameItems (the control commands "artifact-cards" and
// "fashion-items"). The numbers follow the sample tables (artifact.tbl, items.tbl).
#include "GameArtifact.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_world.h"

namespace {

// The sample card table: id, category, gold threshold, artifact level needed.
struct CardKind {
    // The category is what equip counts slots by, and goUp is compared with a card's kept progress
    // minus one, not with the progress itself.
    std::int32_t id, category, goUp, level;
};
// Cards 1, 2 and 8 share category 1, so they compete for the same slots. Card 3 has the low
// threshold of 3, which a new character's copy has already reached.
constexpr CardKind kCards[] = {{1, 1, 10, 1}, {2, 1, 10, 1}, {3, 2, 3, 1},  {4, 3, 10, 5},
                               {5, 4, 10, 5}, {6, 5, 10, 8}, {7, 6, 10, 8}, {8, 1, 10, 9}};
const CardKind* cardKind(std::int32_t id)
{
    // An id outside the table gives null. equip and gold treat that like a card the character does
    // not hold, so both must test for it before they read the kind.
    for (const CardKind& k : kCards)
        if (k.id == id)
            return &k;
    return nullptr;
}
// recast picks from this array with a remainder of 2, so its length and that divisor have to
// change together.
constexpr std::int32_t kCardItems[] = {8101, 8102};  // the sample card items (type 14)
constexpr std::int32_t kRecastStone = 8999;
constexpr std::int32_t kTonic = 8998;
// A batch makes this many results but costs two recast stones, against one stone for a single
// recast.
constexpr int kBatch = 10;
// This id is only put into messages. The visitor has no rows in this feature's tables and no entry
// in inWorld_.
constexpr std::int64_t kVisitorId = 2'000'000'050;  // the visitor of the control command
// Bounds the ID of the artifact-look command. A client's own request is checked against its
// activated looks instead.
constexpr std::int32_t kLooks = 4;                  // artifact fashions 1 to 4 of the sample table
constexpr std::int32_t kKillExp = 10;               // artifact experience a felled foe brings (at most 32767 in all)

// The sample fashion items: the fashion each gives, for how long, and the hero's level it
// needs.
struct FashionItem {
    std::int32_t item, fashion, seconds, level;
};
constexpr std::int32_t kDay = 86400;
// Three of these items give fashion 3, so they all work on the same stored row. A Gold trial used
// while a Gold pass is running adds 60 seconds to the pass's expiry and does not start a second
// fashion.
constexpr FashionItem kFashionItems[] = {
    {8301, 3, 7 * kDay, 0},    // Gold pass
    {8302, 1, 7 * kDay, 0},    // Coat pass
    {8303, 3, 60, 0},          // Gold trial: a minute
    {8304, 3, 30 * kDay, 40},  // Gold deed
};
const FashionItem* fashionItem(std::int32_t item)
{
    // Null means the item is not a fashion item, which itemUsed uses to decline items that are not
    // its own.
    for (const FashionItem& k : kFashionItems)
        if (k.item == item)
            return &k;
    return nullptr;
}

// Result codes the client shows.
namespace code {
// Each reply has its own scale: success is 1 for equipping, taking out and upgrading, but 0 for
// recasting, transforming and wearing. The constants are not interchangeable between messages.
constexpr std::int32_t kEquipDone = 1, kEquipNotHeld = -1, kEquipLevel = -2, kEquipNoSlot = -3, kEquipAlready = -4;
constexpr std::int32_t kOutDone = 1, kOutNotEquipped = -1;
constexpr std::int32_t kGoldDone = 1, kGoldNoCard = -1, kGoldNoMaterial = -2, kGoldTop = -6;
constexpr std::int32_t kRecastDone = 0, kRecastNoStone = -1, kRecastBadCard = -3;
constexpr std::int32_t kTransformDone = 0, kTransformGone = -1, kTransformNotResult = -3;
constexpr std::int32_t kFashionDone = 0, kFashionNotOwned = -1;
// The sign matters here: itemUsed grants the fashion for any result of 0 or more, so a new refusal
// code has to be negative.
constexpr std::int32_t kFashionItemNew = 0, kFashionItemLonger = 1, kFashionItemRefused = -1, kFashionItemForever = -2;
constexpr std::int32_t kItemUsedQuietly = 0;  // the use's answer with no text: the fashion's tells
constexpr std::int8_t kTransferDone = 0, kTransferNothing = 1;
}  // namespace code

class GameArtifact : public GameFeature {
public:
    explicit GameArtifact(PlayServer& s) : GameFeature(s)
    {
        // The kinds are registered while the feature is being built, through static calls, so no
        // GameItems object is needed at this point.
        for (std::int32_t id : kCardItems)
            GameItems::knowKind(id, 99, 0, true);
        GameItems::knowKind(kRecastStone, 99, 0, true);
        GameItems::knowKind(kTonic, 99, 0, true);
        for (const FashionItem& k : kFashionItems)
            GameItems::knowKind(k.item, 1, 0, false);
    }

    bool openStore(Store& store, std::string& why) override
    {
        // The composite keys let saveCard and saveFashion replace a row in place, and let a look
        // be inserted twice without a duplicate. Because of IF NOT EXISTS, a column added here
        // does not reach a table that already exists in a store.
        if (store.exec("CREATE TABLE IF NOT EXISTS artifacts (character INTEGER PRIMARY KEY, level, exp, look);"
                       "CREATE TABLE IF NOT EXISTS artifact_cards (character INTEGER NOT NULL, card INTEGER NOT NULL,"
                       " placed, progress, PRIMARY KEY (character, card));"
                       "CREATE TABLE IF NOT EXISTS artifact_looks (character INTEGER NOT NULL, look INTEGER NOT NULL,"
                       " PRIMARY KEY (character, look));"
                       "CREATE TABLE IF NOT EXISTS fashions (character INTEGER NOT NULL, fashion INTEGER NOT NULL,"
                       " expiry, worn, PRIMARY KEY (character, fashion));"))
            return true;
        why = store.lastError();
        return false;
    }

    void worldEntered(Conn& c) override
    {
        // Being in this map is what makes a connection a recipient of look and fashion changes and
        // puts its character's fashions under the clock in tick.
        inWorld_[c.id] = c.characterId;
        // Forgetting the visitor makes the next artifact-visitor call send its whole appearance
        // again rather than a mere change of look.
        visitors_.erase(c.id);
        // Recast results do not outlive a world entry: a transform asked for afterwards is refused
        // until there is a new recast.
        results_.erase(c.characterId);
        // The artifacts row doubles as the mark of a first entry. Once it exists the starting set
        // is not given again, so a starting fashion that has run out stays gone.
        if (!level(c.characterId)) {
            Store& s = server.store();
            Store::Statement a(s, "INSERT INTO artifacts (character, level, exp, look) VALUES (?, 5, 120, 0)");
            a.bind(c.characterId).done();
            // The values are id, placed and progress. Card 1 starts at 4, which counts as 3 of its
            // 10. Card 3 also starts at 4, which counts as 3 of 3, so it is already gold, and it
            // is already placed.
            for (const Card& card : {Card{1, 0, 4}, Card{3, 1, 4}, Card{2, 0, 1}, Card{4, 0, 0}})
                saveCard(c.characterId, card.id, card.placed, card.progress);
            for (std::int32_t look : {1, 2}) {
                Store::Statement l(s, "INSERT OR IGNORE INTO artifact_looks (character, look) VALUES (?, ?)");
                l.bind(c.characterId).bind(look).done();
            }
            const std::int64_t now = std::time(nullptr);
            // An expiry of 0 means the fashion has no time limit.
            saveFashion(c.characterId, 1, 0, true);
            // This one lasts 3 days, 5 hours and 1 minute, or 277260 seconds from the first entry.
            saveFashion(c.characterId, 2, now + 3 * 86400 + 5 * 3600 + 60, false);
        }
        // This has to come before the lists are built, so that fashions that ran out while the
        // character was away are not sent. The returned list is not needed, since the full fashion
        // list below already lacks them.
        dropRunOut(c.characterId, std::time(nullptr));
        sendDetail(c);
        pk::GS2U_TrumpFashionList looks;
        for (std::int32_t look : activated(c.characterId))
            looks.fashions.push_back({look});
        SEND(c, GS2U_TrumpFashionList, looks);
        pk::GS2U_AllFashion all;
        all.fashions = fashions(c.characterId);
        SEND(c, GS2U_AllFashion, all);
        // Look 0 is the level look, for which no message is sent here.
        if (const std::int32_t look = wornLook(c.characterId); look > 0) {
            pk::GS2U_TrumpFashion worn{};
            worn.fashionId = look;
            worn.playerId = c.characterId;
            SEND(c, GS2U_TrumpFashion, worn);
        }
    }

    // A foe felled feeds the hero's artifact: its experience grows, kept and told.
    void monsterKilled(Conn& c, int /*monsterDataId*/) override
    {
        // MIN with two arguments picks the smaller one, so the sum stops at the largest value the
        // message's 16-bit field can carry: 32760 plus 10 is kept as 32767, not 32770.
        Store::Statement(server.store(), "UPDATE artifacts SET exp = MIN(exp + ?, ?) WHERE character = ?")
            .bind(std::int64_t(kKillExp))
            .bind(std::int64_t(INT16_MAX))
            .bind(c.characterId)
            .done();
        Store::Statement q(server.store(), "SELECT exp FROM artifacts WHERE character = ?");
        // Without an artifacts row the update above changed nothing, and there is nothing to tell.
        if (!q.bind(c.characterId).row())
            return;
        pk::GS2U_TrumpNewExp exp{};
        exp.exp = static_cast<std::int16_t>(q.integer(0));
        SEND(c, GS2U_TrumpNewExp, exp);
    }

    // A fashion item: a new fashion for its time, or that much longer for one owned with
    // a time; refused below the item's level (-1) and for a fashion owned for good (-2).
    std::optional<std::int32_t> itemUsed(Conn& c, std::int64_t itemId, std::int32_t dataId,
                                         std::int32_t /*count*/) override
    {
        // Returning no value says the item is not handled here. For a fashion item a value is
        // returned even when its use is refused.
        const FashionItem* kind = fashionItem(dataId);
        if (!kind)
            return std::nullopt;
        // One reading of the clock serves both the test for a running fashion and the new expiry,
        // so the two cannot disagree.
        const std::int64_t now = std::time(nullptr);
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        std::vector<pk::PlayerFashion> owned = fashions(c.characterId);
        // The iterator points into owned, so owned must not be changed while mine is still in use.
        auto mine = std::find_if(owned.begin(), owned.end(),
                                 [&](const pk::PlayerFashion& f) { return f.fashionId == kind->fashion; });
        pk::GS2U_USEFashionItem_Result answer{};
        answer.fashionId = kind->fashion;
        // This is the time the item brings, not the time left on the fashion, and it is filled in
        // for a refusal too.
        answer.duration = kind->seconds;
        GameItems* items = server.feature<GameItems>();
        // A character that cannot be looked up counts as below the level, even for items that need
        // level 0.
        const bool levelled = ch && ch->level >= kind->level;
        // The order keeps the item from being spent in vain: the tests for a permanent fashion and
        // for the level come first, and take, which removes the item, runs only when they have
        // passed.
        if (levelled && mine != owned.end() && mine->expiry <= 0)
            answer.result = code::kFashionItemForever;
        else if (!levelled || !items || !items->take(c, itemId, 1))
            answer.result = code::kFashionItemRefused;
        else
            answer.result =
                mine != owned.end() && mine->expiry > now ? code::kFashionItemLonger : code::kFashionItemNew;
        if (answer.result >= 0) {
            pk::PlayerFashion f{kind->fashion, 0, 0};
            // Copying the owned entry keeps its worn flag. The row is replaced as a whole below,
            // so without this, lengthening a worn fashion would take it off.
            if (mine != owned.end())
                f = *mine;
            // With 100 seconds left, a 60-second trial gives now + 160. For a new fashion it gives
            // now + 60.
            f.expiry =
                static_cast<std::int32_t>((answer.result == code::kFashionItemLonger ? f.expiry : now) + kind->seconds);
            saveFashion(c.characterId, f.fashionId, f.expiry, f.worn != 0);
            pk::GS2U_UpdateFashion update;
            update.fashion = f;
            SEND(c, GS2U_UpdateFashion, update);
        }
        server.say("game " + std::to_string(c.id) + " fashion item " + std::to_string(dataId) + " fashion " +
                   std::to_string(kind->fashion) + " result " + std::to_string(answer.result));
        SEND(c, GS2U_USEFashionItem_Result, answer);
        // The same value is returned for a refusal. The actual outcome travels in
        // GS2U_USEFashionItem_Result, sent just before.
        return code::kItemUsedQuietly;
    }

    // The server's clock: a fashion whose time is up is gone, told to its owner in the world.
    void tick() override
    {
        const std::int64_t now = std::time(nullptr);
        for (const auto& [connId, character] : inWorld_) {
            // The connection may not be found. The rows are deleted all the same, and a worn
            // fashion's end is still told to the others; only the owner's own message is left out.
            Conn* c = server.findConn(std::to_string(connId));
            for (const auto& [gone, worn] : dropRunOut(character, now)) {
                server.say("fashion " + std::to_string(gone) + " of " + std::to_string(character) + " ran out");
                if (c) {
                    pk::GS2U_DelFashion del{};
                    del.fashionId = gone;
                    SEND(*c, GS2U_DelFashion, del);
                }
                // By now the row is deleted, so the worn flag saved by dropRunOut is the only
                // record that the others must be told of the change.
                if (worn)
                    tellWorn(character, 0);
            }
        }
    }

    int timeout(int ms) const override
    {
        // Shortens the server's wait so that tick runs about when the next fashion ends, even if
        // no message arrives.
        const std::int64_t next = nextRunOut();
        // No character in the world has a timed fashion, so the caller's wait stands unchanged.
        if (next <= 0)
            return ms;
        // An expiry already past gives 0, an immediate wake. The cap of a minute also keeps the
        // value within an int, however far off the expiry is.
        const std::int64_t left = std::clamp<std::int64_t>((next - std::time(nullptr)) * 1000, 0, 60'000);
        // A negative ms sets no limit of its own. With 5 seconds left, -1 becomes 5000, 1000 stays
        // 1000 and 20000 becomes 5000.
        return ms < 0 ? static_cast<int>(left) : std::min(ms, static_cast<int>(left));
    }

    void closed(Conn& c) override
    {
        // results_ is keyed by character, not by connection, so it is left alone here and cleared
        // at the next world entry.
        inWorld_.erase(c.id);
        visitors_.erase(c.id);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // The result says whether the id belongs to this feature, not whether the request
        // succeeded: refused requests and messages that cannot be read also return true.
        switch (id) {
        case pk::MSG_U2GS_EquipCard: return read(in, pk::ReadU2GS_EquipCard, [&](auto& m) { equip(c, m.cardId); });
        case pk::MSG_U2GS_unEquipCard:
            return read(in, pk::ReadU2GS_unEquipCard, [&](auto& m) { takeOut(c, m.cardId); });
        case pk::MSG_U2GS_RequestGoldCard: return read(in, pk::ReadU2GS_RequestGoldCard, [&](auto& m) { gold(c, m); });
        case pk::MSG_U2GS_CardRecast:
            return read(in, pk::ReadU2GS_CardRecast, [&](auto& m) { recast(c, m.cardId, false); });
        case pk::MSG_U2GS_BatchCardRecast:
            return read(in, pk::ReadU2GS_BatchCardRecast, [&](auto& m) { recast(c, m.cardId, true); });
        case pk::MSG_U2GS_Transform: return read(in, pk::ReadU2GS_Transform, [&](auto& m) { transform(c, m); });
        case pk::MSG_U2GS_ActivateTrumpFashion:
            return read(in, pk::ReadU2GS_ActivateTrumpFashion, [&](auto& m) { wearLook(c, m.fashionId); });
        // Nothing is read from this message; it is the same as asking for look 0.
        case pk::MSG_U2GS_ResetTrumpFashion: wearLook(c, 0); return true;
        case pk::MSG_U2GS_EquipFashion:
            return read(in, pk::ReadU2GS_EquipFashion, [&](auto& m) { wearFashion(c, m.fashionId); });
        case pk::MSG_U2GS_TransferEquipmentProperty:
            return read(in, pk::ReadU2GS_TransferEquipmentProperty, [&](auto& m) { offerTransfer(c, m); });
        case pk::MSG_U2GS_SaveTransferEquipmentProperty:
            return read(in, pk::ReadU2GS_SaveTransferEquipmentProperty, [&](auto& m) { saveTransfer(c, m); });
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "artifact-cards") {
            // artifact-cards [game|CONN]: card items, recast stones and tonics in that bag.
            Conn* c = server.findConn(args.empty() ? "game" : args);
            GameItems* items = server.feature<GameItems>();
            if (!c || !items || !inWorld_.count(c->id))
                return Answer{false, "usage: artifact-cards [game|CONN] (a character in the world)"};
            // The chain stops at the first item that does not fit, and whatever was given before
            // that stays in the bag.
            const bool given = items->give(*c, kCardItems[0], 5) && items->give(*c, kCardItems[1], 3) &&
                               items->give(*c, kRecastStone, 10) && items->give(*c, kTonic, 2);
            return Answer{given, given ? std::to_string(c->id) : "the bag is full"};
        }
        if (verb == "fashion-items") {
            // fashion-items [game|CONN]: two Gold passes, then one of each other
            // fashion item, in that bag.
            Conn* c = server.findConn(args.empty() ? "game" : args);
            GameItems* items = server.feature<GameItems>();
            if (!c || !items || !inWorld_.count(c->id))
                return Answer{false, "usage: fashion-items [game|CONN] (a character in the world)"};
            // The loop below starts with the same item again, which is how the bag ends up with
            // two of the first kind.
            bool given = items->give(*c, kFashionItems[0].item, 1);
            for (const FashionItem& k : kFashionItems)
                given = given && items->give(*c, k.item, 1);
            return Answer{given, given ? std::to_string(c->id) : "the bag is full"};
        }
        if (verb == "artifact-look") {
            // artifact-look CONN ID: that character wears artifact fashion ID (0 the level look).
            std::istringstream words(args);
            std::string which;
            // If the ID is missing this stays -1, and the range test below refuses the command.
            std::int32_t look = -1;
            words >> which >> look;
            Conn* c = server.findConn(which);
            if (!c || !inWorld_.count(c->id) || look < 0 || look > kLooks)
                return Answer{false, "usage: artifact-look CONN ID (0 to 4)"};
            // This has to come before wearLook, which refuses a look the character has not
            // activated. The activation is stored, so the character keeps the look after the
            // command.
            activate(c->characterId, look);
            wearLook(*c, look);
            return Answer{true, std::to_string(c->id) + " " + std::to_string(look)};
        }
        if (verb == "artifact-visitor") {
            // artifact-visitor CONN NAME LEVEL LOOK: a visitor of that artifact level comes
            // into the connection's view wearing artifact fashion LOOK; later calls redress it.
            std::istringstream words(args);
            std::string which, name;
            // A missing LEVEL or LOOK stays -1 and is refused below.
            std::int32_t artifactLevel = -1, look = -1;
            words >> which >> name >> artifactLevel >> look;
            Conn* c = server.findConn(which);
            if (!c || !inWorld_.count(c->id) || name.empty() || artifactLevel < 0 || look < 0)
                return Answer{false, "usage: artifact-visitor CONN NAME LEVEL LOOK"};
            // The first call on a connection sends the full appearance. Later calls send only the
            // look, so their NAME and LEVEL must be present but do not alter the visitor.
            if (!visitors_.count(c->id)) {
                visitors_.insert(c->id);
                const PlayServer::Place at = server.entryPlace();
                pk::LookInfoPlayerList list;
                pk::LookInfoPlayer p;
                p.playerId = kVisitorId;
                p.name = name;
                p.hpPercent = 100;
                // Well up and to the right of the entry, clear of the pond, the chat and
                // the walker's beat.
                p.x = static_cast<std::int16_t>(at.x + 254);
                p.y = static_cast<std::int16_t>(at.y + 430);
                p.speed = 100;
                p.level = 30;
                p.magicWeapon = static_cast<std::int8_t>(artifactLevel);
                p.followerFashion = look;
                list.players.push_back(p);
                SEND(*c, LookInfoPlayerList, list);
            } else {
                pk::GS2U_TrumpFashion worn{};
                worn.fashionId = look;
                worn.playerId = kVisitorId;
                SEND(*c, GS2U_TrumpFashion, worn);
            }
            return Answer{true, std::to_string(c->id) + " " + name};
        }
        return std::nullopt;
    }

    // No value means the character has no artifact yet, which worldEntered relies on to spot a
    // first entry. Returning 0 instead would blur the two cases.
    std::optional<std::int32_t> level(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT level FROM artifacts WHERE character = ?");
        if (!q.bind(character).row())
            return std::nullopt;
        return static_cast<std::int32_t>(q.integer(0));
    }

    // The fashion the character wears, or 0.
    std::int32_t wornFashion(std::int64_t character)
    {
        // This counts on at most one row being marked worn, which wearFashion keeps up by clearing
        // the flag on the others. A fashion past its expiry is still reported until dropRunOut
        // deletes it.
        Store::Statement q(server.store(), "SELECT fashion FROM fashions WHERE character = ? AND worn = 1");
        return q.bind(character).row() ? static_cast<std::int32_t>(q.integer(0)) : 0;
    }

    // Returns 0 both for the level look and for a character without an artifact.
    std::int32_t wornLook(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT look FROM artifacts WHERE character = ?");
        return q.bind(character).row() ? static_cast<std::int32_t>(q.integer(0)) : 0;
    }

private:
    // Placed is 0 or 1. Progress is kept exactly as it is sent to the client, that is, one above
    // the number of upgrades counted against the threshold; 0 is a card not yet upgraded.
    struct Card {
        std::int32_t id, placed, progress;
    };

    // The message type T is deduced from the reader function, so each case only names its reader.
    // A message that fails to read skips the action but still counts as handled.
    template <class T, class Act>
    bool read(pk::Reader& in, bool (*reader)(pk::Reader&, T&), Act act)
    {
        T m{};
        if (reader(in, m))
            act(m);
        return true;
    }

    // Replaces the whole row, so a caller changing one value must pass the other as it was: equip
    // hands back the progress, and gold the placed flag.
    void saveCard(std::int64_t character, std::int32_t card, std::int32_t placed, std::int32_t progress)
    {
        Store::Statement q(
            server.store(),
            "INSERT OR REPLACE INTO artifact_cards (character, card, placed, progress) VALUES (?, ?, ?, ?)");
        q.bind(character).bind(card).bind(placed).bind(progress).done();
    }

    // Also replaces the whole row. An expiry of 0 keeps the fashion without limit, and the caller
    // must see to it that no other fashion stays worn.
    void saveFashion(std::int64_t character, std::int32_t fashion, std::int64_t expiry, bool worn)
    {
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO fashions (character, fashion, expiry, worn) VALUES (?, ?, ?, ?)");
        q.bind(character).bind(fashion).bind(expiry).bind(worn ? 1 : 0).done();
    }

    struct RunOut {
        std::int32_t fashion;
        bool worn;
    };
    // Deletes the character's fashions whose time is up by `now`; which they were.
    std::vector<RunOut> dropRunOut(std::int64_t character, std::int64_t now)
    {
        std::vector<RunOut> gone;
        // The test for expiry above 0 spares permanent fashions. An expiry equal to now is already
        // up, which matches timeout waking the server at that very second.
        Store::Statement q(server.store(),
                           "SELECT fashion, worn FROM fashions WHERE character = ? AND expiry > 0 AND expiry <= ?"
                           " ORDER BY fashion");
        q.bind(character).bind(now);
        while (q.row())
            gone.push_back({static_cast<std::int32_t>(q.integer(0)), q.integer(1) != 0});
        // The rows are read to the end before any is deleted, so the deletes do not disturb the
        // running query.
        for (const auto& [fashion, worn] : gone) {
            Store::Statement(server.store(), "DELETE FROM fashions WHERE character = ? AND fashion = ?")
                .bind(character)
                .bind(fashion)
                .done();
        }
        return gone;
    }

    // When the first timed fashion of a character in the world runs out (seconds since
    // 1970), or 0 when none has a time.
    std::int64_t nextRunOut() const
    {
        std::int64_t next = 0;
        // Runs one query for each character in the world on every call, and timeout calls it each
        // time it is asked.
        for (const auto& [connId, character] : inWorld_) {
            Store::Statement q(server.store(), "SELECT MIN(expiry) FROM fashions WHERE character = ? AND expiry > 0");
            // MIN of no rows is NULL, read as 0.
            if (q.bind(character).row() && q.integer(0) > 0 && (next == 0 || q.integer(0) < next))
                next = q.integer(0);
        }
        return next;
    }

    void activate(std::int64_t character, std::int32_t look)
    {
        // Look 0 is the level look, which needs no activation and must not appear among the
        // activated ones.
        if (look < 1)
            return;
        Store::Statement l(server.store(), "INSERT OR IGNORE INTO artifact_looks (character, look) VALUES (?, ?)");
        l.bind(character).bind(look).done();
    }

    std::vector<Card> cards(std::int64_t character)
    {
        std::vector<Card> out;
        Store::Statement q(server.store(),
                           "SELECT card, placed, progress FROM artifact_cards WHERE character = ? ORDER BY card");
        q.bind(character);
        while (q.row())
            out.push_back({static_cast<std::int32_t>(q.integer(0)), static_cast<std::int32_t>(q.integer(1)),
                           static_cast<std::int32_t>(q.integer(2))});
        return out;
    }

    std::vector<std::int32_t> activated(std::int64_t character)
    {
        std::vector<std::int32_t> out;
        Store::Statement q(server.store(), "SELECT look FROM artifact_looks WHERE character = ? ORDER BY look");
        q.bind(character);
        while (q.row())
            out.push_back(static_cast<std::int32_t>(q.integer(0)));
        return out;
    }

    std::vector<pk::PlayerFashion> fashions(std::int64_t character)
    {
        std::vector<pk::PlayerFashion> out;
        Store::Statement q(server.store(),
                           "SELECT fashion, expiry, worn FROM fashions WHERE character = ? ORDER BY fashion");
        q.bind(character);
        while (q.row())
            out.push_back({static_cast<std::int32_t>(q.integer(0)), static_cast<std::int32_t>(q.integer(1)),
                           static_cast<std::int8_t>(q.integer(2))});
        return out;
    }

    // Sends the artifact's whole state, not a difference. The card handlers call it after a
    // successful change, following their own reply, so the client's copy is replaced.
    void sendDetail(Conn& c)
    {
        pk::GS2U_TrumpDetail detail{};
        Store::Statement q(server.store(), "SELECT level, exp FROM artifacts WHERE character = ?");
        if (q.bind(c.characterId).row()) {
            detail.level = static_cast<std::int8_t>(q.integer(0));
            detail.exp = static_cast<std::int32_t>(q.integer(1));
        }
        for (const Card& card : cards(c.characterId))
            detail.cards.push_back(
                {card.id, static_cast<std::int8_t>(card.placed), static_cast<std::int16_t>(card.progress)});
        SEND(c, GS2U_TrumpDetail, detail);
    }

    void equip(Conn& c, std::int32_t cardId)
    {
        const std::vector<Card> held = cards(c.characterId);
        auto card = std::find_if(held.begin(), held.end(), [&](const Card& k) { return k.id == cardId; });
        const CardKind* kind = cardKind(cardId);
        std::int32_t result = code::kEquipDone;
        const std::int32_t artifactLevel = level(c.characterId).value_or(0);
        // The order of the tests decides which code the client gets, and this one must come first
        // because the later branches read both card and kind.
        if (card == held.end() || !kind) {
            result = code::kEquipNotHeld;
        } else if (card->placed) {
            result = code::kEquipAlready;
        } else if (artifactLevel < kind->level) {
            result = code::kEquipLevel;
        } else {
            // The second slot of a category opens at ten times the category number: level 10 for
            // category 1, level 20 for category 2. At level 5 every category has one slot.
            const int slots = artifactLevel >= 10 * kind->category ? 2 : 1;
            // The card being equipped is not placed at this point, so it does not count itself. At
            // level 5, with card 1 placed, card 2 finds one of one slots used and gets
            // kEquipNoSlot.
            const auto used = std::count_if(held.begin(), held.end(), [&](const Card& k) {
                const CardKind* other = cardKind(k.id);
                return k.placed && other && other->category == kind->category;
            });
            if (used >= slots)
                result = code::kEquipNoSlot;
        }
        if (result == code::kEquipDone)
            saveCard(c.characterId, cardId, 1, card->progress);
        server.say("game " + std::to_string(c.id) + " equip card " + std::to_string(cardId) + " result " +
                   std::to_string(result));
        pk::GS2U_EquipCard_Ack ack{};
        ack.result = result;
        SEND(c, GS2U_EquipCard_Ack, ack);
        if (result == code::kEquipDone)
            sendDetail(c);
    }

    void takeOut(Conn& c, std::int32_t cardId)
    {
        const std::vector<Card> held = cards(c.characterId);
        // A card that is held but not placed is treated the same as one not held at all.
        auto card = std::find_if(held.begin(), held.end(), [&](const Card& k) { return k.id == cardId && k.placed; });
        pk::GS2U_unEquipCard_Ack ack{};
        ack.result = card == held.end() ? code::kOutNotEquipped : code::kOutDone;
        // The progress is handed back unchanged, so taking a card out loses no upgrades.
        if (card != held.end())
            saveCard(c.characterId, cardId, 0, card->progress);
        SEND(c, GS2U_unEquipCard_Ack, ack);
        if (card != held.end())
            sendDetail(c);
    }

    void gold(Conn& c, const pk::U2GS_RequestGoldCard& m)
    {
        const std::vector<Card> held = cards(c.characterId);
        auto card = std::find_if(held.begin(), held.end(), [&](const Card& k) { return k.id == m.cardId; });
        const CardKind* kind = cardKind(m.cardId);
        GameItems* items = server.feature<GameItems>();
        pk::GSU2_RequestGoldCard answer{};
        // The kept progress is one below the sent one: the card is gold once sent goUp + 1.
        if (card == held.end() || !kind) {
            answer.result = code::kGoldNoCard;
        } else if (card->progress - 1 >= kind->goUp) {
            answer.result = code::kGoldTop;
        } else {
            // Takes no more than the card still needs. Card 1 at progress 4 counts as 3 of 10, so
            // a request for 20 uses 7 items. Progress 0 and 1 both count as nothing done yet.
            const std::int32_t need = std::min(m.count, kind->goUp - std::max(0, card->progress - 1));
            // A count of zero or less ends here, before any item is consumed.
            if (need < 1 || !items || !items->consume(c, m.itemDataId, need)) {
                answer.result = code::kGoldNoMaterial;
            } else {
                // Starting from at least 1 keeps the offset: a card at 0 that takes all 10 items
                // is stored as 11, and 11 - 1 reaches the threshold. From 4, seven items also give
                // 11.
                saveCard(c.characterId, m.cardId, card->placed, std::max(1, card->progress) + need);
                answer.result = code::kGoldDone;
            }
        }
        SEND(c, GSU2_RequestGoldCard, answer);
        if (answer.result == code::kGoldDone)
            sendDetail(c);
    }

    void recast(Conn& c, std::int64_t itemId, bool batch)
    {
        GameItems* items = server.feature<GameItems>();
        // Without the items feature there is no source, so isCard is false and the consume call
        // below is not reached with a null pointer.
        const std::optional<GameItems::Item> source = items ? items->item(c, itemId) : std::nullopt;
        const bool isCard =
            source && std::find(std::begin(kCardItems), std::end(kCardItems), source->dataId) != std::end(kCardItems);
        std::int32_t result = code::kRecastDone;
        if (!isCard)
            result = code::kRecastBadCard;
        else if (!items->consume(c, kRecastStone, batch ? 2 : 1))
            result = code::kRecastNoStone;
        std::vector<std::int64_t> made;
        if (result == code::kRecastDone)
            for (int i = 0; i < (batch ? kBatch : 1); ++i)
                made.push_back(kCardItems[(next_++ + (batch ? i : 0)) % 2]);
        // A failed recast stores an empty list, so it also discards the results of the one before.
        // The list holds item kinds, not ids of items in the bag.
        results_[c.characterId] = made;
        if (batch) {
            pk::GS2U_BatchCardRecastResult answer{};
            answer.result = result;
            for (std::int64_t id : made)
                answer.cards.push_back({id});
            SEND(c, GS2U_BatchCardRecastResult, answer);
        } else {
            pk::GS2U_CardRecastResult answer{};
            answer.result = result;
            answer.cardId = made.empty() ? 0 : made.front();
            SEND(c, GS2U_CardRecastResult, answer);
        }
    }

    void transform(Conn& c, const pk::U2GS_Transform& m)
    {
        GameItems* items = server.feature<GameItems>();
        // For a character without a recast this creates an empty list, in which no card is found,
        // so the request ends as kTransformNotResult.
        const std::vector<std::int64_t>& made = results_[c.characterId];
        pk::GS2U_TransformResult answer{};
        if (std::find(made.begin(), made.end(), m.cardId) == made.end())
            answer.result = code::kTransformNotResult;
        else if (!items || !items->take(c, m.sourceCardId, 1))
            answer.result = code::kTransformGone;
        else
            answer.result =
                items->give(c, static_cast<std::int32_t>(m.cardId), 1) ? code::kTransformDone : code::kTransformGone;
        // Clearing the results allows one transform for each recast. The reference made is invalid
        // after this and must not be used below.
        if (answer.result == code::kTransformDone)
            results_.erase(c.characterId);
        SEND(c, GS2U_TransformResult, answer);
    }

    void wearLook(Conn& c, std::int32_t look)
    {
        // Look 0 skips the ownership check, since the level look is open to every character.
        if (look > 0) {
            const std::vector<std::int32_t> mine = activated(c.characterId);
            if (std::find(mine.begin(), mine.end(), look) == mine.end()) {
                server.ignore(c, "U2GS_ActivateTrumpFashion",
                              "artifact fashion " + std::to_string(look) + " not activated");
                return;
            }
        }
        Store::Statement q(server.store(), "UPDATE artifacts SET look = ? WHERE character = ?");
        q.bind(look).bind(c.characterId).done();
        server.say("game " + std::to_string(c.id) + " artifact look " + std::to_string(look));
        pk::GS2U_TrumpFashion worn{};
        worn.fashionId = look;
        worn.playerId = c.characterId;
        // The wearer is in this map as well, so it learns of its own change from the same message
        // as everyone else.
        for (const auto& [connId, character] : inWorld_)
            if (Conn* other = server.findConn(std::to_string(connId)))
                SEND(*other, GS2U_TrumpFashion, worn);
    }

    void wearFashion(Conn& c, std::int32_t fashion)
    {
        std::vector<pk::PlayerFashion> owned = fashions(c.characterId);
        // Fashion 0 means wearing nothing, so it is accepted without being owned.
        const bool mine = fashion == 0 || std::any_of(owned.begin(), owned.end(), [&](const pk::PlayerFashion& f) {
                              return f.fashionId == fashion;
                          });
        pk::GS2U_EquipFashion_Result result{};
        result.result = mine ? code::kFashionDone : code::kFashionNotOwned;
        if (mine) {
            // Only fashions whose flag changes are stored and sent. Going from fashion 1 to 2
            // sends 1 as taken off and 2 as worn, and fashion 0 clears whichever is worn. This
            // keeps at most one fashion marked.
            for (pk::PlayerFashion& f : owned) {
                const std::int8_t worn = f.fashionId == fashion ? 1 : 0;
                if (worn == f.worn)
                    continue;
                f.worn = worn;
                saveFashion(c.characterId, f.fashionId, f.expiry, worn != 0);
                pk::GS2U_UpdateFashion update;
                update.fashion = f;
                SEND(c, GS2U_UpdateFashion, update);
            }
        }
        server.say("game " + std::to_string(c.id) + " wear fashion " + std::to_string(fashion) + " result " +
                   std::to_string(result.result));
        SEND(c, GS2U_EquipFashion_Result, result);
        // This is told even when no flag changed, for example when the fashion was already worn.
        if (mine)
            tellWorn(c.characterId, fashion);
    }

    // Every character in the world sees the character wear that fashion (0: none).
    void tellWorn(std::int64_t character, std::int32_t fashion)
    {
        pk::GS2U_ChangeEquipFashion worn{};
        worn.playerId = character;
        worn.fashionId = fashion;
        for (const auto& [connId, other] : inWorld_)
            if (Conn* to = server.findConn(std::to_string(connId)))
                SEND(*to, GS2U_ChangeEquipFashion, worn);
    }

    void offerTransfer(Conn& c, const pk::U2GS_TransferEquipmentProperty& m)
    {
        pk::GetTransferNewPropertyByType values{};
        values.kind1 = 5;
        // The last digit of the equipment id varies the offer: an id ending in 3 gives 40. The
        // other values are fixed, and nothing is stored.
        values.value1 = 37 + m.toEquipId % 10;
        values.kind2 = 30;
        values.value2 = 250;
        values.kind3 = 1;
        values.form3 = 1;
        values.value3 = 1234;
        SEND(c, GetTransferNewPropertyByType, values);
    }

    void saveTransfer(Conn& c, const pk::U2GS_SaveTransferEquipmentProperty& m)
    {
        pk::GS2U_TransferEquipmentProperty result{};
        // Slots 0 to 11 are accepted; 12 or a negative number gets kTransferNothing.
        result.result = m.equipType >= 0 && m.equipType < 12 ? code::kTransferDone : code::kTransferNothing;
        server.say("game " + std::to_string(c.id) + " transfer slot " + std::to_string(m.equipType));
        SEND(c, GS2U_TransferEquipmentProperty, result);
    }

    // Filled by worldEntered and emptied by closed. The broadcasts, tick and nextRunOut all walk
    // it.
    std::map<int, std::int64_t> inWorld_;                        // connection id to character, in the world
    std::map<std::int64_t, std::vector<std::int64_t>> results_;  // the last recast's items, by character
    std::set<int> visitors_;                                     // connections the visitor came to
    // Shared by all characters and not reset between recasts, so what one character gets depends
    // on the recasts made by others before it.
    unsigned next_ = 0;
};

}  // namespace

void artifactLook(PlayServer& server, std::int64_t character, pk::LookInfoPlayer& look)
{
    // Without this feature the three fields keep whatever the caller put in them.
    if (GameArtifact* artifacts = server.feature<GameArtifact>()) {
        // A character that has no artifact yet is shown with level 0.
        look.magicWeapon = static_cast<std::int8_t>(artifacts->level(character).value_or(0));
        look.followerFashion = artifacts->wornLook(character);
        look.fashionId = artifacts->wornFashion(character);
    }
}

QV_GAME_FEATURE(GameArtifact)
