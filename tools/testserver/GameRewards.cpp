// The game server's rewards: the prize draw (one free draw every eight hours,
// then a priced one; the prize is taken in turn from the board), the number
// lottery's enrolment, pray (once), the money tree (plant, harvest after the
// interval), level gifts, grow-up goals, the survey and recharge gifts. Claims
// and one-time flags stay in the store.
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "PlayServer.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"

namespace {

// Answers reward requests from a connection in the world by checking stored rows and replying with
// a result code. State lives in two tables: reward_draws gains a row per draw, and reward_claims
// holds one value per character, kind and key, so the mere presence of a row can be the answer.
// onMessage routes a request to its handler, which reads through claimed, claimValue or count,
// writes through setClaim and then sends the result. worldEntered sends the current values first,
// and draw, pray and survey resend the variant they change so the client keeps up. openStore must
// have created the tables before any of this runs.
constexpr int kFreeDrawSeconds = 28800;
constexpr int kDrawPrice = 20;
// Variant numbers are read together with the set they are sent in: the price goes out in set 2,
// the other three in set 1.
constexpr int kLastDrawVariant = 49;
constexpr int kPriceVariant = 10;
constexpr int kPrayVariant = 26;
constexpr int kSurveyVariant = 30;
// The order is the order of winning: draw picks by the character's number of earlier draws, so
// moving or adding entries changes what comes next for characters who have drawn before. The ids
// must fit 16 bits.
constexpr std::int16_t kBoard[] = {1001, 1002, 1003, 1004, 101, 102, 2001, 3002};
constexpr int kBoardSize = int(sizeof kBoard / sizeof kBoard[0]);
// In seconds, like the times now() returns.
constexpr int kTreeInterval = 3600;
// At this count harvest refuses and plant accepts again.
constexpr int kTreeHarvests = 10;
constexpr int kTreeAmount = 1000;
constexpr int kTreeYield = 100;
constexpr int kTreeStep = 20;

// Unix time in seconds. Stored draw and harvest times use it too, so their differences compare
// directly with the second-based constants above.
std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

class GameRewards : public GameFeature {
public:
    using GameFeature::GameFeature;

    // Stops at the first statement that fails and hands the store's error text back through why.
    // Tables that exist already keep their rows.
    bool openStore(Store& store, std::string& why) override
    {
        // reward_draws has no key of its own, so every draw is a new row and the implicit rowid
        // gives their order. The primary key of reward_claims is what setClaim's conflict clause
        // relies on; without it the upsert would be rejected.
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS reward_draws (character INTEGER NOT NULL, time INTEGER NOT NULL,"
            " item INTEGER NOT NULL, amount INTEGER NOT NULL, priced INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS reward_claims (character INTEGER NOT NULL, kind TEXT NOT NULL,"
            " key INTEGER NOT NULL, value INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (character, kind, key))",
        };
        for (const char* sql : kTables) {
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    // Sends the starting state: the player's variants as set 1, the draw price as set 2, then the
    // tree. The handlers later send only the single variant that changed.
    void worldEntered(Conn& c) override
    {
        pk::GS2U_VariantDataSet player;
        player.set = 1;
        player.variants.push_back(pk::VariantData{kLastDrawVariant, static_cast<std::int32_t>(lastDraw(c))});
        player.variants.push_back(pk::VariantData{kPrayVariant, claimed(c, "pray", 0) ? 1 : 0});
        player.variants.push_back(pk::VariantData{kSurveyVariant, static_cast<std::int32_t>(count(c, "survey"))});
        // The gift bits fill all 32 bits of the variant, so gift 31 makes the number sent
        // negative; the client's bits are still the same.
        player.variants.push_back(pk::VariantData{1, static_cast<std::int32_t>(giftBits(c))});
        SEND(c, GS2U_VariantDataSet, player);
        pk::GS2U_VariantDataSet world;
        world.set = 2;
        world.variants.push_back(pk::VariantData{kPriceVariant, kDrawPrice});
        SEND(c, GS2U_VariantDataSet, world);
        sendTree(c);
    }

    // Returning false passes the message on to the next feature. Once an id is matched here the
    // answer is true, even when the handler refuses the request.
    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_GetLotteryInfo: lotteryInfo(c); return true;
        case pk::MSG_U2GS_CheckLottery: {
            // Only reports whether a draw now would be free (0) or priced (1) and changes nothing;
            // draw makes the same test again for itself.
            pk::GS2U_CheckLottery_Result r{};
            r.result = freeDraw(c) ? 0 : 1;
            SEND(c, GS2U_CheckLottery_Result, r);
            server.say("rewards check " + std::to_string(c.characterId) + ": " + (r.result == 0 ? "free" : "priced"));
            return true;
        }
        case pk::MSG_U2GS_LotteryRequest:
            take(in, pk::ReadU2GS_LotteryRequest, [&](const pk::U2GS_LotteryRequest& m) { draw(c, m.option); });
            return true;
        case pk::MSG_U2GS_RequestGambleInfo: gambleInfo(c); return true;
        case pk::MSG_U2GS_RequestEnrollGamble:
            take(in, pk::ReadU2GS_RequestEnrollGamble,
                 [&](const pk::U2GS_RequestEnrollGamble& m) { enrol(c, m.number); });
            return true;
        // Arrives from the client in spite of its GS2U prefix; the reply is GS2U_StartPrayResult.
        case pk::MSG_GS2U_StartPray: pray(c); return true;
        case pk::MSG_U2GS_requestPlantGoldTree: plant(c); return true;
        case pk::MSG_U2GS_requestGetBindedGoldFromTree: harvest(c); return true;
        case pk::MSG_U2GS_GetLevelGift: levelGift(c); return true;
        case pk::MSG_U2GS_GetGrowUpWayData: growUpStates(c); return true;
        case pk::MSG_U2GS_RequestGUWAward:
            take(in, pk::ReadU2GS_RequestGUWAward,
                 [&](const pk::U2GS_RequestGUWAward& m) { growUpAward(c, m.goalId); });
            return true;
        case pk::MSG_U2GS_RESEARCH_QUESTION:
            take(in, pk::ReadU2GS_RESEARCH_QUESTION, [&](const pk::U2GS_RESEARCH_QUESTION& m) { survey(c, m); });
            return true;
        case pk::MSG_U2GS_RequestRechargeGift:
            take(in, pk::ReadU2GS_RequestRechargeGift,
                 [&](const pk::U2GS_RequestRechargeGift& m) { rechargeGift(c, m.giftId); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        // rewards-done KIND KEY [game|CONN]: marks a grow-up goal done (kind goal).
        if (verb != "rewards-done")
            return std::nullopt;
        // With "goal 12" the last read finds nothing and leaves which at "game"; with "goal 12 7"
        // it becomes "7". A missing connection or a kind other than goal gets the usage text.
        std::istringstream in(args);
        std::string kind, which = "game";
        long long key = 0;
        in >> kind >> key;
        if (!in.fail())
            in >> which;
        Conn* c = server.findConn(which);
        if (!c || kind != "goal")
            return Answer{false, "usage: rewards-done goal ID [game|CONN]"};
        // Writes the "goal-done" row that growUpAward asks for. The award itself is a separate
        // "goal" row, so marking a goal done does not mark it as paid out.
        setClaim(*c, "goal-done", key, 1);
        return Answer{true, kind + " " + std::to_string(key)};
    }

private:
    // ---- the store ------------------------------------------------------------------------
    bool claimed(const Conn& c, const char* kind, std::int64_t key)
    {
        // The row's presence decides, not its value: a claim stored with value 0 still counts as
        // claimed.
        Store::Statement s(server.store(),
                           "SELECT value FROM reward_claims WHERE character = ? AND kind = ? AND key = ?");
        s.bind(c.characterId).bind(std::string(kind)).bind(key);
        return s.row();
    }
    // Counts the keys of one kind. levelGift and survey number their keys 1, 2, 3 and so on, so
    // for them the count is also the last key used.
    std::int64_t count(const Conn& c, const char* kind)
    {
        Store::Statement s(server.store(), "SELECT COUNT(*) FROM reward_claims WHERE character = ? AND kind = ?");
        s.bind(c.characterId).bind(std::string(kind));
        return s.row() ? s.integer(0) : 0;
    }
    // Inserts the claim or overwrites the value under the same character, kind and key. Repeating
    // a write therefore never raises count(), and the tree can update its two numbers in place.
    void setClaim(const Conn& c, const char* kind, std::int64_t key, std::int64_t value)
    {
        Store::Statement s(server.store(), "INSERT INTO reward_claims (character, kind, key, value) VALUES (?, ?, ?, ?)"
                                           " ON CONFLICT(character, kind, key) DO UPDATE SET value = excluded.value");
        s.bind(c.characterId).bind(std::string(kind)).bind(key).bind(value).done();
    }
    // Unlike claimed, hands back the value and keeps "no row" apart from a stored 0. The tree
    // needs that: no row is an unplanted tree, 0 is a planted one not yet harvested.
    std::optional<std::int64_t> claimValue(const Conn& c, const char* kind, std::int64_t key)
    {
        Store::Statement s(server.store(),
                           "SELECT value FROM reward_claims WHERE character = ? AND kind = ? AND key = ?");
        s.bind(c.characterId).bind(std::string(kind)).bind(key);
        if (!s.row())
            return std::nullopt;
        return s.integer(0);
    }
    std::int64_t giftBits(const Conn& c)
    {
        Store::Statement s(server.store(), "SELECT key FROM reward_claims WHERE character = ? AND kind = 'gift'");
        s.bind(c.characterId);
        std::int64_t bits = 0;
        // Each gift key sets the bit of its number, so gifts 0 and 3 give 1 + 8 = 9. The mask
        // keeps the shift between 0 and 31.
        while (s.row())
            bits |= std::int64_t(1) << (s.integer(0) & 31);
        return bits & 0xffffffff;
    }
    // Time of the latest free draw. Priced draws are left out, otherwise buying one would restart
    // the eight-hour wait.
    std::int64_t lastDraw(const Conn& c)
    {
        Store::Statement s(server.store(), "SELECT MAX(time) FROM reward_draws WHERE character = ? AND priced = 0");
        s.bind(c.characterId);
        return s.row() ? s.integer(0) : 0;
    }
    // Level 0 stands for a missing character; it fails every level gift, as the first already
    // needs level 5.
    int heroLevel(const Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        return ch ? ch->level : 0;
    }

    // ---- prize draw -----------------------------------------------------------------------
    bool freeDraw(const Conn& c) { return now() - lastDraw(c) >= kFreeDrawSeconds; }

    void lotteryInfo(Conn& c)
    {
        pk::GS2U_LotteryInfo info;
        info.text = "One free draw every eight hours; later draws cost gold.";
        for (int i = 0; i < kBoardSize; ++i)
            info.prizes.push_back(pk::NetLotteryItemData{kBoard[i], 1, static_cast<std::int16_t>(i == 0 ? 1 : 0)});
        // Ordering by rowid rather than time keeps draws made within the same second in the order
        // they were inserted.
        Store::Statement s(
            server.store(),
            "SELECT item, amount, time FROM reward_draws WHERE character = ? ORDER BY rowid DESC LIMIT 15");
        s.bind(c.characterId);
        std::vector<pk::NetMyPlayerLotteryData> own;
        while (s.row()) {
            own.push_back(pk::NetMyPlayerLotteryData{static_cast<std::int16_t>(s.integer(0)),
                                                     static_cast<std::int16_t>(s.integer(1)),
                                                     static_cast<std::int32_t>(s.integer(2))});
        }
        info.own.assign(own.rbegin(), own.rend());  // oldest first: the client puts each on top
        SEND(c, GS2U_LotteryInfo, info);
    }

    // Whether the draw is free is settled before the insert, since a new free row would move
    // lastDraw to now and make the test fail. The option has no effect on the prize and only
    // reaches the log.
    void draw(Conn& c, std::int32_t option)
    {
        const bool priced = !freeDraw(c);
        // Counts free and priced draws together, before this one is added. With 10 earlier draws
        // the index is 10 % 8 = 2 and the prize is 1003; after the eighth draw the board starts
        // over.
        Store::Statement n(server.store(), "SELECT COUNT(*) FROM reward_draws WHERE character = ?");
        n.bind(c.characterId);
        const std::int64_t made = n.row() ? n.integer(0) : 0;
        const std::int16_t item = kBoard[made % kBoardSize];
        // Taken once, so the stored row and the variant sent to the client carry the same time.
        const std::int64_t when = now();
        Store::Statement s(server.store(),
                           "INSERT INTO reward_draws (character, time, item, amount, priced) VALUES (?, ?, ?, ?, ?)");
        s.bind(c.characterId)
            .bind(when)
            .bind(std::int64_t(item))
            .bind(std::int64_t(1))
            .bind(std::int64_t(priced))
            .done();
        // A priced draw leaves the client's last-draw time alone, in line with lastDraw ignoring
        // such rows.
        if (!priced) {
            pk::GS2U_VariantDataSet v;
            v.set = 1;
            v.variants.push_back(pk::VariantData{kLastDrawVariant, static_cast<std::int32_t>(when)});
            SEND(c, GS2U_VariantDataSet, v);
        }
        pk::GS2U_MyLotteryResult r{};
        r.result = 0;
        r.itemDataId = item;
        r.value = 1;
        SEND(c, GS2U_MyLotteryResult, r);
        server.say("rewards draw " + std::to_string(c.characterId) + ": item " + std::to_string(item) +
                   (priced ? " priced" : " free") + " option " + std::to_string(option));
    }

    // ---- number lottery -------------------------------------------------------------------
    void gambleInfo(Conn& c)
    {
        pk::GS2U_GambleInfoResult r{};
        // enrol accepts only 0 to 9999, so -1 cannot be mistaken for a number the character holds.
        const std::optional<std::int64_t> mine = claimValue(c, "gamble", 0);
        r.number = mine ? static_cast<std::int32_t>(*mine) : -1;
        r.value2 = 50000;
        r.name = "";
        r.value4 = -1;
        SEND(c, GS2U_GambleInfoResult, r);
    }

    // Tests the range first: a character already enrolled who sends 10000 gets -1, not -3. The
    // first accepted number stays, because a second valid one is answered with -3 and not written.
    void enrol(Conn& c, std::int32_t number)
    {
        pk::GS2U_EnrollGambleResult r{};
        if (number < 0 || number > 9999)
            r.result = -1;
        else if (claimed(c, "gamble", 0))
            r.result = -3;
        else
            r.result = 1;
        if (r.result == 1)
            setClaim(c, "gamble", 0, number);
        SEND(c, GS2U_EnrollGambleResult, r);
        server.say("rewards enrol " + std::to_string(c.characterId) + " " + std::to_string(number) + ": " +
                   std::to_string(r.result));
    }

    // ---- pray -----------------------------------------------------------------------------
    void pray(Conn& c)
    {
        // The claim under key 0 is never removed here, so the first prayer gets 0 and each later
        // one -4, with neither a write nor a new variant.
        pk::GS2U_StartPrayResult r{};
        r.result = claimed(c, "pray", 0) ? -4 : 0;
        if (r.result == 0) {
            setClaim(c, "pray", 0, 1);
            pk::GS2U_VariantDataSet v;
            v.set = 1;
            v.variants.push_back(pk::VariantData{kPrayVariant, 1});
            SEND(c, GS2U_VariantDataSet, v);
        }
        SEND(c, GS2U_StartPrayResult, r);
        server.say("rewards pray " + std::to_string(c.characterId) + ": " + std::to_string(r.result));
    }

    // ---- money tree -----------------------------------------------------------------------
    // The tree: planted when "tree" 0 holds the harvest count, "tree" 1 the last harvest.
    void sendTree(Conn& c)
    {
        pk::GS2U_playerGoldTreeInfo t{};
        const std::optional<std::int64_t> count = claimValue(c, "tree", 0);
        t.planted = count ? 1 : 0;
        // harvest stops at kTreeHarvests, which keeps the count within the 8-bit field.
        t.pickings = static_cast<std::int8_t>(count.value_or(0));
        // 0 right after planting, which puts the end of the wait far in the past: the first
        // harvest is open at once.
        t.waitStart = static_cast<std::int32_t>(claimValue(c, "tree", 1).value_or(0));
        t.wait = kTreeInterval;
        t.maxPickings = kTreeHarvests;
        t.amount = kTreeAmount;
        t.firstYield = kTreeYield;
        t.yieldStep = kTreeStep;
        SEND(c, GS2U_playerGoldTreeInfo, t);
    }

    void plant(Conn& c)
    {
        pk::GS2U_resultPlantGoldTree r{};
        const std::optional<std::int64_t> count = claimValue(c, "tree", 0);
        // Refused with -2 only while the current tree has harvests left. No tree at all, or one
        // harvested 10 times, may be planted.
        r.result = count && *count < kTreeHarvests ? -2 : 1;
        if (r.result == 1) {
            // Both numbers are reset. Keeping the old harvest time would make the new tree wait
            // out the rest of the previous interval.
            setClaim(c, "tree", 0, 0);
            setClaim(c, "tree", 1, 0);
        }
        SEND(c, GS2U_resultPlantGoldTree, r);
        sendTree(c);
    }

    void harvest(Conn& c)
    {
        pk::GS2U_resultGetBindedGoldFromTree r{};
        const std::optional<std::int64_t> count = claimValue(c, "tree", 0);
        const std::int64_t last = claimValue(c, "tree", 1).value_or(0);
        // A used-up tree is tested before the wait, so it answers -2 even within the hour after
        // its last harvest. The later test for a missing count keeps *count below from reading an
        // empty optional.
        if (count && *count >= kTreeHarvests)
            r.result = -2;
        else if (!count || now() - last < kTreeInterval)
            r.result = -1;
        else
            r.result = 1;
        if (r.result == 1) {
            // From 9 the count goes to 10; the next harvest then answers -2 and plant accepts
            // again. The time written here starts the next wait of 3600 seconds.
            setClaim(c, "tree", 0, *count + 1);
            setClaim(c, "tree", 1, now());
        }
        SEND(c, GS2U_resultGetBindedGoldFromTree, r);
    }

    // ---- level gifts, grow-up goals, survey, recharge gifts -------------------------------
    void levelGift(Conn& c)
    {
        pk::GS2U_GetLevelGiftResult r{};
        // Gifts come strictly in order, one per request, at every fifth level. With two taken the
        // stage is 3 and level 15 is needed; a level 30 hero with none taken can claim six times
        // in a row.
        const std::int64_t stage = count(c, "level") + 1;
        r.result = heroLevel(c) >= 5 * stage ? 0 : -1;
        // Using the stage as the key keeps count() equal to the last stage taken, which the next
        // request builds on.
        if (r.result == 0)
            setClaim(c, "level", stage, 1);
        SEND(c, GS2U_GetLevelGiftResult, r);
    }

    void growUpStates(Conn& c)
    {
        pk::GS2U_ReturnGrowUpWayData r;
        Store::Statement s(server.store(),
                           "SELECT key, kind FROM reward_claims WHERE character = ? AND kind IN ('goal-done', 'goal')");
        s.bind(c.characterId);
        while (s.row()) {
            // The row's kind becomes the taken flag: 1 for a "goal" row, 0 for "goal-done".
            const bool claimedGoal = s.text(1) == "goal";
            r.goals.push_back(pk::GrowUpWayData{static_cast<std::int32_t>(s.integer(0)), 1,
                                                static_cast<std::int8_t>(claimedGoal ? 1 : 0), 0});
        }
        SEND(c, GS2U_ReturnGrowUpWayData, r);
    }

    void growUpAward(Conn& c, std::int32_t goal)
    {
        pk::U2GS_RequestGUWAwardResult r{};
        r.goalId = goal;
        // -1 when the goal is not done, -2 when its award was taken before, 1 when it is granted
        // now. The "goal" row written below is what turns the next request into -2.
        r.result = !claimed(c, "goal-done", goal) ? -1 : claimed(c, "goal", goal) ? -2 : 1;
        if (r.result == 1)
            setClaim(c, "goal", goal, 1);
        SEND(c, U2GS_RequestGUWAwardResult, r);
    }

    void survey(Conn& c, const pk::U2GS_RESEARCH_QUESTION& m)
    {
        pk::U2GS_RESEARCH_QUESTION_RESULT r{};
        const std::int64_t done = count(c, "survey");
        // The conditional applies to the whole || test: either a foreign hero id or an empty
        // answer list gives -1.
        r.result = m.heroId != c.characterId || m.answers.empty() ? -1 : 0;
        if (r.result == 0) {
            // A survey may be sent again. Each accepted one takes the next key, so after two the
            // new key is 3 and the variant becomes 3. The answers are not stored, only their
            // number is logged.
            setClaim(c, "survey", done + 1, 1);
            pk::GS2U_VariantDataSet v;
            v.set = 1;
            v.variants.push_back(pk::VariantData{kSurveyVariant, static_cast<std::int32_t>(done + 1)});
            SEND(c, GS2U_VariantDataSet, v);
        }
        SEND(c, U2GS_RESEARCH_QUESTION_RESULT, r);
        server.say("rewards survey " + std::to_string(c.characterId) + ": " + std::to_string(m.answers.size()) +
                   " answers, " + std::to_string(r.result));
    }

    // The range 0 to 31 matches the bits that giftBits can report. Out of range gives 1, a gift
    // with a claim row 3, everything else 2.
    void rechargeGift(Conn& c, std::int8_t type)
    {
        pk::U2GS_RequestRechargeGift_Ret r{};
        // The test server takes no payments: every character's total is 0.
        if (type < 0 || type > 31)
            r.result = 1;
        else if (claimed(c, "gift", type))
            r.result = 3;
        else
            r.result = 2;
        SEND(c, U2GS_RequestRechargeGift_Ret, r);
    }
};

}  // namespace

QV_GAME_FEATURE(GameRewards)
