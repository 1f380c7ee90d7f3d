// The NPC item store beside the side bag over the sample resource set: a list from the
// server, a purchase from a row's button through its confirmation, and the server's
// answers: a refusal shows its text and closes the waiting indicator, a success leaves
// it to the item messages that follow; and a token store row of an item the server named.
#include <gtest/gtest.h>

#include <string>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/shop/CNpcItemStore.h"
#include "gameui/shop/TokenStore.h"
#include "protocol/pk_player_shops.h"

namespace {

constexpr int kJadeChip = 5010;  // the currency of page 1

class NpcItemStoreScreen : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(store()->init()) << "itemStoreMain.ui";
        bagInit({itemtest::itemInfo(601, kJadeChip, 0, 0, 30)});
    }
    void TearDown() override
    {
        store()->release();
        ShopScreenTest::TearDown();
    }
    static CNpcItemStore* store() { return CNpcItemStore::instance(); }
    // Store 9's list: one page paid with jade chips, item 1004 at 3 of them.
    void list()
    {
        pk::GetNPCItemStoreItemListAck msg;
        msg.storeId = 9;
        msg.items.push_back({0, kJadeChip, 1, 1004, 3, 0});
        deliver(pk::MSG_GetNPCItemStoreItemListAck, msg, pk::SizeOfGetNPCItemStoreItemListAck,
                pk::WriteGetNPCItemStoreItemListAck);
    }
    void answer(int result)
    {
        pk::BuyItemAck msg{};
        msg.result = result;
        deliver(pk::MSG_BuyItemAck, msg, pk::SizeOfBuyItemAck, pk::WriteBuyItemAck);
    }
};

TEST_F(NpcItemStoreScreen, ARefusalClosesTheWaitingIndicatorASuccessLeavesIt)
{
    const struct {
        int result;
        const char* box;  // the OK box's text, "" for none
        const char* tip;  // the floating tip's, "" for none
        bool stillWaiting;
    } cases[] = {
        {7, "Not enough to pay", "", false},
        {2, "The bag is full", "", false},
        {3, "Not enough money", "", false},
        {10, "", "Not enough credit", false},
        {8, "", "", true},
    };
    list();
    EXPECT_EQ(store()->getStoreId(), 9);
    EXPECT_EQ(NpcStore::instance()->getStoreId(), 9) << "the three lists keep one store id";
    EXPECT_EQ(TokenStore::instance()->getStoreId(), 9);
    ASSERT_EQ(store()->getCells().size(), 1u);
    for (const auto& c : cases) {
        MessageBoxUI::deleteAllBox();
        MessageTips::instance()->unInit();
        CWaitingUI::instance()->Close();
        press(in(store()->getCells()[0]->root, "Button1"));
        answerBox(true);
        const pk::RequestBuyItem request = lastSent(pk::MSG_RequestBuyItem, pk::ReadRequestBuyItem);
        EXPECT_EQ(request.itemDataId, 1004);
        EXPECT_EQ(request.storeId, 9);
        ASSERT_TRUE(waiting()) << c.result;
        MessageBoxUI::deleteAllBox();
        answer(c.result);
        EXPECT_EQ(waiting(), c.stillWaiting) << c.result;
        EXPECT_EQ(boxText(), c.box) << c.result;
        EXPECT_EQ(lastTip(), c.tip) << c.result;
    }
}

}  // namespace

// A token store row of an item the server named: the name shows as the characters it
// holds, and the row reads none of it as markup.
TEST_F(NpcItemStoreScreen, ATokenRowShowsAServerItemNameAsItsCharacters)
{
    constexpr int kItem = 930442;
    const std::string name = "Eve<C=255,0,0>R</C>" + uitest::markupMarker(2);
    itemtest::serverItem(kItem, name);
    uitest::MarkerWatch watch;
    TokenStoreItemCell row;
    row.loadUI(0);
    ASSERT_NE(nullptr, row.root) << "WandTrade_Item1.ui";
    ASSERT_TRUE(row.loadItemInfo(kItem, 5, 0, 0));
    EXPECT_EQ(" " + name, uitest::shownText(row.root->findUI("item_name")));
    for (const uitest::MarkerWatch::Parse& p : watch.parses())
        ADD_FAILURE() << "the name read as markup by " << p.request;
}
