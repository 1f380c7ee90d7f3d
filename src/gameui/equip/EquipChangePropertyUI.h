// The forge's property re-roll panel "EquipEnhance.ui" with its lines
// "EquipEnhanceCell.ui" (forge tab 2 of the hero equipment window): the
// current lines with their locks, the rolled lines, re-roll and save.
#pragma once

#include <cstdint>
#include <string>

#include "UI/MessageBoxUI.h"
#include "game/item/CPlayerEquipment.h"

class UI;
class GlobalSetup;

class EquipChangePropertyUI {
public:
    static constexpr const char* kLayout = "EquipEnhance.ui";
    static constexpr const char* kCellLayout = "EquipEnhanceCell.ui";

    static EquipChangePropertyUI* instance();

    // The cost of a re-roll with `locked` lines locked: money and item count
    // times the factors of that many locks (1 with none, 0 past four).
    static void rerollCost(const GlobalSetup& setup, int needMoney, int locked, int& money, int& items);
    // "+12.34%" or "-50" in the colour given.
    static std::string valueText(int kind, int fixOrPercent, int value, int r, int g, int b);

    bool loadUI();
    void showOrHiddenUI(bool show);
    // Selects the slot: asks for its current lines, or clears the panel.
    void update(int type);
    // Draws the current lines of the slot.
    void updateUI(int type);
    // Draws the rolled lines.
    void updateNewPropertyUI();
    // Flips the lock of line 0 to 4 and shows the new cost.
    void equipPropertyLock(int line);
    // The cost of the next re-roll from the lock flags; U (the unlocked
    // lines among the first Q) out.
    void currentCost(int& money, int& items, int& unlocked) const;

    void setOldProperties(const SEquipPropertyLine lines[5]);
    void setNewProperties(const SEquipPropertyLine lines[5]);
    const int32_t* getLockFlags() const { return lockFlags; }
    const SEquipPropertyLine* getNewProperties() const { return newProperties; }

    UI* getui() const { return ui; }
    UI* getPropertyBackUI() const { return propertyBackUI; }
    bool getIsShowUI() const { return isShowUI; }
    bool getIsValid() const { return isValid; }
    int getEquipType() const { return equipType; }
    int getNeedMoney() const { return needMoney; }
    bool getIsHaveBest() const { return isHaveBest; }

private:
    void hideLine(int n, bool emptyTexts);
    void showCost(int money, int items, bool allLocked);
    std::string lineValue(const SPlayerEquipmentItem& record, const SEquipPropertyLine& line, bool* top) const;

    SEquipPropertyLine oldProperties[5] = {};
    SEquipPropertyLine newProperties[5] = {};
    int32_t lockFlags[5] = {};
    UI* ui = nullptr;
    UI* propertyBackUI = nullptr;
    bool isShowUI = false;
    int32_t equipType = 0;
    bool isValid = false;
    int32_t needMoney = 0;
    bool isHaveBest = false;
};

void OnBtnEquipChangeProperty(UI* ui, void* data);
void OnBtnEquipChangePropertyYES(enMSG result, void* a, void* b);
void OnBtnEquipSaveNewProperty(UI* ui, void* data);
void onPlayerClickEquipIconInChangePropertyUI(UI* ui, void* data);
void onPlayerClickItemIconInChangePropertyUI(UI* ui, void* data);
void OnBtnEquipPropertyLock(UI* ui, void* data);
