#include "common/CEquipmentCfg.h"

CEquipmentCfg* CEquipmentCfg::GetInstance()
{
    // TODO: filled in with the equipment tables: load group "equipment" on the first call.
    static CEquipmentCfg cfg;
    cfg.bLoad = true;
    return &cfg;
}

const EquipmentData* CEquipmentCfg::GetById(int) const
{
    // TODO: filled in with the equipment tables: the records of every type but 12, then of type 12.
    return nullptr;
}
