// The equipment page.
#pragma once

namespace pk {
struct GS2U_TransferEquipmentProperty;
struct GetTransferNewPropertyByType;
}  // namespace pk

class PlayerEquipUI {
public:
    // The one PlayerEquipUI, created on first use.
    static PlayerEquipUI* instance();

    // Drops the page.
    void UnIntialize();
    // Refreshes the hero model after a wing change.
    void ChangeWing();
    // Refreshes the hero model after a fashion change.
    void ChangeFashion();
    // Hands the reply to the equipment-transfer panel.
    void OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty*);
    // Hands the reply to the equipment-transfer panel.
    void OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType*);

    // Dresses the page's figure of the hero.
    void onHeroCreated();
    // Opens the hero equipment window on a forge panel (0 or above).
    void showPlayerEquipFroge(int panel);
    // Reloads the weapon or clothes of the page's hero model for a newly worn piece.
    void ChangeEquipment(int type, int equipmentId);
    // Redraws the twelve slots and the equipment fight value.
    void updateEquipedUI();
};
