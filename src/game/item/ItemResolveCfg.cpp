/*
 * Loads the break-down records of items and looks them up by item id.
 */
#include "game/item/ItemResolveCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

ItemResolveCfg* ItemResolveCfg::instance() { return loadCfgOnce(Singleton<ItemResolveCfg>::instance(), "itemResolve"); }

bool ItemResolveCfg::init(const char* groupName)
{
    using I = ItemResolveData;
    // Each column is read into the field of the same name; item_id also serves as the key of the
    // map.
    static const CfgColumn<I> kColumns[] = {
        {"item_id", &I::item_id}, {"item1", &I::item1}, {"min1", &I::min1},   {"max1", &I::max1}, {"item2", &I::item2},
        {"min2", &I::min2},       {"max2", &I::max2},   {"item3", &I::item3}, {"min3", &I::min3}, {"max3", &I::max3},
    };
    return loadRecords(m_map, groupName, "sign", OldRecords::KeepWhenMissing, kColumns, &I::item_id);
}

// Gives null for an item without a record, so callers must test the result.
const ItemResolveData* ItemResolveCfg::getItemResolveData(int itemId) const { return findRecord(m_map, itemId); }
