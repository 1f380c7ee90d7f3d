// The forge's change-property panel beside the equipment page's slots.
#pragma once

class EquipChangePropertyUI {
public:
    // The one EquipChangePropertyUI, created on first use.
    static EquipChangePropertyUI* instance();

    // Builds the panel into the equipment page.
    void loadUI();
    // Shows or hides the panel.
    void showOrHiddenUI(bool show);
    // Shows the panel for the equipment in that slot (asking the server for its data), or
    // clears it for an empty slot.
    void update(int slotType);
};
