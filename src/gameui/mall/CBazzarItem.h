// The quick-buy dialog ("MassageChongZhi.ui"): a screen short of an item asks
// the server for the item's mall offer and buys it with gold from a small
// dialog with a quantity picker. After a purchase it can refresh the count
// label of the screen that asked (needed / held).
#pragma once

#include <string>
#include <vector>

#include "UI/UIHandle.h"
#include "protocol/pk_player_shops.h"

class UI;

class CBazzarItem {
public:
    // The one CBazzarItem, built on first use and again after unInit.
    static CBazzarItem* instance();
    virtual ~CBazzarItem() = default;

    bool isInit() const { return m_bInit; }
    void init();
    // Marks the dialog to be built again and forgets the purchase and the caller.
    void unInit();

    // Asks the server for the offer of an item; the dialog opens with the
    // answer. afterBuy 1 shows the bag once the purchase is sent.
    void Open(int itemId, int afterBuy);
    // The dialog with the first offer of the server's answer.
    void Open(pk::U2GS_RequestBazzarItemPrice_Result* reply);
    void Close();
    void onBuy();
    void updateScroll();
    void onShowItemTips();
    // A mall purchase succeeded: after a purchase of the dialog the caller's label is
    // refreshed. A refused purchase keeps it pending, so the next success of any mall
    // purchase refreshes the label; it has no time limit.
    void updateShowUI();
    // The item's definition arrived: a shown dialog is filled again.
    void updateByServerReturnItemCfg();
    void setIsUpdataUI(bool on) { m_isUpdataUI = on; }
    // The caller's count label (kept by the names of its window and elements,
    // forgotten once that window is closed), the frame shown while short,
    // the count needed and the item counted.
    void setNumberChangeData(UI* label, UI* frame, int needCount, int needItemId, bool richText);

    UI* getWindow() const { return m_window; }
    const pk::BazzarItem& getPriceItem() const { return m_priceItem; }
    int getBuyCount() const { return m_buyCount; }
    int getAfterBuy() const { return m_afterBuy; }
    bool isBuyPending() const { return m_buyPending; }
    bool getIsUpdataUI() const { return m_isUpdataUI; }
    // Whether a caller's label is remembered.
    bool hasNumberChangeLabel() const { return !m_labelPath.empty(); }

private:
    // Fills the dialog from the offer when the item's definition is known.
    void fill();
    void writeCounts();
    // The remembered element, or null (then forgotten) when its window is
    // gone or closed.
    UI* findRemembered(const std::vector<std::string>& path);

    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_picker = nullptr;
    UI* m_name = nullptr;
    UI* m_price = nullptr;
    UI* m_count = nullptr;
    UI* m_total = nullptr;
    UI* m_icon = nullptr;
    pk::BazzarItem m_priceItem{};
    int m_buyCount = 1;
    int m_afterBuy = 0;
    bool m_buyPending = false;
    bool m_isUpdataUI = false;
    // The caller's window name and the element names below it.
    std::vector<std::string> m_labelPath;
    std::vector<std::string> m_framePath;
    int m_needCount = 0;
    int m_needItemId = 0;
    bool m_needRichText = false;
};

// The dialog's callbacks.
void onBazzarItemBuyBtnUP(UI* ui, void* data);
void onBazzarItemCancelBtnUP(UI* ui, void* data);
void BazzarItemShowItemTips(UI* ui, void* data);
bool BazzarItemUIScrollUpdate(UI* ui, float dt);
