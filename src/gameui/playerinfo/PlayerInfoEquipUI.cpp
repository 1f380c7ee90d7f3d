#include "gameui/playerinfo/PlayerInfoEquipUI.h"

#include "common/util/Singleton.h"

PlayerInfoEquipUI* PlayerInfoEquipUI::instance() { return &Singleton<PlayerInfoEquipUI>::instance(); }

void PlayerInfoEquipUI::UnIntialize()
{
    // TODO: filled in with the character screens.
}

void PlayerInfoEquipUI::ChangeWing()
{
    // TODO: filled in with the character screens.
}

void PlayerInfoEquipUI::ChangeFashion()
{
    // TODO: filled in with the character screens.
}

void PlayerInfoEquipUI::ChangeEquipment(int, int)
{
    // TODO: filled in with the player-information equipment page: reload the model part.
}

void PlayerInfoEquipUI::updateEquipedUI()
{
    // TODO: filled in with the player-information equipment page: redraw the slots.
}
