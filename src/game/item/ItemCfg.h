// The item table (group and table "item"): the definition of every item
// kind by item id. An item the shipped table lacks is asked from the game
// server once; the requesters' tags are kept and, when the definition
// arrives, each names what to refresh.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pk {
struct GS2U_GetItemInfo;
}

struct ItemData {
    std::string name;
    std::string desc;
    std::string unility;   // usage text
    std::string product;   // source text
    std::string iconPath;  // "i%d.png" of the "iconPath" number
    int id = 0;
    int maxAmount = 0;
    int itemType = 0;
    int detailedType = 0;
    bool isQuestItem = false;
    int level = 0;
    int usePlayerClass = 0;
    int price = 0;
    int quality = 0;  // its colour is colour record quality + 3
    int cdTime = 0;
    int cdTypeID = 0;
    int bindType = 0;
    int usefulLife = 0;
    int useType = 0;
    int useParam1 = 0;
    int useParam2 = 0;
    int useParam3 = 0;
    int useParam4 = 0;
    int useMaxCount = 0;
    int operate = 0;  // restriction bits: a set bit forbids the action
    int itemjump = 0;
};

// The requesters waiting for one item's definition, in arrival order.
struct GetServerItemCfgInfo {
    int itemId = 0;
    std::vector<std::string> tags;
};

class ItemCfg {
public:
    // Bits of ItemData::operate.
    enum Restriction {
        kNoTrade = 1,
        kNoDiscard = 2,
        kNoMail = 4,
        kNoSale = 8,   // consignment sale
        kNoSell = 16,  // selling to a shop
    };

    virtual ~ItemCfg() = default;

    // The item table; the first call loads group "item" (once, whatever the
    // result).
    static ItemCfg* instance();

    // Adds the rows of table "item" of a private group of that name; the
    // first record of an id stays and a repeated id is logged. False (logged)
    // for a null name or a missing table.
    bool init(const char* groupName);

    // The definition of `id`, or null. For an unknown id above 0 a non-empty
    // tag joins the requesters of that id, and the first miss of the id asks
    // the server for it (once for the whole run).
    const ItemData* findItemDataByID(int id, std::string tag);
    bool verifyItemData(const ItemData& data);

    // The server's definition (reply 1261): the first record of the list is
    // stored (replacing a record of its id); the requesters waiting for the
    // reply's item are refreshed in order, or else the reply's own tag.
    void OnServerAddItem(pk::GS2U_GetItemInfo* reply);
    // Performs the refresh named by the tag's part before its first comma,
    // with the number after it where the kind takes one; other tags do
    // nothing. `id` is not used.
    virtual void OnServerAddItemCallBack(int id, std::string tag);

    // False for an unknown item; otherwise whether the action's bit is clear.
    bool isCanTrade(int id);
    bool isCanDiscard(int id);
    bool isCanMail(int id);
    bool isCanSale(int id);
    bool isCanSell(int id);

    const std::map<int, ItemData>& getItemCfgMap() const { return m_items; }

    bool bLoad = false;

private:
    bool isAllowed(int id, int bit);

    std::map<int, ItemData> m_items;
    std::map<int, int> m_queried;  // ids asked from the server
    std::map<int, GetServerItemCfgInfo> m_waiting;
};

// Name of an item type: text 27 for 0, texts 15 to 21 for 1 to 7, empty
// for any other.
std::string getItemTypeName(int itemType);
