// The level-gift window: the gifts of the hero's next stage and a claim
// button shown once the hero's level reaches it.
#pragma once

#include "UI/UIHandle.h"

class UI;

class CLevelGiftUI {
public:
    static constexpr int kSlots = 5;

    // The one CLevelGiftUI; set up at every call while it is not.
    static CLevelGiftUI* instance();
    virtual ~CLevelGiftUI() = default;

    bool isInit() const { return m_bInit; }
    void init();
    void unInit();
    void show(bool show);
    void updateUI();

    UI* getWindow() const { return m_window; }
    UI* getCell(int slot) const { return slot >= 0 && slot < kSlots ? m_cells[slot] : nullptr; }
    UI* getIcon(int slot) const { return slot >= 0 && slot < kSlots ? m_icons[slot] : nullptr; }

private:
    bool m_bInit = false;
    UIHandle m_window = nullptr;
    UI* m_icons[kSlots] = {};
    UI* m_cells[kSlots] = {};
    bool m_holdingPicture = false;
};

void OnLevelGiftGiftItemClick(UI* cell, void*);
void OnGetGiftBtnUP(UI*, void*);
void OnLevelGiftColseBtnUP(UI*, void*);
