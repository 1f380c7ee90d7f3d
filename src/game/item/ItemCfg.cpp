/*
 * Holds the item definitions and fetches the ones the table lacks. A miss in findItemDataByID
 * parks the caller's tag under the item id and sends one query. OnServerAddItem later stores the
 * reply and takes the parked tags out. OnServerAddItemCallBack then turns each tag back into a
 * refresh of the screen or item that asked. Callers therefore get null first and look the id up
 * again when refreshed. The isCan checks read the same records, so they too can start a query.
 */
#include "game/item/ItemCfg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/mail/CMailReceiveUI.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_items.h"

namespace {

// Has the same value as kItemLocationMail in ItemLocation.
constexpr int kMailLocation = 3;

std::string iconName(int number)
{
    // The longest result, "i-2147483648.png", takes 17 bytes with its terminator, so no int is cut
    // off.
    char name[32];
    std::snprintf(name, sizeof name, "i%d.png", number);
    return name;
}

// The decimal number at the start of `text`, up to its first comma; 0 when
// there is none. Clamped to the 64-bit range.
long long tagNumber(const std::string& text)
{
    // Without a comma, find gives npos and substr keeps the whole text: "57,3" and "57" both yield
    // 57.
    const std::string digits = text.substr(0, text.find(','));
    errno = 0;
    return std::strtoll(digits.c_str(), nullptr, 10);
}

// Brings a tag's 64-bit number into int range instead of letting the cast wrap: 5000000000 becomes
// 2147483647.
int clampToInt(long long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v); }

}  // namespace

ItemCfg* ItemCfg::instance() { return loadCfgOnce(Singleton<ItemCfg>::instance(), "item"); }

bool ItemCfg::init(const char* groupName)
{
    using I = ItemData;
    // Pairs column names with fields for readCfgRow. The "iconPath" column is left out because its
    // number must first become a file name, which the row reader below does by hand.
    static const CfgColumn<I> kColumns[] = {
        {"name", &I::name},
        {"desc", &I::desc},
        {"unility", &I::unility},
        {"product", &I::product},
        {"id", &I::id},
        {"maxAmount", &I::maxAmount},
        {"itemType", &I::itemType},
        {"detailedType", &I::detailedType},
        {"isQuestItem", &I::isQuestItem},
        {"level", &I::level},
        {"usePlayerClass", &I::usePlayerClass},
        {"price", &I::price},
        {"quality", &I::quality},
        {"cdTime", &I::cdTime},
        {"cdTypeID", &I::cdTypeID},
        {"bindType", &I::bindType},
        {"usefulLife", &I::usefulLife},
        {"useType", &I::useType},
        {"useParam1", &I::useParam1},
        {"useParam2", &I::useParam2},
        {"useParam3", &I::useParam3},
        {"useParam4", &I::useParam4},
        {"useMaxCount", &I::useMaxCount},
        {"operate", &I::operate},
        {"itemjump", &I::itemjump},
    };
    return loadFirstRecords(
        m_items, "ItemCfg", groupName, "item",
        [](I& d, const TTable& t, int r) {
            readCfgRow(t, r, d, kColumns);
            d.iconPath = iconName(t.GetField(r, "iconPath"));
            // The returned id is the key under which the loader files the record.
            return d.id;
        },
        [this](const I& d) { return verifyItemData(d); });
}

// Accepts every record, so this check rejects no row during loading.
bool ItemCfg::verifyItemData(const ItemData&) { return true; }

// Looks in the table first, and an id of 0 or less ends there without a query. With an empty tag
// the miss is still asked from the server, but nobody is refreshed when the answer comes; the
// caller has to look again by itself.
const ItemData* ItemCfg::findItemDataByID(int id, std::string tag)
{
    if (const ItemData* d = findRecord(m_items, id))
        return d;
    if (id <= 0)
        return nullptr;
    // Parking comes before the query test, so a requester that arrives after the query was sent is
    // still served by the same reply.
    if (!tag.empty()) {
        // A tag waits once: its holder may look the id up every frame.
        GetServerItemCfgInfo& waiting = m_waiting[id];
        waiting.itemId = id;
        if (std::find(waiting.tags.begin(), waiting.tags.end(), tag) == waiting.tags.end())
            waiting.tags.push_back(tag);
    }
    // The insertion succeeds for the first miss of an id and fails for later ones. Ids are not
    // taken out here or when the reply arrives, which is what limits each id to one query.
    if (m_queried.emplace(id, id).second) {
        pk::U2GS_GetItemCfgInfo query;
        query.itemDataId = id;
        // The tag can be moved now because the waiting list above already holds its own copy.
        query.tag = std::move(tag);
        query.Send();
    }
    return nullptr;
}

void ItemCfg::OnServerAddItem(pk::GS2U_GetItemInfo* reply)
{
    // A null or empty reply changes neither the table nor the waiting requesters.
    if (!reply || reply->items.empty())
        return;
    const pk::ItemCfgInfo& in = reply->items.front();
    ItemData d;
    d.id = in.itemDataId;
    d.name = in.name;
    d.desc = in.desc;
    d.unility = in.unility;
    d.product = in.product;
    d.iconPath = iconName(in.icon);
    d.maxAmount = in.maxAmount;
    d.itemType = in.itemType;
    d.detailedType = in.detailedType;
    d.isQuestItem = in.questItem != 0;
    d.useType = in.useType;
    d.useParam1 = in.useParam1;
    d.useParam2 = in.useParam2;
    d.useParam3 = in.useParam3;
    d.useParam4 = in.useParam4;
    d.useMaxCount = in.useMaxCount;
    d.level = in.level;
    d.usePlayerClass = in.usePlayerClass;
    d.price = in.price;
    d.quality = in.quality;
    d.cdTime = in.cdTime;
    d.cdTypeID = in.cdTypeId;
    d.bindType = in.bindType;
    d.usefulLife = in.usefulLife;
    d.operate = in.operate;
    // Assigning through the map key overwrites an existing record in place, so pointers to that
    // map entry stay valid and see the new values.
    m_items[d.id] = std::move(d);

    // Requesters are found by the id in the reply's header, while the record is stored under the
    // id it carries itself.
    auto waiting = m_waiting.find(reply->itemDataId);
    if (waiting == m_waiting.end()) {
        OnServerAddItemCallBack(reply->itemDataId, reply->tag);
        return;
    }
    // The entry leaves before the refreshes run: a refresh may look items
    // up, and a new miss then starts a fresh entry.
    const std::vector<std::string> tags = std::move(waiting->second.tags);
    m_waiting.erase(waiting);
    for (const std::string& tag : tags)
        OnServerAddItemCallBack(reply->itemDataId, tag);
}

void ItemCfg::OnServerAddItemCallBack(int, std::string tag)
{
    // Splits "createClientItem,12" into the kind "createClientItem" and the rest "12". A tag
    // without a comma, such as "bazzar", is all kind and leaves the rest empty.
    const size_t comma = tag.find(',');
    const std::string kind = tag.substr(0, comma);
    const std::string rest = comma == std::string::npos ? std::string() : tag.substr(comma + 1);

    if (kind == "createClientItem") {
        const int identifier = clampToInt(tagNumber(rest));
        // The item may have been destroyed while the definition was on its way. Identifiers are
        // not reused, so the lookup then gives null and not some other item.
        ClientItem* item = ItemMgr::instance()->findClientItem(identifier);
        if (!item)
            return;
        const int location = item->getServerItem().location;
        // Only an item its page shows is placed again: a shop's or a mail's
        // item carries a location too but has no cell there.
        ItemPage* page = ItemBag::instance()->getItemPage(location);
        if (page && ItemMgr::instance()->findItemCell(identifier))
            page->setClientItem(item);
        // Runs whether or not a cell was found above, since mail attachments are shown by the mail
        // screen.
        if (location == kMailLocation)
            CMailReceiveUI::Instance()->updateMailItemByServerReturnItemCfg();
    } else if (kind == "bazzar") {
        CBazzar::instance()->UpdateAllPage();
    } else if (kind == "bazzarItem") {
        CBazzarItem::instance()->updateByServerReturnItemCfg();
    } else if (kind == "consalesbankoder") {
        CConSalesBank::instance()->OnUpdateOderPageBySereverReturnItemCfg();
    } else if (kind == "consalesbankselfoder") {
        CConSalesBank::instance()->OnUpdateSelfOderPageBySereverReturnItemCfg();
    } else if (kind == "consalesbankplayeroder") {
        CConSalesBank::instance()->OnUpdatePlayerOderPageBySereverReturnItemCfg();
    } else if (kind == "UIText") {
        UIText::OnServerReturnItemCfg(clampToInt(tagNumber(rest)));
    } else if (kind == "UITextEx") {
        UITextEx::OnServerReturnItemCfg(clampToInt(tagNumber(rest)));
    }
}

// The bits of operate are prohibitions, so a clear bit means yes. With operate 5 (1 + 4), trade
// and mail are refused, while discard gives 5 & 2 = 0 and is allowed. An item whose definition is
// still awaited counts as forbidden.
bool ItemCfg::isAllowed(int id, int bit)
{
    const ItemData* d = findItemDataByID(id, "");
    return d && (d->operate & bit) == 0;
}

bool ItemCfg::isCanTrade(int id) { return isAllowed(id, kNoTrade); }

bool ItemCfg::isCanDiscard(int id) { return isAllowed(id, kNoDiscard); }

bool ItemCfg::isCanMail(int id) { return isAllowed(id, kNoMail); }

bool ItemCfg::isCanSale(int id) { return isAllowed(id, kNoSale); }

bool ItemCfg::isCanSell(int id) { return isAllowed(id, kNoSell); }

std::string getItemTypeName(int itemType)
{
    // Type 0 has its text outside the run used below, so it cannot go through the sum 14 +
    // itemType.
    if (itemType == 0)
        return CText::Instance()->GetText(27);
    if (itemType >= 1 && itemType <= 7)
        return CText::Instance()->GetText(14 + itemType);
    return std::string();
}
