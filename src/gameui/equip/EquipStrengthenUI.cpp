#include "gameui/equip/EquipStrengthenUI.h"

#include "common/util/Singleton.h"

EquipStrengthenUI* EquipStrengthenUI::instance() { return &Singleton<EquipStrengthenUI>::instance(); }

void EquipStrengthenUI::loadUI()
{
    // TODO: filled in with the equipment forge: build the strengthen panel.
}

void EquipStrengthenUI::showOrHiddenUI(bool)
{
    // TODO: filled in with the equipment forge: show or hide the strengthen panel.
}

void EquipStrengthenUI::update(int)
{
    // TODO: filled in with the equipment forge: the strengthen panel for the slot.
}
