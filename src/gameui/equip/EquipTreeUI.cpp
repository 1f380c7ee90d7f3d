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

void EquipTreeUI::showOrHiddenUI(bool)
{
    // TODO: filled in with the equipment tree: show or hide its panel.
}

void EquipTreeUI::update(int, bool)
{
    // TODO: filled in with the equipment tree: refresh its entries.
}

void EquipTreeUI::updateUI()
{
    // TODO: filled in with the equipment tree: rebuild it.
}
