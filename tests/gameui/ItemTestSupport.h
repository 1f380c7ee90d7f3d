// Support of the item tests: a running root scene with a hero, the item
// table of the fixture set, the bag set up as the HUD sets it up, server
// messages delivered through the player module's dispatcher, and the
// requests read back from a loopback peer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/AppCoreTestSupport.h"
#include "common/CfgTestSupport.h"
#include "common/LoopbackPeer.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_items.h"

// Selects a cell the way the bag window's touch does.
class ItemPageTestAccess {
public:
    static void select(ItemPage* page, int index)
    {
        if (ItemCell* old = page->getSelectedCell())
            old->setSelected(false);
        page->m_selectedIndex = index;
        if (ItemCell* cell = page->getSelectedCell())
            cell->setSelected(true);
    }
};

namespace itemtest {

// An item record of the wire.
inline pk::ItemInfo itemInfo(int64_t id, int dataId, int location, int cell, int amount, bool bound = false)
{
    pk::ItemInfo info{};
    info.itemId = id;
    info.itemDataId = dataId;
    info.location = static_cast<int8_t>(location);
    info.cell = static_cast<int16_t>(cell);
    info.amount = amount;
    info.bound = bound ? 1 : 0;
    return info;
}

// One request as it left the client: its id and its body.
struct SentFrame {
    int id = 0;
    std::string body;

    // The body read with the generated reader; the reader must take all of it.
    template <class T>
    T as(bool (*read)(pk::Reader&, T&)) const
    {
        T msg{};
        pk::Reader in(body.data(), body.data() + body.size());
        EXPECT_TRUE(read(in, msg)) << "message " << id;
        return msg;
    }
};

inline std::vector<SentFrame> splitFrames(const std::string& bytes)
{
    std::vector<SentFrame> out;
    size_t pos = 0;
    while (pos + 6 <= bytes.size()) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        const uint32_t len = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
        if (len < 6 || pos + len > bytes.size())
            break;
        out.push_back({(b[4] | b[5] << 8) & 0x7ff, bytes.substr(pos + 6, len - 6)});
        pos += len;
    }
    return out;
}

// Frames the message with its generated writer and hands it to the player
// module's dispatcher, as the network does.
template <class T>
void deliverPlayer(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::vector<char> bytes(2 + size(msg));
    char* out = bytes.data();
    pk::Put(out, static_cast<uint16_t>(id));
    write(out, msg);
    ASSERT_EQ(bytes.data() + bytes.size(), out);
    ASSERT_TRUE(DoMessage_player(bytes.data(), static_cast<int>(bytes.size()))) << id;
}

// The server's item answer (1261) defining an item the tables lack.
inline void serverItem(int dataId, const std::string& name, int quality = 0, int level = 0, int maxAmount = 0)
{
    pk::ItemCfgInfo info{};
    info.itemDataId = dataId;
    info.name = name;
    info.quality = quality;
    info.level = level;
    info.maxAmount = maxAmount;
    pk::GS2U_GetItemInfo answer;
    answer.itemDataId = dataId;
    answer.items = {info};
    deliverPlayer(pk::MSG_GS2U_GetItemInfo, answer, pk::SizeOfGS2U_GetItemInfo, pk::WriteGS2U_GetItemInfo);
}

// The server's item answers for ids the tables name or lack, undone when the
// scope ends: each id gets its table record back (or none, as before), so the
// later tests of the process see the tables as they are.
class ServerItems {
public:
    ServerItems() = default;
    ServerItems(const ServerItems&) = delete;
    ServerItems& operator=(const ServerItems&) = delete;
    ~ServerItems()
    {
        // The table hands its records out read-only; a test puts back what it changed.
        auto& records = const_cast<std::map<int, ItemData>&>(ItemCfg::instance()->getItemCfgMap());
        for (const auto& [id, before] : m_before) {
            if (before)
                records[id] = *before;
            else
                records.erase(id);
        }
    }
    void define(int dataId, const std::string& name, int quality = 0, int level = 0)
    {
        const auto& records = ItemCfg::instance()->getItemCfgMap();
        if (!m_before.count(dataId)) {
            const auto it = records.find(dataId);
            m_before[dataId] = it == records.end() ? std::nullopt : std::optional<ItemData>(it->second);
        }
        serverItem(dataId, name, quality, level);
    }

private:
    std::map<int, std::optional<ItemData>> m_before;
};

// The server's trade messages.
inline void tradeCreate(const std::string& name, int64_t id, int result = 1)
{
    pk::CreateTrade msg;
    msg.playerId = id;
    msg.name = name;
    msg.result = static_cast<int8_t>(result);
    deliverPlayer(pk::MSG_CreateTrade, msg, pk::SizeOfCreateTrade, pk::WriteCreateTrade);
}
inline void tradeLock(int side, bool locked)
{
    pk::TradeLock_S2C msg{};
    msg.side = static_cast<int8_t>(side);
    msg.lock = locked ? 1 : 0;
    deliverPlayer(pk::MSG_TradeLock_S2C, msg, pk::SizeOfTradeLock_S2C, pk::WriteTradeLock_S2C);
}
inline void tradeAffirm(int side, bool affirmed)
{
    pk::TradeAffirm_S2C msg{};
    msg.side = static_cast<int8_t>(side);
    msg.confirm = affirmed ? 1 : 0;
    deliverPlayer(pk::MSG_TradeAffirm_S2C, msg, pk::SizeOfTradeAffirm_S2C, pk::WriteTradeAffirm_S2C);
}
inline void tradeAccepted(int64_t id, int dataId, int cell, int count, int result = 4)
{
    pk::TradeInputItemResult_S2C msg{};
    msg.itemId = id;
    msg.itemDataId = dataId;
    msg.count = count;
    msg.cell = cell;
    msg.result = static_cast<int8_t>(result);
    deliverPlayer(pk::MSG_TradeInputItemResult_S2C, msg, pk::SizeOfTradeInputItemResult_S2C,
                  pk::WriteTradeInputItemResult_S2C);
}
inline void tradeOtherPutsIn(int64_t id, int dataId, int count)
{
    pk::TradeInputItem_S2C msg{};
    msg.itemId = id;
    msg.itemDataId = dataId;
    msg.count = count;
    deliverPlayer(pk::MSG_TradeInputItem_S2C, msg, pk::SizeOfTradeInputItem_S2C, pk::WriteTradeInputItem_S2C);
}
inline void tradeOtherMoney(int money)
{
    pk::TradeChangeMoney_S2C msg{};
    msg.money = money;
    deliverPlayer(pk::MSG_TradeChangeMoney_S2C, msg, pk::SizeOfTradeChangeMoney_S2C, pk::WriteTradeChangeMoney_S2C);
}

class ItemWorld : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        cfgtest::UseFixtures("gameui_tables");
        ASSERT_NE(ItemCfg::instance()->findItemDataByID(1, ""), nullptr) << "the fixture item table";
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->init();
        CItemCD::instance()->unInit();
        ItemTipsUI::instance()->unInit();
        hero = new CHero();
        hero->setmaxEnabledBagCells(40);
        hero->setmaxEnabledStorageBagCells(30);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        ItemBag::instance()->onHeroCreated();
    }
    void TearDown() override
    {
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        CoreFixture::TearDown();
    }

    // Frames the message with its generated writer and hands it to the
    // player module's dispatcher, as the network does.
    template <class T>
    void deliver(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        deliverPlayer(id, msg, size, write);
    }

    // The bag messages.
    void bagInit(const std::vector<pk::ItemInfo>& items)
    {
        pk::PlayerBagInit msg;
        msg.items = items;
        deliver(pk::MSG_PlayerBagInit, msg, pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit);
    }
    void getItem(const pk::ItemInfo& item)
    {
        pk::PlayerGetItem msg;
        msg.item = item;
        deliver(pk::MSG_PlayerGetItem, msg, pk::SizeOfPlayerGetItem, pk::WritePlayerGetItem);
    }
    void destroyItem(int64_t id, int reason = 0)
    {
        pk::PlayerDestroyItem msg{};
        msg.itemId = id;
        msg.reason = static_cast<int8_t>(reason);
        deliver(pk::MSG_PlayerDestroyItem, msg, pk::SizeOfPlayerDestroyItem, pk::WritePlayerDestroyItem);
    }
    void moveItem(int64_t id, int location, int cell)
    {
        pk::PlayerItemLocationCellChanged msg{};
        msg.itemId = id;
        msg.location = static_cast<int8_t>(location);
        msg.cell = static_cast<int16_t>(cell);
        deliver(pk::MSG_PlayerItemLocationCellChanged, msg, pk::SizeOfPlayerItemLocationCellChanged,
                pk::WritePlayerItemLocationCellChanged);
    }
    void changeAmount(int64_t id, int amount)
    {
        pk::PlayerItemAmountChanged msg{};
        msg.itemId = id;
        msg.amount = amount;
        deliver(pk::MSG_PlayerItemAmountChanged, msg, pk::SizeOfPlayerItemAmountChanged,
                pk::WritePlayerItemAmountChanged);
    }
    void setCells(const std::vector<pk::ItemBagCellSetData>& cells)
    {
        pk::ItemBagCellSet msg;
        msg.cells = cells;
        deliver(pk::MSG_ItemBagCellSet, msg, pk::SizeOfItemBagCellSet, pk::WriteItemBagCellSet);
    }

    // The database id of the item cell (location, index) shows, 0 when empty.
    int64_t shown(int location, int index)
    {
        ItemCell* cell = ItemBag::instance()->getItemCell(location, index);
        if (!cell)
            return -1;
        ClientItem* item = cell->getClientItem();
        return item ? item->getServerItem().id : 0;
    }
    // Every cell of the three pages names a live item placed at that cell.
    void expectCellsNameTheirItems(const std::string& context)
    {
        for (int location = 0; location < 3; ++location) {
            ItemPage* page = ItemBag::instance()->getItemPage(location);
            for (int i = 0; i < page->getMaxCellCount(); ++i) {
                const int identifier = page->getCell(i)->getIdentifier();
                if (identifier == 0)
                    continue;
                ClientItem* item = ItemMgr::instance()->findClientItem(identifier);
                ASSERT_NE(item, nullptr) << context << ": cell " << location << "/" << i;
                EXPECT_EQ(item->getServerItem().location, location) << context;
                EXPECT_EQ(item->getServerItem().cell, i) << context;
            }
        }
    }

    // Connects the game connection to a loopback peer that reads the requests.
    void connectPeer() { ASSERT_TRUE(peer.connect()); }
    std::vector<SentFrame> sent() { return splitFrames(peer.received()); }

    CHero* hero = nullptr;
    testsupport::LoopbackPeer peer;
};

}  // namespace itemtest
