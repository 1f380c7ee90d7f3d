// The game server's items: the hero's bag sent on entering the world, item use, the NPC
// shop (goods, buying, selling, buying back), a trade in which the server plays the other
// player, and compounding. Each character's items live in memory for the server's run.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameItems.h"

#include "PlayServer.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_world.h"

namespace {

// What the server knows of the sample item table: stack size, unit price (what the shop
// pays and asks for a sold piece), and whether it may be traded.
struct ItemKind {
    std::int32_t maxAmount = 1;
    std::int32_t price = 0;
    bool tradable = true;
};
// The table is one static map for the whole process, so a kind changed through knowKind holds for
// each character at once. The function-local static is built on first use, which spares callers
// from caring about the order in which globals are initialised.
std::map<std::int32_t, ItemKind>& itemKinds()
{
    static std::map<std::int32_t, ItemKind> kinds = {
        {101, {99, 50, true}},   {102, {99, 50, true}},   {1001, {99, 10, true}}, {1002, {99, 12, true}},
        {1003, {99, 60, true}},  {1004, {20, 300, true}}, {2001, {99, 0, true}},  {3001, {99, 20, true}},
        {4001, {1, 100, false}}, {4002, {1, 0, false}},   {12203, {1, 0, true}},
    };
    return kinds;
}
// Returns a copy, and for an unknown id the defaults: stack size 1, price 0, tradable. So an
// unlisted item takes one cell per piece, can be traded, and is refused by sell because its price
// is not above 0.
ItemKind kindOf(std::int32_t dataId)
{
    const auto it = itemKinds().find(dataId);
    return it != itemKinds().end() ? it->second : ItemKind{};
}

// The one store: its goods (item data id, unit price).
constexpr std::int32_t kStoreId = 1;
// These prices are used by buy and sendGoods, while sell and buyBack take theirs from itemKinds.
// The two tables agree for these three kinds at the start, but a price set through knowKind does
// not reach this list, so change both together.
const std::vector<std::pair<std::int32_t, std::int32_t>> kGoods = {{1001, 10}, {1002, 12}, {3001, 20}};

// The recipes: the product, its materials (data id, count), money and experience.
struct Recipe {
    std::int32_t product;
    std::vector<std::pair<std::int32_t, std::int32_t>> materials;
    std::int32_t money;
    std::int32_t exp;
};
// Each count is for one product and is multiplied by the number of compounds asked for. The first
// entry is also the one enter names as the current compound, so reordering the list changes what
// the client is told on entry.
const std::vector<Recipe> kRecipes = {
    {1003, {{1001, 2}, {1002, 2}, {2001, 1}}, 100, 10},
    {1004, {{1003, 3}}, 500, 30},
};
// Experience a compound level needs to be left (the sample "compoundLevel" rows).
const std::vector<std::pair<std::int32_t, std::int32_t>> kLevelExp = {{1, 100}, {2, 300}, {3, 900}};

// The mixed bag of a character's first world entry: data id, cell, amount, bound.
struct StartItem {
    std::int32_t dataId;
    std::int16_t cell;
    std::int32_t amount;
    bool bound;
};
// Cells must be distinct and below kBagCells, since nothing checks them when the bag is filled.
// Cell 7 is left empty, so a sort on a fresh bag has something to do: 3001 moves from cell 8 to
// cell 7.
const std::vector<StartItem> kStartBag = {
    {1001, 0, 5, false}, {1002, 1, 4, false}, {2001, 2, 2, false},  {1003, 3, 1, false},
    {4001, 4, 1, false}, {4002, 5, 1, true},  {12203, 6, 1, false}, {3001, 8, 2, false},
};
constexpr std::int32_t kStartMoney = 1000;  // as the hero's base record says
constexpr int kBagCells = 108;
constexpr std::size_t kBuyBackKept = 10;

// The other player's side of a trade: what it puts in on opening.
constexpr std::int32_t kOfferDataId = 1004;
constexpr std::int32_t kOfferCount = 1;
constexpr std::int32_t kOfferMoney = 25;
// The trader: a player the server puts near the hero on each world entry.
constexpr std::int64_t kTraderId = 2'000'000'001;
constexpr const char* kTraderName = "Trader";
// Where it stands from the hero's entry, in map pixels: above it, west of the pond and off
// the way to the slime, so that the two players' names stand clear of each other, and above
// the row low on the left where the reminder icons settle, which would cover it, and left
// of the quest tracker's strip.
constexpr int kTraderDx = -26;
constexpr int kTraderDy = 200;

// Result codes the client reads.
constexpr std::int32_t kUseNoItem = -1;
constexpr std::int32_t kUseDone = 1;
constexpr std::int32_t kBuyDone = 0;
constexpr std::int32_t kBuyNoRoom = 2;
constexpr std::int32_t kBuyNoMoney = 3;
constexpr std::int32_t kBuyNotSold = 10;
constexpr std::int8_t kPutInNoItem = 0;
constexpr std::int8_t kPutInRefused = 1;  // bound or not tradable
constexpr std::int8_t kPutInFull = 2;
constexpr std::int8_t kPutInLocked = 3;
constexpr std::int8_t kPutInDone = 4;
constexpr std::int8_t kTradeCancelled = 0;  // end codes of CancelTrade_S2C
constexpr std::int8_t kTradeDone = 1;
constexpr std::int8_t kCompoundDone = 0;
constexpr std::int8_t kCompoundUnknown = 1;
constexpr std::int8_t kCompoundNoMaterials = 2;
constexpr std::int8_t kCompoundNoMoney = 3;
constexpr std::size_t kTradeCells = 6;

}  // namespace

// What the server keeps for one character between messages and across connections. The bag holds
// at most one item per cell in no fixed order, as position comes from the cell field. Pointers
// handed out by find and at point into the bag vector, so adding or removing an item makes them
// invalid.
struct GameItems::CharacterItems {
    struct Item {
        std::int64_t id = 0;
        std::int32_t dataId = 0;
        std::int16_t cell = 0;
        std::int32_t amount = 0;
        bool bound = false;
        std::int32_t param1 = 0;  // a rune's property type and value
        std::int32_t param2 = 0;
    };
    // One entry of a side's offer. For the hero's side the id is that of a bag item and the count
    // may be less than its amount. For the other side the id is a fresh number with no bag item
    // behind it.
    struct Offer {
        std::int64_t id = 0;
        std::int32_t dataId = 0;
        std::int32_t count = 0;
    };
    // A default-made Trade is a closed one, so assigning {} both clears the offers and ends the
    // trade. The own fields are the hero's side and the other fields the side played by the
    // server.
    struct Trade {
        bool open = false;
        std::int64_t partnerId = 0;
        std::string partnerName;
        std::vector<Offer> own, other;
        std::int32_t ownMoney = 0, otherMoney = 0;
        bool ownLocked = false, otherLocked = false, ownAffirmed = false, otherAffirmed = false;
    };

    std::vector<Item> bag;      // location 0
    std::vector<Item> buyBack;  // oldest first
    std::int32_t money = kStartMoney;
    // The next free item id, counting upward. Zero means that the character has not yet entered
    // the world, which is how enter knows to hand out the start bag.
    std::int64_t nextId = 0;
    std::int32_t compoundExp = 0;
    std::int32_t compoundLevel = 1;
    Trade trade;

    Item* find(std::int64_t id)
    {
        auto it = std::find_if(bag.begin(), bag.end(), [&](const Item& i) { return i.id == id; });
        return it != bag.end() ? &*it : nullptr;
    }
    Item* at(std::int16_t cell)
    {
        auto it = std::find_if(bag.begin(), bag.end(), [&](const Item& i) { return i.cell == cell; });
        return it != bag.end() ? &*it : nullptr;
    }
    // Tries the cells from 0 upward and returns the lowest empty one, so new items fill gaps
    // first. In the start bag that is cell 7. An empty result means that all 108 cells are taken.
    std::optional<std::int16_t> freeCell() const
    {
        for (std::int16_t cell = 0; cell < kBagCells; ++cell)
            if (std::none_of(bag.begin(), bag.end(), [&](const Item& i) { return i.cell == cell; }))
                return cell;
        return std::nullopt;
    }
    // Sums over all stacks of the kind, bound ones included. The sum is made in 64 bits and capped
    // at INT32_MAX, so large stacks cannot wrap it into a negative number.
    std::int32_t count(std::int32_t dataId) const
    {
        std::int64_t n = 0;
        for (const Item& i : bag)
            n += i.dataId == dataId ? i.amount : 0;
        return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
    }
    // Free cells the pieces need beyond what fits on unbound stacks of that kind.
    int cellsNeeded(std::int32_t dataId, std::int64_t pieces) const
    {
        // knowKind accepts any stack size, so it is raised to at least 1 here; a 0 would otherwise
        // be the divisor below.
        const std::int32_t max = std::max(1, kindOf(dataId).maxAmount);
        for (const Item& i : bag)
            if (i.dataId == dataId && !i.bound)
                pieces -= std::max(0, max - i.amount);
        return pieces <= 0 ? 0 : static_cast<int>((pieces + max - 1) / max);
    }
    // Counts items rather than looking at cells, which is right only as long as no two items share
    // a cell.
    int freeCells() const { return kBagCells - static_cast<int>(bag.size()); }
};

// Plays the item messages of one connection's character.
class ItemPlay {
    // GameItems::consume calls the private consume below, which needs this.
    friend class GameItems;

public:
    ItemPlay(PlayServer& server, PlayServer::Conn& c, GameItems::CharacterItems& items)
        : server_(server), c_(c), items_(items)
    {
    }

    // Runs on each world entry, not just the first: the stored bag, money and compound state are
    // sent again, and the trader is shown again. Only the start bag is tied to the first entry.
    void enter()
    {
        items_.trade = {};  // a trade does not outlive the connection
        if (items_.nextId == 0) {
            // Spaces the ids of different characters apart: character 7 starts at 7001, and its
            // eight start items take 7001 to 7008. Being nonzero afterwards, nextId also keeps a
            // later entry from filling the bag twice.
            items_.nextId = c_.characterId * 1000 + 1;
            for (const StartItem& s : kStartBag)
                items_.bag.push_back({items_.nextId++, s.dataId, s.cell, s.amount, s.bound, 0, 0});
        }
        pk::PlayerBagInit init;
        for (const auto& item : items_.bag)
            init.items.push_back(info(item));
        SEND(c_, PlayerBagInit, init);
        sendMoney();
        pk::CompoundBaseInfo compound{};
        compound.exp = items_.compoundExp;
        compound.level = items_.compoundLevel;
        compound.compoundId = kRecipes.front().product;
        SEND(c_, CompoundBaseInfo, compound);
        pk::LookInfoPlayerList players;
        pk::LookInfoPlayer trader;
        trader.playerId = kTraderId;
        trader.name = kTraderName;
        trader.hpPercent = 100;
        trader.x = static_cast<std::int16_t>(server_.entryPlace().x + kTraderDx);
        trader.y = static_cast<std::int16_t>(server_.entryPlace().y + kTraderDy);
        trader.speed = 100;
        trader.level = 10;
        players.players.push_back(trader);
        SEND(c_, LookInfoPlayerList, players);
    }

    // Turns one client message into a call of the matching handler. The result says whether the
    // message belongs to this feature, not whether the request succeeded: a refused purchase or a
    // trade message without a trade still returns true.
    bool message(int id, pk::Reader& in)
    {
        switch (id) {
        case pk::MSG_PlayerRequestUseItem:
            take(in, pk::ReadPlayerRequestUseItem, [&](const auto& m) { use(m); });
            return true;
        case pk::MSG_RequestPlayerBagOrder:
            take(in, pk::ReadRequestPlayerBagOrder, [&](const auto& m) { order(m.location); });
            return true;
        case pk::MSG_VIPPlayerOpenVIPStoreRequest: sendGoods(kStoreId); return true;
        // Store requests are claimed only when they name this shop. The check reads a copy of the
        // reader, so on false the request is still unread for whoever handles it next.
        case pk::MSG_RequestGetNpcStoreItemList:
            if (!ownStore(in, pk::ReadRequestGetNpcStoreItemList))
                return false;  // another feature's store
            take(in, pk::ReadRequestGetNpcStoreItemList, [&](const auto& m) { sendGoods(m.storeId); });
            return true;
        case pk::MSG_RequestBuyItem:
            if (!ownStore(in, pk::ReadRequestBuyItem))
                return false;
            take(in, pk::ReadRequestBuyItem, [&](const auto& m) { buy(m.itemDataId, m.count); });
            return true;
        case pk::MSG_RequestSellItem:
            take(in, pk::ReadRequestSellItem, [&](const auto& m) { sell(m.itemId); });
            return true;
        case pk::MSG_GetNpcStoreBackBuyItemList: sendBuyBack(); return true;
        case pk::MSG_RequestBackBuyItem:
            take(in, pk::ReadRequestBackBuyItem, [&](const auto& m) { buyBack(m.itemId); });
            return true;
        case pk::MSG_TradeAsk:
            take(in, pk::ReadTradeAsk, [&](const auto& m) { invited(m.playerId, m.name); });
            return true;
        case pk::MSG_TradeInputItem_C2S:
            take(in, pk::ReadTradeInputItem_C2S, [&](const auto& m) { putIn(m.cell, m.itemId, m.count); });
            return true;
        case pk::MSG_TradeTakeOutItem_C2S:
            take(in, pk::ReadTradeTakeOutItem_C2S, [&](const auto& m) { takeOut(m.itemId); });
            return true;
        case pk::MSG_TradeChangeMoney_C2S:
            take(in, pk::ReadTradeChangeMoney_C2S, [&](const auto& m) { offerMoney(m.money); });
            return true;
        case pk::MSG_TradeLock_C2S:
            take(in, pk::ReadTradeLock_C2S, [&](const auto& m) { lock(m.lock != 0); });
            return true;
        case pk::MSG_TradeAffirm_C2S:
            take(in, pk::ReadTradeAffirm_C2S, [&](const auto& m) { affirm(m.confirm != 0); });
            return true;
        // The message carries nothing that is needed here, so it is not read. Without an open
        // trade the request is just reported as ignored.
        case pk::MSG_CancelTrade_C2S:
            if (tradeOpen("CancelTrade_C2S"))
                endTrade(kTradeCancelled);
            return true;
        case pk::MSG_StartCompound:
            take(in, pk::ReadStartCompound, [&](const auto& m) { compound(m.itemDataId, 1); });
            return true;
        case pk::MSG_StartCompoundOneKey:
            take(in, pk::ReadStartCompoundOneKey, [&](const auto& m) { compound(m.itemDataId, m.count); });
            return true;
        default: return false;
        }
    }

    // The trader's trade, on the server's own command.
    void traderComes() { openTrade(kTraderId, kTraderName); }

    using Item = GameItems::CharacterItems::Item;

    // Both function pointers are typed on T, so a message paired with another message's size or
    // write function does not compile.
    template <class T>
    void send(PlayServer::Conn& c, int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        server_.send(c, id, msg, size, write);
    }

    // Builds the client's view of an item. The location is 0 even for items of the buy-back list,
    // and their cell is the one they had when sold.
    pk::ItemInfo info(const Item& item) const
    {
        pk::ItemInfo out{};
        out.itemId = item.id;
        out.ownerType = 1;
        out.ownerId = c_.characterId;
        out.location = 0;
        out.cell = item.cell;
        out.amount = item.amount;
        out.itemDataId = item.dataId;
        out.bound = item.bound ? 1 : 0;
        out.param1 = item.param1;
        out.param2 = item.param2;
        return out;
    }
    void sendMoney()
    {
        pk::PlayerMoneyChanged money{};
        money.kind = 0;
        money.amount = items_.money;
        SEND(c_, PlayerMoneyChanged, money);
    }
    // Changes the money and tells the client. A negative amount is income: pay(-25) adds 25. The
    // result is held between 0 and INT32_MAX, so a price above the balance would quietly leave 0;
    // callers therefore compare with the balance first.
    void pay(std::int64_t amount)
    {
        items_.money = static_cast<std::int32_t>(std::clamp<std::int64_t>(items_.money - amount, 0, INT32_MAX));
        sendMoney();
    }

    // Takes pieces off the item: a new amount, or the item destroyed at 0.
    void reduce(std::int64_t id, std::int32_t pieces)
    {
        Item* item = items_.find(id);
        if (!item)
            return;
        item->amount -= std::min(pieces, item->amount);
        if (item->amount > 0) {
            pk::PlayerItemAmountChanged changed{};
            changed.itemId = id;
            changed.amount = item->amount;
            SEND(c_, PlayerItemAmountChanged, changed);
            return;
        }
        // The id is captured by value in the function's parameter, not read through item, because
        // the erase moves the later items and item no longer points to the same one.
        items_.bag.erase(
            std::remove_if(items_.bag.begin(), items_.bag.end(), [&](const Item& i) { return i.id == id; }),
            items_.bag.end());
        pk::PlayerDestroyItem gone{};
        gone.itemId = id;
        SEND(c_, PlayerDestroyItem, gone);
    }
    // Puts pieces in the bag: first on unbound stacks of the kind, then in free cells.
    // The caller has checked the room (cellsNeeded).
    void give(std::int32_t dataId, std::int64_t pieces, bool bound = false, std::int32_t param1 = 0,
              std::int32_t param2 = 0)
    {
        const std::int32_t max = std::max(1, kindOf(dataId).maxAmount);
        for (Item& i : items_.bag) {
            if (pieces <= 0)
                return;
            if (i.dataId != dataId || i.bound || bound || i.amount >= max || i.param1 != param1 || i.param2 != param2)
                continue;
            const std::int32_t add = static_cast<std::int32_t>(std::min<std::int64_t>(max - i.amount, pieces));
            i.amount += add;
            pieces -= add;
            pk::PlayerItemAmountChanged changed{};
            changed.itemId = i.id;
            changed.amount = i.amount;
            SEND(c_, PlayerItemAmountChanged, changed);
        }
        while (pieces > 0) {
            const std::optional<std::int16_t> cell = items_.freeCell();
            if (!cell)
                return;
            const std::int32_t amount = static_cast<std::int32_t>(std::min<std::int64_t>(max, pieces));
            // The item gets its id and cell before the client hears of it, and freeCell is asked
            // again on each round because the item just added has taken a cell.
            items_.bag.push_back({items_.nextId++, dataId, *cell, amount, bound, param1, param2});
            pieces -= amount;
            pk::PlayerGetItem got;
            got.item = info(items_.bag.back());
            SEND(c_, PlayerGetItem, got);
        }
    }

private:
    // ---- use ----
    void use(const pk::PlayerRequestUseItem& m)
    {
        pk::PlayerUseItemResult result{};
        result.location = m.location;
        result.cell = m.cell;
        const Item* item = m.location == 0 ? items_.at(m.cell) : nullptr;
        if (!item || m.count < 1) {
            result.result = kUseNoItem;
        } else if (const std::optional<std::int32_t> played = server_.itemUsed(c_, item->id, item->dataId, m.count)) {
            result.result = *played;
        } else {
            reduce(item->id, m.count);
            result.result = kUseDone;
        }
        SEND(c_, PlayerUseItemResult, result);
    }

    // ---- sorting: the bag's items close up in cell order ----
    void order(std::int32_t location)
    {
        if (location == 0) {
            // Sorting by cell first means that each item moves to its own cell or a lower one, and
            // to one that the items before it have already left. The order the player sees is
            // kept.
            std::sort(items_.bag.begin(), items_.bag.end(),
                      [](const Item& a, const Item& b) { return a.cell < b.cell; });
            std::int16_t next = 0;
            for (Item& item : items_.bag) {
                if (item.cell != next) {
                    item.cell = next;
                    pk::PlayerItemLocationCellChanged moved{};
                    moved.itemId = item.id;
                    moved.location = 0;
                    moved.cell = next;
                    SEND(c_, PlayerItemLocationCellChanged, moved);
                }
                ++next;
            }
        }
        pk::PlayerBagOrderResult done{};
        done.location = location;
        SEND(c_, PlayerBagOrderResult, done);
    }

    // ---- shop ----
    // Whether a store request names this shop (read on a copy: the request stays unread).
    template <class T>
    static bool ownStore(const pk::Reader& in, bool (*read)(pk::Reader&, T&))
    {
        pk::Reader peek = in;
        T m{};
        return read(peek, m) && m.storeId == kStoreId;
    }
    void sendGoods(std::int32_t storeId)
    {
        pk::GetNpcStoreItemListAck list;
        list.storeId = storeId;
        for (const auto& [dataId, price] : kGoods) {
            pk::NpcStoreItemData goods{};
            goods.itemDataId = dataId;
            goods.price = price;
            list.items.push_back(goods);
        }
        SEND(c_, GetNpcStoreItemListAck, list);
    }
    // The answer to buying and to buying back alike, so both use the same result codes.
    void answerBuy(std::int32_t result)
    {
        pk::BuyItemAck ack{};
        ack.result = result;
        SEND(c_, BuyItemAck, ack);
    }
    // All checks come before the first change, so a refused purchase leaves money and bag as they
    // were. The codes are tested in the order not sold, no money, no room; a count below 1 is
    // answered as not sold.
    void buy(std::int32_t dataId, std::int32_t count)
    {
        const auto goods = std::find_if(kGoods.begin(), kGoods.end(), [&](const auto& g) { return g.first == dataId; });
        if (goods == kGoods.end() || count < 1)
            return answerBuy(kBuyNotSold);
        // Multiplied in 64 bits: 200,000,000 pieces at 12 would be 2,400,000,000, which does not
        // fit in 32 bits and could slip past the money check.
        const std::int64_t total = std::int64_t(goods->second) * count;
        if (total > items_.money)
            return answerBuy(kBuyNoMoney);
        if (items_.cellsNeeded(dataId, count) > items_.freeCells())
            return answerBuy(kBuyNoRoom);
        pay(total);
        give(dataId, count);
        answerBuy(kBuyDone);
    }
    // Sells the whole stack, as the request names no count. Kinds with price 0, such as 2001, are
    // refused and the client gets no answer message. Five pieces of 1001 at 10 bring 50, turning
    // 1000 into 1050.
    void sell(std::int64_t id)
    {
        Item* item = items_.find(id);
        const std::int32_t price = item ? kindOf(item->dataId).price : 0;
        if (!item || price <= 0) {
            server_.ignore(c_, "RequestSellItem", item ? "the shop does not buy it" : "no such item in the bag");
            return;
        }
        // A copy is needed here: reduce removes the item from the bag, after which the pointer
        // must not be used.
        const Item sold = *item;
        reduce(id, sold.amount);
        items_.buyBack.push_back(sold);
        // The list is oldest first, so dropping the front keeps the last 10 sales. An item dropped
        // here can no longer be bought back.
        if (items_.buyBack.size() > kBuyBackKept)
            items_.buyBack.erase(items_.buyBack.begin());
        pay(-std::int64_t(price) * sold.amount);
    }
    void sendBuyBack()
    {
        pk::GetNpcStoreBackBuyItemListAck list;
        for (const Item& item : items_.buyBack)
            list.items.push_back(info(item));
        SEND(c_, GetNpcStoreBackBuyItemListAck, list);
    }
    // The item returns as it was sold, with its id, amount, binding and params, but in the lowest
    // free cell. It is not merged into an existing stack, so a free cell is required even if a
    // stack has room.
    void buyBack(std::int64_t id)
    {
        auto it = std::find_if(items_.buyBack.begin(), items_.buyBack.end(), [&](const Item& i) { return i.id == id; });
        if (it == items_.buyBack.end())
            return answerBuy(kBuyNotSold);
        const std::int64_t total = std::int64_t(kindOf(it->dataId).price) * it->amount;
        if (total > items_.money)
            return answerBuy(kBuyNoMoney);
        const std::optional<std::int16_t> cell = items_.freeCell();
        if (!cell)
            return answerBuy(kBuyNoRoom);
        // Copied before the erase, which makes the iterator invalid.
        Item back = *it;
        items_.buyBack.erase(it);
        back.cell = *cell;
        items_.bag.push_back(back);
        pay(total);
        pk::PlayerGetItem got;
        got.item = info(back);
        SEND(c_, PlayerGetItem, got);
        answerBuy(kBuyDone);
    }

    // ---- trade: the server is the other player ----
    GameItems::CharacterItems::Trade& trade() { return items_.trade; }
    // The guard at the head of the trade handlers. Without an open trade it reports the request
    // under the given name, and the handler returns without changing or sending anything.
    bool tradeOpen(const char* name)
    {
        if (!trade().open)
            server_.ignore(c_, name, "no trade is open");
        return trade().open;
    }
    // In this message and in the affirm message, side 0 is the hero and side 1 the other player.
    void sendLock(int side, bool locked)
    {
        pk::TradeLock_S2C msg{};
        msg.side = static_cast<std::int8_t>(side);
        msg.lock = locked ? 1 : 0;
        SEND(c_, TradeLock_S2C, msg);
    }
    void sendAffirm(int side, bool affirmed)
    {
        pk::TradeAffirm_S2C msg{};
        msg.side = static_cast<std::int8_t>(side);
        msg.confirm = affirmed ? 1 : 0;
        SEND(c_, TradeAffirm_S2C, msg);
    }
    // An invitation is accepted at once by the server, with no waiting for an answer. It is
    // refused as busy during a running trade, which thus stays untouched, or when the hero invites
    // itself.
    void invited(std::int64_t playerId, const std::string& name)
    {
        if (trade().open || playerId == c_.characterId) {
            pk::TradeAskResult refused;
            refused.playerId = playerId;
            refused.name = name;
            refused.result = 3;  // busy
            SEND(c_, TradeAskResult, refused);
            return;
        }
        openTrade(playerId, name);
    }
    // Starts from a cleared trade, then tells the client in order: the trade exists, the item
    // offered, the money offered. The trade message comes first because the other two refer to it.
    void openTrade(std::int64_t playerId, const std::string& name)
    {
        trade() = {};
        trade().open = true;
        trade().partnerId = playerId;
        trade().partnerName = name;
        pk::CreateTrade created;
        created.playerId = playerId;
        created.name = name;
        created.result = 1;
        SEND(c_, CreateTrade, created);
        // The other player puts in its offer at once.
        const GameItems::CharacterItems::Offer offer{items_.nextId++, kOfferDataId, kOfferCount};
        trade().other.push_back(offer);
        pk::TradeInputItem_S2C in{};
        in.itemId = offer.id;
        in.itemDataId = offer.dataId;
        in.count = offer.count;
        SEND(c_, TradeInputItem_S2C, in);
        trade().otherMoney = kOfferMoney;
        pk::TradeChangeMoney_S2C money{};
        money.money = kOfferMoney;
        SEND(c_, TradeChangeMoney_S2C, money);
    }
    // Records an offer; the pieces stay in the bag until exchange. The conditions are tested in
    // order and the first that fails picks the code, and the missing item comes first because the
    // later tests look into it. An item can be offered once, so a second stack part needs a
    // take-out first.
    void putIn(std::int32_t cell, std::int64_t id, std::int32_t count)
    {
        if (!tradeOpen("TradeInputItem_C2S"))
            return;
        Item* item = items_.find(id);
        pk::TradeInputItemResult_S2C answer{};
        answer.itemId = id;
        answer.cell = cell;
        answer.count = count;
        const bool offered =
            std::any_of(trade().own.begin(), trade().own.end(), [&](const auto& o) { return o.id == id; });
        if (!item || item->cell != cell || count < 1 || count > item->amount || offered)
            answer.result = kPutInNoItem;
        else if (item->bound || !kindOf(item->dataId).tradable)
            answer.result = kPutInRefused;
        else if (trade().own.size() >= kTradeCells)
            answer.result = kPutInFull;
        else if (trade().ownLocked)
            answer.result = kPutInLocked;
        else
            answer.result = kPutInDone;
        if (item)
            answer.itemDataId = item->dataId;
        SEND(c_, TradeInputItemResult_S2C, answer);
        if (answer.result == kPutInDone)
            trade().own.push_back({id, item->dataId, count});
    }
    void takeOut(std::int64_t id)
    {
        if (!tradeOpen("TradeTakeOutItem_C2S"))
            return;
        auto& own = trade().own;
        const auto it = std::find_if(own.begin(), own.end(), [&](const auto& o) { return o.id == id; });
        pk::TradeTakeOutItemResult_S2C answer{};
        answer.itemId = id;
        // The lock is checked along with the search, so a locked offer cannot shrink. Erasing is
        // done only on success, when the iterator is known to point to an entry.
        answer.success = it != own.end() && !trade().ownLocked ? 1 : 0;
        if (answer.success)
            own.erase(it);
        SEND(c_, TradeTakeOutItemResult_S2C, answer);
    }
    // Sets the offer to this sum rather than adding to it, and 0 withdraws it. The money is not
    // set aside: it remains in the balance and is compared with it again in exchange.
    void offerMoney(std::int32_t money)
    {
        if (!tradeOpen("TradeChangeMoney_C2S"))
            return;
        pk::TradeChangeMoneyResult_S2C answer{};
        answer.money = money;
        answer.accepted = money >= 0 && money <= items_.money && !trade().ownLocked ? 1 : 0;
        if (answer.accepted)
            trade().ownMoney = money;
        SEND(c_, TradeChangeMoneyResult_S2C, answer);
    }
    void lock(bool locked)
    {
        if (!tradeOpen("TradeLock_C2S"))
            return;
        trade().ownLocked = locked;
        // Unlocking lets the offer change, so an earlier affirmation no longer stands for what is
        // on the table.
        if (!locked)
            trade().ownAffirmed = false;
        sendLock(0, locked);
        // The other player locks as soon as the hero does.
        if (locked && !trade().otherLocked) {
            trade().otherLocked = true;
            sendLock(1, true);
        }
    }
    // Both locks are required, so the offers are fixed when the exchange is made. Withdrawing the
    // affirmation is answered for side 0 and leaves the trade open.
    void affirm(bool affirmed)
    {
        if (!tradeOpen("TradeAffirm_C2S"))
            return;
        if (!trade().ownLocked || !trade().otherLocked) {
            server_.ignore(c_, "TradeAffirm_C2S", "both sides must be locked");
            return;
        }
        trade().ownAffirmed = affirmed;
        sendAffirm(0, affirmed);
        if (!affirmed)
            return;
        // The other player affirms too, and the exchange is made.
        trade().otherAffirmed = true;
        sendAffirm(1, true);
        exchange();
    }
    // Checks room and money, then moves both offers and closes the trade. It reads the offers
    // throughout, so endTrade, which clears them, has to come last.
    void exchange()
    {
        int cellsFreed = 0;
        for (const auto& o : trade().own)
            if (const Item* item = items_.find(o.id))
                cellsFreed += o.count >= item->amount;
        int cellsNeeded = 0;
        for (const auto& o : trade().other)
            cellsNeeded += items_.cellsNeeded(o.dataId, o.count);
        // The balance is compared again because buying and compounding are still possible after
        // the money was offered.
        if (cellsNeeded > items_.freeCells() + cellsFreed || trade().ownMoney > items_.money) {
            endTrade(kTradeCancelled);
            return;
        }
        for (const auto& o : trade().own)
            reduce(o.id, o.count);
        for (const auto& o : trade().other)
            give(o.dataId, o.count);
        // One net payment instead of two: offering 100 against the other side's 25 costs 75, and
        // offering nothing gives pay(-25), an income. Equal sums need no money message.
        if (trade().ownMoney != trade().otherMoney)
            pay(std::int64_t(trade().ownMoney) - trade().otherMoney);
        endTrade(kTradeDone);
    }
    // The same message ends a trade either way, and the reason tells a cancelled trade from a
    // completed one. The state is cleared before sending, so a new trade can start right after.
    void endTrade(std::int8_t code)
    {
        trade() = {};
        pk::CancelTrade_S2C end{};
        end.side = 0;
        end.reason = code;
        SEND(c_, CancelTrade_S2C, end);
    }

    // ---- compounding ----
    void answerCompound(std::int8_t result)
    {
        pk::StartCompoundResult answer{};
        answer.result = result;
        SEND(c_, StartCompoundResult, answer);
    }
    // All checks precede the first change. The start bag shows the numbers: two of 1003 take 4 of
    // the 5 pieces of 1001, all 4 of 1002, both of 2001, 200 money, and give 20 experience. With
    // the one already there, that makes the three that 1004 needs.
    void compound(std::int32_t product, std::int32_t times)
    {
        const auto recipe =
            std::find_if(kRecipes.begin(), kRecipes.end(), [&](const Recipe& r) { return r.product == product; });
        if (recipe == kRecipes.end() || times < 1)
            return answerCompound(kCompoundUnknown);
        // The product is taken in 64 bits before the comparison. Once it has passed, count * times
        // is no more than a 32-bit count, so the plain multiplication further down cannot
        // overflow.
        for (const auto& [dataId, count] : recipe->materials)
            if (items_.count(dataId) < std::int64_t(count) * times)
                return answerCompound(kCompoundNoMaterials);
        if (std::int64_t(recipe->money) * times > items_.money)
            return answerCompound(kCompoundNoMoney);
        // The room is measured with the materials still in the bag, so cells they would free do
        // not count. Lack of room is answered with the same code as lack of materials.
        if (items_.cellsNeeded(product, times) > items_.freeCells())
            return answerCompound(kCompoundNoMaterials);
        for (const auto& [dataId, count] : recipe->materials)
            consume(dataId, count * times);
        pay(std::int64_t(recipe->money) * times);
        give(product, times);
        items_.compoundExp += recipe->exp * times;
        // Experience is a running total and is not spent on a level. One pass can climb twice: 300
        // at level 1 passes the 100 row to level 2, then the 300 row to level 3, where the last
        // condition stops it.
        for (const auto& [level, exp] : kLevelExp)
            if (items_.compoundLevel == level && items_.compoundExp >= exp && level < kLevelExp.back().first)
                items_.compoundLevel = level + 1;
        answerCompound(kCompoundDone);
        pk::CompoundBaseInfo info{};
        info.exp = items_.compoundExp;
        info.level = items_.compoundLevel;
        info.compoundId = product;
        SEND(c_, CompoundBaseInfo, info);
    }
    // Takes pieces of a kind off the bag, stack after stack in cell order.
    void consume(std::int32_t dataId, std::int32_t pieces)
    {
        // Works on copies, because reduce erases emptied items and would upset a loop over the bag
        // itself.
        std::vector<Item> stacks;
        for (const Item& i : items_.bag)
            if (i.dataId == dataId)
                stacks.push_back(i);
        std::sort(stacks.begin(), stacks.end(), [](const Item& a, const Item& b) { return a.cell < b.cell; });
        for (const Item& s : stacks) {
            if (pieces <= 0)
                break;
            const std::int32_t take = std::min(pieces, s.amount);
            reduce(s.id, take);
            pieces -= take;
        }
    }

    PlayServer& server_;
    PlayServer::Conn& c_;
    GameItems::CharacterItems& items_;
};

GameItems::GameItems(PlayServer& server) : GameFeature(server) {}

GameItems::~GameItems() = default;

// Adds a kind or replaces a known one. Items already in bags are not touched, so a lowered stack
// size can leave stacks above it; these just receive no more pieces.
void GameItems::knowKind(std::int32_t dataId, std::int32_t maxAmount, std::int32_t price, bool tradable)
{
    itemKinds()[dataId] = ItemKind{maxAmount, price, tradable};
}

// The gate for the public calls: null unless the connection is a game connection, is in the world,
// and its character has an item record. Callers turn null into false, 0 or an empty result.
GameItems::CharacterItems* GameItems::of(const Conn& c)
{
    if (c.side != PlayServer::Side::Game || c.stage != PlayServer::Stage::World)
        return nullptr;
    const auto it = items_.find(c.characterId);
    return it != items_.end() ? it->second.get() : nullptr;
}

// The record is made on the character's first entry and found again on later ones, which is what
// keeps the bag across reconnects.
void GameItems::worldEntered(Conn& c)
{
    std::shared_ptr<CharacterItems>& items = items_[c.characterId];
    if (!items)
        items = std::make_shared<CharacterItems>();
    ItemPlay(server, c, *items).enter();
}

bool GameItems::onMessage(Conn& c, int id, pk::Reader& in)
{
    CharacterItems* items = of(c);
    return items && ItemPlay(server, c, *items).message(id, in);
}

// Returns an empty result for a verb that is not its own, and otherwise an answer whose flag tells
// success. The open-trade check stands here because traderComes replaces a running trade without
// asking.
std::optional<GameFeature::Answer> GameItems::command(const std::string& verb, const std::string& args)
{
    if (verb != "trade")
        return std::nullopt;
    // trade [game|CONN]: the trader opens a trade with that connection's character.
    Conn* c = server.findConn(args.empty() ? "game" : args);
    if (!c)
        return Answer{false, "usage: trade [game|CONN] (an open game connection)"};
    CharacterItems* items = of(*c);
    if (!items)
        return Answer{false, "no character of that connection is in the world"};
    if (items->trade.open)
        return Answer{false, "a trade is open"};
    ItemPlay(server, *c, *items).traderComes();
    return Answer{true, std::to_string(c->id)};
}

// Hands out a copy, so callers cannot change the bag through it and may keep it after the bag
// changes.
std::optional<GameItems::Item> GameItems::item(Conn& c, std::int64_t itemId)
{
    CharacterItems* items = of(c);
    const CharacterItems::Item* i = items ? items->find(itemId) : nullptr;
    if (!i)
        return std::nullopt;
    return Item{i->id, i->dataId, i->cell, i->amount, i->bound, i->param1, i->param2};
}

// Newest means the highest id, as ids are given out in rising order. Pieces added to an existing
// stack do not make it newer, and an item bought back keeps its old id.
std::optional<GameItems::Item> GameItems::newestOf(Conn& c, std::int32_t dataId)
{
    CharacterItems* items = of(c);
    const CharacterItems::Item* newest = nullptr;
    if (items) {
        for (const CharacterItems::Item& i : items->bag)
            if (i.dataId == dataId && (!newest || i.id > newest->id))
                newest = &i;
    }
    if (!newest)
        return std::nullopt;
    return item(c, newest->id);
}

// Nothing is sent to the client here, so a caller who wants the change seen must see to that. The
// params also decide which stacks give may add to.
bool GameItems::setParams(Conn& c, std::int64_t itemId, std::int32_t param1, std::int32_t param2)
{
    CharacterItems* items = of(c);
    if (!items)
        return false;
    for (CharacterItems::Item& i : items->bag) {
        if (i.id == itemId) {
            i.param1 = param1;
            i.param2 = param2;
            return true;
        }
    }
    return false;
}

std::int32_t GameItems::count(Conn& c, std::int32_t dataId)
{
    CharacterItems* items = of(c);
    return items ? items->count(dataId) : 0;
}

bool GameItems::give(Conn& c, std::int32_t dataId, std::int64_t pieces, bool bound, std::int32_t param1,
                     std::int32_t param2)
{
    CharacterItems* items = of(c);
    // Gives all or nothing, as far as room goes. Bound pieces do not join stacks, so their cells
    // are simply rounded up: 25 bound pieces with a stack size of 20 need (25 + 19) / 20 = 2
    // cells.
    if (!items || pieces <= 0 ||
        (bound ? (pieces + std::max(1, kindOf(dataId).maxAmount) - 1) / std::max(1, kindOf(dataId).maxAmount)
               : items->cellsNeeded(dataId, pieces)) > items->freeCells())
        return false;
    ItemPlay(server, c, *items).give(dataId, pieces, bound, param1, param2);
    return true;
}

// Unlike reduce, which takes what it can, this refuses when the stack holds fewer pieces than
// asked, so true means that the full number was taken.
bool GameItems::take(Conn& c, std::int64_t itemId, std::int32_t pieces)
{
    CharacterItems* items = of(c);
    const CharacterItems::Item* i = items ? items->find(itemId) : nullptr;
    if (!i || pieces <= 0 || i->amount < pieces)
        return false;
    ItemPlay(server, c, *items).reduce(itemId, pieces);
    return true;
}

// Counts across all stacks first, so either the full number is taken or the bag stays as it is.
bool GameItems::consume(Conn& c, std::int32_t dataId, std::int32_t pieces)
{
    CharacterItems* items = of(c);
    if (!items || pieces <= 0 || items->count(dataId) < pieces)
        return false;
    ItemPlay(server, c, *items).consume(dataId, pieces);
    return true;
}

std::int64_t GameItems::money(Conn& c)
{
    CharacterItems* items = of(c);
    return items ? items->money : 0;
}

// Refuses a negative amount, which would be income, and one above the balance. An amount of 0
// succeeds and still sends the balance to the client.
bool GameItems::pay(Conn& c, std::int64_t amount)
{
    CharacterItems* items = of(c);
    if (!items || amount < 0 || items->money < amount)
        return false;
    ItemPlay(server, c, *items).pay(amount);
    return true;
}

// Income goes through pay with the sign turned, which caps the balance at INT32_MAX. Amounts of 0
// or below are dropped without a message.
void GameItems::earn(Conn& c, std::int64_t amount)
{
    if (CharacterItems* items = of(c); items && amount > 0)
        ItemPlay(server, c, *items).pay(-amount);
}

QV_GAME_FEATURE(GameItems)
