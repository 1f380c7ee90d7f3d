// The credit shop over the sample resource set: every record of a page 0 to 5 is kept,
// also on a page that has no list to show it, and nothing then points into the trees that
// no list took; a purchase from the welfare hub's entry through the quantity dialog.
#include <gtest/gtest.h>

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIScroll.h"
#include "common/util/Singleton.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/WelfareTestSupport.h"
#include "gameui/shop/MFCreditsShop.h"
#include "platform/services/HostDriver.h"
#include "protocol/pk_player_shops.h"
#include "support/ElementEvents.h"

namespace {

using CreditShopList = shoptest::ShopScreenTest;

TEST_F(CreditShopList, RecordsAreKeptWhetherOrNotTheirPageHasAList)
{
    const struct {
        const char* what;
        bool built;  // the window with its six lists, else none loaded
    } cases[] = {{"the built shop", true}, {"a shop whose window did not load", false}};
    MFCreditsShop& shop = Singleton<MFCreditsShop>::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shop.unInit();
        if (c.built)
            shop.init();
        pk::GS2U_PointShopCfgList list;
        list.items = {{1001, 0, 5, 2}, {1002, 5, 7, 1}, {1003, 6, 9, 3}};
        shop.PointShopCfgList(&list);
        ASSERT_EQ(shop.getPage(0).size(), 1u);
        ASSERT_EQ(shop.getPage(5).size(), 1u);
        EXPECT_EQ(shop.getPage(0)[0].itemId, 1001);
        EXPECT_EQ(shop.getPage(5)[0].price, 7);
        EXPECT_EQ(shop.FindItemWithID(1003), nullptr) << "page 6 is no page";
        EXPECT_EQ(c.built, shop.getPage(0)[0].GetMainUI() != nullptr) << "a tree only where a list shows it";
        settle();  // the trees no list took are released
        shop.OnSelect(2, true);
        shop.OnSelect(1, true);
        EXPECT_NE(shop.FindItemWithID(1002), nullptr);
    }
    shop.unInit();
}

}  // namespace

namespace {

// The credit shop from the welfare hub, which the HUD's welfare button opens: the list asked
// for, a cell's buy button with the quantity dialog, the purchase read back and its answer.
class CreditShopPurchase : public welfaretest::WelfareTest {
protected:
    void TearDown() override
    {
        MFCreditsShop::ShareInstance()->unInit();
        welfaretest::WelfareTest::TearDown();
    }
    static void press(UI* element, TEventType kind = TE_CLICK)
    {
        ASSERT_NE(nullptr, element);
        ASSERT_TRUE(testsupport::runEvent(element, kind)) << element->getName();
    }
    static std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() || !boxes.back()->getTextLabel() ? std::string() : boxes.back()->getTextLabel()->getText();
    }
};

TEST_F(CreditShopPurchase, ACellsBuyButtonBuysTheCountChosenInTheDialog)
{
    ASSERT_NE(nullptr, enter(30));
    hero->setshopPoint(300);
    sent();
    press(hostdriver::findBelow(window("Main_Map.ui"), "MainShortBtn10"));
    CGiftShortUI* hub = CGiftShortUI::instance();
    ASSERT_TRUE(frameUntil([&] { return atRest(hub->getWindow()); }));
    press(hub->getWindow()->findUI("Button3"));
    ASSERT_EQ(2, hub->currentPage());
    press(hub->entry(2, 9)->button);
    EXPECT_EQ(1, onlyRequest(pk::MSG_U2GS_RequestPointShop, pk::ReadU2GS_RequestPointShop).flag);

    // The list lays the pages out and opens the window.
    MFCreditsShop* shop = MFCreditsShop::ShareInstance();
    pk::GS2U_PointShopCfgList list;
    list.items = {{1002, 0, 12, 2}, {1001, 0, 5, 1}, {1003, 1, 40, 3}};
    itemtest::deliverPlayer(pk::MSG_GS2U_PointShopCfgList, list, pk::SizeOfGS2U_PointShopCfgList,
                            pk::WriteGS2U_PointShopCfgList);
    ASSERT_TRUE(frameUntil([&] { return atRest(shop->getWindow()); }));
    EXPECT_EQ("300", shop->getWindow()->findUI("NumGold")->getText());
    ASSERT_EQ(2u, shop->getPage(0).size());
    const MFCreditItem& potion = shop->getPage(0)[0];
    ASSERT_EQ(1001, potion.itemId) << "ordered by the order number";

    // The buy button opens the dialog at one; its add button raises the count.
    press(potion.GetMainUI()->findUI("BuyButton"));
    UI* dialog = shop->getQuantityDialog();
    ASSERT_TRUE(frameUntil([&] { return atRest(dialog); }));
    EXPECT_EQ("5", dialog->findUI("GoldNum")->getText());
    EXPECT_EQ("1", dialog->findUI("NpcTrade_NumText1")->getText());
    auto* slider = dynamic_cast<UIScroll*>(dialog->findUI("NpcTrade_NumSlider1"));
    ASSERT_NE(nullptr, slider);
    for (int i = 0; i < 3; ++i)
        press(slider->getAddButton());
    ASSERT_TRUE(frameUntil([&] { return shop->getBuyCount() == 4; }));
    EXPECT_EQ("4", dialog->findUI("NpcTrade_NumText1")->getText());
    EXPECT_EQ("20", dialog->findUI("GoldNum1")->getText());

    press(dialog->findUI("Button11"));
    const auto bought = onlyRequest(pk::MSG_U2GS_BuyPointShopItem, pk::ReadU2GS_BuyPointShopItem);
    EXPECT_EQ(1001, bought.itemDataId);
    EXPECT_EQ(4, bought.count);
    UI* waitingWindow = CWaitingUI::instance()->getWindow();
    EXPECT_TRUE(waitingWindow && waitingWindow->isVisible());

    // The server's points, then its answer: an OK box with the text and the new balance.
    hero->setshopPoint(280);
    pk::GS2U_BuyPointShopItemAck ack{};
    ack.result = 0;
    itemtest::deliverPlayer(pk::MSG_GS2U_BuyPointShopItemAck, ack, pk::SizeOfGS2U_BuyPointShopItemAck,
                            pk::WriteGS2U_BuyPointShopItemAck);
    EXPECT_FALSE(waitingWindow->isVisible());
    EXPECT_EQ(text(1595), boxText());
    EXPECT_EQ("280", shop->getWindow()->findUI("NumGold")->getText());
    EXPECT_TRUE(atRest(dialog)) << "the dialog stays open";
    press(dialog->findUI("Button12"));
    EXPECT_FALSE(CMainUIOpenCloseHandle::instance()->getUIHandleData(dialog)->m_bOpen);
}

}  // namespace
