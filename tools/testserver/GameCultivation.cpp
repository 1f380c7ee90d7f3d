// The game server's cultivation: the hero's acupoint jewels (inlay, take out,
// compose, one-key compose), the peak level (converting the levelling
// experience this feature keeps), the experience stars (points spent on stars
// page by page) and the control commands that set the hero's level, experience
// and star points. Jewels, peak level, experience and stars are kept in the store.
// Items and money go through GameItems. The numbers follow the sample tables
// (cultivation.tbl, items.tbl).
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_world.h"

namespace {

// The jewels of the sample items: colour groups red, blue, green, prism; three levels each.
constexpr std::int32_t kJewelBase[4] = {7101, 7111, 7121, 7131};
// Also the width of each id range: base 7101 covers 7101 to 7103, so the bases must lie at least
// this far apart.
constexpr int kJewelLevels = 3;
constexpr std::int32_t kProtectItem = 7199;
// Levelling experience for one peak level; it also bounds the rest kept by convert, which stays
// below it and so fits the 32-bit field of sendPeak.
constexpr std::int64_t kPeakLevelExp = 500000000;
constexpr int kMaxPeakLevel = 999;
// Points in one camp; four camps give the valid ids 1 to 52.
constexpr int kAcupoints = 13;
constexpr int kDigsADay = 5;
constexpr std::int64_t kDigMoney = 100;

// The experience stars of the sample "stars" rows: page 1 holds 101 to 110, each needing
// the one before and 100 points a place; page 2 holds 201 to 205, opened by 110, 500 a place.
struct Star {
    // The hundreds digit is the page: lit and lightStar derive the page index from id / 100.
    int id;
    // Points taken from the character when the star is lit.
    int consume;
    // The star that must be lit first; 0 is no star and so asks for nothing.
    int preNode;
};

// Computes the row instead of looking it up: 103 costs 300 and needs 102, 201 costs 500 and needs
// 110, 205 costs 2500 and needs 204. Ids outside both ranges give nullopt, which lightStar also
// uses to tell that a preNode of 0 is no condition.
std::optional<Star> starOf(int id)
{
    if (id >= 101 && id <= 110)
        return Star{id, 100 * (id - 100), id == 101 ? 0 : id - 1};
    if (id >= 201 && id <= 205)
        return Star{id, 500 * (id - 200), id == 201 ? 110 : id - 1};
    return std::nullopt;
}

// Must match the top1 to top6 columns and the statements that read and write them. starOf knows
// stars for pages 1 and 2 only.
constexpr int kStarPages = 6;

// The colour group of an acupoint id (1 to 52, thirteen a camp).
int groupOf(int point)
{
    // Ids start at 1, so 1 is taken off before the remainder: points 1, 14, 27 and 40 all give
    // index 0.
    const int index = (point - 1) % kAcupoints;
    // The first nine points cycle through red, blue and green, the last four take prism: point 5
    // has index 4 and group 1, point 12 has index 11 and group 3.
    return index >= 9 ? 3 : index % 3;
}

// The level a jewel gives an acupoint, 0 when it does not fit.
int levelFor(int point, std::int32_t jewel)
{
    // Must come before groupOf: point 0 would give a negative index into kJewelBase.
    if (point < 1 || point > 4 * kAcupoints)
        return 0;
    const std::int32_t base = kJewelBase[groupOf(point)];
    // Jewel 7112 on point 2 is group 1 with base 7111, so level 2; the same jewel on point 1 lies
    // outside the red range and gives 0.
    return jewel >= base && jewel < base + kJewelLevels ? int(jewel - base) + 1 : 0;
}

// The jewel of a point's group at a level.
std::int32_t jewelOf(int point, int level) { return kJewelBase[groupOf(point)] + level - 1; }

// A recipe: four of a level make one of the next, for 100 money a level.
bool recipe(std::int32_t jewel, std::int32_t& target, std::int32_t& cost)
{
    for (std::int32_t base : kJewelBase) {
        // The "- 1" leaves out the top level, which has no next one: 7102 becomes 7103 for 200
        // money, while 7103 matches no base. Then the function returns false and target and cost
        // keep the caller's values.
        if (jewel >= base && jewel < base + kJewelLevels - 1) {
            target = jewel + 1;
            cost = 100 * (jewel - base + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

// Each operation loads its part of the character's state from the store, decides, writes it back
// and answers, so the store is the only copy of jewels, hero figures and stars; only digs_ lives
// in memory. Where items are involved, GameItems is asked for anew each time and may be null,
// which each method turns into a refusal. After a successful inlay, take-out or lit star the whole
// new state is sent as well as the result.
class GameCultivation : public GameFeature {
public:
    // Makes the twelve jewels and the compose charm known to GameItems at construction, before the
    // methods here give or take any of them.
    explicit GameCultivation(PlayServer& server) : GameFeature(server)
    {
        for (std::int32_t base : kJewelBase)
            for (int l = 0; l < kJewelLevels; ++l)
                GameItems::knowKind(base + l, 99, 0, true);
        GameItems::knowKind(kProtectItem, 99, 0, true);
    }

    bool openStore(Store& store, std::string& why) override
    {
        // The three tables are created by one exec call; existing ones are kept, so earlier
        // progress remains.
        const char* tables =
            "CREATE TABLE IF NOT EXISTS cult_jewels (character INTEGER NOT NULL, point INTEGER NOT NULL,"
            " level INTEGER NOT NULL, PRIMARY KEY (character, point));"
            "CREATE TABLE IF NOT EXISTS cult_hero (character INTEGER PRIMARY KEY, peak_level INTEGER,"
            " peak_exp INTEGER, exp INTEGER, level INTEGER);"
            "CREATE TABLE IF NOT EXISTS cult_stars (character INTEGER PRIMARY KEY,"
            " points INTEGER NOT NULL, top1 INTEGER NOT NULL, top2 INTEGER NOT NULL,"
            " top3 INTEGER NOT NULL, top4 INTEGER NOT NULL, top5 INTEGER NOT NULL,"
            " top6 INTEGER NOT NULL);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    // Puts the stored figures over those already in hero. Level 0 means that none was ever set
    // here, as after a convert without a cultivate level, and leaves the hero's level alone; exp
    // is replaced as soon as a row exists, even by 0.
    void heroInfo(Conn& c, pk::PlayerBaseInfo& hero) override
    {
        const Hero h = load(c.characterId);
        if (h.level > 0)
            hero.level = std::int16_t(h.level);
        if (h.known)
            hero.exp = std::int32_t(h.exp);
    }

    // Jewels and peak level are told unasked on entry; the stars wait for the client's own
    // request.
    void worldEntered(Conn& c) override
    {
        sendJewels(c);
        sendPeak(c, 0);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Before the world is entered even this feature's own messages count as not handled.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_EquipDiamond:
            take(in, pk::ReadU2GS_EquipDiamond, [&](const auto& m) { inlay(c, m.slot, m.itemId); });
            return true;
        case pk::MSG_U2GS_UnEquipDiamond:
            take(in, pk::ReadU2GS_UnEquipDiamond, [&](const auto& m) { takeOut(c, m.slot); });
            return true;
        case pk::MSG_U2GS_DiamondCompose:
            take(in, pk::ReadU2GS_DiamondCompose, [&](const auto& m) { compose(c, m); });
            return true;
        case pk::MSG_U2GS_DiamondFastCompose:
            take(in, pk::ReadU2GS_DiamondFastCompose, [&](const auto& m) { fastCompose(c, m.itemId); });
            return true;
        case pk::MSG_U2GS_RequestOpenTreasureUI:
            take(in, pk::ReadU2GS_RequestOpenTreasureUI, [&](const auto&) { digsLeft(c); });
            return true;
        case pk::MSG_U2GS_DiggingUpTreasure:
            take(in, pk::ReadU2GS_DiggingUpTreasure, [&](const auto& m) { dig(c, m.spot); });
            return true;
        case pk::MSG_U2GS_UpgradeTreasureToHighLevel:
            take(in, pk::ReadU2GS_UpgradeTreasureToHighLevel, [&](const auto&) {
                // The higher levels open through a player variant this server does not keep.
                pk::GS2U_UpgradeTreasureToHighLevelResult answer{};
                answer.result = -3;
                SEND(c, GS2U_UpgradeTreasureToHighLevelResult, answer);
            });
            return true;
        case pk::MSG_U2GS_Experience:
            take(in, pk::ReadU2GS_Experience, [&](const auto&) { sendStars(c); });
            return true;
        case pk::MSG_U2GS_ActiveExperience:
            take(in, pk::ReadU2GS_ActiveExperience, [&](const auto& m) { lightStar(c, m.starId); });
            return true;
        case pk::MSG_U2GS_peakLevelRequest:
            take(in, pk::ReadU2GS_peakLevelRequest, [&](const auto&) { convert(c); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "cultivate")
            return cultivate(args);
        if (verb == "jewels")
            return jewels(args);
        if (verb == "stars")
            return stars(args);
        return std::nullopt;
    }

private:
    // known tells a missing row from a row of zeros, which heroInfo needs: exp 0 after a
    // conversion is a real value.
    struct Hero {
        bool known = false;
        int peakLevel = 0;
        std::int64_t peakExp = 0;
        std::int64_t exp = 0;
        int level = 0;
    };

    Hero load(std::int64_t character)
    {
        Hero h;
        Store::Statement q(server.store(),
                           "SELECT peak_level, peak_exp, exp, level FROM cult_hero WHERE character = ?");
        if (q.bind(character).row()) {
            h.known = true;
            h.peakLevel = int(q.integer(0));
            h.peakExp = q.integer(1);
            h.exp = q.integer(2);
            h.level = int(q.integer(3));
        }
        return h;
    }

    // Writes all columns at once, so callers load first and change single fields; otherwise the
    // other figures fall back to 0.
    void save(std::int64_t character, const Hero& h)
    {
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO cult_hero (character, peak_level, peak_exp, exp,"
                                           " level) VALUES (?, ?, ?, ?, ?)");
        q.bind(character).bind(h.peakLevel).bind(h.peakExp).bind(h.exp).bind(h.level).done();
    }

    // For each page only the highest lit star is kept, 0 for none. That is enough because
    // lightStar allows no gaps.
    struct Stars {
        std::int64_t points = 0;
        int top[kStarPages] = {};
    };

    Stars loadStars(std::int64_t character)
    {
        Stars st;
        Store::Statement q(server.store(),
                           "SELECT points, top1, top2, top3, top4, top5, top6 FROM cult_stars WHERE character = ?");
        if (q.bind(character).row()) {
            st.points = q.integer(0);
            // Column 0 is the points, so page p, counted from 0, is in column p + 1.
            for (int p = 0; p < kStarPages; ++p)
                st.top[p] = int(q.integer(p + 1));
        }
        return st;
    }

    void saveStars(std::int64_t character, const Stars& st)
    {
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO cult_stars (character, points, top1, top2, top3,"
                                           " top4, top5, top6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(character).bind(st.points);
        // The binds continue in the order of the column list, after character and points.
        for (int p = 0; p < kStarPages; ++p)
            q.bind(st.top[p]);
        q.done();
    }

    static bool lit(const Stars& st, int id)
    {
        // Everything up to the page's top star counts as lit: with a top of 103, star 102 is lit
        // and 104 is not. The page bounds must be tested before top is read.
        const int page = id / 100;
        return page >= 1 && page <= kStarPages && st.top[page - 1] >= id;
    }

    void sendStars(Conn& c)
    {
        const Stars st = loadStars(c.characterId);
        pk::GS2U_Experience record{};
        // The points are kept in 64 bits and the message field has 32, so a larger sum is cut to
        // the maximum instead of wrapping.
        record.exp = std::int32_t(std::min<std::int64_t>(st.points, INT32_MAX));
        for (int p = 0; p < kStarPages; ++p)
            record.topStar[p] = st.top[p];
        SEND(c, GS2U_Experience, record);
    }

    void lightStar(Conn& c, int id)
    {
        // The checks run from the star itself to its price, and the first that fails sets the
        // result: an already lit star answers -4 even when points are short. The result stays 0
        // from the initialiser when all pass.
        Stars st = loadStars(c.characterId);
        const std::optional<Star> star = starOf(id);
        pk::GS2U_ActiveExperience answer{};
        if (!star)
            answer.result = -1;  // no such star
        else if (lit(st, id))
            answer.result = -4;
        else if (starOf(star->preNode) && !lit(st, star->preNode))
            answer.result = -3;  // the star before it is not lit
        else if (st.points < star->consume)
            answer.result = -2;
        else {
            st.points -= star->consume;
            // Overwriting the top is enough, as the star before it was just proved lit. Lighting
            // 103 with 450 points leaves 150 and a top of 103.
            st.top[id / 100 - 1] = id;
            saveStars(c.characterId, st);
        }
        SEND(c, GS2U_ActiveExperience, answer);
        server.say("cultivation star " + std::to_string(c.characterId) + " id=" + std::to_string(id) +
                   " result=" + std::to_string(answer.result) + " points=" + std::to_string(st.points));
        // sendStars reads the store again, so it has to follow saveStars.
        if (answer.result == 0)
            sendStars(c);
    }

    // Returns a copy ordered by point, empty when nothing is inlaid; later setJewel calls do not
    // change it.
    std::map<int, int> jewelsOf(std::int64_t character)
    {
        std::map<int, int> out;
        Store::Statement q(server.store(), "SELECT point, level FROM cult_jewels WHERE character = ?");
        q.bind(character);
        while (q.row())
            out[int(q.integer(0))] = int(q.integer(1));
        return out;
    }

    void setJewel(std::int64_t character, int point, int level)
    {
        // Level 0 removes the row, so a stored row always means an inlaid jewel and callers may
        // test for presence alone.
        if (level <= 0) {
            Store::Statement q(server.store(), "DELETE FROM cult_jewels WHERE character = ? AND point = ?");
            q.bind(character).bind(point).done();
            return;
        }
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO cult_jewels (character, point, level) VALUES (?, ?, ?)");
        q.bind(character).bind(point).bind(level).done();
    }

    void sendJewels(Conn& c)
    {
        pk::GS2U_DiamondDetail detail{};
        for (const auto& [point, level] : jewelsOf(c.characterId))
            detail.gems.push_back(pk::diamondSlot{std::int8_t(point), std::int8_t(level)});
        SEND(c, GS2U_DiamondDetail, detail);
    }

    // notice is 1 only after a conversion that had experience to convert; entry and a conversion
    // without gain send 0.
    void sendPeak(Conn& c, int notice)
    {
        const Hero h = load(c.characterId);
        pk::GS2U_peakLevelInfo info{};
        info.notice = std::int8_t(notice);
        info.peakLevel = h.peakLevel;
        info.peakExp = std::int32_t(h.peakExp);
        SEND(c, GS2U_peakLevelInfo, info);
    }

    void inlay(Conn& c, int point, std::int64_t itemId)
    {
        GameItems* items = server.feature<GameItems>();
        pk::GS2U_EquipDiamondAck ack{};
        const std::optional<GameItems::Item> jewel = items ? items->item(c, itemId) : std::nullopt;
        const int level = jewel ? levelFor(point, jewel->dataId) : 0;
        const std::map<int, int> held = jewelsOf(c.characterId);
        // held is a snapshot, so it still shows the old jewel after the bag changes below.
        const auto it = held.find(point);
        // The lambda also does the work, not only the checks: each failed check returns before the
        // jewel is taken, so a refusal changes nothing.
        ack.result = [&] {
            if (!jewel)
                return -3;  // not in the bag
            if (level == 0)
                return -1;  // does not fit
            // Equal levels are refused too: with 7102 on point 1, another 7102 answers -2 and only
            // 7103 may replace it.
            if (it != held.end() && it->second >= level)
                return -2;  // a jewel as good or better is there
            // Taking can fail although the item was found above, so its result decides before the
            // point is changed.
            if (!items->take(c, itemId, 1))
                return -3;
            // The jewel inlaid before goes back to the bag.
            if (it != held.end())
                items->give(c, jewelOf(point, it->second), 1);
            // level is at least 1 here and the point lies within 1 to 52, as levelFor gives 0 for
            // anything else.
            setJewel(c.characterId, point, level);
            return 1;
        }();
        SEND(c, GS2U_EquipDiamondAck, ack);
        if (ack.result == 1)
            sendJewels(c);
    }

    void takeOut(Conn& c, int point)
    {
        GameItems* items = server.feature<GameItems>();
        const std::map<int, int> held = jewelsOf(c.characterId);
        const auto it = held.find(point);
        pk::GS2U_UnEquipDiamondAck ack{};
        if (it == held.end())
            ack.result = -1;
        else if (!items || !items->give(c, jewelOf(point, it->second), 1))
            ack.result = -2;  // the bag is full
        else {
            setJewel(c.characterId, point, 0);
            ack.result = 1;
        }
        SEND(c, GS2U_UnEquipDiamondAck, ack);
        if (ack.result == 1)
            sendJewels(c);
    }

    void compose(Conn& c, const pk::U2GS_DiamondCompose& m)
    {
        GameItems* items = server.feature<GameItems>();
        pk::GS2U_DiamondCompose answer{};
        std::int32_t kind = 0, target = 0, cost = 0;
        int total = 0;
        bool ok = items && !m.gems.empty();
        // Counts are summed for each item id, because one stack may be listed more than once: two
        // entries of 2 from the same stack need 4 in it, though each alone would pass with 2.
        std::map<std::int64_t, int> wanted;
        for (const pk::itemUse& u : m.gems) {
            const std::optional<GameItems::Item> it = items ? items->item(c, u.itemId) : std::nullopt;
            // All entries must be of one kind; the first sets it, and kind 0 means that none has
            // been seen yet.
            if (!it || u.count < 1 || (kind != 0 && it->dataId != kind)) {
                ok = false;
                break;
            }
            kind = it->dataId;
            wanted[u.itemId] += u.count;
            total += u.count;
            if (it->amount < wanted[u.itemId])
                ok = false;
        }
        // Evaluation stops at the first true part. With no GameItems ok is false, so items is
        // never used as null, and recipe runs only for a list that passed. The charm option needs
        // the full four jewels and a charm in the bag.
        if (!ok || total > 4 || !recipe(kind, target, cost) ||
            (m.option == 1 && (total < 4 || items->count(c, kProtectItem) < 1)))
            answer.result = -2;
        else if (!items->pay(c, cost))
            answer.result = -1;
        else {
            for (const auto& [itemId, count] : wanted)
                items->take(c, itemId, count);
            if (m.option == 1)
                items->consume(c, kProtectItem, 1);
            // 25 % a jewel: four are sure; fewer fail and the jewels are lost.
            if (total == 4) {
                items->give(c, target, 1);
                answer.result = 1;
            } else {
                answer.result = -3;
            }
        }
        SEND(c, GS2U_DiamondCompose, answer);
    }

    // Composes as many fours as one stack holds. Nine of 7101 make two of 7102: 200 money is paid,
    // eight jewels are taken and one is left.
    void fastCompose(Conn& c, std::int64_t itemId)
    {
        GameItems* items = server.feature<GameItems>();
        pk::GS2U_FastDiamondComposeAck answer{};
        const std::optional<GameItems::Item> it = items ? items->item(c, itemId) : std::nullopt;
        std::int32_t target = 0, cost = 0;
        if (!it || !recipe(it->dataId, target, cost) || it->amount < 4)
            answer.result = -2;
        else if (!items->pay(c, std::int64_t(cost) * (it->amount / 4)))
            answer.result = -1;
        else {
            // it is a copy made before the payment, so this gives the same count that was paid
            // for.
            const int composes = it->amount / 4;
            items->take(c, itemId, composes * 4);
            items->give(c, target, composes);
            answer.result = 1;
        }
        SEND(c, GS2U_FastDiamondComposeAck, answer);
    }

    int digs(Conn& c)
    {
        // A character without an entry has not dug yet and has the full number; entries appear
        // with the first successful dig.
        const auto it = digs_.find(c.characterId);
        return it == digs_.end() ? kDigsADay : it->second;
    }

    void digsLeft(Conn& c)
    {
        pk::GS2U_RequestOpenTreasureUI answer{};
        answer.digsLeft = digs(c);
        SEND(c, GS2U_RequestOpenTreasureUI, answer);
    }

    // A dig at level 0 (the only one open here) costs 100 money and finds a red jewel I.
    void dig(Conn& c, int level)
    {
        GameItems* items = server.feature<GameItems>();
        pk::GS2U_DiggingUpTreasureResult answer{};
        answer.digsLeft = digs(c);
        if (level != 0)
            answer.result = -3;
        else if (answer.digsLeft <= 0)
            answer.result = -2;
        else if (!items || items->money(c) < kDigMoney)
            answer.result = -1;
        else if (!items->give(c, kJewelBase[0], 1))
            answer.result = -4;
        else {
            items->pay(c, kDigMoney);
            // The pre-decrement updates the answer and the stored count together: the first dig
            // leaves 4 in both.
            digs_[c.characterId] = --answer.digsLeft;
            answer.itemDataIds.push_back(kJewelBase[0]);
            answer.result = 1;
        }
        SEND(c, GS2U_DiggingUpTreasureResult, answer);
    }

    // Turns all levelling experience into peak experience and whole peak levels. With 300000000
    // kept and 900000000 new the sum is 1200000000: two levels, and 200000000 stays for next time.
    void convert(Conn& c)
    {
        Hero h = load(c.characterId);
        // At the top the experience is left as it is and only the present state is told again.
        if (h.peakLevel >= kMaxPeakLevel) {
            sendPeak(c, 0);
            return;
        }
        const bool gained = h.exp > 0;
        std::int64_t sum = h.peakExp + (gained ? h.exp : 0);
        h.peakLevel += int(sum / kPeakLevelExp);
        // Reaching the top on the way caps the level and drops the rest, so peakExp becomes 0.
        if (h.peakLevel >= kMaxPeakLevel) {
            h.peakLevel = kMaxPeakLevel;
            sum = 0;
        }
        h.peakExp = sum % kPeakLevelExp;
        h.exp = 0;
        h.known = true;
        save(c.characterId, h);
        sendPeak(c, gained ? 1 : 0);
        // The levelling experience is now 0 in the store, and the client has to be told so
        // separately from the peak message.
        pk::PlayerEXPChanged exp{};
        exp.exp = 0;
        SEND(c, PlayerEXPChanged, exp);
        server.say("cultivation peak " + std::to_string(c.characterId) + " level=" + std::to_string(h.peakLevel) +
                   " exp=" + std::to_string(h.peakExp));
    }

    // cultivate [game|CONN] [level=N] [exp=N]: the hero's level and levelling experience.
    Answer cultivate(const std::string& args)
    {
        std::istringstream words(args);
        std::string which = "game", word;
        std::optional<long long> level, exp;
        while (words >> word) {
            // A word without "=" names the connection and the last such word counts; the others
            // must be level= or exp= pairs. Any bad word ends the command before something is
            // stored or sent.
            const auto eq = word.find('=');
            if (eq == std::string::npos) {
                which = word;
                continue;
            }
            long long v = 0;
            try {
                std::size_t used = 0;
                v = std::stoll(word.substr(eq + 1), &used);
                // stoll stops at the first character that is no digit, so the used length must
                // cover the whole value: "12x" uses 2 of 3 and is refused. Text without a number
                // and values too large throw and end in the same answer.
                if (used != word.size() - eq - 1)
                    return Answer{false, "bad number " + word};
            } catch (...) {
                return Answer{false, "bad number " + word};
            }
            const std::string key = word.substr(0, eq);
            if (key == "level" && v >= 1 && v <= 32767)
                level = v;
            else if (key == "exp" && v >= 0 && v <= INT32_MAX)
                exp = v;
            else
                return Answer{false, "usage: cultivate [game|CONN] [level=1-32767] [exp=0-2147483647]"};
        }
        Conn* c = server.findConn(which);
        if (!c || c->stage != PlayServer::Stage::World)
            return Answer{false, "usage: cultivate [game|CONN] [level=N] [exp=N] (a character in the world)"};
        // Loading first keeps the peak figures, and whichever of level and exp was not given.
        Hero h = load(c->characterId);
        h.known = true;
        if (level) {
            h.level = int(*level);
            // The new level's full life, as the next world entry would tell it: the
            // properties keep it, the life update shows it (the HUD's life bar and figures).
            const std::int32_t life = PlayServer::lifeAtLevel(int(*level));
            pk::PlayerPropertyChanged change{};
            change.values.push_back(pk::PlayerPropertyChangeValue{0, std::int32_t(*level)});
            change.values.push_back(pk::PlayerPropertyChangeValue{2, life});
            change.values.push_back(pk::PlayerPropertyChangeValue{1, life});
            SEND(*c, PlayerPropertyChanged, change);
            pk::ActorLifeUpdate shown{};
            shown.actorId = c->characterId;
            shown.life = life;
            shown.maxLife = life;
            SEND(*c, ActorLifeUpdate, shown);
        }
        if (exp) {
            h.exp = *exp;
            pk::PlayerEXPChanged message{};
            message.exp = std::int32_t(*exp);
            SEND(*c, PlayerEXPChanged, message);
        }
        save(c->characterId, h);
        // Called after save, so anything that loads the hero during this call already gets the new
        // level.
        if (level)
            server.levelChanged(*c, int(*level));
        return Answer{true, std::to_string(c->id)};
    }

    // jewels [game|CONN]: four red jewels I, two blue jewels I and a compose charm.
    Answer jewels(const std::string& args)
    {
        Conn* c = server.findConn(args.empty() ? "game" : args);
        GameItems* items = server.feature<GameItems>();
        if (!c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, "usage: jewels [game|CONN] (a character in the world)"};
        // Four red jewels are exactly one sure compose, 7101 to 7102, and with the charm it can
        // also be tried with option 1; two blue ones are too few for a sure one.
        if (!items->give(*c, kJewelBase[0], 4) || !items->give(*c, kJewelBase[1], 2) ||
            !items->give(*c, kProtectItem, 1))
            return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(c->id)};
    }

    // stars [game|CONN] points=N: the hero's experience points for the stars.
    Answer stars(const std::string& args)
    {
        std::istringstream words(args);
        std::string which = "game", word;
        std::optional<long long> points;
        while (words >> word) {
            // rfind with position 0 tests only the start of the word; the 7 further down is the
            // length of "points=".
            if (word.rfind("points=", 0) != 0) {
                which = word;
                continue;
            }
            try {
                std::size_t used = 0;
                const long long v = std::stoll(word.substr(7), &used);
                if (used == word.size() - 7 && v >= 0 && v <= INT32_MAX)
                    points = v;
            } catch (...) {
            }
            if (!points)
                return Answer{false, "usage: stars [game|CONN] points=0-2147483647"};
        }
        Conn* c = server.findConn(which);
        if (!points || !c || c->stage != PlayServer::Stage::World)
            return Answer{false, "usage: stars [game|CONN] points=N (a character in the world)"};
        Stars st = loadStars(c->characterId);
        // Sets the points rather than adding to them, and leaves the lit stars as they are.
        st.points = *points;
        saveStars(c->characterId, st);
        sendStars(*c);
        return Answer{true, std::to_string(c->id)};
    }

    // No method here clears it when a connection closes, so a reconnect does not bring the digs
    // back.
    std::map<std::int64_t, int> digs_;  // digs left by character, memory only
};

QV_GAME_FEATURE(GameCultivation)
