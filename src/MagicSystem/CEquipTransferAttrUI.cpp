#include "MagicSystem/CEquipTransferAttrUI.h"

void CEquipTransferAttrUI::uninit()
{
    // TODO: filled in with the attribute transfer: forget the panel's windows.
}

void CEquipTransferAttrUI::show(bool)
{
    // TODO: filled in with the attribute transfer: show or hide the panel.
}

void CEquipTransferAttrUI::updateUI()
{
    // TODO: filled in with the attribute transfer: fill the panel.
}

void CEquipTransferAttrUI::OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty*)
{
    // TODO: filled in with the attribute transfer: take the answer.
}

void CEquipTransferAttrUI::OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType*)
{
    // TODO: filled in with the attribute transfer: take the answer.
}
