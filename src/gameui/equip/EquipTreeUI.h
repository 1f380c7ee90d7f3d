// The equipment tree window.
#pragma once

class UI;

class EquipTreeUI {
public:
    // The one EquipTreeUI, created on first use.
    static EquipTreeUI* instance();

    // Drops the window.
    void UnInitialize();
    // Builds the equipment tree inside the information window.
    void loadUI();
    // Shows (on top) or hides the equipment tree panel.
    void showOrHiddenUI(bool show);
    // Rebuilds the tree for a slot type.
    void update(int slotType, bool flag);
    // Rebuilds the tree for the current type when it is shown.
    void updateUI();
    // Applies the selected cell again.
    void updateTreeCellSelected();
    // The slot type the tree shows (10 is the wing slot).
    int getCurShowEquipType() const { return m_curShowEquipType; }
    // The tree's equipment information window, or null.
    UI* getEquipInfoUI();
    // Opens the tree on that equipment.
    void showEquipTree(int equipmentId);

private:
    int m_curShowEquipType = 1;
};
