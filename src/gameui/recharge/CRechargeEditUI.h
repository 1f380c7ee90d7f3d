// The recharge amount keypad ("Chongzhi.ui"): eight fixed amounts, a confirm
// button that hands the chosen amount to the payment bridge, and a close button.
#pragma once

#include "UI/UIHandle.h"

class UI;

class CRechargeEditUI {
public:
    static constexpr int kAmounts = 8;

    // The one CRechargeEditUI, built on first use and again after unInit.
    static CRechargeEditUI* instance();
    virtual ~CRechargeEditUI() = default;

    bool isInit() const { return m_bInit == 1; }
    void init();
    void unInit();
    void Open();
    void Close();
    // Chooses the amount of index 0 to 7; any other index is ignored.
    void onInputNumber(int index);
    void onRecharge();

    int getAmount() const { return m_amount; }
    UI* getWindow() const { return m_window; }

private:
    void showAmount();

    unsigned char m_bInit = 0;
    int m_amount = 0;
    UIHandle m_window = nullptr;
    UI* m_amountText = nullptr;
    UI* m_confirm = nullptr;
    UI* m_mark = nullptr;
    int m_index = 0;
};

void onRecharChoose(UI* ui, void* index);
void onRecharBtnUP(UI* ui, void* data);
void onRecharClose(UI* ui, void* data);
