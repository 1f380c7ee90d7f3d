// The credit shop's list over the sample resource set: every record of a page 0 to 5 is
// kept, also on a page that has no list to show it, and nothing then points into the
// trees that no list took.
#include <gtest/gtest.h>

#include "common/util/Singleton.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/shop/MFCreditsShop.h"
#include "protocol/pk_player_shops.h"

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
