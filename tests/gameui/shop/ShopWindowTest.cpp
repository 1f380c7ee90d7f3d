// The NPC shop and the side bag on a real off-screen GL view: a goods list
// from the server laid out in the shop window, buying through the number
// dialog, the client's refusals, the purchase results, buying back, selling
// from the side bag by identifier, and a frame of it read back
// (build/test-output/shop.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIScroll.h"
#include "gameui/ItemWindowTestSupport.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"

namespace {

// Plays the server's side of the shop: the helpers build an answer, pass it to deliver with its
// size and write functions, and the tests read the client's requests back through sent. The button
// handlers are called directly, often with null arguments, so they act on whatever selectCell,
// backBuyselectCell or a side bag click chose before. Shop, side bag and message boxes are
// singletons, so each step of a test starts from the state the previous step left.
class ShopWindow : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        connectPeer();
        // The tests rely on where this puts things: item 501 in cell 0, the elixir 503 in cell 2,
        // the great elixir 504 in cell 3 and the moonherb in cell 4. Changing the sample bag
        // breaks the selling and drawing tests.
        sampleBag();
    }
    static NpcStore* shop() { return NpcStore::instance(); }
    static SmallBag* side() { return SmallBag::instance(); }
    // The server's goods list of store 5: (item id, unit price) pairs.
    void goods(const std::vector<std::pair<int, int>>& entries)
    {
        pk::GetNpcStoreItemListAck msg;
        msg.storeId = 5;
        for (const auto& [id, price] : entries) {
            // The braces zero the fields that no test sets.
            pk::NpcStoreItemData d{};
            d.itemDataId = id;
            d.price = price;
            msg.items.push_back(d);
        }
        deliver(pk::MSG_GetNpcStoreItemListAck, msg, pk::SizeOfGetNpcStoreItemListAck, pk::WriteGetNpcStoreItemListAck);
    }
    void buyBackList(const std::vector<pk::ItemInfo>& items)
    {
        pk::GetNpcStoreBackBuyItemListAck msg;
        msg.items = items;
        deliver(pk::MSG_GetNpcStoreBackBuyItemListAck, msg, pk::SizeOfGetNpcStoreBackBuyItemListAck,
                pk::WriteGetNpcStoreBackBuyItemListAck);
    }
    void buyResult(int result)
    {
        pk::BuyItemAck msg{};
        msg.result = result;
        deliver(pk::MSG_BuyItemAck, msg, pk::SizeOfBuyItemAck, pk::WriteBuyItemAck);
    }
    UI* dialog() { return shop()->getNumberDialog(); }
    // Null when the element is absent or is no UIScroll, so a test asserts it before use. The
    // dialog itself must already exist.
    UIScroll* slider() { return dynamic_cast<UIScroll*>(dialog()->findUI("NpcTrade_NumSlider1")); }
    // Reads the newest box only, and gives "" when there is none, so an expected "" means that no
    // box came up. An older box left open would be read as the answer to the current step, which
    // is why tests clear the boxes between cases.
    std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() ? "" : boxes.back()->getTextLabel()->getText();
    }
    void pressYes()
    {
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
        MessageBoxUI::OnBtnYes(MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES"), nullptr);
    }
    // Fills the bag's enabled cells so that none is free.
    void fillBag()
    {
        std::vector<pk::ItemInfo> items;
        // Identifiers 700 to 739, one single potion for each of the cells 0 to 39, clear of the
        // sample bag's identifiers from 501 up.
        for (int i = 0; i < 40; ++i)
            items.push_back(itemtest::itemInfo(700 + i, 1001, 0, i, 1));
        bagInit(items);
    }
};

// Asking for the list and showing it are separate steps: updateUI only has to send the request,
// and the window is checked once the list has arrived. The goods come unsorted and with 1001
// twice, to pin down both the sorting and the order of equal ids.
TEST_F(ShopWindow, GoodsListOpensTheShopSortedByIdInTwoColumns)
{
    shop()->updateUI(5);
    const auto asked = sent(pk::MSG_RequestGetNpcStoreItemList);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].as(pk::ReadRequestGetNpcStoreItemList).storeId, 5);
    goods({{1003, 60}, {1001, 10}, {1002, 12}, {1001, 11}});
    EXPECT_TRUE(side()->isShown());
    EXPECT_EQ(side()->getState(), 1);
    ASSERT_NE(shop()->getWindow(), nullptr);
    EXPECT_TRUE(shop()->getWindow()->isVisible());
    EXPECT_EQ(shop()->getStoreId(), 5);
    ASSERT_EQ(shop()->getStoreCellCount(), 4);
    const int ids[4] = {1001, 1001, 1002, 1003}, prices[4] = {10, 11, 12, 60};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shop()->getStoreCell(i)->m_itemDataId, ids[i]) << i;
        EXPECT_EQ(shop()->getStoreCell(i)->m_price, prices[i]) << "equal ids keep the message order";
    }
    // Positions count up from the bottom of the back panel, so lower rows have a smaller y. Cell i
    // sits in column i % 2 and row i / 2, with columns 216 apart and rows 91 apart: cell 2 is
    // column 0, row 1, at x 10 and y h - 96 - 91 = h - 187.
    const int h = shop()->getWindow()->findUI("ItemCellsBack1")->getHeight();
    const UI* c0 = shop()->getStoreCell(0)->m_root;
    const UI* c1 = shop()->getStoreCell(1)->m_root;
    const UI* c2 = shop()->getStoreCell(2)->m_root;
    EXPECT_FLOAT_EQ(c0->getPositionX(), 10);
    EXPECT_FLOAT_EQ(c0->getPositionY(), float(h - 96));
    EXPECT_FLOAT_EQ(c1->getPositionX(), 226);
    EXPECT_FLOAT_EQ(c1->getPositionY(), float(h - 96));
    EXPECT_FLOAT_EQ(c2->getPositionX(), 10);
    EXPECT_FLOAT_EQ(c2->getPositionY(), float(h - 187));
    EXPECT_EQ(c0->findUI("money")->getText(), "<C=255,255,255>  10</C>");
    EXPECT_EQ(c0->findUI("item_name")->getText(), "<C=255,255,255> Red potion</C>");
    // The side bag copies the bag.
    EXPECT_NE(side()->getCell(0)->getIdentifier(), 0);
    EXPECT_EQ(side()->getCell(0)->getIdentifier(), ItemBag::instance()->getBagPage()->getCell(0)->getIdentifier());
}

TEST_F(ShopWindow, BuyingThroughTheNumberDialog)
{
    goods({{1004, 300}, {1001, 10}});
    // Sorting puts 1001 in cell 0 and 1004 in cell 1. The money sets the limit here, 1250 / 300 =
    // 4 whole pieces, as it is below the stack's 20.
    shop()->selectCell(1);  // the great elixir: 1250 money buys 4, the stack holds 20
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    ASSERT_TRUE(dialog()->isVisible());
    ASSERT_NE(slider(), nullptr);
    EXPECT_EQ(slider()->getMaxNum(), 3) << "1 to 4 pieces";
    // The slider counts from 0 and the purchase from 1, so position 2 means 3 pieces, at 3 x 300 =
    // 900.
    slider()->setCurrentNum(2);
    frame();  // the bar's update follows the slider
    EXPECT_EQ(shop()->getBuyCount(), 3);
    EXPECT_EQ(dialog()->findUI("GoldNum1")->getText(), "<C=255,255,255>  900</C>");
    OnBtnNpcStoreBuy(nullptr, nullptr);
    const auto frames = sent(pk::MSG_RequestBuyItem);
    ASSERT_EQ(frames.size(), 1u);
    const auto request = frames[0].as(pk::ReadRequestBuyItem);
    EXPECT_EQ(request.itemDataId, 1004);
    EXPECT_EQ(request.count, 3);
    EXPECT_EQ(request.storeId, 5);
    EXPECT_TRUE(dialog()->isVisible()) << "up until the result";
    buyResult(0);
    EXPECT_FALSE(dialog()->isVisible());
    // Success also puts the count back to 1, so the next purchase does not inherit the 3.
    EXPECT_EQ(shop()->getBuyCount(), 1);
}

// Refusals the client decides by itself, before any request goes out. The goods sort to 1001,
// 1004, 4001, so the cells are tried from the last to the first.
TEST_F(ShopWindow, ClientRefusals)
{
    goods({{4001, 100}, {1004, 2000}, {1001, 10}});
    // 4001 stacks to 1: bought at once without the dialog.
    shop()->selectCell(2);
    ASSERT_EQ(shop()->getStoreCell(2)->m_itemDataId, 4001);
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    EXPECT_FALSE(dialog()->isVisible());
    ASSERT_EQ(sent(pk::MSG_RequestBuyItem).size(), 1u);
    EXPECT_EQ(sent(pk::MSG_RequestBuyItem)[0].as(pk::ReadRequestBuyItem).count, 1);
    // A price above all the money: the box, no dialog, nothing sent.
    shop()->selectCell(1);
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    EXPECT_EQ(boxText(), "Not enough money");
    EXPECT_FALSE(dialog()->isVisible());
    // The frames of the whole test stay in sent, so the one counted here is still the purchase of
    // 4001.
    EXPECT_EQ(sent(pk::MSG_RequestBuyItem).size(), 1u);
    // A full bag.
    MessageBoxUI::deleteAllBox();
    fillBag();
    shop()->selectCell(0);
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    OnBtnNpcStoreBuy(nullptr, nullptr);
    EXPECT_EQ(boxText(), "The bag is full");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(sent(pk::MSG_RequestBuyItem).size(), 1u);
}

// The results are delivered without a request before them, so the handling rests on the result
// code alone. Codes 10 and 12 raise no box, yet they leave the dialog up like the others.
TEST_F(ShopWindow, PurchaseResults)
{
    goods({{1001, 10}});
    struct Case {
        int result;
        const char* box;
    } cases[] = {{2, "The bag is full"}, {3, "Not enough money"}, {7, "Sold out"}, {10, ""}, {12, ""}};
    for (const Case& c : cases) {
        MessageBoxUI::deleteAllBox();
        shop()->selectCell(0);
        OnBtnShowM_buyNumberUI(nullptr, nullptr);
        ASSERT_TRUE(dialog()->isVisible());
        buyResult(c.result);
        EXPECT_EQ(boxText(), c.box) << c.result;
        EXPECT_TRUE(dialog()->isVisible()) << "a refusal of the server leaves the dialog: " << c.result;
    }
}

// The buy-back page shares the buy button's handler and the purchase result with the goods page,
// but it sends its own request, which names the single item by identifier instead of its item id
// and count.
TEST_F(ShopWindow, BuyingBack)
{
    goods({{1001, 10}});
    OnBtnNpcStoreShowStorePage(nullptr, nullptr);  // tab 2: the buy-back page
    EXPECT_TRUE(shop()->isBuyBackPage());
    EXPECT_EQ(sent(pk::MSG_GetNpcStoreBackBuyItemList).size(), 1u);
    std::vector<pk::ItemInfo> sold;
    for (int i = 0; i < 12; ++i)
        sold.push_back(itemtest::itemInfo(800 + i, i % 2 ? 1003 : 1002, 0, 0, i + 1));
    buyBackList(sold);
    // Entries 11 down to 2 in cells 0 to 9; the price is count x table price.
    EXPECT_EQ(shop()->getBackBuyCell(0)->m_dbId, 811);
    // Entry i has identifier 800 + i and count i + 1, odd ones being 1003 at 60 and even ones 1002
    // at 12. The list is shown last entry first: cell 0 is entry 11, 12 x 60 = 720, and cell 9 is
    // entry 2, 3 x 12 = 36. Entries 1 and 0 get no cell.
    EXPECT_EQ(shop()->getBackBuyCell(0)->m_price, 12 * 60);
    EXPECT_EQ(shop()->getBackBuyCell(9)->m_dbId, 802);
    EXPECT_EQ(shop()->getBackBuyCell(9)->m_price, 3 * 12);
    EXPECT_TRUE(shop()->getBackBuyCell(9)->m_root->isVisible());
    shop()->backBuyselectCell(9);
    // The tooltip of a buy-back entry is the buy-back form: always bound.
    shop()->showItemTips();
    UI* tips = ItemTipsUI::instance()->getWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->findUI("ItemLock")->getText(), "<C=255,255,255>[Bound]</C>");
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    auto frames = sent(pk::MSG_RequestBackBuyItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestBackBuyItem).itemId, 802);
    // Bought: the result asks for the list again; the new one is shorter than the selection.
    buyResult(0);
    // The first request came from switching to the page, the second from the successful result.
    EXPECT_EQ(sent(pk::MSG_GetNpcStoreBackBuyItemList).size(), 2u);
    const int before = static_cast<int>(ItemMgr::instance()->getClientItemListByIdentifier().size());
    buyBackList({itemtest::itemInfo(811, 1003, 0, 0, 12)});
    // Cell 9 was selected and the new list fills only cell 0, so the selection has to be dropped
    // rather than point at a hidden cell.
    EXPECT_EQ(shop()->getSelectedBackBuyCell(), -1);
    EXPECT_FALSE(shop()->getBackBuyCell(1)->m_root->isVisible());
    // Ten, not twelve: only the entries that got a cell had a client item. Those ten go and the
    // one of the new list is added.
    EXPECT_EQ(static_cast<int>(ItemMgr::instance()->getClientItemListByIdentifier().size()), before - 10 + 1)
        << "the items of the old list are freed with it";
    // Too poor for it now.
    hero->setmoney(0);
    // Both kinds of money are cleared, as the remaining entry costs 720 and the sample's 1250
    // would pay for it.
    hero->setmoneyBinded(0);
    shop()->backBuyselectCell(0);
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    EXPECT_EQ(boxText(), "Not enough money");
    EXPECT_EQ(sent(pk::MSG_RequestBackBuyItem).size(), 1u);
}

// A click selects the cell and OnBtnHandleEvents then sells the selection. For an item that asks
// first, the sale waits for the Yes button, and the bag may change in between.
TEST_F(ShopWindow, SellingFromTheSideBag)
{
    goods({{1001, 10}});
    // Quality 0 sells at once.
    onPlayerSmallBagItemCellClick(side()->getCell(0)->getUIBack(), nullptr);
    EXPECT_EQ(side()->getSelectedIndex(), 0);
    OnBtnHandleEvents(nullptr, nullptr);
    auto frames = sent(pk::MSG_RequestSellItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestSellItem).itemId, 501);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // The elixir (quality 2) asks first.
    onPlayerSmallBagItemCellClick(side()->getCell(2)->getUIBack(), nullptr);
    OnBtnHandleEvents(nullptr, nullptr);
    EXPECT_NE(boxText().find("Sell this item?"), std::string::npos) << boxText();
    EXPECT_NE(boxText().find("Elixir"), std::string::npos);
    pressYes();
    frames = sent(pk::MSG_RequestSellItem);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].as(pk::ReadRequestSellItem).itemId, 503);
    // The great elixir leaves the bag before the answer: nothing is sold.
    onPlayerSmallBagItemCellClick(side()->getCell(3)->getUIBack(), nullptr);
    OnBtnHandleEvents(nullptr, nullptr);
    destroyItem(504);
    pressYes();
    // Yes must find the item by its identifier again at that moment; with 504 gone, the count
    // stays at the two earlier sales.
    EXPECT_EQ(sent(pk::MSG_RequestSellItem).size(), 2u);
    EXPECT_EQ(side()->getCell(3)->getIdentifier(), 0) << "the side bag follows the bag";
}

// The side bag's close button takes the whole shop down with it, number dialog included. A
// selection of -1 means none.
TEST_F(ShopWindow, ClosingTheSideBagHidesTheShopAndItsSelections)
{
    shop()->setOpenedFromBag(1);
    goods({{1001, 10}, {1002, 12}});
    shop()->selectCell(1);
    OnBtnShowM_buyNumberUI(nullptr, nullptr);
    ASSERT_TRUE(dialog()->isVisible());
    OnBtnCloseSmallBag(side()->getWindow()->findUI("CloseButton1"), nullptr);
    EXPECT_FALSE(side()->isShown());
    EXPECT_FALSE(shop()->getWindow()->isVisible());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(shop()->getSelectedStoreCell(), -1);
    // The shop is hidden at once, but the bag's page is checked only after the windows have come
    // to rest.
    settle();
    EXPECT_TRUE(ItemBag::instance()->getBagPage()->getWindow()->isVisible()) << "opened from the bag: back to it";
}

TEST_F(ShopWindow, FrameShowsTheShopBesideTheSideBag)
{
    goods({{1003, 60}, {1001, 10}, {1002, 12}, {1004, 300}, {3001, 20}});
    // The selected cells, 2 in the shop and 1 in the side bag, are not among those sampled below,
    // so no selection mark lies over the pixels read.
    shop()->selectCell(2);
    onPlayerSmallBagItemCellClick(side()->getCell(1)->getUIBack(), nullptr);
    settle();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "shop.png");
    // The goods' icons: the red potion first, the blue potion beside it.
    const eng::Point red = centreOf(shop()->getStoreCell(0)->m_icon);
    const uitest::Pixel potion = atDesign(px, red.x, red.y - 6);
    // Colours are compared by a wide margin between two channels, not by exact values, so small
    // differences in drawing do not matter.
    EXPECT_GT(potion.r, potion.g + 80) << potion;
    const eng::Point blue = centreOf(shop()->getStoreCell(1)->m_icon);
    const uitest::Pixel bluePotion = atDesign(px, blue.x, blue.y - 6);
    EXPECT_GT(bluePotion.b, bluePotion.r + 80) << bluePotion;
    // The side bag's copy of the bag: the moonherb in its fifth cell.
    const eng::Point herb = centreOf(side()->getCell(4)->getUIBack());
    const uitest::Pixel leaf = atDesign(px, herb.x + 12, herb.y);
    EXPECT_GT(leaf.g, leaf.r + 60) << leaf;
}

}  // namespace
