#include "gameui/equip/EquipmentTips.h"

EquipmentTips* EquipmentTips::instance()
{
    static EquipmentTips object;
    return &object;
}

void EquipmentTips::unInit()
{
    // TODO: filled in with the equipment forge.
}

void OnEquipTipsCloseUp(UI*, void*)
{
    // TODO: filled in with the equipment tooltip: hide its window.
}
