/*
 * Reads the itemResolve table into a map keyed by item_id and looks records up by that id. A
 * record carries three items, each with a minimum and maximum of its own. The row callback returns
 * item_id as the record's key.
 */
#include "common/ItemResolveCfg.h"

#include "common/TableReader.h"

ItemResolveCfg* ItemResolveCfg::instance()
{
    static ItemResolveCfg cfg;
    return loadCfgOnce(cfg, "itemResolve");
}

bool ItemResolveCfg::init(const char* groupName)
{
    return loadKeyedRecords(m_map, groupName, "sign", [](ItemResolveData& d, const TTable& t, int r) {
        QV_CFG_INT(d, t, r, item_id);
        QV_CFG_INT(d, t, r, item1);
        QV_CFG_INT(d, t, r, min1);
        QV_CFG_INT(d, t, r, max1);
        QV_CFG_INT(d, t, r, item2);
        QV_CFG_INT(d, t, r, min2);
        QV_CFG_INT(d, t, r, max2);
        QV_CFG_INT(d, t, r, item3);
        QV_CFG_INT(d, t, r, min3);
        QV_CFG_INT(d, t, r, max3);
        return d.item_id;
    });
}

const ItemResolveData* ItemResolveCfg::getItemResolveData(int itemId) const
{
    return findRecord(m_map, itemId);
}
