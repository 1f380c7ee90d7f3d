// An item instance the game server told the client about: the server's
// record of it and a local identifier. Screens keep the identifier (or the
// database id) and look the item up through ItemMgr each time.
#pragma once

#include <cstdint>

struct ItemData;

// Item locations (item pages): bag, storage and temporary bag hold cells;
// 3 is the location of mail attachments; 0 to 4 are valid.
enum ItemLocation {
    kItemLocationBag = 0,
    kItemLocationStorage = 1,
    kItemLocationTempBag = 2,
    kItemLocationMail = 3,
    kItemLocationCount = 5,
};

// The server's record of an item, widened from the wire record.
struct ServerItem {
    int64_t id = 0;  // database id: the key of every server message about the item
    int32_t owner_type = 0;
    int64_t owner_id = 0;
    int32_t location = 0;
    int32_t cell = 0;
    int32_t amount = 0;
    int32_t item_data_id = 0;  // below 1: no definition
    int32_t param1 = 0;
    int32_t param2 = 0;
    bool binded = false;
    int32_t remain_time = 0;
};

class ClientItem {
public:
    int getIdentifier() const { return m_identifier; }

    ServerItem& getServerItem() { return m_serverItem; }
    const ServerItem& getServerItem() const { return m_serverItem; }

    // The item's definition, or null: none for a data id below 1; a missing
    // one is asked from the server, and the item is placed again when it
    // arrives.
    const ItemData* getItemData() const;

private:
    friend class ItemMgr;

    int32_t m_identifier = 0;
    ServerItem m_serverItem;
};
