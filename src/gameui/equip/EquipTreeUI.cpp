#include "gameui/equip/EquipTreeUI.h"

#include "common/util/Singleton.h"

EquipTreeUI* EquipTreeUI::instance() { return &Singleton<EquipTreeUI>::instance(); }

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
