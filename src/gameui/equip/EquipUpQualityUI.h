// The forge's up-quality panel beside the equipment page's slots.
#pragma once

class EquipUpQualityUI {
public:
    // The one EquipUpQualityUI, created on first use.
    static EquipUpQualityUI* instance();

    // Builds the panel into the equipment page.
    void loadUI();
    // Shows or hides the panel.
    void showOrHiddenUI(bool show);
    // Shows the panel for the equipment in that slot (asking the server for its data), or
    // clears it for an empty slot.
    void update(int slotType);
    // Closes the fast quality-up dialog and clears its tooltips and fields.
    void hideenFastUPQuality();
};
