// The equipment tree window.
#pragma once

class EquipTreeUI {
public:
    // The one EquipTreeUI, created on first use.
    static EquipTreeUI* instance();

    // Drops the window.
    void UnInitialize();
    // Shows (on top) or hides the equipment tree panel.
    void showOrHiddenUI(bool show);
    // Refreshes the panel's entries for a selection.
    void update(int selection, bool flag);
    // Rebuilds the tree when it is shown.
    void updateUI();
};
