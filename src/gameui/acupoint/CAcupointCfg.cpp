#include "gameui/acupoint/CAcupointCfg.h"

#include "common/util/Singleton.h"

CAcupointCfg* CAcupointCfg::instance() { return &Singleton<CAcupointCfg>::instance(); }

const SAcupointData* CAcupointCfg::getAcupointData(int) const
{
    // TODO: filled in with the cultivation: the "PointValue" table's acupoint.
    return nullptr;
}

const SAcupointLevelData* CAcupointCfg::getAcupointLevelDataByLevel(int, int) const
{
    // TODO: filled in with the cultivation: the "PointLevel" table's record of the level.
    return nullptr;
}
