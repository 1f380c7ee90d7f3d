// The recharge-gift page of the welfare centre: one row per gift with its
// amount, six reward cells and a claim button, and the hero's total recharge.
#pragma once

#include <vector>

#include "gameui/welfare/CRechargeGift.h"

class UI;

namespace pk {
struct U2GS_RequestRechargeGift_Ret;
}

// One row of the page.
class CRechargeGiftItem {
public:
    CRechargeGiftItem();
    // A layout file's elements under a new root (autoreleased, not
    // registered with the UI manager); null for a null name or a missing file.
    static UI* getUI(const char* name);

    void setData(CGiftInfo* gift);
    void updateUI();
    UI* getRoot() const { return m_root; }
    UI* getClaimButton() const { return m_claim; }

    static void onBtnGetGiftClick(UI*, void* gift);
    static void onBtnItemClick(UI* cell, void* slot);

private:
    void initUI();

    CGiftInfo* m_gift = nullptr;
    UI* m_root = nullptr;
    UI* m_claim = nullptr;
    UI* m_cells[6] = {};
    UI* m_amount = nullptr;
};

class CRechargeGiftUI {
public:
    static CRechargeGiftUI* instance();

    // The page's root, built first when there is none.
    UI* getUI();
    void init();
    void updateUI();
    void onTotalRechargeChanged();
    void uninit();
    // The server's answer to a claim: result codes 0 to 5 show their tip;
    // the page and the HUD's gift marker are refreshed.
    void onRecvGetGiftResponse(pk::U2GS_RequestRechargeGift_Ret* msg);
    static void onBtnRechargeClick(UI*, void*);

    const std::vector<CRechargeGiftItem*>& getRows() const { return m_rows; }

private:
    UI* m_root = nullptr;
    UI* m_total = nullptr;
    UI* m_list = nullptr;
    std::vector<CRechargeGiftItem*> m_rows;
};
