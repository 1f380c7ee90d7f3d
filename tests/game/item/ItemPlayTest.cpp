// The hero's items against the test server over loopback, from the lobby into
// the world on the sample resource set: the bag the server sends, an item
// used, the shop's buying, selling and buying back, a trade with the server
// as the other player, and one compound. Each step goes through the screens'
// buttons; the test checks what the server received (its event lines) and
// the client's bag afterwards.
#include <gtest/gtest.h>

#include <string>

#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemMgr.h"
#include "game/login/LobbyTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CTargetHeadMenu.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/trade/CPlayerTrade.h"
#include "platform/services/HostDriver.h"

namespace {

class ItemPlay : public lobbytest::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("character " + lobbytest::kAccount + " Hero level=10"));
        g_ClientSetup.setOldPlayerName("Hero");
        enterWorldFromLobby();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_GAME && amount(8) == 2; }))
            << "in the world with the server's bag";
        ASSERT_TRUE(runUntil([&] { return CompoundUI::Instance()->getMakeItemID() == 1003; }))
            << "the compound screen shows the recipe the server names";
    }

    static CHero* hero() { return game::hero(); }
    static ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    // The item of a bag cell, or null.
    static ClientItem* item(int cell)
    {
        ItemCell* c = bag()->getCell(cell);
        return c ? c->getClientItem() : nullptr;
    }
    static int dataId(int cell)
    {
        const ClientItem* i = item(cell);
        return i ? i->getServerItem().item_data_id : 0;
    }
    static int amount(int cell)
    {
        const ClientItem* i = item(cell);
        return i ? i->getServerItem().amount : 0;
    }
    static UI* below(UI* root, const std::string& name) { return hostdriver::findBelow(root, name); }
    // The element of that name in the window, with a wait for the window's slide.
    UI* shownPart(UI* window, const std::string& name)
    {
        UI* found = nullptr;
        EXPECT_TRUE(runUntil([&] {
            found = below(window, name);
            for (eng::Node* n = found; n; n = n->getParent())
                if (!n->isVisible())
                    return false;
            return found != nullptr;
        })) << name;
        settle();
        return found;
    }
    // Frames for the panel registry to slide a window into place.
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }
    // The server's event lines after the marker count, joined, to explain a failure.
    std::string events() const
    {
        std::string all;
        for (const std::string& l : server.process.lines())
            all += l + "\n";
        return all;
    }
    void tapCell(UI* window, const std::string& name)
    {
        UI* cell = shownPart(window, name);
        ASSERT_NE(nullptr, cell) << name;
        tapOn(cell);
    }
};

TEST_F(ItemPlay, TheServersBagIsPlacedAndAnItemIsUsedFromTheBagWindow)
{
    EXPECT_EQ(1001, dataId(0));
    EXPECT_EQ(5, amount(0));
    EXPECT_EQ(1002, dataId(1));
    EXPECT_EQ(2001, dataId(2));
    EXPECT_EQ(4002, dataId(5));
    EXPECT_TRUE(item(5)->getServerItem().binded);
    EXPECT_EQ(nullptr, item(7)) << "an empty cell between";
    EXPECT_EQ(3001, dataId(8));

    CGameMainUI::instance()->OnBtnMenuButton(2);  // the menu's bag button
    UI* window = bag()->getWindow();
    ASSERT_NE(nullptr, window);
    tapCell(window, "FrameBase9");
    ASSERT_EQ(8, bag()->getSelectedCell() ? bag()->getSelectedCell()->getCell() : -1) << "the pet treat";
    tapOn(shownPart(window, "UseItem"));  // one use a request: no quantity dialog

    ASSERT_TRUE(serverSees("PlayerUseItemResult")) << events();
    EXPECT_TRUE(server.saw("PlayerRequestUseItem id=777")) << events();
    EXPECT_TRUE(server.saw("location=0 cell=8 count=1")) << events();
    EXPECT_TRUE(server.saw("PlayerItemAmountChanged id=772")) << events();
    ASSERT_TRUE(runUntil([&] { return amount(8) == 1; })) << "772 took one off";
    EXPECT_EQ(0, bag()->getCell(8)->getLockID()) << "778 unlocked the cell";
}

TEST_F(ItemPlay, TheShopSellsBuysAndBuysBack)
{
    CGameMainUI::instance()->OnBtnMenuButton(2);
    tapOn(shownPart(bag()->getWindow(), "ButtonSV"));  // the bag's store button
    ASSERT_TRUE(serverSees("GetNpcStoreItemListAck")) << events();
    UI* shop = NpcStore::instance()->getWindow();
    ASSERT_NE(nullptr, shop);
    ASSERT_TRUE(runUntil([&] { return SmallBag::instance()->getState() == 1 && shop->isVisible(); }))
        << "the goods list opens the side bag with the shop";
    settle();

    // Buy one red potion: the first goods cell, the buy button, the dialog's buy.
    ASSERT_TRUE(runUntil([&] { return NpcStore::instance()->getStoreCellCount() == 3; }));
    NpcStoreItemCell* first = NpcStore::instance()->getStoreCell(0);
    ASSERT_EQ(1001, first->m_itemDataId) << "goods in id order";
    tapOn(below(first->m_root, "pitch_on"));
    EXPECT_EQ(0, NpcStore::instance()->getSelectedStoreCell());
    tapOn(below(shop, "Button11"));
    UI* dialog = NpcStore::instance()->getNumberDialog();
    ASSERT_NE(nullptr, dialog);
    tapOn(shownPart(dialog, "Button11"));
    ASSERT_TRUE(serverSees("BuyItemAck")) << events();
    EXPECT_TRUE(server.saw("RequestBuyItem id=797")) << events();
    EXPECT_TRUE(server.saw("itemDataId=1001 count=1")) << events();
    ASSERT_TRUE(runUntil([&] { return amount(0) == 6 && hero()->getmoney() == 990; }))
        << "the stack grew by one and ten were paid";

    // Sell the pet treats from the side bag: select the cell, then the sell button.
    SmallBag* side = SmallBag::instance();
    side->SmallonSelectedChange(side->getCell(8));
    ASSERT_EQ(8, side->getSelectedIndex());
    tapOn(shownPart(side->getWindow(), "Button12"));
    ASSERT_TRUE(serverSees("PlayerDestroyItem")) << events();
    EXPECT_TRUE(server.saw("RequestSellItem id=799")) << events();
    ASSERT_TRUE(runUntil([&] { return item(8) == nullptr && hero()->getmoney() == 1030; })) << "two treats at 20 each";

    // Buy them back from the second tab.
    tapOn(below(shop, "ChatUI_InsertUI_PageButton2"));
    ASSERT_TRUE(serverSees("GetNpcStoreBackBuyItemListAck")) << events();
    NpcStoreItemCell* sold = NpcStore::instance()->getBackBuyCell(0);
    ASSERT_NE(nullptr, sold);
    ASSERT_TRUE(runUntil([&] { return sold->m_itemDataId == 3001; }));
    settle();
    tapOn(below(sold->m_root, "pitch_on"));
    EXPECT_EQ(0, NpcStore::instance()->getSelectedBackBuyCell());
    tapOn(below(shop, "Button11"));
    ASSERT_TRUE(serverSees("RequestBackBuyItem id=802")) << events();
    ASSERT_TRUE(runUntil([&] { return dataId(7) == 3001 && amount(7) == 2 && hero()->getmoney() == 990; }))
        << "back in the first free cell, at what they were sold for";
}

TEST_F(ItemPlay, ATradeWithTheServerAsTheOtherPlayer)
{
    CPlayer* other = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& entry : GameScene::GetActorManager()->GetMapActors())
            if (auto* p = dynamic_cast<CPlayer*>(entry.second); p && p != hero() && p->GetName() == "Trader")
                other = p;
        return other != nullptr;
    })) << "the trader in view";
    CTargetHeadMenu* menu = CTargetHeadMenu::instance();
    menu->setPlayerIDAndName(other->getActorID(), other->GetName());
    menu->onIconClick(3);  // the ring menu's trade entry
    ASSERT_TRUE(serverSees("CreateTrade")) << events();
    CPlayerTrade* trade = CPlayerTrade::instance();
    ASSERT_TRUE(runUntil([&] {
        return trade->getWindow() && trade->otherCell(0).m_dataId == 1004 && trade->getOtherMoney() == 25;
    })) << "the other player's offer";

    // The elixir is the fourth tradable item of the bag view: a tap selects it,
    // a second tap on it sends the single piece (make run takes the put-in button).
    UI* view = below(trade->getWindow(), "ItemCellsBack");
    ASSERT_NE(nullptr, view);
    settle();
    UI* cell = below(view, "Cell_4");
    tapOn(cell);
    ASSERT_EQ(3, trade->getSelectedBagCell());
    const ClientItem* elixir = trade->bagViewCell(3).getClientItem();
    ASSERT_EQ(1003, elixir ? elixir->getServerItem().item_data_id : 0);
    tapOn(cell);
    ASSERT_TRUE(serverSees("TradeInputItemResult_S2C")) << events();
    EXPECT_TRUE(server.saw("TradeInputItem_C2S id=861")) << events();
    ASSERT_TRUE(runUntil([&] { return trade->selfCell(0).m_dataId == 1003; })) << events();

    tapOn(shownPart(trade->getWindow(), "LockTrade"));
    ASSERT_TRUE(runUntil([&] { return trade->getSelfLock() && trade->getOtherLock(); })) << events();
    tapOn(shownPart(trade->getWindow(), "AffirmTrade"));
    ASSERT_TRUE(serverSees("CancelTrade_S2C")) << events();
    EXPECT_TRUE(server.saw("TradeAffirm_C2S id=874")) << events();
    ASSERT_TRUE(runUntil([&] { return !trade->getWindow()->isVisible() || !trade->getWindow()->getParent(); }))
        << "the window closes at the end";
    EXPECT_EQ(0, ItemBag::instance()->getItemCountInBag(1003)) << "the elixir went";
    EXPECT_EQ(1, ItemBag::instance()->getItemCountInBag(1004)) << "the great elixir came";
    EXPECT_EQ(1025, hero()->getmoney()) << "with the other player's 25";
}

TEST_F(ItemPlay, SortingClosesTheGapAndTheTraderTradesOnlyOnTheServersCommand)
{
    CGameMainUI::instance()->OnBtnMenuButton(2);
    tapOn(shownPart(bag()->getWindow(), "Order"));
    ASSERT_TRUE(serverSees("PlayerBagOrderResult")) << events();
    EXPECT_TRUE(server.saw("PlayerItemLocationCellChanged id=769")) << events();
    ASSERT_TRUE(runUntil([&] { return dataId(7) == 3001 && item(8) == nullptr; })) << "the pet treats moved up";
    EXPECT_EQ(2, amount(7));
    EXPECT_FALSE(server.saw("CreateTrade")) << "sorting the bag asks for no trade";

    // The trader comes to trade when the server is told to.
    ASSERT_TRUE(server.ok("trade game")) << events();
    ASSERT_TRUE(runUntil([&] {
        CPlayerTrade* trade = CPlayerTrade::instance();
        return trade->getWindow() && trade->getOtherName() == "Trader";
    })) << "the trader's trade opens";
    EXPECT_EQ("error trade: a trade is open", server.command("trade game"));
}

TEST_F(ItemPlay, OneCompoundFromTheMenu)
{
    CGameMainUI::instance()->OnBtnMenuButton(9);  // the menu's compound button
    CompoundUI* screen = CompoundUI::Instance();
    ASSERT_TRUE(runUntil([&] { return screen->isVisible(); }));
    tapOn(shownPart(screen->getWindow(), "CompoundButton11"));
    ASSERT_TRUE(serverSees("StartCompoundResult")) << events();
    EXPECT_TRUE(server.saw("StartCompound id=1061")) << events();
    ASSERT_TRUE(runUntil([&] { return CompoundSystem::Instance()->getExp() == 10; })) << events();
    EXPECT_EQ(3, amount(0)) << "two red potions went in";
    EXPECT_EQ(2, amount(1)) << "and two blue ones";
    EXPECT_EQ(1, amount(2)) << "and one herb";
    EXPECT_EQ(2, ItemBag::instance()->getItemCountInBag(1003)) << "an elixir more";
    EXPECT_EQ(900, hero()->getmoney());
}

}  // namespace
