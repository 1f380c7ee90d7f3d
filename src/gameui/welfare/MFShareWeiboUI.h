// The share-for-gift dialog ("WeiBoShareGift.ui"): four gift slots, offered
// once per hero name (the flag is kept in the settings store under the name).
#pragma once

#include "UI/UIHandle.h"

class UI;

class MFShareWeiboUI {
public:
    static MFShareWeiboUI* shareInstance();

    void init();
    void unInit();
    void show(bool open);
    void generateGiftUI(UI* slot);
    void btnAction(int tag);

    UI* getWindow() const { return m_window; }

private:
    UIHandle m_window = nullptr;
    int m_ready = 0;  // nothing sets it: every shareInstance() runs init
};

void onBtnClick_WeiBoCancel(UI* ui, void* data);
void onBtnClick_YesFun(UI* ui, void* data);
void onBtnClick_Prize(UI* ui, void* data);

// Fills a gift slot with item 9106's icon and quality frame; the slot's click
// calls `onClick`.
void fillShareGiftSlot(UI* slot, void (*onClick)(UI*, void*));
// Opens the item tooltip of `itemId` beside the element.
void showShareGiftTip(UI* slot, int itemId);
