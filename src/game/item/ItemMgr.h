// The process-wide item manager: every client item by its local identifier
// (which it owns) and by its database id. Identifiers count up from 1 and
// are never handed out twice in a process.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/item/ClientItem.h"

namespace pk {
struct ItemInfo;
}
class ItemCell;

class ItemMgr {
public:
    static ItemMgr* instance();

    ItemMgr() = default;
    ~ItemMgr();
    ItemMgr(const ItemMgr&) = delete;
    ItemMgr& operator=(const ItemMgr&) = delete;

    // A new item from the server's record, under the next identifier; a
    // missing definition is logged and asked for. The item is not placed.
    ClientItem* createClientItem(const pk::ItemInfo& info);
    // Deletes the item; its database-id entry goes only when it names this item.
    void destroyClientItem(int identifier);

    ClientItem* findClientItem(int identifier);
    // Whether the pointer is an item the manager holds; never reads through
    // it, so a pointer kept past the item's destruction may be tested.
    bool holds(const ClientItem* item) const;
    ClientItem* findClientItemByDBID(int64_t id);
    const std::map<int64_t, ClientItem*>& getClientItemListByIdentifier() const { return m_byIdentifier; }
    const std::map<int64_t, ClientItem*>& getClientItemListByDBID() const { return m_byDBID; }

    // The cell that shows the item, or null when its location's cell at its
    // index shows something else.
    ItemCell* findItemCell(int identifier);

    // Resets the cell of every item and deletes all items (identifiers go on
    // counting upwards); the end of a stay in the world.
    void Uninitialize();

private:
    std::map<int64_t, ClientItem*> m_byIdentifier;  // owns the items
    std::map<int64_t, ClientItem*> m_byDBID;
    int32_t m_counter = 0;
};
