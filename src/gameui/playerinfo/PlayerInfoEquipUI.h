// The equipment panel of the player-information window.
#pragma once

class PlayerInfoEquipUI {
public:
    // The one PlayerInfoEquipUI, created on first use.
    static PlayerInfoEquipUI* instance();

    // Drops the panel.
    void UnIntialize();
    // Refreshes the hero model after a wing change.
    void ChangeWing();
    // Refreshes the hero model after a fashion change.
    void ChangeFashion();
    // Reloads the weapon or clothes of the page's model for a newly worn piece.
    void ChangeEquipment(int type, int equipmentId);
    // Redraws the page's slots.
    void updateEquipedUI();
};
