/*
 * Sorts the tower's rows into one list per storey, kept in table order, and answers lookups by
 * storey and pass or by map. init reads a row through the shared column list and hands it to
 * addZXTData, which files it. The results point into these lists, so a reload or an added pass can
 * leave an older pointer dangling.
 */
#include "gameui/copymap/ZXTCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {
using Z = ZXTData;
const CfgColumn<Z> kColumns[] = {
    {"storey", &Z::storey},       {"pass", &Z::pass},     {"name", &Z::name},
    {"copyMapID", &Z::copyMapID}, {"item1", &Z::item1},   {"itemCount1", &Z::itemCount1},
    {"itemBind1", &Z::itemBind1}, {"item2", &Z::item2},   {"itemCount2", &Z::itemCount2},
    {"itemBind2", &Z::itemBind2}, {"item3", &Z::item3},   {"itemCount3", &Z::itemCount3},
    {"itemBind3", &Z::itemBind3}, {"item4", &Z::item4},   {"itemCount4", &Z::itemCount4},
    {"itemBind4", &Z::itemBind4}, {"item5", &Z::item5},   {"itemCount5", &Z::itemCount5},
    {"itemBind5", &Z::itemBind5}, {"item6", &Z::item6},   {"itemCount6", &Z::itemCount6},
    {"itemBind6", &Z::itemBind6}, {"iconID", &Z::iconID}, {"expRadio", &Z::expRadio},
};
}  // namespace

ZXTCfg* ZXTCfg::instance() { return loadCfgOnce(Singleton<ZXTCfg>::instance(), "zhuxianta"); }

void ZXTCfg::init(const char* groupName)
{
    forEachPrivateRow(groupName, "zhuxianta", m_storeys, OldRecords::KeepWhenMissing, [this](const TTable& t, int r) {
        ZXTData d;
        readCfgRow(t, r, d, kColumns);
        addZXTData(d);
    });
}

void ZXTCfg::addZXTData(const ZXTData& pass)
{
    // Storeys count from 1 and the array from 0: storey 7 goes to m_storeys[6].
    if (pass.storey >= 1 && pass.storey <= kStoreys)
        m_storeys[pass.storey - 1].push_back(pass);
}

const ZXTData* ZXTCfg::getZXTData(int storey, int pass) const
{
    if (storey < 1 || storey > kStoreys)
        return nullptr;
    return cfgFindFirst(m_storeys[storey - 1], &ZXTData::pass, pass);
}

bool ZXTCfg::isZXTCopyMap(int mapId) const
{
    // There is no index by map, so the storeys are searched in turn.
    for (const auto& storey : m_storeys)
        if (cfgFindFirst(storey, &ZXTData::copyMapID, mapId))
            return true;
    return false;
}
