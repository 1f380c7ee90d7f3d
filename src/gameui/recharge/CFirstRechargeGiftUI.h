// The first-recharge gift window ("ShouChong.ui"): the reward items of the
// first-recharge gift and a button to the recharge pages.
#pragma once

#include "UI/UIHandle.h"
#include "gameui/welfare/CRechargeGift.h"

class UI;

// Fills one reward cell: frame, icon, quality, count, bind mark and highlight.
void fillRewardCell(UI* cell, const CGiftInfo::SItemInfo& slot, bool withSound);

class CFirstRechargeGiftUI {
public:
    static CFirstRechargeGiftUI* instance();

    void init();
    void init_gift();
    void open();
    void close();
    void uninit();

    UI* getWindow() const { return m_root; }
    bool isOpen() const { return m_open; }

private:
    UIHandle m_root = nullptr;
    bool m_open = false;
};

void onBtn_RechargeClick(UI* ui, void* data);
void onBtn_Close(UI* ui, void* data);
void onBtn_ItemClick(UI* ui, void* slot);
