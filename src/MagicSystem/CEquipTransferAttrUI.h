// The transfer-attribute panel of the equipment page.
#pragma once

namespace pk {
struct GS2U_TransferEquipmentProperty;
struct GetTransferNewPropertyByType;
}  // namespace pk

class CEquipTransferAttrUI {
public:
    // Forgets the panel's windows.
    void uninit();
    // Shows or hides the panel for the equipment in the page's current slot type.
    void show(bool visible);
    // Fills the panel.
    void updateUI();
    // The two transfer answers.
    void OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty* msg);
    void OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType* msg);
};
