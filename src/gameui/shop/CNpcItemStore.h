// The NPC item store ("itemStoreMain.ui", hosted by the side bag in state 3):
// up to eight pages, each paid with a currency item the player carries; one
// unit a purchase, after a confirmation.
#pragma once

#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/shop/SideBagStore.h"

class UI;
namespace pk {
struct GetNPCItemStoreItemListAck;
}

// One row of a page as the list gave it.
struct NpcItemStoreItemData {
    int currencyItemId = 0;
    int itemId = 0;
    int price = 0;
    int flag = 0;
};

// One page: its currency item (0: the page is absent) and its rows in arrival order.
struct NpcItemStorePageData {
    int currencyItemId = 0;
    std::vector<NpcItemStoreItemData> items;
};

class CNpcItemStore : public sidebag::StorePage {
public:
    static constexpr int kPages = 8;

    // The one CNpcItemStore, made on first use.
    static CNpcItemStore* instance();

    // Builds the window; false without it or its list.
    bool init();
    // Empties the pages and forgets the window.
    void release();
    void deleteStorePageData();
    void GetNPCItemStoreItemList(pk::GetNPCItemStoreItemListAck* ack);
    void loadData(int page);
    void updataUseItemNumber();
    void buyItemIntItemStore();
    // The confirmation's yes: one unit is asked for.
    void buy();

    void setStoreId(int id) { storeId = id; }
    int getCurPage() const { return curPage; }
    const NpcItemStorePageData& getPage(int page) const { return pages[page]; }

private:
    NpcItemStorePageData pages[kPages];
};

// The store's callbacks.
void OnBtnShowStorePage(UI* ui, void* data);
void OnBtnShowUseItemInfo(UI* ui, void* data);
void onSelectCellDownInItemStore(UI* ui, void* index);
void onSelectItemInItemStore(UI* ui, void* index);
void onPlayerBuyItemInItemStore(UI* ui, void* index);
void OnBtnBuyItemInItemStoreYES(enMSG result, void* user1, void* user2);
