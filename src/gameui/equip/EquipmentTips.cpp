#include "gameui/equip/EquipmentTips.h"

#include "common/util/Singleton.h"

EquipmentTips* EquipmentTips::instance() { return &Singleton<EquipmentTips>::instance(); }

void EquipmentTips::unInit()
{
    // TODO: filled in with the equipment forge.
}

void EquipmentTips::showEquipmentTips(const SPlayerEquipmentItem*, UI*)
{
    // TODO: filled in with the equipment tooltip: fill and show it for the worn record.
}

void EquipmentTips::showEquipmentTips(const SEquipmentItem*, UI*)
{
    // TODO: filled in with the equipment tooltip: fill and show it for the table record.
}

void OnEquipTipsCloseUp(UI*, void*)
{
    // TODO: filled in with the equipment tooltip: hide its window.
}
