// The credit shop ("IntegrationShop.ui"): six pages of items sold for the
// hero's shop points, laid out three a row by their order number, bought
// through a quantity dialog (instance 2 of "NpcTradeNum.ui"); an info panel
// ("IntegrationShopInfo.ui") explains it.
#pragma once

#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/mall/ShopUI.h"

class UI;
namespace pk {
struct GS2U_BuyPointShopItemAck;
struct GS2U_PointShopCfgList;
}  // namespace pk

// One cell of a page.
struct MFCreditItem {
    int itemId = 0;
    int page = 0;
    int price = 0;
    int orderNo = 0;
    UI* iconElement = nullptr;
    UI* nameLabel = nullptr;
    UI* amountLabel = nullptr;
    UI* root = nullptr;
    UI* selectFrame = nullptr;
    int selectedKey = -1;

    // Builds the cell's tree; false without one.
    bool init();
    // A free-standing tree of a layout file (released with the frame unless a parent takes it).
    static UI* GenerateUI(const char* layout);
    void updateUI();
    void ShowSelectCell(bool show);
    // Drops the pointers into the tree (the tree is released by its owner).
    void forgetTree() { root = iconElement = nameLabel = amountLabel = selectFrame = nullptr; }
    UI* GetMainUI() const { return root; }
};

bool SortByM1(const MFCreditItem& a, const MFCreditItem& b);

class MFCreditsShop {
public:
    static constexpr int kPages = 6;

    // The one MFCreditsShop, built on first use and again after unInit.
    static MFCreditsShop* ShareInstance();

    bool isInit() const { return initialised; }
    void init();
    void unInit();
    void Show(bool open);
    void RequestList(bool flag);
    void PointShopCfgList(pk::GS2U_PointShopCfgList* msg);
    void UpdateAllPages();
    void SwitchPage(int type);
    void OnSelect(int orderNo, bool show);
    void UpdateUI();
    const MFCreditItem* FindItemWithID(int itemId) const;
    void BuyPointWithID(int itemId);
    void OpenBazzarUI(const MFCreditItem* cell);
    void updateScroll();
    void BuyItem();
    void CloseUI();
    void ShowItemTips();
    void ShowHelper(bool open);
    void BuyPointShopItemAck(pk::GS2U_BuyPointShopItemAck* msg);
    static void showMessageBox(const std::string& text);

    UI* getWindow() const { return mainWindow; }
    UI* getQuantityDialog() const { return quantityDialog; }
    UI* getInfoWindow() const { return infoWindow; }
    int getCurPage() const { return curPage; }
    int getBuyCount() const { return buyCount; }
    // The item of the dialog's cell, 0 for none.
    int getBuyItemId() const { return buyItemId; }
    bool isOpenPending() const { return openPending.isSet(); }
    const std::vector<MFCreditItem>& getPage(int page) const { return pages[page]; }

private:
    // The dialog's cell, found again by its item id (none after a new list).
    const MFCreditItem* buyItem() const { return buyItemId != 0 ? FindItemWithID(buyItemId) : nullptr; }

    std::vector<MFCreditItem> pages[kPages];
    UI* pageLists[kPages] = {};
    UI* mainWindow = nullptr;
    UI* pointsLabel = nullptr;
    UI* infoWindow = nullptr;
    bool initialised = false;
    PendingRequest openPending;
    int curPage = -1;
    UI* quantityDialog = nullptr;
    UI* quantitySlider = nullptr;
    UI* nameLabel = nullptr;
    UI* priceLabel = nullptr;
    UI* countLabel = nullptr;
    UI* totalLabel = nullptr;
    UI* dialogIcon = nullptr;
    int buyCount = 1;
    int buyItemId = 0;
};

// The shop's callbacks.
void CreditOnSwitchBtnDown(UI* ui, void* page);
void CreditOnCloseBtnUP(UI* ui, void* data);
void CreditOnExplainBtnUP(UI* ui, void* data);
void CreditOnHelpBtnUP(UI* ui, void* data);
void BtnAction_Buy(UI* ui, void* itemId);
void CreditItemSelect(UI* ui, void* orderNo);
bool CreditItemUIScrollUpdate(UI* ui, float dt);
void onCredtiItemBuyBtnUP(UI* ui, void* data);
void onCredtItemCancelBtnUP(UI* ui, void* data);
void CritemItemShowItemTips(UI* ui, void* data);
void onMsgBoxShopPoint(enMSG result, void* user1, void* user2);
void MessageAsk(enMSG result, void* user1, void* user2);
