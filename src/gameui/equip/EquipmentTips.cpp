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
