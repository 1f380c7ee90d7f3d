// The per-recharge gift panel ("GiftBag_Per.ui", a page of the welfare hub):
// one row per feedback gift ("GiftBag_PerList.ui") with the recharge amount
// and up to six reward items.
#pragma once

#include <memory>
#include <vector>

#include "gameui/welfare/CRechargeGift.h"

class UI;

class CRechargeGiftPerItem {
public:
    CRechargeGiftPerItem();
    ~CRechargeGiftPerItem();
    CRechargeGiftPerItem(const CRechargeGiftPerItem&) = delete;
    CRechargeGiftPerItem& operator=(const CRechargeGiftPerItem&) = delete;

    void setData(CGiftInfo* gift);
    void initUI();
    void updateUI() {}
    // A free-standing tree of a layout file.
    static UI* getUI(const char* file);
    static void onBtnItemClick(UI* ui, void* slot);

    UI* root() const { return m_root; }
    UI* cell(int i) const { return i >= 0 && i < 6 ? m_cells[i] : nullptr; }

private:
    CGiftInfo* m_gift = nullptr;
    UI* m_root = nullptr;
    UI* m_cells[6] = {};
    UI* m_amount = nullptr;
};

class CRechargeGiftPerUI {
public:
    static CRechargeGiftPerUI* instance();

    // The panel, built on first use.
    UI* getUI();
    void init();
    void updateUI();
    void uninit();
    static void onBtnRechargeClick(UI* ui, void* data);

    const std::vector<std::unique_ptr<CRechargeGiftPerItem>>& rows() const { return m_rows; }

private:
    UI* m_root = nullptr;
    UI* m_list = nullptr;
    bool m_holdsPicture = false;
    std::vector<std::unique_ptr<CRechargeGiftPerItem>> m_rows;
};
