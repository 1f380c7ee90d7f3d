#include "gameui/equip/EquipChangePropertyUI.h"

#include "common/util/Singleton.h"

EquipChangePropertyUI* EquipChangePropertyUI::instance() { return &Singleton<EquipChangePropertyUI>::instance(); }

void EquipChangePropertyUI::loadUI()
{
    // TODO: filled in with the equipment forge: build the change-property panel.
}

void EquipChangePropertyUI::showOrHiddenUI(bool)
{
    // TODO: filled in with the equipment forge: show or hide the change-property panel.
}

void EquipChangePropertyUI::update(int)
{
    // TODO: filled in with the equipment forge: the change-property panel for the slot.
}
