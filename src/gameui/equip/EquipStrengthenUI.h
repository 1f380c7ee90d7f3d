// The forge's strengthen panel beside the equipment page's slots.
#pragma once

class EquipStrengthenUI {
public:
    // The one EquipStrengthenUI, created on first use.
    static EquipStrengthenUI* instance();

    // Builds the panel into the equipment page.
    void loadUI();
    // Shows or hides the panel.
    void showOrHiddenUI(bool show);
    // Shows the panel for the equipment in that slot (asking the server for its data), or
    // clears it for an empty slot.
    void update(int slotType);
};
