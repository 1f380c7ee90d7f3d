/*
 * Creates, indexes and destroys the client's items. Two maps point at the same objects: the one by
 * identifier owns them, the one by database id only refers to them, so each deletion goes through
 * the first. A new item registers its identifier with ItemCfg as a requester, and the definition's
 * arrival leads back here through findClientItem. Leaving the world empties both maps and the
 * cells.
 */
#include "game/item/ItemMgr.h"

#include <cstdio>
#include <map>

#include "app/CoreSteps.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "protocol/pk_player_items.h"

namespace {
// The requester key under which an item waits for its definition.
std::string definitionKey(int identifier)
{
    // The prefix with its comma takes 17 characters, so ten digits and the terminator make 28
    // bytes. The text before the comma must match the kind that ItemCfg::OnServerAddItemCallBack
    // tests for.
    char key[32];
    std::snprintf(key, sizeof key, "createClientItem,%d", identifier);
    return key;
}
}  // namespace

const ItemData* ClientItem::getItemData() const
{
    const int id = m_serverItem.item_data_id;
    if (id < 1)
        return nullptr;
    // The requester's key is made only while the definition has not come.
    ItemCfg* items = ItemCfg::instance();
    const std::map<int, ItemData>& known = items->getItemCfgMap();
    if (auto it = known.find(id); it != known.end())
        return &it->second;
    return items->findItemDataByID(id, definitionKey(m_identifier));
}

ItemMgr* ItemMgr::instance() { return &Singleton<ItemMgr>::instance(); }

ItemMgr::~ItemMgr()
{
    // Both maps hold the same pointers, so walking only the owning one deletes each item once.
    for (auto& [identifier, item] : m_byIdentifier)
        delete item;
}

ClientItem* ItemMgr::createClientItem(const pk::ItemInfo& info)
{
    auto* item = new ClientItem();
    item->m_identifier = ++m_counter;
    ServerItem& s = item->m_serverItem;
    s.id = info.itemId;
    s.owner_type = info.ownerType;
    s.owner_id = info.ownerId;
    s.location = info.location;
    s.cell = info.cell;
    s.amount = info.amount;
    s.item_data_id = info.itemDataId;
    s.param1 = info.param1;
    s.param2 = info.param2;
    s.binded = info.bound != 0;
    s.remain_time = info.timeLeft;
    m_byIdentifier[item->m_identifier] = item;
    // A second item with the same database id takes over this entry; the earlier one stays
    // reachable by its identifier.
    m_byDBID[s.id] = item;
    // The lookup also queues the item for its definition. A data id below 1 is logged as well, but
    // nothing is asked for it.
    if (!ItemCfg::instance()->findItemDataByID(s.item_data_id, definitionKey(item->m_identifier)))
        Log::GetInstance()->error_out("createClientItem item_data_id[%d] can not find", s.item_data_id);
    return item;
}

void ItemMgr::destroyClientItem(int identifier)
{
    auto it = m_byIdentifier.find(identifier);
    if (it == m_byIdentifier.end())
        return;
    ClientItem* item = it->second;
    m_byIdentifier.erase(it);
    // If items 5 and 9 carried the same database id, the entry names 9, and destroying 5 must
    // leave it there.
    auto byId = m_byDBID.find(item->m_serverItem.id);
    if (byId != m_byDBID.end() && byId->second == item)
        m_byDBID.erase(byId);
    delete item;
}

ClientItem* ItemMgr::findClientItem(int identifier)
{
    auto it = m_byIdentifier.find(identifier);
    return it == m_byIdentifier.end() ? nullptr : it->second;
}

// Compares addresses across the whole map, so the cost grows with the number of items; null gives
// false.
bool ItemMgr::holds(const ClientItem* item) const
{
    for (const auto& [identifier, held] : m_byIdentifier)
        if (held == item)
            return item != nullptr;
    return false;
}

ClientItem* ItemMgr::findClientItemByDBID(int64_t id)
{
    auto it = m_byDBID.find(id);
    return it == m_byDBID.end() ? nullptr : it->second;
}

ItemCell* ItemMgr::findItemCell(int identifier)
{
    ClientItem* item = findClientItem(identifier);
    if (!item)
        return nullptr;
    ItemCell* cell = ItemBag::instance()->getItemCell(item->m_serverItem.location, item->m_serverItem.cell);
    return cell && cell->getIdentifier() == identifier ? cell : nullptr;
}

void ItemMgr::Uninitialize()
{
    // The cell is reset before the delete because s refers into the item.
    for (auto& [identifier, item] : m_byIdentifier) {
        const ServerItem& s = item->m_serverItem;
        if (ItemCell* cell = ItemBag::instance()->getItemCell(s.location, s.cell))
            cell->reset(s.location, s.cell);
        delete item;
    }
    m_byIdentifier.clear();
    m_byDBID.clear();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ItemMgr::Uninitialize", [] { ItemMgr::instance()->Uninitialize(); }),
};

}  // namespace
