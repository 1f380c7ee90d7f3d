#include "gameui/equip/EquipTreeUI.h"

#include "common/util/Singleton.h"

EquipTreeUI* EquipTreeUI::instance() { return &Singleton<EquipTreeUI>::instance(); }

void EquipTreeUI::UnInitialize()
{
    // TODO: filled in with the equipment forge.
}

void EquipTreeUI::loadUI()
{
    // TODO: filled in with the equipment tree: build it inside the information window.
}

void EquipTreeUI::showOrHiddenUI(bool)
{
    // TODO: filled in with the equipment tree: show or hide its panel.
}

void EquipTreeUI::update(int slotType, bool)
{
    m_curShowEquipType = slotType;
    // TODO: filled in with the equipment tree: rebuild its entries for the slot type.
}

void EquipTreeUI::updateUI()
{
    // TODO: filled in with the equipment tree: rebuild it.
}

void EquipTreeUI::updateTreeCellSelected()
{
    // TODO: filled in with the equipment tree: apply the selected cell again.
}

UI* EquipTreeUI::getEquipInfoUI()
{
    // TODO: filled in with the equipment tree: its equipment information window.
    return nullptr;
}

void EquipTreeUI::showEquipTree(int)
{
    // TODO: filled in with the equipment tree: open it on the equipment.
}
