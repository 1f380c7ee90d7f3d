#include "gameui/equip/EquipmentTips.h"

#include "common/util/Singleton.h"

EquipmentTips* EquipmentTips::instance() { return &Singleton<EquipmentTips>::instance(); }

void EquipmentTips::unInit()
{
    // TODO: filled in with the equipment forge.
}

void OnEquipTipsCloseUp(UI*, void*)
{
    // TODO: filled in with the equipment tooltip: hide its window.
}
