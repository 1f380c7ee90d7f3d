#include "game/item/CPlayerEquipment.h"

CPlayerEquipment* CPlayerEquipment::instance()
{
    static CPlayerEquipment object;
    return &object;
}

void CPlayerEquipment::Uninitialize()
{
    // TODO: filled in with the equipment model.
}

void CPlayerEquipment::updateAllEquipMinLevelChange(int)
{
    // TODO: filled in with the equipment model.
}
