// The equipment upgrade tree "EquipTreeBase.ui" inside the player
// information window: for the shown equipment type every equipment of the
// hero's camp in its cell of the type's tree layout "Equip_tree%d.ui", with
// activated, activatable and quality-up marks, the statistics of the
// activation bonuses and the tooltip of a touched cell.
#pragma once

#include <cstdint>

class UI;
struct SEquipmentItem;
struct SPlayerEquipmentItem;

class EquipTreeUI {
public:
    static constexpr const char* kLayout = "EquipTreeBase.ui";
    static constexpr const char* kInfoLayout = "Equip_Info.ui";

    // One loaded tree layout.
    struct TreeTypeInfoUI {
        bool inBase = false;
        bool inScrollView = false;
        int32_t layoutIndex = 0;
        int32_t cellCount = 0;
        UI* treeUI = nullptr;
        UI* cellUIs[60] = {};
        int32_t activedItemIds[60] = {};
        int32_t cellEquipIds[60] = {};
        UI* getCellUI(int index) const { return index >= 0 && index < cellCount ? cellUIs[index] : nullptr; }
    };

    static EquipTreeUI* instance();
    EquipTreeUI() { init(); }

    void init();
    // Builds the tree inside the loaded information window; false without it.
    bool loadUI();
    void showOrHiddenUI(bool show);
    // Rebuilds the shown type and selects the selected cell again.
    void updateUI();
    // Shows the type's tree (from its top when asked) and fills it.
    void update(int type, bool resetScroll);
    void updateEquipTreeUI(int type);
    void updateEquipStatistics();
    // Whether the hero can activate the equipment now (level, money, credit,
    // honour, items, predecessor, in that order).
    bool isCanUpgrade(const SEquipmentItem* record);
    // Whether the hero can raise the activated equipment's quality now.
    bool isCanUpQuality(SPlayerEquipmentItem* record);
    void onTreeCellSeled(UI* cell);
    void onChangeTreeSel(int dbID, int equipId, UI* cell);
    void updateTreeCellSelected();
    // Opens the tree on the equipment's type and selects its cell.
    void showEquipTree(int equipId);
    UI* findEquipUIWithID(int) { return nullptr; }
    // Forgets the windows and layouts (the UI tree keeps them).
    void UnInitialize();

    UI* getEquipInfoUI() { return equipInfoUI; }
    UI* getTreeBaseUI() const { return treeBaseUI; }
    int getCurShowEquipType() const { return curShowEquipType; }
    bool getIsShowUI() const { return isShowUI; }
    const TreeTypeInfoUI& getTreeTypeInfo(int layoutIndex) const { return treeTypeInfos[layoutIndex & 3]; }

private:
    void hideSelection();

    UI* treeBaseUI = nullptr;
    UI* equipInfoUI = nullptr;
    TreeTypeInfoUI treeTypeInfos[4];
    UI* selectedCell = nullptr;
    bool isShowUI = true;
    int32_t curShowEquipType = 1;
};

void OnBtnOpenEquipInfo(UI* ui, void* data);
void OnBtnCloseEquipInfo(UI* ui, void* data);
void onEquipTreeScrollViewMoveTouch(UI* ui, void* data);
void OnBtnEquipTreeBack(UI* ui, void* data);
void OnBtnSelectedEquipTreeCell(UI* ui, void* data);
