// The honour and credit store beside the side bag over the sample resource set: a row of
// an item the server named, bought through the quantity dialog and its question.
#include <gtest/gtest.h>

#include <string>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/shop/CNpcHonorAndCreditStore.h"
#include "protocol/pk_player_shops.h"

namespace {

class HonorAndCreditStoreScreen : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        store()->init();
        ASSERT_NE(nullptr, store()->getWindow()) << "ItemExchangeMain.ui";
        ASSERT_NE(nullptr, store()->getQuantityDialog()) << "NpcTradeNum.ui";
    }
    void TearDown() override
    {
        MessageBoxUI::deleteAllBox();
        store()->uninit();
        ShopScreenTest::TearDown();
    }
    static CNpcHonorAndCreditStore* store() { return CNpcHonorAndCreditStore::instance(); }
    // Store 12's list: one row of the credit page.
    void list(int item, int price)
    {
        pk::GetNPCHonorAndCreditStoreItemListAck msg;
        msg.storeId = 12;
        msg.items.push_back({item, 0, price, 1});
        deliver(pk::MSG_GetNPCHonorAndCreditStoreItemListAck, msg, pk::SizeOfGetNPCHonorAndCreditStoreItemListAck,
                pk::WriteGetNPCHonorAndCreditStoreItemListAck);
    }
};

TEST_F(HonorAndCreditStoreScreen, TheDialogAndTheQuestionShowAServerItemNameAsItsCharacters)
{
    constexpr int kItem = 930452;
    const std::string name = uitest::markedName(17);
    itemtest::serverItem(kItem, name);
    list(kItem, 10);
    ASSERT_EQ(1u, store()->getCells().size());
    ASSERT_NE(nullptr, store()->getCells()[0]);
    uitest::MarkerWatch watch;
    press(in(store()->getCells()[0]->root, "Button1"));
    UI* dialog = store()->getQuantityDialog();
    ASSERT_TRUE(dialog->isVisible());
    // The count follows the dialog's slider as it updates.
    for (int i = 0; i < 600 && store()->getBuyNumber() != 1; ++i)
        frame();
    ASSERT_EQ(1, store()->getBuyNumber());
    EXPECT_EQ(" " + name, uitest::shownText(dialog->findUI("ItemName")));
    press(in(dialog, "Button11"));
    // The sample question's words, as the box shows them line after line.
    std::string asked = checkedFormat(CText::Instance()->GetText(1591).c_str(), 10, "credit", 1, name.c_str());
    std::erase(asked, '\n');
    EXPECT_EQ(asked, uitest::shownBoxText());
    uitest::expectNoneParsed(watch);
    answerBox(true);
    const pk::RequestHonorAndCreditBuyItem request =
        lastSent(pk::MSG_RequestHonorAndCreditBuyItem, pk::ReadRequestHonorAndCreditBuyItem);
    EXPECT_EQ(kItem, request.itemDataId);
    EXPECT_EQ(1, request.count);
    EXPECT_EQ(12, request.storeId);
    EXPECT_EQ(0, request.page);
}

}  // namespace
