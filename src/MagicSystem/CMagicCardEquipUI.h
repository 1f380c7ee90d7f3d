// Page 1 of the artifact window: the twelve card slots and the card list by
// category, with equipping, taking out and the upgrade window.
#pragma once

#include "UI/MessageBoxUI.h"
#include "common/util/Singleton.h"

class UI;
struct CMagicCardData;

class CMagicCardEquipUI {
public:
    // Six categories with two slots each: slots n and n + 6 belong to category n.
    static constexpr int kSlots = 12;
    // Four rows of the five-column list; a shorter category is filled up with empty cells.
    static constexpr int kMinCells = 20;

    static CMagicCardEquipUI* instance();

    bool isInit() const { return m_initialised; }
    void init();
    UI* getUI();
    void onShow(bool shown);
    void uninit();
    bool isUnlock(int) const { return true; }
    // The bound that updateUI compares slot indices with and updateInfo card categories; the level
    // locks come from m_unlockLevels instead.
    int getUnlockedNumber() const { return kSlots; }

    void updateUI();
    void setSubPage(int tab);
    void updateInfo();
    UI* add_card_to(const CMagicCardData* card, int index, bool active);

    void onSelect_Slot(UI* slot, void* card);
    void onSelect_Card(UI* cell, void* card, bool showTips);
    void OnSelect_TabPage(UI* tab, void* data);
    void onClick_equip(UI* ui, void* data);
    void onClick_upgrade(UI* ui, void* data);
    void cardLevelIsUP(int level) const;
    void cardLvelUpMsg();

    UI* getRoot() const { return m_root; }
    int getCurrentTab() const { return m_currentTab; }
    int getSelectedCardId() const { return m_selectedCardId; }
    int getSlotCardId() const { return m_slotCardId; }
    // Takes an index from 0; the result 0 means either no level needed or an index out of range.
    int getUnlockLevel(int slot) const { return slot >= 0 && slot < kSlots ? m_unlockLevels[slot] : 0; }

private:
    friend class Singleton<CMagicCardEquipUI>;
    CMagicCardEquipUI() = default;

    UI* m_root = nullptr;
    UI* m_tabStrip = nullptr;
    // Points at a child of the card list, so setSubPage clears it before destroying the cells.
    UI* m_selectedCell = nullptr;
    UI* m_selectedSlot = nullptr;
    int m_currentTab = 0;
    int m_slotCardId = 0;
    int m_selectedCardId = 0;
    int m_unlockLevels[kSlots] = {};
    // Set at the end of loading even if the layout was not found, and not reset by uninit.
    bool m_initialised = false;
};

void onClick_slot(UI* ui, void* data);
void onClick_Card(UI* ui, void* data);
void onClick_Tab(UI* ui, void* data);
void onClick_quip(UI* ui, void* data);
void onBtnClick_upgrade(UI* ui, void* data);
void cardLevelUPAsk(enMSG result, void* data, void* extra);
