#include "MagicSystem/CMagicCardConfig.h"

#include "common/util/Singleton.h"

CMagicCardConfig* CMagicCardConfig::instance() { return &Singleton<CMagicCardConfig>::instance(); }

const CMagicCardData* CMagicCardConfig::getDataByID(int) const
{
    // TODO: filled in with the artifacts: the "fabaokapian" table's record of the card.
    return nullptr;
}
