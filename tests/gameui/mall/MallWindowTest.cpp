// The item mall, the quick-buy dialog, the gold password and the gift codes on
// a real off-screen GL view over the sample resource set: the rules of an
// offer, the pages a list makes, the cells drawn, the buy dialog, the
// purchase results, the quick-buy totals and the caller's refreshed label,
// the password's lock states, checks, countdown and answers, and the codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScroll.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/mall/BazzarRules.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"

namespace {

// Builds one offer whose three prices differ, so a test can tell which one a label shows: with
// gold 10 the bound-gold price is 11 and the list price 20. The entry id is ten times the item id,
// so the two cannot be mixed up unnoticed either. The -1 in the icon count and the time left means
// no count and no time limit.
pk::BazzarItem offer(int32_t item, int8_t tab, int32_t gold, int32_t discount, int32_t order = 1, int32_t off = 0)
{
    pk::BazzarItem o{};
    o.entryId = item * 10;
    o.itemId = item;
    o.tab = tab;
    o.goldPrice = gold;
    o.bindGoldPrice = gold + 1;
    o.iconCount = -1;
    o.timeLeft = -1;
    o.sortOrder = order;
    o.listPrice = gold * 2;
    o.offShelf = off;
    o.discount = discount;
    return o;
}

// Checks the pure rules from tables of input and expected value. No window or message is needed,
// so this is a plain TEST without the fixture.
TEST(BazzarRules, PriceBadgeTimeAndPage)
{
    // The price is gold x discount / 100 cut down to a whole number, then held between 1 and the
    // full price. So 37 at 5 gives 185 / 100 = 1, 1 at 50 gives 0 and is raised to 1, and a
    // discount of 120 still costs 10.
    const struct {
        int32_t gold, discount;
        int64_t price;
    } prices[] = {
        {10, 100, 10},
        {10, 80, 8},
        {1, 50, 1},
        {100, 5, 5},
        {37, 5, 1},
        {10, 0, 1},
        {10, -20, 1},
        {10, 120, 10},
        // 100,000,000 x 90 passes the int32 range: the product is 64-bit.
        {100000000, 90, 90000000},
    };
    for (const auto& c : prices)
        EXPECT_EQ(bazzar::effectivePrice(c.gold, c.discount), c.price) << c.gold << " at " << c.discount;

    // The badge index is the tens digit of the discount less one: 80 gives 7, 99 gives 8 and 10
    // gives 0. A discount of 100 asks for an empty badge. Values that fit no badge, such as 5, 150
    // or -20, give the keep value.
    const struct {
        int32_t discount;
        int badge;
    } badges[] = {
        {0, bazzar::kBadgeKeep},   {100, bazzar::kBadgeEmpty}, {80, 7}, {10, 0}, {99, 8}, {5, bazzar::kBadgeKeep},
        {150, bazzar::kBadgeKeep}, {-20, bazzar::kBadgeKeep}};
    for (const auto& c : badges)
        EXPECT_EQ(bazzar::badgeIndex(c.discount), c.badge) << c.discount;

    // A larger unit appears only once its length is passed, not when it is just reached: 3600 is
    // still "60m" and 3601 is "1h0m", 86400 is "24h0m" and 86401 is "1d0h0m". Leftover seconds are
    // dropped, so 59 reads "0m".
    const struct {
        int32_t seconds;
        const char* text;
    } times[] = {{86400, "24h0m"}, {59, "0m"},        {0, "0m"},        {3600, "60m"},
                 {3601, "1h0m"},   {90061, "1d1h1m"}, {86401, "1d0h0m"}};
    for (const auto& c : times)
        EXPECT_EQ(bazzar::timeLeftText(c.seconds, "d", "h", "m"), c.text) << c.seconds;

    // Tabs 0 and 5 share page 0, while the other tabs listed from 1 to 6 keep their own number.
    // Tabs outside that range, here 7 and -1, give -1, which means the offer has no page.
    const struct {
        int tab, page;
    } pages[] = {{0, 0}, {5, 0}, {1, 1}, {4, 4}, {6, 6}, {7, -1}, {-1, -1}};
    for (const auto& c : pages)
        EXPECT_EQ(bazzar::pageOfTab(c.tab), c.page) << c.tab;

    // The total is rounded once, after multiplying by the count, and not per piece. Two pieces of
    // 3 at 50 cost 3 x 50 x 2 / 100 = 3, although one piece alone costs 1. The lower limit of 1
    // holds here too: 1 x 10 / 100 is 0 and becomes 1.
    const struct {
        int32_t gold, discount, count;
        int64_t total;
    } totals[] = {{10, 100, 3, 30}, {3, 50, 2, 3}, {3, 50, 1, 1}, {10, 80, 5, 40}, {1, 10, 1, 1}};
    for (const auto& c : totals)
        EXPECT_EQ(bazzar::quickBuyTotal(c.gold, c.discount, c.count), c.total)
            << c.count << " x " << c.gold << " at " << c.discount;
}

// Fixture for the mall and the quick-buy dialog. Both are singletons that outlive a test, so they
// are reset on the way in and on the way out. The helpers play the server's side by delivering
// messages, and read back the pages, cells and password boxes.
class MallWindow : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the singletons would be touched on a fixture that was never finished.
        if (HasFatalFailure())
            return;
        CBazzar::instance()->unInit();
        CBazzarItem::instance()->unInit();
        mall();  // built as the HUD builds it
    }
    // The singletons are torn down before the base fixture, while what the base set up still
    // stands. GoogleTest runs this even when SetUp failed, so it must cope with a mall that was
    // never built.
    void TearDown() override
    {
        CBazzar::instance()->unInit();
        CBazzarItem::instance()->unInit();
        ShopScreenTest::TearDown();
    }
    static CBazzar* mall() { return CBazzar::instance(); }
    static CBazzarItem* quick() { return CBazzarItem::instance(); }
    // Delivers a full mall list as the server would. The stamp is the list's version, which the
    // mall sends back with its next request; 7 is simply a value that differs from the initial 0.
    void list(const std::vector<pk::BazzarItem>& offers, int32_t stamp = 7)
    {
        pk::BazzarItemList msg;
        msg.stamp = stamp;
        msg.items = offers;
        deliver(pk::MSG_BazzarItemList, msg, pk::SizeOfBazzarItemList, pk::WriteBazzarItemList);
    }
    void result(int8_t code)
    {
        pk::BazzarBuyResult msg{};
        msg.result = code;
        deliver(pk::MSG_BazzarBuyResult, msg, pk::SizeOfBazzarBuyResult, pk::WriteBazzarBuyResult);
    }
    // Answers a quick-buy price request. An empty vector is a valid answer and stands for an item
    // that has no offer.
    void price(const std::vector<pk::BazzarItem>& offers)
    {
        pk::U2GS_RequestBazzarItemPrice_Result msg;
        msg.items = offers;
        deliver(pk::MSG_U2GS_RequestBazzarItemPrice_Result, msg, pk::SizeOfU2GS_RequestBazzarItemPrice_Result,
                pk::WriteU2GS_RequestBazzarItemPrice_Result);
    }
    // The cell roots of a page's list, in the order drawn.
    static std::vector<UI*> cells(int page)
    {
        // The list holds nodes of several kinds, so the cells are picked out by type and by the
        // name of their layout. A page without a list gives an empty vector and not a crash, so
        // callers check the size before they index.
        std::vector<UI*> out;
        if (UI* list = mall()->getPageList(page)) {
            for (eng::Node* n : list->getChildren())
                if (auto* ui = dynamic_cast<UI*>(n); ui && ui->getName() == "ShopList2.ui")
                    out.push_back(ui);
        }
        return out;
    }
    // Reads the page's stored offers and not the drawn cells, so sorting and filtering can be
    // checked on pages that are not on show.
    static std::vector<int> itemsOf(int page)
    {
        std::vector<int> ids;
        for (const BazzarItem& o : mall()->getPageItems(page))
            ids.push_back(o.itemId);
        return ids;
    }
    // The gold password uses the password windows of the bag's storage page. In these tests 0 is
    // the window that sets a password, 1 the one that asks for it and 3 the one that changes it.
    UI* storageWindow(int which) { return ItemBag::instance()->getStoragePage()->getPasswordWindow(which); }
    // ASSERT_NE needs a function that returns void, and on failure it leaves only this helper. The
    // calling test is marked as failed but runs on.
    void setBox(UI* window, const char* name, const std::string& value)
    {
        auto* box = dynamic_cast<UIEditNew*>(in(window, name));
        ASSERT_NE(box, nullptr) << name;
        box->setText(value);
    }
    std::string boxValue(UI* window, const char* name)
    {
        auto* box = dynamic_cast<UIEditNew*>(in(window, name));
        // A missing box gives a text that no test expects. Comparing with an empty string
        // therefore fails when the box is absent, and does not pass by accident.
        return box ? box->getText() : "<none>";
    }
    // Answers a request to set, change or remove the password. The codes and their effects are
    // listed in the changes table of the lock state test.
    void passwordChanged(int32_t code)
    {
        pk::PlayerGoldPassWordChanged msg{};
        msg.result = code;
        deliver(pk::MSG_PlayerGoldPassWordChanged, msg, pk::SizeOfPlayerGoldPassWordChanged,
                pk::WritePlayerGoldPassWordChanged);
    }
    // Answers the entry of an existing password: 0 unlocks, 1 leaves the password locked with the
    // entry window open.
    void passwordEntered(int32_t code)
    {
        pk::PlayerImportGoldPassWordResult msg{};
        msg.result = code;
        deliver(pk::MSG_PlayerImportGoldPassWordResult, msg, pk::SizeOfPlayerImportGoldPassWordResult,
                pk::WritePlayerImportGoldPassWordResult);
    }
};

TEST_F(MallWindow, OpeningAsksForTheListAndOpensOnceAPageIsDrawn)
{
    ASSERT_NE(mall()->getWindow(), nullptr) << "Shop.ui";
    mall()->Show(true);
    // No list has come yet, so the version sent is 0. The window stays closed behind the waiting
    // sign until the answer has been drawn, while the money labels are already filled in.
    EXPECT_EQ(lastSent(pk::MSG_BazzarListRequest, pk::ReadBazzarListRequest).stamp, 0);
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(opened(mall()->getWindow())) << "not before the list";
    EXPECT_EQ(textOf(in(mall()->getWindow(), "NumGold")), "500");
    EXPECT_EQ(textOf(in(mall()->getWindow(), "NumBindGold")), "100");
    list({offer(1001, 1, 5, 100)}, 7);
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(opened(mall()->getWindow()));
    EXPECT_FALSE(mall()->isOpenPending());
    // The next opening sends the version of the last full list.
    mall()->Show(false);
    mall()->Show(true);
    EXPECT_EQ(lastSent(pk::MSG_BazzarListRequest, pk::ReadBazzarListRequest).stamp, 7);

    // An answer after the waiting time opens nothing by itself.
    mall()->Show(false);
    settle();
    mall()->Show(true);
    // Moving the test clock on by the whole timeout makes the pending opening lapse. The late list
    // still ends the waiting sign, but it must not bring up a window the player has stopped
    // waiting for.
    shoptest::clockMs() += PendingRequest::kTimeoutMs;
    EXPECT_FALSE(mall()->isOpenPending());
    list({offer(1001, 1, 5, 100)});
    EXPECT_FALSE(opened(mall()->getWindow()));
    EXPECT_FALSE(waiting());
}

TEST_F(MallWindow, TheListIsSortedOntoItsPages)
{
    Variant::instance().setWorldVariant(1, 1 << 5);  // the VIP cards are hidden
    // Ten offers that each try a rule: 1002 and 1001 tie on order 2, 6001 is of tab 5 and belongs
    // on page 0, 3001 and 101 have tabs without a page, and 102 is off the shelf. Items 511 and
    // 512 are hidden by the variant set above; 511 would otherwise sit between 1004 and 6001.
    list({offer(1002, 1, 6, 100, 2), offer(1001, 1, 5, 100, 2), offer(1003, 1, 20, 90, 1), offer(6001, 5, 30, 80, 3),
          offer(1004, 0, 50, 60, 1), offer(3001, 7, 8, 100), offer(101, -1, 30, 100), offer(102, 4, 30, 100, 1, 1),
          offer(511, 0, 100, 70, 2), offer(512, 6, 200, 100)});
    EXPECT_EQ(mall()->getListVersion(), 7);
    EXPECT_EQ(itemsOf(0), (std::vector<int>{1004, 6001})) << "kinds 0 and 5, by order; the VIP card hidden";
    EXPECT_EQ(itemsOf(1), (std::vector<int>{1003, 1002, 1001})) << "equal orders keep their arrival";
    EXPECT_TRUE(itemsOf(4).empty()) << "off the shelf";
    EXPECT_TRUE(itemsOf(6).empty()) << "hidden";
    EXPECT_EQ(cells(1).size(), 3u);
    // A price list replaces only page 0.
    pk::BazzarPriceItemList prices;
    // Item 1002 carries tab 3 here and still lands on page 0, because a price list ignores the
    // tab. The sort order still counts, so 1001 with order 1 comes before 1002 with order 2
    // although it arrived later.
    prices.items = {offer(1002, 3, 9, 100, 2), offer(1001, 1, 4, 100, 1)};
    deliver(pk::MSG_BazzarPriceItemList, prices, pk::SizeOfBazzarPriceItemList, pk::WriteBazzarPriceItemList);
    EXPECT_EQ(itemsOf(0), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(itemsOf(1).size(), 3u);
}

TEST_F(MallWindow, CellsShowPricesBadgesTimeAndCounts)
{
    // The two offers on page 0 differ in every optional part: the first has a discount, a time
    // limit and a count of 0, the second has none of these. The count of 0 must be told apart from
    // the -1 that means no count.
    pk::BazzarItem special = offer(1004, 0, 10, 80);
    special.timeLeft = 86400;
    special.iconCount = 0;
    pk::BazzarItem plain = offer(1001, 0, 10, 100, 2);
    plain.iconCount = -1;
    list({special, plain, offer(1002, 1, 10, 50), offer(1003, 1, 10, 100, 2)});
    const std::vector<UI*> page0 = cells(0);
    ASSERT_EQ(page0.size(), 2u);
    EXPECT_EQ(page0[0]->getPositionX(), 11.f);
    EXPECT_EQ(page0[0]->getPositionY(), 180.f);
    // The second cell stands 280 to the right of the first, 291 - 11, in the same row.
    EXPECT_EQ(page0[1]->getPositionX(), 291.f);
    EXPECT_EQ(textOf(in(page0[0], "GoldCost")), "20") << "the list price on page 0";
    // Despite its name this label shows the discounted gold price, 10 at 80 = 8, and not the
    // bound-gold price, which would be 11.
    EXPECT_EQ(textOf(in(page0[0], "LockGoldCost")), "8");
    // The picture's number is one above the badge index: a discount of 80 has index 7 and shows
    // "discount8".
    EXPECT_EQ(picture(in(page0[0], "discount")), "discount8");
    EXPECT_EQ(picture(in(page0[1], "discount")), "") << "no badge at 100";
    EXPECT_EQ(textOf(in(page0[0], "ItemTime")), "24" + text(109) + "0" + text(110));
    EXPECT_EQ(textOf(in(page0[1], "ItemTime")), "") << "no time limit";
    UI* icon = in(in(page0[0], "ItemIcon"), "ShopItemIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(textOf(icon), "0") << "icon count 0 shows";
    EXPECT_EQ(textOf(in(in(page0[1], "ItemIcon"), "ShopItemIcon")), "") << "-1 shows nothing";
    EXPECT_EQ(picture(icon), "i1004");
    const std::vector<UI*> page1 = cells(1);
    ASSERT_EQ(page1.size(), 2u);
    // Outside page 0 this label shows the plain gold price: 10 here, where the list price would be
    // 20.
    EXPECT_EQ(textOf(in(page1[0], "GoldCost")), "10");
    EXPECT_EQ(textOf(in(page1[0], "LockGoldCost")), "5");
    EXPECT_TRUE(in(page1[0], "Battery_red1")->isVisible()) << "the strike mark below 100";
    EXPECT_FALSE(in(page1[1], "Battery_red1")->isVisible());
}

TEST_F(MallWindow, ASecondTouchShowsTheTipAndSwitchingForgetsTheSelection)
{
    list({offer(1001, 1, 5, 100), offer(1002, 1, 6, 100, 2)});
    mall()->SwitchPage(1);
    mall()->OnSelect(0, true);
    // The tip window may not have been built yet, so the check accepts either no window or a
    // hidden one.
    EXPECT_FALSE(ItemTipsUI::instance()->getWindow() && ItemTipsUI::instance()->getWindow()->isVisible());
    mall()->OnSelect(0, true);
    ASSERT_NE(ItemTipsUI::instance()->getWindow(), nullptr);
    EXPECT_TRUE(ItemTipsUI::instance()->getWindow()->isVisible()) << "the second touch";
    mall()->OnSelect(1, true);
    EXPECT_FALSE(ItemTipsUI::instance()->getWindow()->isVisible()) << "another cell";
    EXPECT_EQ(mall()->getSelIndex(), 1);
    // A redraw keeps the selection: the first touch on it shows the tip.
    list({offer(1001, 1, 5, 100), offer(1002, 1, 6, 100, 2)});
    mall()->OnSelect(1, true);
    EXPECT_TRUE(ItemTipsUI::instance()->getWindow()->isVisible());
    mall()->SwitchPage(2);
    // An index means something only on its own page, so switching resets it to -1. Kept as it was,
    // it would point at a different offer, or past the end of a shorter page.
    EXPECT_EQ(mall()->getSelIndex(), -1);
    // Index 0 does not exist on an empty page. The selection must stay at -1, or later steps would
    // read an offer that is not there.
    mall()->OnSelect(0, true);  // an empty page
    EXPECT_EQ(mall()->getSelIndex(), -1);
}

TEST_F(MallWindow, TheBuyDialogTotalsAndChoosesTheCurrency)
{
    list({offer(1001, 1, 10, 80), offer(1004, 4, 30, 100), offer(4001, 2, 7, 100)});
    UI* dialog = mall()->getBuyWindow();
    ASSERT_NE(dialog, nullptr);
    mall()->SwitchPage(1);
    mall()->OnSelect(0, false);
    mall()->ShowBuyUI(true);
    EXPECT_TRUE(opened(dialog));
    auto* scroll = dynamic_cast<UIScroll*>(in(dialog, "DialogBox31"));
    ASSERT_NE(scroll, nullptr);
    // The picker counts from 0, so its number is always one less than the pieces bought: a stack
    // of 99 ends at 98, and the 2 set below means 3 pieces.
    EXPECT_EQ(scroll->getMaxNum(), 98) << "the stack of 99";
    scroll->setCurrentNum(2);
    // Setting the number by code does not count on the dialog noticing. This call reads the picker
    // and rewrites the count and the total.
    mall()->UpdateBuyUIScroll();
    EXPECT_EQ(textOf(in(dialog, "Num")), "3");
    EXPECT_EQ(textOf(in(dialog, "NumGridBase1")), "24") << "3 at the effective 8";
    mall()->OnBuyUIGlodTypeSelect(1);
    EXPECT_EQ(mall()->getGoldType(), 1);
    EXPECT_EQ(textOf(in(dialog, "Price")), "11") << "the bound-gold price";
    mall()->UpdateBuyUIScroll();
    EXPECT_EQ(textOf(in(dialog, "NumGridBase1")), "24") << "the total stays on the gold price";
    mall()->OnBuyItem();
    const auto request = lastSent(pk::MSG_BazzarBuyRequest, pk::ReadBazzarBuyRequest);
    // The request names the item and not the list entry, which would be 10010 for this offer.
    EXPECT_EQ(request.itemDataId, 1001);
    EXPECT_EQ(request.currency, 1);
    EXPECT_EQ(request.count, 3);
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(opened(dialog));

    // Page 4 keeps gold; an item of stack size 1 stays at one piece.
    mall()->SwitchPage(4);
    mall()->OnSelect(0, false);
    mall()->ShowBuyUI(true);
    // The currency was switched to bound gold in the first purchase, so reading 0 afterwards shows
    // that page 4 neither kept that choice nor took the new one.
    mall()->OnBuyUIGlodTypeSelect(1);
    EXPECT_EQ(mall()->getGoldType(), 0);
    mall()->SwitchPage(2);
    mall()->OnSelect(0, false);
    mall()->ShowBuyUI(true);
    // One piece is the picker's only position, so its highest number is 0.
    EXPECT_EQ(scroll->getMaxNum(), 0) << "the old ring stacks to one";
}

TEST_F(MallWindow, PurchaseResultsShowTheirTexts)
{
    // Each refusal has a text of its own. Codes the table marks with 0, here -9 and 3, show no tip
    // but must still end the waiting sign, or the player would be stuck behind it.
    const struct {
        int8_t code;
        int text;  // 0: nothing
    } cases[] = {{0, 619},  {-1, 620}, {-2, 621}, {-3, 622},   {-4, 623}, {-5, 624},
                 {-6, 625}, {-8, 627}, {-9, 0},   {-10, 1696}, {3, 0}};
    for (const auto& c : cases) {
        // The waiting sign is opened by hand in every round, so that its closing is the work of
        // this result and not of an earlier one.
        CWaitingUI::instance()->Open();
        const size_t tips = tipCount();
        result(c.code);
        // The cast makes the failure message print a number; an int8_t would be streamed as a
        // character.
        EXPECT_FALSE(waiting()) << int(c.code);
        if (c.text) {
            EXPECT_EQ(lastTip(), text(c.text)) << int(c.code);
        } else {
            EXPECT_EQ(tipCount(), tips) << int(c.code);
        }
    }
    // This refusal is tested apart from the table because it opens a message box and not a tip.
    // The count of 1 also shows that none of the codes before it left a box behind.
    result(-7);
    EXPECT_EQ(boxText(), text(685));
    EXPECT_EQ(MessageBoxUI::getBoxes().size(), 1u);
}

TEST_F(MallWindow, QuickBuyShowsTheOfferAndTotals)
{
    quick()->Open(1001, 0);
    EXPECT_EQ(lastSent(pk::MSG_U2GS_RequestBazzarItemPrice, pk::ReadU2GS_RequestBazzarItemPrice).itemDataId, 1001);
    UI* dialog = quick()->getWindow();
    ASSERT_NE(dialog, nullptr) << "MassageChongZhi.ui";
    EXPECT_FALSE(opened(dialog)) << "nothing before the answer";
    price({});
    EXPECT_FALSE(opened(dialog)) << "an empty answer opens nothing";
    // An extra record with a very different price. If the dialog read the wrong record, the unit
    // price would show 99.
    pk::BazzarItem second = offer(1002, 1, 99, 100);
    // The second case separates the two roundings: the unit price of 3 at 50 shows 1, but two
    // pieces cost 3 and not 2.
    const struct {
        int32_t gold, discount, count;
        const char *unit, *total;
    } cases[] = {{10, 100, 3, "10", "30"}, {3, 50, 2, "1", "3"}, {3, 50, 1, "1", "1"}, {10, 80, 5, "8", "40"}};
    for (const auto& c : cases) {
        price({offer(1001, 1, c.gold, c.discount), second});
        EXPECT_TRUE(opened(dialog));
        EXPECT_EQ(quick()->getPriceItem().itemId, 1001) << "only the first record";
        EXPECT_EQ(textOf(in(dialog, "NumGridBase1")), c.unit);
        // This label is back at 1 after each new answer, even though the round before moved the
        // picker.
        EXPECT_EQ(textOf(in(dialog, "NumGridBase3")), "1");
        auto* picker = dynamic_cast<UIScroll*>(in(dialog, "NumGridBase4"));
        ASSERT_NE(picker, nullptr);
        picker->setCurrentNum(c.count - 1);
        quick()->updateScroll();
        EXPECT_EQ(textOf(in(dialog, "NumGridBase2")), c.total) << c.count << " x " << c.gold;
    }
    EXPECT_NE(textOf(in(dialog, "Text1")).find("[Red potion]"), std::string::npos);
    price({offer(4001, 2, 5, 100)});
    EXPECT_EQ(dynamic_cast<UIScroll*>(in(dialog, "NumGridBase4"))->getMaxNum(), 0) << "stack size 1";
}

TEST_F(MallWindow, QuickBuyBuysWithGoldAndRefreshesItsCallersLabel)
{
    // A caller: a loaded window with a count label and a frame shown while short.
    UI* caller = UIManager::Instance()->loadUI("ShopBuy.ui", true, 0);
    ASSERT_NE(caller, nullptr);
    caller->setVisible(true);
    UI* label = in(caller, "Num");
    UI* frame = in(caller, "ChooseUI12");
    // The last argument is the number held, 2 here; the label below reads it as the second figure
    // of "5/2".
    bagInit({itemtest::itemInfo(1, 1001, 0, 0, 2)});
    quick()->setIsUpdataUI(true);
    // Registers what to refresh after a purchase: the label, the frame, 5 needed and the item to
    // count in the bag.
    quick()->setNumberChangeData(label, frame, 5, 1001, false);
    quick()->Open(1001, 1);
    price({offer(1001, 1, 10, 100)});
    quick()->onBuy();
    const auto request = lastSent(pk::MSG_BazzarBuyRequest, pk::ReadBazzarBuyRequest);
    EXPECT_EQ(request.currency, 0) << "always gold";
    EXPECT_EQ(request.count, 1);
    EXPECT_TRUE(quick()->isBuyPending());
    EXPECT_TRUE(ItemBag::instance()->getBagPage()->isVisable()) << "afterBuy 1 shows the bag at once";
    EXPECT_FALSE(opened(quick()->getWindow()));
    result(0);
    EXPECT_EQ(textOf(label), "<C=255,0,0>5/2</C>") << "needed / held, short in red";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(quick()->isBuyPending());

    // Held 5 of 5: plain, the frame hidden.
    bagInit({itemtest::itemInfo(1, 1001, 0, 0, 5)});
    quick()->onBuy();
    result(0);
    EXPECT_EQ(textOf(label), "5/5");
    EXPECT_FALSE(frame->isVisible());

    // A refused purchase keeps the purchase pending: the next success, of a purchase made
    // in the mall window too, refreshes the caller's label; however late it comes.
    bagInit({itemtest::itemInfo(1, 1001, 0, 0, 3)});
    // The marker text shows whether the label was written: it must survive the refusal and be
    // replaced by the later success.
    label->setText("stale");
    quick()->onBuy();
    result(-2);
    EXPECT_TRUE(quick()->isBuyPending());
    EXPECT_EQ(textOf(label), "stale");
    // A full minute passes. Unlike the pending opening of the mall, a pending purchase has no time
    // limit.
    shoptest::clockMs() += 60000;
    result(0);
    EXPECT_EQ(textOf(label), "<C=255,0,0>5/3</C>");
    EXPECT_FALSE(quick()->isBuyPending());
    // Without a purchase of the dialog pending, a mall success refreshes nothing.
    label->setText("kept");
    result(0);
    EXPECT_EQ(textOf(label), "kept");

    // Once the caller's window has closed its label is forgotten, not touched.
    quick()->onBuy();
    caller->setVisible(false);
    // The success arrives after the caller has been hidden. The dialog must drop its pointers to
    // the label and the frame then, since a closed window's parts may be gone by the next
    // purchase.
    result(0);
    EXPECT_FALSE(quick()->hasNumberChangeLabel());
    EXPECT_EQ(textOf(label), "kept");
}

TEST_F(MallWindow, GoldPasswordLockStatesAndAnswers)
{
    ASSERT_NE(storageWindow(0), nullptr) << "the storage page's password windows";
    // No password: resolving unlocks and the button offers the set window.
    mall()->openGoldPassword();
    EXPECT_EQ(mall()->getIsHaveGoldPassword(), kGoldPasswordNone);
    EXPECT_TRUE(mall()->getIsUnlocking());
    EXPECT_TRUE(opened(storageWindow(0)));

    // The checks run in a fixed order. An empty second box gives 77 even when the first is empty
    // too, an empty first box gives 78, and differing entries give 79. Only equal entries reach
    // the length check, where five characters give 84; six and twelve pass.
    const struct {
        const char *first, *second;
        int refusal;
    } sets[] = {{"", "", 77},
                {"abcdef", "", 77},
                {"", "abcdef", 78},
                {"abcdef", "abcdeg", 79},
                {"abcde", "abcde", 84},
                {"abcdef", "abcdef", 0},
                {"123456789012", "123456789012", 0}};
    for (const auto& c : sets) {
        // Boxes from earlier rounds are removed, so the text read below belongs to this round.
        MessageBoxUI::deleteAllBox();
        setBox(storageWindow(0), "LoginInputBox1", c.first);
        setBox(storageWindow(0), "LoginInputBox2", c.second);
        // Sent messages pile up over the rounds, so a refusal is shown by an unchanged count and
        // not by an empty list.
        const size_t before = sent(pk::MSG_RequestChangeGoldPassWord).size();
        mall()->setGoldPassWord();
        if (c.refusal) {
            EXPECT_EQ(boxText(), text(c.refusal)) << c.first << "/" << c.second;
            EXPECT_EQ(sent(pk::MSG_RequestChangeGoldPassWord).size(), before);
        } else {
            const auto request = lastSent(pk::MSG_RequestChangeGoldPassWord, pk::ReadRequestChangeGoldPassWord);
            EXPECT_EQ(request.mode, 0);
            EXPECT_EQ(request.newPassword, c.second);
            EXPECT_EQ(request.oldPassword, "");
            EXPECT_EQ(boxValue(storageWindow(0), "LoginInputBox2"), "") << "no password is kept once sent";
        }
    }

    // The change answers, then the entry answers.
    const struct {
        int32_t code;
        int status;
        bool unlocked;
        int tip;
    } changes[] = {{0, kGoldPasswordSet, true, 811},  {3, kGoldPasswordSet, false, 782},
                   {1, kGoldPasswordSet, true, 812},  {5, kGoldPasswordSet, false, 809},
                   {4, kGoldPasswordNone, true, 810}, {2, kGoldPasswordNone, true, 813}};
    for (const auto& c : changes) {
        passwordChanged(c.code);
        EXPECT_EQ(mall()->getIsHaveGoldPassword(), c.status) << c.code;
        EXPECT_EQ(mall()->getIsUnlocking(), c.unlocked) << c.code;
        EXPECT_EQ(lastTip(), text(c.tip)) << c.code;
    }
    // The rows build on each other too: the first finds no password and must record one, the
    // second closes the entry window, and the third must open it again while the purchase lock
    // stays off.
    const struct {
        int32_t code;
        bool unlocked, entryOpen;
        int tip;
    } entries[] = {{1, false, true, 784}, {0, true, false, 814}, {2, true, true, 815}};
    for (const auto& c : entries) {
        passwordEntered(c.code);
        EXPECT_EQ(mall()->getIsHaveGoldPassword(), kGoldPasswordSet);
        EXPECT_EQ(mall()->getIsUnlocking(), c.unlocked) << c.code;
        EXPECT_EQ(opened(storageWindow(1)), c.entryOpen) << c.code;
        EXPECT_EQ(lastTip(), text(c.tip)) << c.code;
    }
}

TEST_F(MallWindow, ALockedPurchaseAsksForThePasswordAndSendsNothing)
{
    // The mark tells the client that a password exists without giving it away. The mall reads it
    // when the purchase is tried and then treats the password as set and locked.
    hero->setgoldPassWord("*");
    list({offer(1001, 1, 10, 100)});
    mall()->SwitchPage(1);
    mall()->OnSelect(0, false);
    mall()->ShowBuyUI(true);
    mall()->OnBuyItem();
    EXPECT_EQ(mall()->getIsHaveGoldPassword(), kGoldPasswordSet);
    EXPECT_TRUE(opened(storageWindow(1))) << "the entry window";
    // The storage and the gold password share this window, so the title must be switched to the
    // one that asked.
    EXPECT_FALSE(in(storageWindow(1), "TitleStorage")->isVisible());
    EXPECT_TRUE(in(storageWindow(1), "TitleGold")->isVisible());
    quick()->Open(1001, 0);
    price({offer(1001, 1, 10, 100)});
    quick()->onBuy();
    // Covers both attempts, from the mall's dialog and from quick buy, since either would have
    // sent this same message.
    EXPECT_TRUE(sent(pk::MSG_BazzarBuyRequest).empty());
    EXPECT_TRUE(opened(quick()->getWindow())) << "the dialog stays";
    // The password is sent once and the box emptied; removing while locked asks for it first.
    setBox(storageWindow(1), "LoginInputBox1", "secret1");
    press(in(storageWindow(1), "YES"), TE_TOUCH_DOWN);
    const auto entry = lastSent(pk::MSG_PlayerImportPassWord, pk::ReadPlayerImportPassWord);
    EXPECT_EQ(entry.password, "secret1");
    EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(boxValue(storageWindow(1), "LoginInputBox1"), "");
    // Removal needs an unlocked password. The first call therefore sends nothing, and the same
    // call after a correct entry sends mode 3.
    mall()->cancelGoldPassWord();
    EXPECT_TRUE(sent(pk::MSG_RequestChangeGoldPassWord).empty());
    passwordEntered(0);
    mall()->cancelGoldPassWord();
    EXPECT_EQ(lastSent(pk::MSG_RequestChangeGoldPassWord, pk::ReadRequestChangeGoldPassWord).mode, 3);
}

TEST_F(MallWindow, TheUnlockWaitCountsDownInTheServersUnit)
{
    UI* manager = mall()->getGoldPassWordManageUI();
    ASSERT_NE(manager, nullptr) << "GoldPasswordList.ui";
    pk::PlayerGoldUnlockTimesChanged wait{};
    // 7260 is two hours and one minute. The first step takes that minute off, so the label starts
    // at exactly two hours.
    wait.timeLeft = 7260;
    deliver(pk::MSG_PlayerGoldUnlockTimesChanged, wait, pk::SizeOfPlayerGoldUnlockTimesChanged,
            pk::WritePlayerGoldUnlockTimesChanged);
    hero->setgoldPassWord("*");
    mall()->openGoldPassword();
    EXPECT_TRUE(in(manager, "Button13")->isVisible());
    EXPECT_FALSE(in(manager, "Button11")->isVisible());
    // The counter is seconds: each minute of play takes a minute off, and the
    // label reads what is left after the step.
    const struct {
        float dt;
        int counter;
        std::string time;
    } steps[] = {{0.f, 7200, text(236) + "2" + text(109)},
                 {30.f, 7200, text(236) + "2" + text(109)},
                 {30.f, 7140, text(236) + "1" + text(109)},
                 {60.f, 7080, text(236) + "1" + text(109)}};
    for (const auto& s : steps) {
        mall()->updateUnlockingTime(s.dt);
        EXPECT_EQ(mall()->getUnlocktimer(), s.counter);
        EXPECT_EQ(textOf(in(manager, "Time")), s.time);
    }
    // Below one hour the label changes to minutes, also cut down: 3599 gives 59. Below one minute
    // a fixed text replaces the number, so the label never shows 0 while time is left.
    const struct {
        int left;  // after the step
        std::string time;
    } labels[] = {{3599, text(236) + "59" + text(110)},
                  {60, text(236) + "1" + text(110)},
                  {59, text(236) + text(237) + text(110)}};
    for (const auto& l : labels) {
        // The extra 60 is what the step takes off again, so the label is read at exactly the value
        // in the table.
        mall()->setUnlocktimer(l.left + 60);
        mall()->updateUnlockingTime(60.f);
        EXPECT_EQ(textOf(in(manager, "Time")), l.time) << l.left;
    }
    EXPECT_TRUE(sent(pk::MSG_RequestChangeGoldPassWord).empty());
    // One second is less than a step. The counter must stop at 0 and not fall to -59, and reaching
    // 0 sends mode 2 with both passwords empty and closes the manager.
    mall()->setUnlocktimer(1);
    mall()->updateUnlockingTime(60.f);
    EXPECT_EQ(mall()->getUnlocktimer(), 0);
    const auto done = lastSent(pk::MSG_RequestChangeGoldPassWord, pk::ReadRequestChangeGoldPassWord);
    EXPECT_EQ(done.mode, 2);
    EXPECT_EQ(done.oldPassword, "");
    EXPECT_EQ(done.newPassword, "");
    EXPECT_FALSE(opened(manager));
    // Starting and stopping are requests: only the server's counter changes the wait.
    mall()->askUnlockGoldPassWord();
    answerBox(true);
    EXPECT_EQ(lastSent(pk::MSG_RequestUnlockingStorageBagPassWord, pk::ReadRequestUnlockingStorageBagPassWord).kind, 1);
    EXPECT_EQ(mall()->getUnlocktimer(), 0);
}

// The gold password by the mall's "PassWord" button and the manager's buttons: set, change,
// the unlock wait started and stopped, and removed; each request read back, each answer
// shown on the windows.
TEST_F(MallWindow, TheGoldPasswordIsSetChangedWaitedOnAndRemovedByItsButtons)
{
    UI* manager = mall()->getGoldPassWordManageUI();
    ASSERT_NE(manager, nullptr) << "GoldPasswordList.ui";
    UI* set = storageWindow(0);
    UI* change = storageWindow(3);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(change, nullptr);
    UI* button = in(mall()->getWindow(), "PassWord");
    // Checks the last change request. The modes used here are 0 to set, 1 to change and 3 to
    // remove; a change carries both passwords, setting only the new one and removal neither.
    auto changeSent = [&](int32_t mode, const std::string& oldPassword, const std::string& newPassword) {
        const auto request = lastSent(pk::MSG_RequestChangeGoldPassWord, pk::ReadRequestChangeGoldPassWord);
        EXPECT_EQ(request.mode, mode);
        EXPECT_EQ(request.oldPassword, oldPassword) << mode;
        EXPECT_EQ(request.newPassword, newPassword) << mode;
    };

    // No password yet: the button offers the set window.
    press(button);
    ASSERT_TRUE(opened(set));
    setBox(set, "LoginInputBox1", "secret1");
    setBox(set, "LoginInputBox2", "secret1");
    press(in(set, "YES"), TE_TOUCH_DOWN);
    changeSent(0, "", "secret1");
    passwordChanged(0);
    EXPECT_FALSE(opened(set));
    EXPECT_EQ(lastTip(), text(811));
    EXPECT_EQ(mall()->getIsHaveGoldPassword(), kGoldPasswordSet);

    // Set: the button opens the manager without a wait running; its close button shuts it.
    press(button);
    ASSERT_TRUE(opened(manager));
    // Button11 starts the unlock wait, Button12 changes the password and Button14 removes it.
    // Button13 stops a running wait, so it and the time label stay hidden until there is one.
    for (const char* name : {"Button11", "Button12", "Button14"})
        EXPECT_TRUE(in(manager, name)->isVisible()) << name;
    for (const char* name : {"Button13", "Time"})
        EXPECT_FALSE(in(manager, name)->isVisible()) << name;
    press(in(manager, "CloseButton1"), TE_TOUCH_DOWN);
    EXPECT_FALSE(opened(manager));

    // Changed through the change window.
    press(button);
    press(in(manager, "Button12"), TE_TOUCH_DOWN);
    ASSERT_TRUE(opened(change));
    // Here the first box takes the old password, and the other two take the new one and its
    // repeat. The old and new texts differ, so a mix-up would show in the request.
    setBox(change, "LoginInputBox1", "secret1");
    setBox(change, "LoginInputBox2", "secret22");
    setBox(change, "LoginInputBox3", "secret22");
    press(in(change, "YES"), TE_TOUCH_DOWN);
    EXPECT_FALSE(opened(manager));
    changeSent(1, "secret1", "secret22");
    passwordChanged(1);
    EXPECT_FALSE(opened(change));
    EXPECT_EQ(lastTip(), text(812));

    // The unlock wait: asked and started, the server's counter shows it, then stopped.
    press(button);
    press(in(manager, "Button11"), TE_TOUCH_DOWN);
    EXPECT_FALSE(opened(manager));
    // The label is filled in before the server has answered. It reads like a 72 hour wait after
    // its first minute: 259200 - 60 = 259140 seconds, which cuts down to 71 hours.
    EXPECT_EQ(textOf(in(manager, "Time")), text(236) + "71" + text(109));
    EXPECT_EQ(boxText(), text(89));
    answerBox(true);
    EXPECT_EQ(lastSent(pk::MSG_RequestUnlockingStorageBagPassWord, pk::ReadRequestUnlockingStorageBagPassWord).kind, 1);
    pk::PlayerGoldUnlockTimesChanged wait{};
    wait.timeLeft = 72 * 3600;
    deliver(pk::MSG_PlayerGoldUnlockTimesChanged, wait, pk::SizeOfPlayerGoldUnlockTimesChanged,
            pk::WritePlayerGoldUnlockTimesChanged);
    EXPECT_EQ(mall()->getUnlocktimer(), 72 * 3600);
    // With a wait running the buttons swap over: only stopping is offered, and changing or
    // removing has to wait until it is stopped.
    press(button);
    ASSERT_TRUE(opened(manager));
    for (const char* name : {"Button13", "Time"})
        EXPECT_TRUE(in(manager, name)->isVisible()) << name;
    for (const char* name : {"Button11", "Button12", "Button14"})
        EXPECT_FALSE(in(manager, name)->isVisible()) << name;
    press(in(manager, "Button13"), TE_TOUCH_DOWN);
    EXPECT_EQ(boxText(), text(238));
    answerBox(true);
    EXPECT_FALSE(opened(manager));
    EXPECT_EQ(
        lastSent(pk::MSG_RequestCancelUnlockingStorageBagPassWord, pk::ReadRequestCancelUnlockingStorageBagPassWord)
            .kind,
        1);
    // A counter of 0 from the server is what ends the wait. It has to arrive before the next press
    // of the button, or the manager would open without the remove button.
    wait.timeLeft = 0;
    deliver(pk::MSG_PlayerGoldUnlockTimesChanged, wait, pk::SizeOfPlayerGoldUnlockTimesChanged,
            pk::WritePlayerGoldUnlockTimesChanged);
    EXPECT_EQ(mall()->getUnlocktimer(), 0);

    // Removed while unlocked: the manager stays open until the answer.
    press(button);
    press(in(manager, "Button14"), TE_TOUCH_DOWN);
    EXPECT_EQ(boxText(), text(816));
    answerBox(true);
    // No password is sent along, because the earlier answers left it unlocked.
    changeSent(3, "", "");
    EXPECT_TRUE(opened(manager));
    passwordChanged(4);
    EXPECT_FALSE(opened(manager));
    EXPECT_EQ(lastTip(), text(810));
    EXPECT_EQ(mall()->getIsHaveGoldPassword(), kGoldPasswordNone);
    press(button);
    EXPECT_TRUE(opened(set)) << "no password again";
}

TEST_F(MallWindow, GiftCodesAreSentAsTypedAndAnswered)
{
    UI* window = mall()->getActiveCodeUI();
    ASSERT_NE(window, nullptr) << "Activation_code.ui";
    mall()->ShowActiveCodeUI(true);
    EXPECT_TRUE(opened(window));
    // The client does not check the code itself. Even an empty one goes to the server, and the
    // window closes in the same step.
    mall()->onConvertActiveCode();
    EXPECT_EQ(lastSent(pk::MSG_ActiveCodeRequest, pk::ReadActiveCodeRequest).code, "") << "an empty box is sent";
    EXPECT_FALSE(opened(window));
    mall()->ShowActiveCodeUI(true);
    setBox(window, "InputBox", "QV-GIFT-2024");
    // Showing the window again empties the box even though it was never closed, so the code has to
    // be typed anew below.
    mall()->ShowActiveCodeUI(true);
    EXPECT_EQ(boxValue(window, "InputBox"), "") << "reopened empty";
    setBox(window, "InputBox", "QV-GIFT-2024");
    mall()->onConvertActiveCode();
    EXPECT_EQ(lastSent(pk::MSG_ActiveCodeRequest, pk::ReadActiveCodeRequest).code, "QV-GIFT-2024");
    EXPECT_EQ(boxValue(window, "InputBox"), "") << "not kept once sent";
    EXPECT_TRUE(waiting());
    // Code 5 has a text outside the run of the others, so the texts cannot be worked out from the
    // code. An unknown code such as 7 shows nothing but still ends the waiting sign.
    const struct {
        int32_t code;
        int text;
    } answers[] = {{0, 842}, {1, 843}, {2, 844}, {3, 845}, {4, 846}, {5, 955}, {7, 0}};
    for (const auto& a : answers) {
        CWaitingUI::instance()->Open();
        const size_t tips = tipCount();
        pk::ActiveCodeResult r{};
        r.result = a.code;
        deliver(pk::MSG_ActiveCodeResult, r, pk::SizeOfActiveCodeResult, pk::WriteActiveCodeResult);
        EXPECT_FALSE(waiting());
        if (a.text)
            EXPECT_EQ(lastTip(), text(a.text));
        else
            EXPECT_EQ(tipCount(), tips);
    }
}

}  // namespace
