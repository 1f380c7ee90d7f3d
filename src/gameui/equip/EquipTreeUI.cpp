#include "gameui/equip/EquipTreeUI.h"

EquipTreeUI* EquipTreeUI::instance()
{
    static EquipTreeUI object;
    return &object;
}

void EquipTreeUI::UnInitialize()
{
    // TODO: filled in with the equipment forge.
}
