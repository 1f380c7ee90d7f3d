#include "gameui/playerinfo/PlayerEquipUI.h"

#include "common/util/Singleton.h"

PlayerEquipUI* PlayerEquipUI::instance() { return &Singleton<PlayerEquipUI>::instance(); }

void PlayerEquipUI::UnIntialize()
{
    // TODO: filled in with the character screens.
}

void PlayerEquipUI::ChangeWing()
{
    // TODO: filled in with the character screens.
}

void PlayerEquipUI::ChangeFashion()
{
    // TODO: filled in with the character screens.
}

void PlayerEquipUI::OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty*)
{
    // TODO: filled in with the character screens.
}

void PlayerEquipUI::OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType*)
{
    // TODO: filled in with the character screens.
}

void PlayerEquipUI::onHeroCreated()
{
    // TODO: filled in with the equipment page: the hero's figure.
}

void PlayerEquipUI::showPlayerEquipFroge(int)
{
    // TODO: filled in with the equipment page: open the window on the forge panel.
}

void PlayerEquipUI::ChangeEquipment(int, int)
{
    // TODO: filled in with the equipment page: reload the model part.
}

void PlayerEquipUI::updateEquipedUI()
{
    // TODO: filled in with the equipment page: redraw the slots.
}
