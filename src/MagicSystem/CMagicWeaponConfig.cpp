#include "MagicSystem/CMagicWeaponConfig.h"

#include "common/util/Singleton.h"

CMagicWeaponConfig* CMagicWeaponConfig::instance() { return &Singleton<CMagicWeaponConfig>::instance(); }

const CMagicWeaponData* CMagicWeaponConfig::getDataByLevel(int) const
{
    // TODO: filled in with the artifacts: the "fabao" table's record of the level.
    return nullptr;
}
