// The item mall ("Shop.ui"): the server's offers on six pages, bought with
// gold or bound gold through a buy dialog ("ShopBuy.ui"), the two balances,
// the recharge button, the gold password (its manager "GoldPasswordList.ui"
// and the storage page's password windows it borrows) and the gift-code
// window ("Activation_code.ui").
#pragma once

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "gameui/mall/ShopUI.h"

class UI;
namespace pk {
struct BazzarBuyResult;
struct BazzarItem;
struct BazzarItemList;
struct BazzarItemUpdate;
struct BazzarPriceItemList;
}  // namespace pk

// One offer as the mall keeps it.
struct BazzarItem {
    int32_t entryId = 0;
    int32_t itemId = 0;
    int8_t tab = 0;
    int32_t goldPrice = 0;
    int32_t bindGoldPrice = 0;
    int32_t iconCount = 0;
    int32_t timeLeft = 0;
    int32_t sortOrder = 0;
    int32_t listPrice = 0;
    int32_t offShelf = 0;
    int32_t discount = 0;

    static BazzarItem from(const pk::BazzarItem& record);
    bool operator<(const BazzarItem& other) const { return sortOrder < other.sortOrder; }
};

// Gold password states.
enum GoldPasswordState {
    kGoldPasswordUnknown = 0,
    kGoldPasswordSet = 1,
    kGoldPasswordNone = 2,
};

class CBazzar {
public:
    static constexpr int kPages = 7;

    // The one CBazzar, built on first use and again after unInit.
    static CBazzar* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Marks the mall to be built again: forgets the list, its version, the
    // gold password's state and countdown, and the windows.
    void unInit();

    void Show(bool open);
    void SwitchPage(signed char page);
    void OnSelect(int index, bool withTips);
    void ShowBuyUI(bool open);
    bool UpdateBuyUI();
    void OnBuyUIGlodTypeSelect(signed char type);
    void UpdateBuyUIScroll();
    void OnBuyItem();
    void UpdataGold();
    void UpdateAllPage();
    void UpdatePricePage();
    void OnrRecharge();

    void OnBazzarItemList(pk::BazzarItemList* msg);
    void OnBazzarPriceItemList(pk::BazzarPriceItemList* msg);
    void OnBazzarItemUpdate(pk::BazzarItemUpdate* msg);
    void OnBazzarBuyResult(pk::BazzarBuyResult* msg);

    // ---- gold password ----
    UI* getGoldPassWordManageUI() const { return m_goldManager; }
    int getIsHaveGoldPassword() const { return m_isHaveGoldPassword; }
    void setIsHaveGoldPassword(int state) { m_isHaveGoldPassword = state; }
    bool getIsUnlocking() const { return m_isUnlocking; }
    void setIsUnlocking(bool unlocked) { m_isUnlocking = unlocked; }
    int getUnlocktimer() const { return m_unlocktimer; }
    void setUnlocktimer(int counter) { m_unlocktimer = counter; }
    // Settles an undetermined state from whether the hero's password is empty.
    void resolveGoldPassword();
    // The entry window for the gold password.
    void showImportPassWordUI();
    // The unlock wait, every frame of the hero.
    void updateUnlockingTime(float dt);
    void goldPassWordChangeResult(int result);
    void goldPassWordImportResult(int result);
    // The "PassWord" button: the set window, or the manager.
    void openGoldPassword();
    void showChangeGoldPassWordUI();
    void setGoldPassWord();
    void changeGoldPassword();
    void askCancelGoldPassWord();
    void cancelGoldPassWord();
    void askUnlockGoldPassWord();
    void askCancelUnlocking();
    void sendImportGoldPassWord();
    // The manager's buttons and label by the state of the wait.
    void updateManagerButtons();
    void closeGoldManager();

    // ---- gift codes ----
    void ShowActiveCodeUI(bool open);
    void onConvertActiveCode();
    UI* getActiveCodeUI() const { return m_activeCodeWindow; }

    // ---- state, for the screens that look at it ----
    UI* getWindow() const { return m_window; }
    UI* getBuyWindow() const { return m_buyWindow; }
    UI* getPageList(int page) const { return page >= 0 && page < kPages ? m_pageList[page] : nullptr; }
    const std::vector<BazzarItem>& getPageItems(int page) const;
    signed char getCurPage() const { return m_curPage; }
    int getSelIndex() const { return m_selIndex; }
    int getListVersion() const { return m_listVersion; }
    bool isOpenPending() const { return m_openPending.isSet(); }
    int getGoldType() const { return m_goldType; }
    int getBuyCount() const { return m_buyCount; }
    const std::vector<std::string>& getDiscountImages() const { return m_discountImages; }

private:
    // The cells of one page drawn from its offers; the price page with its
    // extras. Afterwards the waiting indicator closes and a pending opening opens.
    void drawPage(int page);
    void opened();
    const BazzarItem* buyOffer() const;
    const BazzarItem* offer(int page, int index) const;
    void loadMall();
    void loadBuyDialog();
    void loadGoldManager();
    void loadActiveCode();
    // A storage page password window: 0 set, 1 entry, 3 change.
    static UI* passwordWindow(int which);

    bool m_bInit = false;
    PendingRequest m_openPending;
    signed char m_curPage = 0;
    int m_selIndex = -1;
    int m_listVersion = 0;
    UIHandle m_window = nullptr;
    UI* m_selectFrame[kPages] = {};
    UI* m_pageList[kPages] = {};
    std::vector<BazzarItem> m_pageItems[kPages];
    UI* m_goldText = nullptr;
    UI* m_bindGoldText = nullptr;

    UIHandle m_buyWindow = nullptr;
    UI* m_buyScroll = nullptr;
    signed char m_buyPage = -1;
    int m_buyIndex = -1;
    UI* m_buyIcon = nullptr;
    UI* m_buyName = nullptr;
    UI* m_buyPrice = nullptr;
    UI* m_buyTotal = nullptr;
    int8_t m_goldType = 0;
    UI* m_goldMark = nullptr;
    UI* m_bindGoldMark = nullptr;
    UI* m_buyNum = nullptr;
    int m_buyCount = 1;

    UIHandle m_goldManager = nullptr;
    int m_isHaveGoldPassword = kGoldPasswordUnknown;
    bool m_isUnlocking = false;
    int m_unlocktimer = 0;
    float m_unlockTick = 0.f;

    UIHandle m_activeCodeWindow = nullptr;
    std::vector<std::string> m_discountImages;
};

// The mall's callbacks.
void BazzarOnSwitchBtnDown(UI* ui, void* page);
void BazzarOnCloseBtnUP(UI* ui, void* data);
void BazzarRechargeBtnUP(UI* ui, void* data);
void BazzarItemSelect(UI* ui, void* index);
void BazzarItemBuyBtnUP(UI* ui, void* index);
void BazzarBuyUICloseBtnUP(UI* ui, void* data);
void BazzarBuyUIBuyBtnUP(UI* ui, void* data);
void BazzarBuyUIGlodTypeSelect(UI* ui, void* type);
bool BazzarBuyUIScrollUpdate(UI* ui, float dt);
void onMsgBoxChonZhi(enMSG result, void* user1, void* user2);
// The gold password's callbacks.
void PlayerGoldPassWordManage(UI* ui, void* data);
void SetGoldPassWord(UI* ui, void* data);
void ShowChangeGoldPassWordUI(UI* ui, void* data);
void ChangeGoldPassword(UI* ui, void* data);
void CancelGoldPassWord(UI* ui, void* data);
void CancelGoldPassWordYES(enMSG result, void* user1, void* user2);
void UnlockingGlodPassWord(UI* ui, void* data);
void MSGBoxOnUNLOCKINGGoldPASSWORD(enMSG result, void* user1, void* user2);
void CancelUnlockingGoldPassWord(UI* ui, void* data);
void MSGBoxOnCancelUNLOCKINGoldGPASSWORD(enMSG result, void* user1, void* user2);
void CloseGoldManagePasswordUI(UI* ui, void* data);
void OnBtnSetGoldPassword(UI* ui, void* data);
// The gift-code window's callbacks.
void onOpenActiveCodeBtnUP(UI* ui, void* data);
void onActiveConvertBtnUP(UI* ui, void* data);
void onCloseActiveCodeUI(UI* ui, void* data);
