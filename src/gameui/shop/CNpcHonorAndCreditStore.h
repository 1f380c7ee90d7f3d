// The honour and credit store ("ItemExchangeMain.ui", hosted by the side bag
// in state 4): page 0 paid with the hero's credit, page 1 with honour, a
// quantity dialog (instance 1 of "NpcTradeNum.ui") bounded by what the points
// pay for and the stack size.
#pragma once

#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/shop/SideBagStore.h"

class UI;
namespace pk {
struct GetNPCHonorAndCreditStoreItemListAck;
}

struct NpcHonorAndCreditStoreItemData {
    int itemId = 0;
    int secondValue = 0;
    int price = 0;
    int pageNo = 0;
};

struct NpcHonorAndCreditStorePageData {
    std::vector<NpcHonorAndCreditStoreItemData> items;
};

class CNpcHonorAndCreditStore : public sidebag::StorePage {
public:
    static constexpr int kPages = 2;

    // The one CNpcHonorAndCreditStore, built on first use and again after uninit.
    static CNpcHonorAndCreditStore* instance();

    bool isInit() const { return initialised; }
    void init();
    void uninit();
    void deleteStorePageData();
    void OnGetNPCHonorAndCreditStoreItemListAck(pk::GetNPCHonorAndCreditStoreItemListAck* ack);
    void GetNPCHonorAndCreditStoreItemList(pk::GetNPCHonorAndCreditStoreItemListAck* ack);
    void loadData(int page);
    void updateValue();
    void buyItemIntItemStore();
    void showBuyNumberUI(bool show);
    void updateBuyNumber();
    // The dialog's buy button: the confirmation.
    void askBuy();
    // The confirmation's yes: the request.
    void buy();
    int getBuyItemIdCost() const;

    int getSeleectType() const { return curPage; }
    void setSoreID(int id) { storeId = id; }
    int getBuyNumber() const { return buyNumber; }
    UI* getQuantityDialog() const { return quantityDialog; }
    const NpcHonorAndCreditStorePageData& getPage(int page) const { return pages[page]; }
    // The points of a page: the hero's credit (0) or honour (1); 0 without a hero.
    static int balance(int page);

private:
    NpcHonorAndCreditStorePageData pages[kPages];
    bool initialised = false;
    UI* quantityDialog = nullptr;
    int buyNumber = 0;
};

// The store's callbacks.
void OnBtnShowHonorAndCreditStorePage(UI* ui, void* data);
void onSelectCellDownInItemHonorAndCreditStore(UI* ui, void* index);
void onSelectItemInHonorAndCreditStore(UI* ui, void* index);
void onPlayerBuyItemInHonorAndCreditStore(UI* ui, void* index);
void OnBtnNpcHonorAndCreditBuy(UI* ui, void* data);
void OnBtnCloseHonorAndCredit_buyNumberUI(UI* ui, void* data);
bool OnBtnNpcHonorAndCreditStoreScrollDrag(UI* ui, float dt);
void OnBtnBuyItemInHonrAndCreditStoreYES(enMSG result, void* user1, void* user2);
