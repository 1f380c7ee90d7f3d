// What an item breaks down into (table "sign" of group "itemResolve"): up
// to three result items, each with a minimum and a maximum count.
#pragma once

#include <map>

struct ItemResolveData {
    int item_id = 0;
    int item1 = 0;
    int min1 = 0;
    int max1 = 0;
    int item2 = 0;
    int min2 = 0;
    int max2 = 0;
    int item3 = 0;
    int min3 = 0;
    int max3 = 0;
};

class ItemResolveCfg {
public:
    // The table; the first call loads group "itemResolve" (once, whatever
    // the result).
    static ItemResolveCfg* instance();

    // Replaces the records by those of table "sign" of a private group of
    // that name (a later row of an item replaces an earlier one). False for a
    // null name (nothing changes) or a missing table (left empty).
    bool init(const char* groupName);

    const ItemResolveData* getItemResolveData(int itemId) const;

    bool bLoad = false;

private:
    std::map<int, ItemResolveData> m_map;
};
