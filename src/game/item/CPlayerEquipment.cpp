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

int CPlayerEquipment::getEquipedDataID(int) const
{
    // TODO: filled in with the equipment: the activated item worn in the slot.
    return 0;
}
