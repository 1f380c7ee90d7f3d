// The game server's mounts: a new character gets two mounts (the brown horse, which may
// show the white tiger's model, and the white tiger); the list on the client's query;
// equipping, taking off, riding and dismounting, feeding, the model switch, fusing and
// releasing. The mounts are kept in the store; riding is the connection's only. Items and
// money go through GameItems. The numbers follow the sample tables (pets.tbl).
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"

namespace {

// The item kind used up by feeding, one piece each time, whether the feeding succeeds or not.
constexpr std::int32_t kHay = 3301;
// Compared with a mount's level, while code::kTopLevel is the answer sent when this level is
// reached. The nested namespace keeps the two names apart, so it must not be opened with a using
// directive.
constexpr int kTopLevel = 10;

// The sample feeding table: money, success rate (hundredths of a percent), steps of a
// level and the blessing that fills its bar; and the fusion money by level difference.
int feedMoney(int level) { return 200 * level; }
// Level 1 gives 7550, or 75.5 percent, and each level takes off 3 points: level 9 has 5150.
int feedRate(int level) { return 7550 - 300 * (level - 1); }
// Repeats in threes: levels 1, 2 and 3 need 3, 4 and 5 successful feedings, and level 4 needs 3
// again.
int feedSteps(int level) { return 3 + (level - 1) % 3; }
int feedBlessMax(int level) { return 100 * level; }
// Mounts of equal level cost 1000; levels 1 and 3 differ by 2 and cost 2000.
int fuseMoney(int difference) { return 1000 + 500 * difference; }

// Result codes of GS2U_MountOPResult the client shows.
namespace code {
// Codes from 0 up mean that something happened. A failed feeding is among them because hay and
// money were spent, and feed uses the sign to decide whether to save. The value 0 is shared by
// equipping and feeding.
constexpr std::int32_t kEquipped = 0, kTakenOff = 1, kFed = 0, kFeedFailed = 2, kFused = 3, kModel = 4;
constexpr std::int32_t kNoMount = -1, kNoMoney = -2, kNoFeed = -3, kTopLevel = -4, kNoneEquipped = -5;
constexpr std::int32_t kSameMount = -12, kEquippedFuse = -13, kFuseNoMoney = -14, kFuseNoMount = -15, kNoModel = -17;
constexpr std::int8_t kFreed = 0, kFreeEquipped = -1, kFreeNoMount = -2;
}  // namespace code

// The order of the fields matters: worldEntered, mountsOf and infoOf fill or copy them by
// position.
struct Mount {
    std::int8_t id = 0;
    std::int8_t level = 1;
    std::int8_t equipped = 0;
    std::int8_t feedBars = 0;
    std::int32_t feedExp = 0;
    std::int8_t modelFlag = 0;
    std::int32_t modelMountId = 0;
};

pk::mountInfo infoOf(const Mount& m)
{
    return pk::mountInfo{m.id, m.level, m.equipped, m.feedBars, m.feedExp, m.modelFlag, m.modelMountId};
}

// The store holds the mounts and is read anew for each request. The methods change a copy and
// write it back through changed or save; without that step a change is lost. Two things live in
// memory: who is riding and the dice of each character.
class GameMounts : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // The gift is recorded in a table of its own, so a character who has since released or
        // fused mounts does not get the starting pair again.
        if (store.exec(
                "CREATE TABLE IF NOT EXISTS mounts_given (character INTEGER PRIMARY KEY);"
                "CREATE TABLE IF NOT EXISTS mounts (character INTEGER NOT NULL, mount INTEGER NOT NULL,"
                " level, equipped, feed_bars, feed_exp, model_flag, model_mount, PRIMARY KEY (character, mount));"))
            return true;
        why = store.lastError();
        return false;
    }

    void worldEntered(Conn& c) override
    {
        // The hero enters the world on foot, whatever the connection did before.
        riding_.erase(c.id);
        Store::Statement q(server.store(), "SELECT 1 FROM mounts_given WHERE character = ?");
        if (q.bind(c.characterId).row())
            return;
        Store::Statement mark(server.store(), "INSERT OR IGNORE INTO mounts_given (character) VALUES (?)");
        mark.bind(c.characterId).done();
        // By position: mount 1 at level 1, not equipped, with an empty feeding bar, its own model
        // showing and mount 2 as the model it can switch to.
        save(c.characterId, Mount{1, 1, 0, 0, 0, 0, 2});
        // Mount 2 starts at level 3 with one feeding step and 30 blessing, and has no other model,
        // so the model switch refuses it.
        save(c.characterId, Mount{2, 3, 0, 1, 30, 0, 0});
    }

    void closed(Conn& c) override { riding_.erase(c.id); }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_QueryMyMountInfo: sendAll(c); return true;
        case pk::MSG_U2GS_MountEquipRequest:
            take(in, pk::ReadU2GS_MountEquipRequest, [&](const auto& m) { equip(c, m.mountId); });
            return true;
        case pk::MSG_U2GS_Cancel_MountEquipRequest: takeOff(c); return true;
        case pk::MSG_U2GS_MountUpRequest: rideUp(c); return true;
        case pk::MSG_U2GS_MountDownRequest: rideDown(c); return true;
        case pk::MSG_U2GS_LevelUpRequest:
            take(in, pk::ReadU2GS_LevelUpRequest, [&](const auto& m) { feed(c, m.mountId, m.mode != 0); });
            return true;
        case pk::MSG_U2GS_MountFuse:
            take(in, pk::ReadU2GS_MountFuse, [&](const auto& m) { fuse(c, m.firstMountId, m.secondMountId); });
            return true;
        case pk::MSG_U2GS_MountCompoundModel:
            take(in, pk::ReadU2GS_MountCompoundModel, [&](const auto& m) { model(c, m.mountId); });
            return true;
        case pk::MSG_U2GS_HorseSetFree:
            take(in, pk::ReadU2GS_HorseSetFree, [&](const auto& m) { release(c, m.mountId); });
            return true;
        default: return false;
        }
    }

private:
    // Inserts or overwrites by character and mount, so it serves new and changed mounts alike. It
    // tells the client nothing; changed does that.
    void save(std::int64_t character, const Mount& m)
    {
        Store::Statement w(server.store(),
                           "INSERT OR REPLACE INTO mounts (character, mount, level, equipped, feed_bars,"
                           " feed_exp, model_flag, model_mount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        w.bind(character).bind(m.id).bind(m.level).bind(m.equipped).bind(m.feedBars).bind(m.feedExp);
        w.bind(m.modelFlag).bind(m.modelMountId).done();
    }

    void erase(std::int64_t character, std::int32_t mountId)
    {
        Store::Statement d(server.store(), "DELETE FROM mounts WHERE character = ? AND mount = ?");
        d.bind(character).bind(mountId).done();
    }

    // In rowid order. Since save replaces the row and SQLite gives the new one a later rowid, the
    // mount saved last comes last in the list.
    std::vector<Mount> mountsOf(std::int64_t character)
    {
        std::vector<Mount> mounts;
        Store::Statement q(server.store(), "SELECT mount, level, equipped, feed_bars, feed_exp, model_flag,"
                                           " model_mount FROM mounts WHERE character = ? ORDER BY rowid");
        q.bind(character);
        while (q.row()) {
            mounts.push_back(Mount{static_cast<std::int8_t>(q.integer(0)), static_cast<std::int8_t>(q.integer(1)),
                                   static_cast<std::int8_t>(q.integer(2)), static_cast<std::int8_t>(q.integer(3)),
                                   static_cast<std::int32_t>(q.integer(4)), static_cast<std::int8_t>(q.integer(5)),
                                   static_cast<std::int32_t>(q.integer(6))});
        }
        return mounts;
    }

    // Returns a copy, or nothing when this character does not own the mount; that is how each
    // request checks ownership.
    std::optional<Mount> mountOf(const Conn& c, std::int32_t mountId)
    {
        for (const Mount& m : mountsOf(c.characterId))
            if (m.id == mountId)
                return m;
        return std::nullopt;
    }

    void sendAll(Conn& c)
    {
        pk::GS2U_QueryMyMountInfoResult all;
        for (const Mount& m : mountsOf(c.characterId))
            all.mounts.push_back(infoOf(m));
        SEND(c, GS2U_QueryMyMountInfoResult, all);
    }

    // Stores first and then sends the single mount, for changes that leave the set of mounts as it
    // is. When a mount disappears, sendAll is used in its place.
    void changed(Conn& c, const Mount& m)
    {
        save(c.characterId, m);
        pk::GS2U_MountInfoUpdate update;
        update.mount = infoOf(m);
        SEND(c, GS2U_MountInfoUpdate, update);
    }

    void result(Conn& c, std::int32_t value)
    {
        pk::GS2U_MountOPResult answer{};
        answer.result = value;
        SEND(c, GS2U_MountOPResult, answer);
    }

    GameItems* items() { return server.feature<GameItems>(); }

    // Gives 0 to 9999, to compare with feedRate. The seed is the character id plus 7, so in each
    // run of the server a character meets the same sequence. The generator is kept by character
    // and not by connection, so coming back does not restart it.
    int roll(Conn& c)
    {
        auto it = dice_.find(c.characterId);
        if (it == dice_.end())
            it = dice_.emplace(c.characterId, std::minstd_rand(static_cast<unsigned>(c.characterId) + 7)).first;
        return static_cast<int>(it->second() % 10000);
    }

    // ---- equipping and riding ----
    void rideDown(Conn& c)
    {
        // Erase returns 0 when the hero was not riding, and then no message is sent, so callers
        // need not ask first.
        if (!riding_.erase(c.id))
            return;
        pk::GS2U_MountDown down{};
        down.playerId = c.characterId;
        SEND(c, GS2U_MountDown, down);
    }

    // Rides the equipped mount. A request while already riding is passed over without an answer.
    void rideUp(Conn& c)
    {
        if (riding_.count(c.id))
            return;
        for (const Mount& m : mountsOf(c.characterId)) {
            if (m.equipped == 0)
                continue;
            riding_.insert(c.id);
            pk::GS2U_MountUp up{};
            up.playerId = c.characterId;
            up.mountId = m.id;
            SEND(c, GS2U_MountUp, up);
            return;
        }
        server.ignore(c, "U2GS_MountUpRequest", "no mount is equipped");
    }

    void equip(Conn& c, std::int8_t mountId)
    {
        std::vector<Mount> mounts = mountsOf(c.characterId);
        // Points into the local copy, which is not resized afterwards, so the loop can compare
        // addresses to recognise the chosen mount.
        const auto chosen = std::find_if(mounts.begin(), mounts.end(), [&](const Mount& m) { return m.id == mountId; });
        if (chosen == mounts.end()) {
            result(c, code::kNoMount);
            return;
        }
        // Comes before the switch, so the client hears of the dismount while the old mount is
        // still the equipped one. It also happens when the chosen mount is equipped already.
        rideDown(c);
        for (Mount& m : mounts) {
            const std::int8_t equipped = &m == &*chosen ? 1 : 0;
            // Saves and reports just the mounts whose mark changes: normally the old one and the
            // new one. This loop is also what keeps one mount equipped at a time.
            if (m.equipped != equipped) {
                m.equipped = equipped;
                changed(c, m);
            }
        }
        result(c, code::kEquipped);
    }

    void takeOff(Conn& c)
    {
        for (Mount& m : mountsOf(c.characterId)) {
            if (m.equipped == 0)
                continue;
            // Riding needs an equipped mount, so the hero gets off before the mark is cleared.
            rideDown(c);
            m.equipped = 0;
            changed(c, m);
            result(c, code::kTakenOff);
            return;
        }
        result(c, code::kNoneEquipped);
    }

    // ---- feeding, models, fusing, releasing ----
    // One feeding: its result code.
    std::int32_t feedOnce(Conn& c, Mount& m)
    {
        // The checks that cost nothing come first and the payment last, so a refused feeding takes
        // neither hay nor money. Without the items feature the answer is that there is no feed.
        if (m.level >= kTopLevel)
            return code::kTopLevel;
        if (!items() || items()->count(c, kHay) < 1)
            return code::kNoFeed;
        if (!items()->pay(c, feedMoney(m.level)))
            return code::kNoMoney;
        items()->consume(c, kHay, 1);
        // At level 1 a roll of 7549 succeeds and 7550 fails. A failure still adds 10 blessing,
        // half of what a success adds, but no step.
        if (roll(c) >= feedRate(m.level)) {
            m.feedExp = std::min(feedBlessMax(m.level), m.feedExp + 10);
            return code::kFeedFailed;
        }
        m.feedExp = std::min(feedBlessMax(m.level), m.feedExp + 20);
        // The steps raise the level; the blessing is just capped at its maximum. At level 1 the
        // third success makes the mount level 2 with steps and blessing back at 0.
        if (++m.feedBars >= feedSteps(m.level)) {
            ++m.level;
            m.feedBars = 0;
            m.feedExp = 0;
        }
        return code::kFed;
    }

    // Feeds once, or with oneKey until the level rises or a feeding is refused. The mount is saved
    // and sent once at the end, not after each feeding.
    void feed(Conn& c, std::int8_t mountId, bool oneKey)
    {
        std::optional<Mount> m = mountOf(c, mountId);
        if (!m) {
            result(c, code::kNoMount);
            return;
        }
        const int startLevel = m->level;
        std::int32_t last = feedOnce(c, *m);
        while (oneKey && last >= 0 && m->level == startLevel) {
            const std::int32_t next = feedOnce(c, *m);
            // A refusal after paid feedings just ends the run, and the client gets the result of
            // the last one that took place. This also bounds the loop, since each round uses up
            // hay.
            if (next < 0)
                break;
            last = next;
        }
        // Negative means the very first feeding was refused, so the mount is unchanged and there
        // is nothing to save.
        if (last >= 0)
            changed(c, *m);
        result(c, last);
    }

    // Switches between the mount's own model and the other one. A modelMountId of 0 means there is
    // no other.
    void model(Conn& c, std::int32_t mountId)
    {
        std::optional<Mount> m = mountOf(c, mountId);
        if (!m || m->modelMountId == 0) {
            result(c, m ? code::kNoModel : code::kNoMount);
            return;
        }
        m->modelFlag = m->modelFlag == 1 ? 0 : 1;
        changed(c, *m);
        result(c, code::kModel);
    }

    // Merges the second mount into the first, which takes the higher of the two levels and keeps
    // its own feeding progress and model. The second is gone afterwards.
    void fuse(Conn& c, std::int32_t firstId, std::int32_t secondId)
    {
        std::optional<Mount> first = mountOf(c, firstId);
        const std::optional<Mount> second = mountOf(c, secondId);
        std::int32_t answer = 0;
        if (!first || !second)
            answer = code::kFuseNoMount;
        else if (firstId == secondId)
            answer = code::kSameMount;
        else if (first->equipped != 0 || second->equipped != 0)
            answer = code::kEquippedFuse;
        else if (!items() || !items()->pay(c, fuseMoney(std::abs(first->level - second->level))))
            answer = code::kFuseNoMoney;
        else
            answer = code::kFused;
        if (answer == code::kFused) {
            first->level = std::max(first->level, second->level);
            save(c.characterId, *first);
            // A removed mount cannot be told by the update of a single mount, so the whole list is
            // sent again, ahead of the result.
            erase(c.characterId, secondId);
            sendAll(c);
        }
        result(c, answer);
    }

    // Gives the mount up for nothing in return. Its answer is a message of its own and goes out
    // before the new list.
    void release(Conn& c, std::int32_t mountId)
    {
        const std::optional<Mount> m = mountOf(c, mountId);
        pk::GS2U_HorseSetFreeAck ack{};
        // An equipped mount is refused, which also covers the one being ridden, since riding takes
        // the equipped one.
        ack.result = !m ? code::kFreeNoMount : m->equipped != 0 ? code::kFreeEquipped : code::kFreed;
        SEND(c, GS2U_HorseSetFreeAck, ack);
        if (ack.result != code::kFreed)
            return;
        erase(c.characterId, mountId);
        sendAll(c);
    }

    std::set<int> riding_;  // connections whose hero rides
    // Generators by character id, made at the first roll and kept when the connection closes.
    std::map<std::int64_t, std::minstd_rand> dice_;
};

}  // namespace

QV_GAME_FEATURE(GameMounts)
