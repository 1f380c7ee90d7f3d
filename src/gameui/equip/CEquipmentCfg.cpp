#include "gameui/equip/CEquipmentCfg.h"

CEquipmentCfg* CEquipmentCfg::GetInstance()
{
    // TODO: filled in with the equipment tables: load group "equipment" on the first call.
    static CEquipmentCfg object;
    return &object;
}

const CEquipmentData* CEquipmentCfg::GetById(int) const
{
    // TODO: filled in with the equipment tables: the records of every type but 12, then of type 12.
    return nullptr;
}
