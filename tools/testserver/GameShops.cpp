// The game server's shops: the item mall and its quick-buy prices, the gold password,
// gift codes, the consignment sale, the three side-bag stores, the credit shop, the gold
// bowl and the VIP record. Each character's gold, points, password (hashed), listings,
// proceeds, redeemed codes, bowl and VIP record live in the store; a new character starts
// with 500 gold, 100 bound gold, 250 credit, 500 honour and 300 shop points. Money and
// items move through GameItems.
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "Names.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_world.h"

namespace {

// ---- what the server knows of the sample items -------------------------------------------

struct Kind {
    std::int32_t quality;
    std::int32_t level;
    // Categories and sub-categories are compared in matching. Sub-category 0 marks an item without
    // a finer class, which a search naming a special sub-category passes over.
    std::int32_t category;  // of the consignment sale's set-up file
    std::int32_t subCategory;
};
const std::map<std::int32_t, Kind> kKinds = {
    {101, {1, 0, 3, 0}},   {102, {1, 0, 3, 0}},   {1001, {0, 0, 1, 1}}, {1002, {0, 0, 1, 2}},
    {1003, {2, 10, 1, 0}}, {1004, {3, 20, 1, 0}}, {2001, {0, 0, 3, 0}}, {3001, {1, 0, 2, 0}},
    {511, {2, 0, 13, 0}},  {512, {3, 0, 13, 0}},  {513, {4, 0, 13, 0}}, {5001, {1, 0, 3, 0}},
    {5002, {2, 0, 3, 0}},  {5003, {3, 0, 3, 0}},  {5010, {2, 0, 3, 0}}, {6001, {3, 0, 4, 0}},
};
// Items outside the table get zeros all round. Their listings still turn up in a search of
// category 19, which takes everything, but not in one of the categories the table uses.
Kind kindOf(std::int32_t dataId)
{
    const auto it = kKinds.find(dataId);
    return it != kKinds.end() ? it->second : Kind{0, 0, 0, 0};
}

// The mall's offers: entry, item, page kind, gold, bound gold, icon count, seconds left,
// order, list price, off the shelf, discount.
std::vector<pk::BazzarItem> mallOffers()
{
    auto offer = [](std::int32_t entry, std::int32_t item, std::int8_t tab, std::int32_t gold, std::int32_t bound,
                    std::int32_t icon, std::int32_t left, std::int32_t order, std::int32_t list, std::int32_t off,
                    std::int32_t discount) {
        return pk::BazzarItem{entry, item, tab, gold, bound, icon, left, order, list, off, discount};
    };
    // The offers' list price is their gold price, so that the struck price, the badge
    // (the discount in tens) and the price paid agree.
    return {
        offer(1, 1004, 0, 80, 0, 3, 2 * 86400 + 5 * 3600 + 600, 1, 80, 0, 60),
        offer(2, 511, 0, 150, 0, -1, 3000, 2, 150, 0, 70),
        offer(3, 6001, 5, 40, 0, 5, -1, 3, 40, 0, 80),
        offer(10, 1001, 1, 5, 5, -1, -1, 1, 0, 0, 100),
        offer(11, 1002, 1, 6, 6, -1, -1, 2, 0, 0, 100),
        offer(12, 1003, 1, 20, 25, -1, -1, 3, 0, 0, 90),
        offer(13, 1004, 1, 1, 1, -1, -1, 9, 0, 1, 100),
        offer(14, 7001, 1, 10, 10, -1, -1, 4, 0, 0, 100),  // the flowers
        offer(15, 7002, 1, 50, 50, -1, -1, 5, 0, 0, 100),
        offer(20, 6001, 2, 40, 50, -1, -1, 1, 0, 0, 100),
        offer(30, 3001, 3, 8, 10, -1, -1, 1, 0, 0, 100),
        offer(40, 101, 4, 30, 0, -1, -1, 1, 0, 0, 100),
        offer(41, 102, 4, 30, 0, -1, -1, 2, 0, 0, 100),
        offer(60, 512, 6, 200, 0, -1, -1, 1, 0, 0, 100),
        offer(61, 513, 6, 400, 0, -1, -1, 2, 0, 0, 50),
    };
}
constexpr std::int32_t kMallVersion = 1;

// The gold price of one piece after the discount, which is a percentage still to be paid: 80 at 60
// gives 48, and 20 at 90 gives 18. Division rounds down, and the floor of 1 keeps a small
// discounted price from becoming free. The bound-gold price is not discounted; mallBuy takes it as
// it stands.
std::int64_t effectivePrice(const pk::BazzarItem& o)
{
    if (o.discount >= 100)
        return o.goldPrice;
    // Multiplied in 64 bits before the division, so a large price cannot overflow on the way.
    return std::max<std::int64_t>(1, std::int64_t(o.goldPrice) * o.discount / 100);
}

// Gift codes: the code, the item it gives and how many; an expired code gives nothing.
struct GiftCode {
    const char* code;
    std::int32_t item;
    std::int32_t count;
    // Checked before past use in redeem, so an expired code answers 3 whoever sends it.
    bool expired;
};
constexpr GiftCode kGiftCodes[] = {{"QV-GIFT-2024", 1003, 2, false}, {"QV-OLD-2019", 1001, 1, true}};

// The side-bag stores by their store ids.
constexpr std::int32_t kTokenStore = 2;
// This store swaps items for items: the price is a number of pieces of another item, the currency.
constexpr std::int32_t kItemStore = 3;
// Listed by sendStore like the other two, but bought through pointBuy, not storeBuy.
constexpr std::int32_t kPointStore = 4;
constexpr std::int32_t kTokens[3] = {5001, 5002, 5003};  // man, land, sky: pages 0 to 2
struct TokenGoods {
    // The page does double duty: it is the tab the goods are shown on and the index into kTokens
    // of the token that pays for them, so it must stay within 0 to 2.
    std::int32_t item, price, page;
};
constexpr TokenGoods kTokenGoods[] = {{1001, 2, 0}, {1002, 2, 0}, {1003, 3, 1}, {6001, 5, 2}};
struct ExchangeGoods {
    // The currency is the data id of the item given in exchange; the price is how many of it one
    // piece costs.
    std::int32_t currency, page, item, price;
};
constexpr ExchangeGoods kExchangeGoods[] = {{5010, 1, 1004, 3}, {5010, 1, 6001, 2}, {5001, 3, 1003, 1}};
struct PointGoods {
    // Pages count from 1 here, while the buy request counts from 0; pointBuy adds the 1.
    std::int32_t item, price, page;  // page 1 credit, 2 honour
};
constexpr PointGoods kPointGoods[] = {{1003, 100, 1}, {6001, 300, 1}, {1004, 200, 2}};
struct CreditGoods {
    std::int32_t item;
    std::int8_t page;
    // Paid from the purse's shop points, not from its credit, which pays for page 1 of the points
    // store.
    std::int32_t price;
    std::int16_t key;
};
// creditBuy looks goods up by item id alone and takes the first match, so an item should stand
// here once, whatever its page.
constexpr CreditGoods kCreditGoods[] = {{1001, 0, 10, 1}, {1002, 0, 20, 2}, {1004, 0, 80, 3}, {6001, 1, 50, 1}};

// The gold bowl: gold and money rate per use, experience and money per level.
constexpr std::int32_t kBowlNeed[5][2] = {{0, 10000}, {10, 12000}, {20, 15000}, {40, 20000}, {80, 30000}};
// Row n - 1 belongs to level n: the experience that leads to the next level, then the money a use
// pays before the rate.
constexpr std::int32_t kBowlLevels[3][2] = {{100, 1000}, {300, 2000}, {900, 4000}};
constexpr std::int32_t kBowlExp = 30;

// The consignment sale.
constexpr int kRowsPerPage = 12;
// Counted by seller id, so the made-up sellers of the consign command, who share id 0, share one
// allowance.
constexpr int kMaxListings = 10;

// The money a seller pays to list, rounded up to a whole coin. One gold counts as 10000 money. A
// money price of 250 for a day is 250 x 0.015 = 3.75, so the fee is 4; a gold price of 3 for two
// days is 30000 x 0.02 = 600.
std::int32_t listingFee(std::int32_t price, std::int8_t currency, std::int32_t duration)
{
    // By duration: 0 twelve hours, 1 a day, 2 two days.
    static constexpr float kRates[3] = {0.01f, 0.015f, 0.02f};
    // Also guards the index into kRates. The fee of 0 is no permission to list: list refuses such
    // prices and durations itself.
    if (price < 1 || duration < 0 || duration > 2)
        return 0;
    const float f = float(std::int64_t(price) * (currency == 1 ? 10000 : 1)) * kRates[duration];
    const auto whole = std::int64_t(f);
    // A cast truncates, so a remaining fraction adds one.
    return static_cast<std::int32_t>(f - float(whole) > 0 ? whole + 1 : whole);
}

// Wall-clock time since the epoch, because listings' start times and VIP end times are kept in the
// store and must still mean the same after a restart.
std::int64_t nowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The default sub-category a category is searched with as a whole.
std::int32_t defaultSub(std::int32_t category)
{
    // The client sends these numbers when a whole category is wanted, so matching treats them like
    // sub-category 0 and does not filter by them.
    switch (category) {
    case 2:
    case 9: return 3;
    case 4:
    case 5: return 5;
    case 11: return 2;
    case 12: return 4;
    case 14: return 7;
    default: return 0;
    }
}

// The words of a command line.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// True only when the whole text is one number: "12x" stops after two of three characters and
// fails. On failure out may already have been written, so callers must not use it then.
bool number(const std::string& text, std::int64_t& out)
{
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll throws on text without a number and on one out of range; both end in the catch
        // below.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// ---- the feature -------------------------------------------------------------------------

class GameShops : public GameFeature {
public:
    // Tells GameItems about the sample items this feature brings in, before it has to hand them
    // out. Item 6001 is registered with 20 where the others get 99.
    explicit GameShops(PlayServer& s) : GameFeature(s)
    {
        for (const auto& [id, kind] : kKinds)
            if (id == 511 || id == 512 || id == 513 || id >= 5001)
                GameItems::knowKind(id, id == 6001 ? 20 : 99, 0, true);
    }

    // Runs on every start: IF NOT EXISTS leaves present tables and their rows alone, so a column
    // added to the text here would not reach a store that already has the table. The first failure
    // stops the loop and hands back the store's reason.
    bool openStore(Store& store, std::string& why) override
    {
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS shop_purse (character_id INTEGER PRIMARY KEY, gold INTEGER, bound_gold "
            "INTEGER, credit INTEGER, honour INTEGER, points INTEGER, password_hash TEXT, vip_level INTEGER, "
            "vip_until INTEGER, bowl_uses INTEGER, bowl_level INTEGER, bowl_exp INTEGER)",
            "CREATE TABLE IF NOT EXISTS shop_listings (id INTEGER PRIMARY KEY AUTOINCREMENT, seller INTEGER, "
            "seller_name TEXT, item_data_id INTEGER, count INTEGER, price INTEGER, currency INTEGER, duration "
            "INTEGER, start_time INTEGER)",
            "CREATE TABLE IF NOT EXISTS shop_proceeds (character_id INTEGER, money INTEGER, gold INTEGER)",
            // In parentheses: one statement split over two lines, which clang's
            // string-concatenation warning would take for a missing comma.
            ("CREATE TABLE IF NOT EXISTS shop_codes (character_id INTEGER, code TEXT, PRIMARY KEY (character_id, "
             "code))"),
        };
        for (const char* sql : kTables) {
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    // Fills the shop's share of the hero's data. Reading the purse also creates it for a character
    // that has none, so the starting amounts are stored from here on.
    void heroInfo(Conn& c, pk::PlayerBaseInfo& hero) override
    {
        const Purse p = purse(c.characterId);
        hero.gold = p.gold;
        hero.boundGold = p.boundGold;
        hero.credit = p.credit;
        hero.honour = p.honour;
        hero.shopPoints = p.points;
        // Fits the narrow field because the vip command, which sets the level, takes 0 to 5.
        hero.vipLevel = static_cast<std::int8_t>(p.vipLevel);
        // Only whether a password is set reaches the client.
        hero.goldPassword = p.passwordHash.empty() ? "" : "set";
    }

    void worldEntered(Conn& c) override
    {
        // A fresh session on each entry: the gold password must be entered again, and the last
        // search is forgotten.
        sessions_[c.id] = Session{};
        // Comes before the purse is read below, since proceeds in gold change and save that same
        // purse.
        payProceeds(c);
        const Purse p = purse(c.characterId);
        // A VIP record that has run out is still sent, with its past expiry and a time left of 0,
        // so the client can tell it from a character that never had one.
        if (p.vipLevel > 0) {
            pk::GS2U_VipInfo vip{};
            vip.vipLevel = p.vipLevel;
            vip.expiry = static_cast<std::int32_t>(p.vipUntil);
            vip.timeLeft = static_cast<std::int32_t>(std::max<std::int64_t>(0, p.vipUntil - nowSeconds()));
            SEND(c, GS2U_VipInfo, vip);
        }
        // The wait outlives the connection, so a returning client is told of it again. At least 1
        // second is sent, because 0 tells the client that no wait is running, and one that has run
        // out stays open until the password is cleared by it.
        if (const auto wait = waits_.find(c.characterId); wait != waits_.end())
            sendWait(c, static_cast<std::int32_t>(std::max<std::int64_t>(1, wait->second - nowSeconds())));
    }

    // Drops what belongs to the connection. The password waits are kept by character and stay.
    void closed(Conn& c) override { sessions_.erase(c.id); }

    // Hands each shop message to its method. False means the message is not this feature's; for
    // the messages shared with the storage password and with other shops, that is decided on a
    // copy of the reader so that the message stays unread for whoever takes it next.
    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_BazzarListRequest: sendMall(c); return true;
        case pk::MSG_BazzarBuyRequest:
            take(in, pk::ReadBazzarBuyRequest, [&](const auto& m) { mallBuy(c, m); });
            return true;
        case pk::MSG_U2GS_RequestBazzarItemPrice:
            take(in, pk::ReadU2GS_RequestBazzarItemPrice, [&](const auto& m) { sendPrice(c, m.itemDataId); });
            return true;
        case pk::MSG_RequestChangeGoldPassWord:
            take(in, pk::ReadRequestChangeGoldPassWord, [&](const auto& m) { changePassword(c, m); });
            return true;
        case pk::MSG_PlayerImportPassWord:
            if (!goldKind(in, pk::ReadPlayerImportPassWord))
                return false;  // the storage's password
            take(in, pk::ReadPlayerImportPassWord, [&](const auto& m) { enterPassword(c, m.password); });
            return true;
        case pk::MSG_RequestUnlockingStorageBagPassWord:
            if (!goldKind(in, pk::ReadRequestUnlockingStorageBagPassWord))
                return false;
            startWait(c);
            return true;
        case pk::MSG_RequestCancelUnlockingStorageBagPassWord:
            if (!goldKind(in, pk::ReadRequestCancelUnlockingStorageBagPassWord))
                return false;
            waits_.erase(c.characterId);
            sendWait(c, 0);
            return true;
        case pk::MSG_ActiveCodeRequest:
            take(in, pk::ReadActiveCodeRequest, [&](const auto& m) { redeem(c, m.code); });
            return true;
        case pk::MSG_ConSales_FindItems:
            take(in, pk::ReadConSales_FindItems, [&](const auto& m) { find(c, m); });
            return true;
        case pk::MSG_ConSales_TrunPage:
            take(in, pk::ReadConSales_TrunPage, [&](const auto& m) { turnPage(c, m.button); });
            return true;
        case pk::MSG_ConSales_GroundingItem:
            take(in, pk::ReadConSales_GroundingItem, [&](const auto& m) { list(c, m); });
            return true;
        case pk::MSG_ConSales_GetSelfSell: sendOwn(c); return true;
        case pk::MSG_ConSales_TakeDown:
            take(in, pk::ReadConSales_TakeDown, [&](const auto& m) { takeDown(c, m.listingId); });
            return true;
        case pk::MSG_ConSales_BuyItem:
            take(in, pk::ReadConSales_BuyItem, [&](const auto& m) { buyListing(c, m.listingId); });
            return true;
        case pk::MSG_U2GS_CheckPlayerConSalesItem:
            take(in, pk::ReadU2GS_CheckPlayerConSalesItem, [&](const auto& m) { sendStall(c, m.playerId); });
            return true;
        case pk::MSG_RequestGetNpcStoreItemList:
            // Other store ids come with the same message; storeRequest returns false for them.
            return storeRequest(c, in, pk::ReadRequestGetNpcStoreItemList,
                                [&](const auto& m) { sendStore(c, m.storeId); });
        case pk::MSG_RequestBuyItem:
            return storeRequest(c, in, pk::ReadRequestBuyItem, [&](const auto& m) { storeBuy(c, m); });
        case pk::MSG_RequestHonorAndCreditBuyItem:
            take(in, pk::ReadRequestHonorAndCreditBuyItem, [&](const auto& m) { pointBuy(c, m); });
            return true;
        case pk::MSG_U2GS_RequestPointShop: sendCreditShop(c); return true;
        case pk::MSG_U2GS_BuyPointShopItem:
            take(in, pk::ReadU2GS_BuyPointShopItem, [&](const auto& m) { creditBuy(c, m); });
            return true;
        // Tells the client how many of the bowl's uses are spent; fillBowl works from the same
        // stored count.
        case pk::MSG_U2GS_QequestGiveGoldCheck: {
            pk::U2GS_GoldResetTimer timer{};
            timer.goesUsed = static_cast<std::int8_t>(purse(c.characterId).bowlUses);
            SEND(c, U2GS_GoldResetTimer, timer);
            return true;
        }
        case pk::MSG_U2GS_StartGiveGold: fillBowl(c); return true;
        default: return false;
        }
    }

    // The control commands. An empty result means the verb is unknown here. gold and points share
    // one parser and differ in their usage text.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        const std::vector<std::string> w = words(args);
        if (verb == "gold")
            return purseCommand(w, "gold NAME AMOUNT [bound=N]: sets a character's gold");
        if (verb == "points")
            return purseCommand(w, "points NAME credit=N honour=N shop=N: sets a character's points");
        if (verb == "vip")
            return vipCommand(w);
        if (verb == "store")
            return storeCommand(w);
        if (verb == "consign")
            return consignCommand(w);
        // Sets the wait for requests made from now on. Waits already running keep the end they
        // were given.
        if (verb == "gold-wait") {
            std::int64_t seconds = 0;
            if (w.size() != 1 || !number(w[0], seconds) || seconds < 60 || seconds > 30 * 86400)
                return Answer{false, "usage: gold-wait SECONDS (60 to 2592000)"};
            waitSeconds_ = seconds;
            return Answer{true, std::to_string(seconds)};
        }
        return std::nullopt;
    }

private:
    // The initial values are a new character's purse: purse() stores them unchanged when it finds
    // no row.
    struct Purse {
        std::int32_t gold = 500;
        std::int32_t boundGold = 100;
        std::int32_t credit = 250;
        std::int32_t honour = 500;
        std::int32_t points = 300;
        // Empty while no gold password is set; that is the test used throughout for whether gold
        // is locked at all.
        std::string passwordHash;
        std::int32_t vipLevel = 0;
        // The end as an absolute time in seconds since the epoch.
        std::int64_t vipUntil = 0;
        std::int32_t bowlUses = 0;
        // Starts at 1, not 0, because kBowlLevels is read at level - 1.
        std::int32_t bowlLevel = 1;
        std::int32_t bowlExp = 0;
    };
    // What one connection's stay in the world holds in memory.
    struct Session {
        // Set by entering, setting or changing the password; mallBuy asks for it.
        bool goldUnlocked = false;
        // Kept so that turning a page can run the same search again.
        pk::ConSales_FindItems lastSearch;
        std::int32_t page = 1;
    };

    // Null when the item feature is not there, so callers test it before use.
    GameItems* items() { return server.feature<GameItems>(); }
    // Makes an empty session if the connection has none, so callers need no check.
    Session& session(Conn& c) { return sessions_[c.id]; }

    // ---- purses ----
    Purse purse(std::int64_t characterId)
    {
        // Loads a character's purse as a copy. Changes count only after savePurse, and the columns
        // are read by position, so the SELECT list and the numbers below must stay in step.
        Store::Statement s(server.store(),
                           "SELECT gold, bound_gold, credit, honour, points, password_hash, vip_level, vip_until, "
                           "bowl_uses, bowl_level, bowl_exp FROM shop_purse WHERE character_id = ?");
        s.bind(characterId);
        Purse p;
        // First sight of this character: the defaults are saved at once, so later reads find a
        // row.
        if (!s.row()) {
            savePurse(characterId, p);
            return p;
        }
        p.gold = std::int32_t(s.integer(0));
        p.boundGold = std::int32_t(s.integer(1));
        p.credit = std::int32_t(s.integer(2));
        p.honour = std::int32_t(s.integer(3));
        p.points = std::int32_t(s.integer(4));
        p.passwordHash = s.text(5);
        p.vipLevel = std::int32_t(s.integer(6));
        p.vipUntil = s.integer(7);
        p.bowlUses = std::int32_t(s.integer(8));
        p.bowlLevel = std::int32_t(s.integer(9));
        p.bowlExp = std::int32_t(s.integer(10));
        return p;
    }
    // Replaces the whole row, not single fields. A caller must therefore read the purse, change it
    // and save it without another save of the same purse in between, or the older copy would undo
    // that one.
    void savePurse(std::int64_t characterId, const Purse& p)
    {
        Store::Statement s(server.store(),
                           "INSERT OR REPLACE INTO shop_purse (character_id, gold, bound_gold, credit, honour, points, "
                           "password_hash, vip_level, vip_until, bowl_uses, bowl_level, bowl_exp) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(characterId)
            .bind(p.gold)
            .bind(p.boundGold)
            .bind(p.credit)
            .bind(p.honour)
            .bind(p.points)
            .bind(p.passwordHash)
            .bind(p.vipLevel)
            .bind(p.vipUntil)
            .bind(p.bowlUses)
            .bind(p.bowlLevel)
            .bind(p.bowlExp);
        if (!s.done())
            server.say("error store " + server.store().lastError());
    }
    // Sends the new balances, not the differences, one message for each kind: 2 for gold and 3 for
    // bound gold.
    void sendGold(Conn& c, const Purse& p)
    {
        for (std::int8_t kind : {std::int8_t(2), std::int8_t(3)}) {
            pk::PlayerMoneyChanged money{};
            money.kind = kind;
            money.amount = kind == 2 ? p.gold : p.boundGold;
            SEND(c, PlayerMoneyChanged, money);
        }
    }
    // The three point balances by their property numbers: 18 honour, 19 credit, 33 shop points.
    // They are new totals, sent together whichever of them changed.
    void sendPoints(Conn& c, const Purse& p)
    {
        pk::PlayerPropertyChanged changed;
        changed.values.push_back({18, p.honour});
        changed.values.push_back({19, p.credit});
        changed.values.push_back({33, p.points});
        SEND(c, PlayerPropertyChanged, changed);
    }
    // Looks in the store and not among the connections, so commands can also name a character who
    // is away.
    std::optional<std::int64_t> characterNamed(const std::string& name)
    {
        Store::Statement s(server.store(), "SELECT id FROM characters WHERE name = ?");
        s.bind(name);
        if (!s.row())
            return std::nullopt;
        return s.integer(0);
    }

    // ---- the mall ----
    void sendMall(Conn& c)
    {
        // Offers off the shelf go out too, with their flag set. Only sendPrice and mallBuy leave
        // them out.
        pk::BazzarItemList list;
        list.stamp = kMallVersion;
        list.items = mallOffers();
        SEND(c, BazzarItemList, list);
    }
    // The quick-buy price of one item: the first offer on the shelf for it, found just as mallBuy
    // finds it, so both work from the same offer. An item not on sale gets an empty list rather
    // than no answer.
    void sendPrice(Conn& c, std::int32_t itemId)
    {
        pk::U2GS_RequestBazzarItemPrice_Result reply;
        for (const pk::BazzarItem& o : mallOffers()) {
            if (o.itemId == itemId && o.offShelf == 0) {
                reply.items.push_back(o);
                break;
            }
        }
        SEND(c, U2GS_RequestBazzarItemPrice_Result, reply);
    }
    // 0 bought, -1 not on sale, -2 gold short, -3 bound gold short, -4 the items were not given,
    // -6 a count or currency the offer does not take, -9 locked by the gold password.
    void mallResult(Conn& c, std::int8_t result)
    {
        pk::BazzarBuyResult r{};
        r.result = result;
        SEND(c, BazzarBuyResult, r);
    }
    // Checks in a fixed order: offer, password, count and currency, balance, bag. Gold is taken
    // last, so a refusal at any step costs nothing.
    void mallBuy(Conn& c, const pk::BazzarBuyRequest& m)
    {
        std::optional<pk::BazzarItem> offer;
        for (const pk::BazzarItem& o : mallOffers()) {
            if (o.itemId == m.itemDataId && o.offShelf == 0) {
                offer = o;
                break;
            }
        }
        if (!offer)
            return mallResult(c, -1);
        Purse p = purse(c.characterId);
        if (!p.passwordHash.empty() && !session(c).goldUnlocked)
            return mallResult(c, -9);  // locked: the client asks for the password first
        const bool bound = m.currency == 1;
        // Tab 5 is held to the same rule as page 0, so its offers cannot be paid with bound gold.
        const int page = offer->tab == 5 ? 0 : offer->tab;
        if (m.count < 1 || (bound && (page == 0 || page == 4)))
            return mallResult(c, -6);
        // In 64 bits, as the count comes from the client. Three of item 1003 cost 3 x 18 = 54 in
        // gold, after the discount of 90, or 3 x 25 = 75 in bound gold.
        const std::int64_t cost =
            std::int64_t(m.count) * (bound ? std::int64_t(offer->bindGoldPrice) : effectivePrice(*offer));
        // Must come before the cast below: a cost no larger than the balance is sure to fit 32
        // bits.
        if (cost > (bound ? p.boundGold : p.gold))
            return mallResult(c, bound ? -3 : -2);
        // The items are given before the gold is taken, so a bag that cannot take them ends the
        // purchase without a charge.
        if (!items() || !items()->give(c, offer->itemId, m.count))
            return mallResult(c, -4);
        (bound ? p.boundGold : p.gold) -= std::int32_t(cost);
        savePurse(c.characterId, p);
        sendGold(c, p);
        mallResult(c, 0);
    }

    // ---- the gold password ----
    template <class T>
    static bool goldKind(const pk::Reader& in, bool (*read)(pk::Reader&, T&))
    {
        // Reads a copy, so the caller's reader still stands at the start of the message, both for
        // the real read and for another feature. Kind 1 is the gold password; a message that does
        // not parse counts as not ours.
        pk::Reader peek = in;
        T m{};
        return read(peek, m) && m.kind == 1;
    }
    // libsodium's password hash as text. It carries its own random salt and cost settings, so the
    // same password gives a different text each time and has to be compared by matches, not by
    // hashing it again.
    static std::string hashOf(const std::string& password)
    {
        char hash[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return std::string();
        return hash;
    }
    // An empty hash matches nothing, so changing a password is refused while none is set.
    static bool matches(const std::string& hash, const std::string& password)
    {
        return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    }
    // 0 set, 1 changed, 2 cleared after the wait, 4 cleared while unlocked; 3 and 5 are refusals,
    // 5 belonging to the attempt to clear without having unlocked.
    void changed(Conn& c, std::int32_t result)
    {
        pk::PlayerGoldPassWordChanged r{};
        r.result = result;
        SEND(c, PlayerGoldPassWordChanged, r);
    }
    // The mode picks the action: 0 sets a first password, 1 changes it given the old one, 2 clears
    // it once the wait is over, 3 clears it in a session that has entered it. Other modes are
    // refused.
    void changePassword(Conn& c, const pk::RequestChangeGoldPassWord& m)
    {
        Purse p = purse(c.characterId);
        // The length is counted in bytes: 6 to 12, both included.
        const bool goodNew = m.newPassword.size() >= 6 && m.newPassword.size() <= 12;
        switch (m.mode) {
        case 0:
            if (!p.passwordHash.empty() || !goodNew)
                return changed(c, 3);
            p.passwordHash = hashOf(m.newPassword);
            // Whoever has just chosen the password need not enter it again during this stay.
            session(c).goldUnlocked = true;
            savePurse(c.characterId, p);
            return changed(c, 0);
        case 1:
            if (!matches(p.passwordHash, m.oldPassword) || !goodNew)
                return changed(c, 3);
            p.passwordHash = hashOf(m.newPassword);
            session(c).goldUnlocked = true;
            savePurse(c.characterId, p);
            return changed(c, 1);
        case 2: {
            // The way out for a forgotten password: no old password is asked, but a wait must have
            // been started and be over. With the slack below, a wait of 259200 seconds is accepted
            // from second 259140 on.
            const auto wait = waits_.find(c.characterId);
            // The client counts the wait down by the minute: a minute's slack.
            if (wait == waits_.end() || nowSeconds() + 60 < wait->second)
                return changed(c, 3);
            // Used up here, so it cannot clear a password set later.
            waits_.erase(wait);
            p.passwordHash.clear();
            savePurse(c.characterId, p);
            return changed(c, 2);
        }
        case 3:
            if (p.passwordHash.empty() || !session(c).goldUnlocked)
                return changed(c, 5);
            p.passwordHash.clear();
            // A wait still running would otherwise go on and later clear a new password without
            // its being known.
            waits_.erase(c.characterId);
            savePurse(c.characterId, p);
            return changed(c, 4);
        default: return changed(c, 3);
        }
    }
    // 0 right, 1 wrong, 2 no password set. A right one unlocks gold until the character enters the
    // world again or the connection closes; a wrong one does not lock a session that is already
    // unlocked.
    void enterPassword(Conn& c, const std::string& password)
    {
        const Purse p = purse(c.characterId);
        pk::PlayerImportGoldPassWordResult r{};
        if (p.passwordHash.empty()) {
            r.result = 2;
        } else if (matches(p.passwordHash, password)) {
            session(c).goldUnlocked = true;
            r.result = 0;
        } else {
            r.result = 1;
        }
        SEND(c, PlayerImportGoldPassWordResult, r);
    }
    // Seconds until the password may be cleared; 0 means no wait is running.
    void sendWait(Conn& c, std::int32_t seconds)
    {
        pk::PlayerGoldUnlockTimesChanged t{};
        t.timeLeft = seconds;
        SEND(c, PlayerGoldUnlockTimesChanged, t);
    }
    void startWait(Conn& c)
    {
        // Without a password there is nothing to wait for, and the 0 tells the client so.
        if (purse(c.characterId).passwordHash.empty())
            return sendWait(c, 0);
        // Asking again replaces the running wait, so the time starts over.
        waits_[c.characterId] = nowSeconds() + waitSeconds_;
        sendWait(c, static_cast<std::int32_t>(waitSeconds_));
    }

    // ---- gift codes ----
    void redeem(Conn& c, const std::string& code)
    {
        // The result starts as 1, an unknown code, and stays so if no entry matches. Otherwise 0
        // given, 2 used before by this character, 3 expired, 5 the items were not given.
        pk::ActiveCodeResult r{};
        r.result = 1;
        for (const GiftCode& g : kGiftCodes) {
            if (code != g.code)
                continue;
            Store::Statement used(server.store(), "SELECT 1 FROM shop_codes WHERE character_id = ? AND code = ?");
            used.bind(c.characterId).bind(code);
            if (g.expired)
                r.result = 3;
            else if (used.row())
                r.result = 2;
            else if (!items() || !items()->give(c, g.item, g.count))
                r.result = 5;
            else {
                // Recorded after the items were given, so a code whose gift did not fit can be
                // tried again. The table's key is character and code together: another character
                // may still use the same code.
                Store::Statement add(server.store(), "INSERT INTO shop_codes (character_id, code) VALUES (?, ?)");
                add.bind(c.characterId).bind(code);
                add.done();
                r.result = 0;
            }
        }
        SEND(c, ActiveCodeResult, r);
    }

    // ---- the consignment sale ----
    struct Listing {
        std::int64_t id;
        std::int64_t seller;
        std::string sellerName;
        // The price is for the whole listing, not for one piece.
        std::int32_t dataId, count, price;
        // 0 money, 1 gold.
        std::int8_t currency;
        std::int32_t duration;
        std::int64_t start;
    };
    // The listings a condition selects, oldest first. The condition becomes part of the SQL text,
    // so callers pass fixed text with one placeholder and give the value separately; with an empty
    // condition all listings come back and the value is ignored.
    std::vector<Listing> listings(const char* where, std::int64_t value)
    {
        Store::Statement s(server.store(), (std::string("SELECT id, seller, seller_name, item_data_id, count, "
                                                        "price, currency, duration, start_time FROM shop_listings ") +
                                            where + " ORDER BY id")
                                               .c_str());
        if (where[0])
            s.bind(value);
        std::vector<Listing> out;
        while (s.row()) {
            // Filled by position: the order here, in the SELECT and in Listing must agree.
            out.push_back({s.integer(0), s.integer(1), s.text(2), std::int32_t(s.integer(3)),
                           std::int32_t(s.integer(4)), std::int32_t(s.integer(5)), std::int8_t(s.integer(6)),
                           std::int32_t(s.integer(7)), s.integer(8)});
        }
        return out;
    }
    // Puts a listing up from now; false when the store did not take it.
    bool addListing(std::int64_t seller, const std::string& sellerName, std::int32_t dataId, std::int32_t count,
                    std::int32_t price, std::int8_t currency, std::int32_t duration)
    {
        Store::Statement add(server.store(),
                             "INSERT INTO shop_listings (seller, seller_name, item_data_id, count, price, currency, "
                             "duration, start_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        add.bind(seller)
            .bind(sellerName)
            .bind(dataId)
            .bind(count)
            .bind(price)
            .bind(currency)
            .bind(duration)
            .bind(nowSeconds());
        // Callers tell their player or operator when this is false, so it must not be dropped.
        return add.done();
    }
    // A listing as the client sees it. Quality and level are not stored with it but looked up by
    // item, so items outside the sample table show 0 for both.
    static pk::ConSalesItem record(const Listing& l)
    {
        pk::ConSalesItem r;
        r.listingId = l.id;
        r.price = l.price;
        r.startTime = static_cast<std::int32_t>(l.start);
        r.duration = l.duration;
        r.seller = l.sellerName;
        r.itemDataId = l.dataId;
        r.count = l.count;
        r.quality = kindOf(l.dataId).quality;
        r.level = kindOf(l.dataId).level;
        r.currency = l.currency;
        return r;
    }
    // Filters all listings by the search and then sorts them. Each filter has a value that
    // switches it off: category 19, sub-category 0 or the category's default, quality 6, and
    // byName unset.
    std::vector<Listing> matching(const pk::ConSales_FindItems& m)
    {
        std::vector<Listing> found;
        // The item ids the client found for the typed name; a set, as each listing is looked up in
        // it.
        const std::set<std::int32_t> named(m.itemDataIds.begin(), m.itemDataIds.end());
        for (const Listing& l : listings("", 0)) {
            const Kind k = kindOf(l.dataId);
            if (m.category != 19 && k.category != m.category)
                continue;
            // For category 4 the default is 5, so a search with 4 and 5 still finds item 6001,
            // whose sub-category is 0. Category 1 with sub-category 1 finds item 1001 but not
            // 1002.
            if (m.category != 19 && m.subCategory != 0 && m.subCategory != defaultSub(m.category) &&
                k.subCategory != m.subCategory)
                continue;
            if (m.quality != 6 && k.quality != m.quality)
                continue;
            if (m.byName && !named.count(l.dataId))
                continue;
            found.push_back(l);
        }
        // Column 0 sorts by price and column 1 by level; any other leaves the order by id.
        if (m.sortColumn == 0 || m.sortColumn == 1) {
            // Stable, so listings with equal keys stay oldest first and do not change places
            // between two pages of the same search.
            std::stable_sort(found.begin(), found.end(), [&](const Listing& a, const Listing& b) {
                const std::int64_t x = m.sortColumn == 0 ? a.price : kindOf(a.dataId).level;
                const std::int64_t y = m.sortColumn == 0 ? b.price : kindOf(b.dataId).level;
                // Both directions compare strictly, as the sort requires: equal keys must come out
                // as not less.
                return m.sortOrder == 1 ? x > y : x < y;
            });
        }
        return found;
    }
    // Sends the session's current page of its last search. Both find and turnPage end here, and
    // the page number is brought into range here and not by them.
    void sendPage(Conn& c)
    {
        Session& s = session(c);
        // The search runs afresh for each page, so listings sold or added meanwhile already show,
        // and the number of pages may have changed.
        const std::vector<Listing> found = matching(s.lastSearch);
        // Rounded up: 25 listings give (25 + 11) / 12 = 3 pages, 12 give 1 and none give 0.
        const int pages = int(found.size() + kRowsPerPage - 1) / kRowsPerPage;
        // Without listings there is no page: page 0 of 0, as the screen starts.
        s.page = std::clamp(s.page, std::min(1, pages), pages);
        pk::ConSales_FindItems_Result reply;
        reply.result = 0;
        reply.found = std::int32_t(found.size());
        reply.page = s.page;
        // Page 3 starts at index 24. The max keeps page 0, sent when nothing was found, from
        // giving a negative start.
        for (size_t i = size_t(std::max(0, s.page - 1)) * kRowsPerPage;
             i < found.size() && reply.items.size() < kRowsPerPage; ++i)
            reply.items.push_back(record(found[i]));
        SEND(c, ConSales_FindItems_Result, reply);
    }
    void find(Conn& c, const pk::ConSales_FindItems& m)
    {
        // Stored whole before the page is sent, because sendPage reads the search from the
        // session.
        session(c).lastSearch = m;
        session(c).page = 1;
        sendPage(c);
    }
    void turnPage(Conn& c, std::int32_t button)
    {
        // Button 1 goes forward and any other value back. Stepping past either end is allowed
        // here, since sendPage pulls the page back into range.
        session(c).page += button == 1 ? 1 : -1;
        sendPage(c);
    }
    // 0 listed, 1 the item cannot be listed as asked, 2 too many listings, 3 the price is out of
    // range, 4 the fee cannot be paid, 5 the store did not take it.
    void listed(Conn& c, std::int32_t result)
    {
        pk::ConSales_GroundingItem_Result r{};
        r.result = result;
        SEND(c, ConSales_GroundingItem_Result, r);
    }
    // Puts up part or all of a stack from the bag. Every check that can refuse without touching
    // the bag comes first; then the pieces leave the bag, the fee is paid and the listing is
    // stored.
    void list(Conn& c, const pk::ConSales_GroundingItem& m)
    {
        GameItems* bag = items();
        // Fetched before take, as the listing needs the data id after the pieces have left the
        // bag.
        const std::optional<GameItems::Item> item = bag ? bag->item(c, m.itemId) : std::nullopt;
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        // A missing bag leaves item empty, so past this test bag is not null. Bound items cannot
        // be sold, and the count must lie within the stack.
        if (!item || item->bound || !ch || m.count < 1 || m.count > item->amount || m.currency < 0 || m.currency > 1 ||
            m.duration < 0 || m.duration > 2)
            return listed(c, 1);
        if (listings("WHERE seller = ?", c.characterId).size() >= kMaxListings)
            return listed(c, 2);
        // The upper limit applies to gold prices alone. It also keeps the conversion to money in
        // listingFee small: 9999 gold count as 99990000.
        if (m.price < 1 || (m.currency == 1 && m.price > 9999))
            return listed(c, 3);
        const std::int32_t fee = listingFee(m.price, m.currency, m.duration);
        if (bag->money(c) < fee)
            return listed(c, 4);
        if (!bag->take(c, m.itemId, m.count))
            return listed(c, 1);
        // The balance was compared with the fee above. The fee is for listing and is not returned
        // by takeDown.
        bag->pay(c, fee);
        if (!addListing(c.characterId, ch->name, item->dataId, m.count, m.price, m.currency, m.duration))
            return listed(c, 5);
        listed(c, 0);
    }
    void sendOwn(Conn& c)
    {
        pk::ConSales_GetSelfSell_Result reply;
        for (const Listing& l : listings("WHERE seller = ?", c.characterId))
            reply.items.push_back(record(l));
        SEND(c, ConSales_GetSelfSell_Result, reply);
    }
    void remove(std::int64_t id)
    {
        Store::Statement s(server.store(), "DELETE FROM shop_listings WHERE id = ?");
        s.bind(id);
        s.done();
    }
    // Scope 1 answers a request for all listings, 0 one for a single listing. Result 0 done, 1 no
    // such listing, 3 the items did not go into the bag, 4 another seller's.
    void takenDown(Conn& c, std::int32_t scope, std::int32_t result)
    {
        pk::ConSales_TakeDown_Result r{};
        r.scope = scope;
        r.result = result;
        SEND(c, ConSales_TakeDown_Result, r);
    }
    // Id 0 stands for all of the character's own listings. A single one is read by its id and must
    // belong to the character who asks.
    void takeDown(Conn& c, std::int64_t id)
    {
        GameItems* bag = items();
        std::vector<Listing> down;
        if (id == 0) {
            down = listings("WHERE seller = ?", c.characterId);
        } else {
            std::vector<Listing> one = listings("WHERE id = ?", id);
            if (one.empty())
                return takenDown(c, 0, 1);
            if (one[0].seller != c.characterId)
                return takenDown(c, 0, 4);
            down = one;
        }
        for (const Listing& l : down) {
            // Given back before the listing is deleted, so a full bag loses nothing. With several
            // listings the first that fails ends the loop: those before it are back in the bag, it
            // and the rest stay up for sale.
            if (!bag || !bag->give(c, l.dataId, l.count))
                return takenDown(c, id == 0 ? 1 : 0, 3);
            remove(l.id);
        }
        takenDown(c, id == 0 ? 1 : 0, 0);
    }
    // 0 bought, 1 the listing is gone, 2 money or gold short, 3 the buyer's own listing, 4 the
    // items did not go into the bag.
    void bought(Conn& c, std::int8_t result)
    {
        pk::ConSales_BuyItem_Result r{};
        r.result = result;
        SEND(c, ConSales_BuyItem_Result, r);
    }
    // Buys a whole listing. It is read again by id, not taken from the page the client saw, so one
    // sold or taken down since answers 1.
    void buyListing(Conn& c, std::int64_t id)
    {
        const std::vector<Listing> one = listings("WHERE id = ?", id);
        if (one.empty())
            return bought(c, 1);
        const Listing& l = one[0];
        if (l.seller == c.characterId)
            return bought(c, 3);
        GameItems* bag = items();
        Purse buyer = purse(c.characterId);
        const bool gold = l.currency == 1;
        // Gold lies in this feature's purse and money with GameItems, hence the two ways to check
        // here and to pay below.
        if (!bag || (gold ? buyer.gold < l.price : bag->money(c) < l.price))
            return bought(c, 2);
        // Given before payment, so a bag without room costs the buyer nothing and leaves the
        // listing up.
        if (!bag->give(c, l.dataId, l.count))
            return bought(c, 4);
        if (gold) {
            buyer.gold -= l.price;
            savePurse(c.characterId, buyer);
            sendGold(c, buyer);
        } else {
            bag->pay(c, l.price);
        }
        remove(l.id);
        // The seller may be away, so the price is written down as owed, in one of the two columns.
        // payProceeds hands it out at once to a seller in the world, and otherwise on the next
        // entry.
        Store::Statement owed(server.store(), "INSERT INTO shop_proceeds (character_id, money, gold) VALUES (?, ?, ?)");
        owed.bind(l.seller).bind(gold ? 0 : l.price).bind(gold ? l.price : 0);
        owed.done();
        if (Conn* seller = server.worldConn(l.seller))
            payProceeds(*seller);
        bought(c, 0);
    }
    // What the character's sold listings brought, into its purse.
    void payProceeds(Conn& c)
    {
        // Called on world entry and right after a sale. It adds up all rows owed to the character,
        // so several sales made while away arrive as one sum.
        std::int64_t money = 0, gold = 0;
        {
            // The inner block ends the reading statement before the same rows are deleted.
            Store::Statement s(server.store(), "SELECT money, gold FROM shop_proceeds WHERE character_id = ?");
            s.bind(c.characterId);
            while (s.row()) {
                money += s.integer(0);
                gold += s.integer(1);
            }
        }
        if (money == 0 && gold == 0)
            return;
        // Deleted before the amounts are credited, so that a stop between the two cannot pay them
        // a second time.
        Store::Statement clear(server.store(), "DELETE FROM shop_proceeds WHERE character_id = ?");
        clear.bind(c.characterId);
        clear.done();
        if (money > 0 && items())
            items()->earn(c, money);
        if (gold > 0) {
            Purse p = purse(c.characterId);
            // Added in 64 bits and capped at the largest value the purse can hold, where a plain
            // addition could overflow.
            p.gold = static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, p.gold + gold));
            savePurse(c.characterId, p);
            sendGold(c, p);
        }
    }
    // What another player has on sale. The name comes with the listings; a seller with none is
    // looked up in the store, and if the id is unknown there too the name stays empty.
    void sendStall(Conn& c, std::int64_t playerId)
    {
        pk::GS2U_CheckPlayerConSalesItem_Result reply;
        reply.playerId = playerId;
        for (const Listing& l : listings("WHERE seller = ?", playerId)) {
            reply.name = l.sellerName;
            reply.items.push_back(record(l));
        }
        if (reply.name.empty())
            if (std::optional<Store::Character> ch = server.store().character(playerId))
                reply.name = ch->name;
        SEND(c, GS2U_CheckPlayerConSalesItem_Result, reply);
    }

    // ---- the side-bag stores and the credit shop ----
    template <class T, class Handle>
    bool storeRequest(Conn&, pk::Reader& in, bool (*read)(pk::Reader&, T&), Handle handle)
    {
        // Looks at the store id on a copy of the reader. For a store other than these three the
        // message stays unread and false is returned; otherwise it is read for real and passed to
        // the handler.
        pk::Reader peek = in;
        T m{};
        if (!read(peek, m) || (m.storeId != kTokenStore && m.storeId != kItemStore && m.storeId != kPointStore))
            return false;
        take(in, read, handle);
        return true;
    }
    // Each store has its own list message. The last branch takes any other id as the points store,
    // which holds because storeRequest and storeCommand let through the three ids alone.
    void sendStore(Conn& c, std::int32_t storeId)
    {
        if (storeId == kTokenStore) {
            pk::GetTokenStoreItemListAck list;
            list.storeId = storeId;
            for (const TokenGoods& g : kTokenGoods)
                list.items.push_back({0, g.item, g.price, g.page, 0});
            SEND(c, GetTokenStoreItemListAck, list);
        } else if (storeId == kItemStore) {
            pk::GetNPCItemStoreItemListAck list;
            list.storeId = storeId;
            for (const ExchangeGoods& g : kExchangeGoods)
                list.items.push_back({0, g.currency, g.page, g.item, g.price, 0});
            SEND(c, GetNPCItemStoreItemListAck, list);
        } else {
            pk::GetNPCHonorAndCreditStoreItemListAck list;
            list.storeId = storeId;
            for (const PointGoods& g : kPointGoods)
                list.items.push_back({g.item, 0, g.price, g.page});
            SEND(c, GetNPCHonorAndCreditStoreItemListAck, list);
        }
    }
    // One answer for all three stores: 1, 8 and 9 are purchases in the token, item and points
    // stores; 2 the items were not given; 4 to 6 a token short; 7 the exchange item short; 11
    // honour short; 10 credit short or any other refusal.
    void storeAck(Conn& c, std::int32_t result)
    {
        pk::BuyItemAck ack{};
        ack.result = result;
        SEND(c, BuyItemAck, ack);
    }
    void storeBuy(Conn& c, const pk::RequestBuyItem& m)
    {
        GameItems* bag = items();
        if (!bag || m.count < 1)
            return storeAck(c, 10);
        if (m.storeId == kTokenStore) {
            for (const TokenGoods& g : kTokenGoods) {
                if (g.item != m.itemDataId)
                    continue;
                const std::int32_t cost = g.price * m.count;
                // The page decides both the token and the answer: item 6001 is on page 2, so it is
                // paid with token 5003, and too few of them answers 6.
                if (bag->count(c, kTokens[g.page]) < cost)
                    return storeAck(c, 4 + g.page);
                if (!bag->give(c, g.item, m.count))
                    return storeAck(c, 2);
                // Taken after the goods went into the bag, so a failed give leaves the tokens
                // where they are.
                bag->consume(c, kTokens[g.page], cost);
                return storeAck(c, 1);
            }
        } else if (m.storeId == kItemStore) {
            for (const ExchangeGoods& g : kExchangeGoods) {
                if (g.item != m.itemDataId)
                    continue;
                const std::int32_t cost = g.price * m.count;
                if (bag->count(c, g.currency) < cost)
                    return storeAck(c, 7);
                // Same order as in the token store: goods first, then the currency items.
                if (!bag->give(c, g.item, m.count))
                    return storeAck(c, 2);
                bag->consume(c, g.currency, cost);
                return storeAck(c, 8);
            }
        }
        // Reached for an item the store does not sell, and for the points store, whose goods are
        // bought by another message.
        storeAck(c, 10);
    }
    // Buys from the points store: page 0 of the request is paid with credit, page 1 with honour.
    void pointBuy(Conn& c, const pk::RequestHonorAndCreditBuyItem& m)
    {
        GameItems* bag = items();
        for (const PointGoods& g : kPointGoods) {
            // The table's pages count from 1. Item 1003 stands on page 1, so it is found with
            // request page 0 and not with 1. A bad count or a missing bag skips every entry too
            // and ends in the refusal below.
            if (g.item != m.itemDataId || g.page != m.page + 1 || m.count < 1 || !bag)
                continue;
            Purse p = purse(c.characterId);
            // A reference into p, so the subtraction below changes the purse that is then saved.
            std::int32_t& balance = m.page == 0 ? p.credit : p.honour;
            // In 64 bits, since the count comes from the client; once it is known not to exceed
            // the balance, it fits the cast below.
            const std::int64_t cost = std::int64_t(g.price) * m.count;
            if (balance < cost)
                return storeAck(c, m.page == 0 ? 10 : 11);
            if (!bag->give(c, g.item, m.count))
                return storeAck(c, 2);
            balance -= std::int32_t(cost);
            savePurse(c.characterId, p);
            sendPoints(c, p);
            return storeAck(c, 9);
        }
        storeAck(c, 10);
    }
    void sendCreditShop(Conn& c)
    {
        pk::GS2U_PointShopCfgList list;
        for (const CreditGoods& g : kCreditGoods)
            list.items.push_back({g.item, g.page, g.price, g.key});
        SEND(c, GS2U_PointShopCfgList, list);
    }
    // 0 bought, -1 not sold here, -2 the items were not given, -3 points short, -4 a count below
    // 1.
    void creditAck(Conn& c, std::int8_t result)
    {
        pk::GS2U_BuyPointShopItemAck ack{};
        ack.result = result;
        SEND(c, GS2U_BuyPointShopItemAck, ack);
    }
    // Pays from the purse's shop points. Eight of item 1001 cost 80 of the 300 a new character
    // has. As in the other shops, the goods are given before the balance is lowered.
    void creditBuy(Conn& c, const pk::U2GS_BuyPointShopItem& m)
    {
        for (const CreditGoods& g : kCreditGoods) {
            if (g.item != m.itemDataId)
                continue;
            if (m.count < 1)
                return creditAck(c, -4);
            Purse p = purse(c.characterId);
            const std::int64_t cost = std::int64_t(g.price) * m.count;
            if (p.points < cost)
                return creditAck(c, -3);
            if (!items() || !items()->give(c, g.item, m.count))
                return creditAck(c, -2);
            p.points -= std::int32_t(cost);
            savePurse(c.characterId, p);
            sendPoints(c, p);
            return creditAck(c, 0);
        }
        creditAck(c, -1);
    }

    // ---- the gold bowl ----
    void fillBowl(Conn& c)
    {
        // One use of the gold bowl: gold goes in, money and bowl experience come out. The answer
        // is 1 done, 2 gold short, 3 no uses left.
        Purse p = purse(c.characterId);
        pk::U2GS_StartGiveGoldResult r{};
        // Filled with the present state first, so a refusal still tells the client where the bowl
        // stands.
        r.goesUsed = static_cast<std::int8_t>(p.bowlUses);
        r.level = p.bowlLevel;
        r.exp = p.bowlExp;
        // Must come before the next test, which uses the count as an index into the five rows.
        if (p.bowlUses >= 5) {
            r.result = 3;
        } else if (p.gold < kBowlNeed[p.bowlUses][0]) {
            r.result = 2;
        } else {
            // The rate and the level are read before the use is counted and before a level is
            // gained: this use pays at the level it began with.
            const std::int32_t rate = kBowlNeed[p.bowlUses][1];
            const std::int32_t level = std::clamp(p.bowlLevel, 1, 3);
            // At level 2 the third use pays 2000 x 15000 / 10000 = 3000 money.
            const std::int32_t money =
                static_cast<std::int32_t>(float(kBowlLevels[level - 1][1]) * float(rate) / 10000.f);
            p.gold -= kBowlNeed[p.bowlUses][0];
            ++p.bowlUses;
            p.bowlExp += kBowlExp;
            // The surplus carries over: at 30 a use, the fourth brings 120, which makes level 2
            // with 20 left. Level 3 is the last; experience goes on adding up there.
            if (p.bowlLevel < 3 && p.bowlExp >= kBowlLevels[p.bowlLevel - 1][0]) {
                p.bowlExp -= kBowlLevels[p.bowlLevel - 1][0];
                ++p.bowlLevel;
            }
            savePurse(c.characterId, p);
            sendGold(c, p);
            if (items())
                items()->earn(c, money);
            // The size of the win follows the rate: 10000 gives 1, 12000 and 15000 give 2, 20000
            // and 30000 give 3.
            r.winKind = static_cast<std::int8_t>(rate >= 20000 ? 3 : rate > 10000 ? 2 : 1);
            // Replaces the state filled in above with the one after this use.
            r.goesUsed = static_cast<std::int8_t>(p.bowlUses);
            r.exp = p.bowlExp;
            r.level = p.bowlLevel;
            r.amount = money;
            r.result = 1;
        }
        SEND(c, U2GS_StartGiveGoldResult, r);
    }

    // ---- control commands ----
    std::optional<Answer> purseCommand(const std::vector<std::string>& w, const char* usage)
    {
        if (w.size() < 2)
            return Answer{false, std::string("usage: ") + usage};
        const std::optional<std::int64_t> id = characterNamed(w[0]);
        if (!id)
            return Answer{false, "no character " + w[0]};
        // Starts from the stored purse, so balances the command does not name keep their value.
        Purse p = purse(*id);
        for (size_t i = 1; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            std::int64_t v = 0;
            // A word without "=" is the gold amount: "900 bound=50" sets gold to 900 and bound
            // gold to 50. A repeated key takes the last value.
            const std::string key = eq == std::string::npos ? "gold" : w[i].substr(0, eq);
            // The range is checked in 64 bits, so the casts below cannot change a value.
            if (!number(eq == std::string::npos ? w[i] : w[i].substr(eq + 1), v) || v < 0 || v > INT32_MAX)
                return Answer{false, std::string("usage: ") + usage};
            if (key == "gold")
                p.gold = std::int32_t(v);
            else if (key == "bound")
                p.boundGold = std::int32_t(v);
            else if (key == "credit")
                p.credit = std::int32_t(v);
            else if (key == "honour")
                p.honour = std::int32_t(v);
            else if (key == "shop")
                p.points = std::int32_t(v);
            else
                return Answer{false, std::string("usage: ") + usage};
        }
        // Saved after all words were understood, so one bad word leaves every balance as it was.
        savePurse(*id, p);
        // A character in the world sees the new balances at once; one who is away gets them on the
        // next entry.
        if (Conn* c = server.worldConn(*id)) {
            sendGold(*c, p);
            sendPoints(*c, p);
        }
        return Answer{true, w[0]};
    }
    std::optional<Answer> vipCommand(const std::vector<std::string>& w)
    {
        std::int64_t level = 0, days = 0;
        if (w.size() != 3 || !number(w[1], level) || !number(w[2], days) || level < 0 || level > 5 || days < -3650 ||
            days > 3650)
            return Answer{false, "usage: vip NAME LEVEL DAYS (level 0-5; days below 0: ended that long ago)"};
        const std::optional<std::int64_t> id = characterNamed(w[0]);
        if (!id)
            return Answer{false, "no character " + w[0]};
        Purse p = purse(*id);
        p.vipLevel = std::int32_t(level);
        // Stored as an end time, not as days, so it runs on while the character is away. With -2
        // days it lies 172800 seconds in the past.
        p.vipUntil = nowSeconds() + days * 86400;
        savePurse(*id, p);
        // Sent for level 0 as well, unlike on world entry: a client that was showing a VIP level
        // has to learn that it is gone.
        if (Conn* c = server.worldConn(*id)) {
            pk::GS2U_VipInfo vip{};
            vip.vipLevel = p.vipLevel;
            vip.expiry = static_cast<std::int32_t>(p.vipUntil);
            vip.timeLeft = static_cast<std::int32_t>(std::max<std::int64_t>(0, days * 86400));
            SEND(*c, GS2U_VipInfo, vip);
        }
        return Answer{true, w[0]};
    }
    // A listing of a made-up seller, who is no character (id 0): bought, its proceeds
    // are owed to nobody who comes into the world.
    std::optional<Answer> consignCommand(const std::vector<std::string>& w)
    {
        static const char* kUsage = "usage: consign SELLER ITEM COUNT PRICE [gold]";
        std::int64_t dataId = 0, count = 0, price = 0;
        if (w.size() < 4 || w.size() > 5 || !number(w[1], dataId) || !number(w[2], count) || !number(w[3], price) ||
            (w.size() == 5 && w[4] != "gold"))
            return Answer{false, kUsage};
        // The seller shows in every buyer's list as a player's name would.
        if (checkName(w[0], {}) != NameCheck::Ok)
            return Answer{false, "SELLER must be a valid character name"};
        // The range is tested before the cast. Without it 4294967397, which is 2^32 + 101, would
        // turn into the sample item 101.
        if (dataId < std::numeric_limits<std::int32_t>::min() || dataId > std::numeric_limits<std::int32_t>::max() ||
            !kKinds.count(static_cast<std::int32_t>(dataId)))
            return Answer{false, "no sample item " + w[1]};
        if (count < 1 || count > 99 || price < 1 || price > std::numeric_limits<std::int32_t>::max())
            return Answer{false, "COUNT 1 to 99, PRICE 1 to 2147483647"};
        // All made-up sellers share id 0, so the limit covers them together, whatever names they
        // are given.
        if (listings("WHERE seller = ?", 0).size() >= kMaxListings)
            return Answer{false, "the made-up sellers have " + std::to_string(kMaxListings) + " listings"};
        // The last argument is the duration: 1, a day. No fee is taken.
        if (!addListing(0, w[0], static_cast<std::int32_t>(dataId), static_cast<std::int32_t>(count),
                        static_cast<std::int32_t>(price), w.size() == 5 ? 1 : 0, 1))
            return Answer{false, "the store did not take the listing"};
        // Listings come ordered by id and new ids grow, so the last one of seller 0 is the one
        // just added.
        return Answer{true, w[0] + " " + std::to_string(listings("WHERE seller = ?", 0).back().id)};
    }

    // Opens a store on a client without its having asked, by sending it the store's list.
    std::optional<Answer> storeCommand(const std::vector<std::string>& w)
    {
        static const std::map<std::string, std::int32_t> kStores = {
            {"token", kTokenStore}, {"items", kItemStore}, {"points", kPointStore}};
        if (w.empty() || w.size() > 2 || !kStores.count(w[0]))
            return Answer{false, "usage: store token|items|points [game|CONN]"};
        // Without a second word the connection is looked up under "game".
        Conn* c = server.findConn(w.size() == 2 ? w[1] : "game");
        if (!c || c->stage != PlayServer::Stage::World)
            return Answer{false, "no character of that connection is in the world"};
        sendStore(*c, kStores.at(w[0]));
        return Answer{true, std::to_string(c->id)};
    }

    // Entries are made on world entry or first use and erased when the connection closes.
    std::map<int, Session> sessions_;             // by connection
    // Held in memory and not in the store, so a wait survives a reconnect but not a restart of the
    // server.
    std::map<std::int64_t, std::int64_t> waits_;  // character -> when its password's wait ends
    // 72 hours unless the gold-wait command changes it.
    std::int64_t waitSeconds_ = 72 * 3600;
};

}  // namespace

QV_GAME_FEATURE(GameShops)
