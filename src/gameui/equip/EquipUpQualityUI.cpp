#include "gameui/equip/EquipUpQualityUI.h"

#include "common/util/Singleton.h"

EquipUpQualityUI* EquipUpQualityUI::instance() { return &Singleton<EquipUpQualityUI>::instance(); }

void EquipUpQualityUI::loadUI()
{
    // TODO: filled in with the equipment forge: build the up-quality panel.
}

void EquipUpQualityUI::showOrHiddenUI(bool)
{
    // TODO: filled in with the equipment forge: show or hide the up-quality panel.
}

void EquipUpQualityUI::update(int)
{
    // TODO: filled in with the equipment forge: the up-quality panel for the slot.
}

void EquipUpQualityUI::hideenFastUPQuality()
{
    // TODO: filled in with the equipment forge: close the fast quality-up dialog.
}
