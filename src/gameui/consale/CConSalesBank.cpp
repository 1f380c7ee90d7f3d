// The consignment sale's main window: the set-up of the categories, opening
// and closing, the filters and sort columns, the result page and buying.
#include "gameui/consale/CConSalesBank.h"

#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kMainLayout = "AHMainUI.ui";
constexpr int kCategoryWidth = 189;
constexpr int kCategoryHeight = 68;
constexpr int kRowWidth = 596;
constexpr int kRowHeight = 68;

// Writes a whole number as the element's text; a null element is skipped, so callers can pass the
// result of a part lookup straight in.
void setNumber(UI* element, long long value)
{
    if (element)
        element->setText(std::to_string(value));
}

// Shows the folded or spread mark of a top-level category item.
void markSpread(UITreeItem* item)
{
    // The two marks are always set as a pair from one reading of the spread state, so an item
    // never shows both or neither.
    const bool spread = item->getIsSpread();
    uiparts::show(part(item, "Ah_CloseList1"), !spread);
    uiparts::show(part(item, "Ah_OpenList1"), spread);
}
}  // namespace

void BankSellData::reset()
{
    itemId = 0;
    count = 0;
    price = 0;
    fee = 0;
    item = 0;
}

// Puts the pair in its starting state, up shown and down hidden. toggleVisible relies on this,
// because it only flips what it finds.
void CConSalesBank::arrowGroup::normalize()
{
    uiparts::show(upArrow, true);
    uiparts::show(downArrow, false);
}

// Each arrow is inverted on its own, so exactly one stays visible only as long as the two started
// out opposite, as normalize leaves them.
void CConSalesBank::arrowGroup::toggleVisible()
{
    if (upArrow)
        upArrow->setVisible(!upArrow->isVisible());
    if (downArrow)
        downArrow->setVisible(!downArrow->isVisible());
}

CConSalesBank* CConSalesBank::instance() { return &Singleton<CConSalesBank>::instance(); }

CConSalesBank::CConSalesBank() = default;

CConSalesBank::~CConSalesBank() = default;

// ---- building ---------------------------------------------------------------------------

void CConSalesBank::init(const char* fileName)
{
    // All pointers and flags are cleared before anything can fail, so an early return below leaves
    // the sale marked as not set up and holding nothing from an earlier build.
    m_selectedCell = -1;
    m_setUp = false;
    m_categoryTree = m_qualityTree = m_resultTree = m_durationTree = m_historyTree = nullptr;
    m_sellWindow = m_historyWindow = m_stallWindow = nullptr;
    m_sellIcon = m_stallSelectionFrame = nullptr;
    for (ItemCell& cell : m_bagCells) {
        cell.setUIBack(nullptr);
        cell.setUIIcon(nullptr);
        cell.setUIQuality(nullptr);
        cell.setUILockMark(nullptr);
        cell.setIdentifier(0, false);
    }
    UI* window = loadPanelWindow(kMainLayout, {.exclusive = true});
    m_mainWindow = window;
    // Without the main window there is nothing to attach to; m_setUp is still false, so Open will
    // refuse.
    if (!window)
        return;
    window->Top();
    uiparts::setText(part(window, "PageInfo"), "0/0", 16);
    // The last argument reaches turnPage through the callback and is sent as the request's button
    // value: 0 from this button, 1 from the next.
    uiparts::bind(part(window, "Button24"), TE_TOUCH_DOWN, onConSalesTurnPage, 0);
    uiparts::bind(part(window, "Button23"), TE_TOUCH_DOWN, onConSalesTurnPage, 1);
    uiparts::bind(part(window, "Ah_MenuButton3"), TE_TOUCH_DOWN, onConSalesQualityButton);
    uiparts::bind(part(window, "Button21"), TE_CLICK, onConSalesSearch);
    uiparts::bind(part(window, "Button22"), TE_TOUCH_DOWN, onConSalesReset);
    uiparts::bind(part(window, "Button12"), TE_TOUCH_DOWN, onConSalesOpenSell);
    uiparts::bind(part(window, "Button13"), TE_TOUCH_DOWN, onConSalesOpenHistory);
    uiparts::bind(part(window, "Button11"), TE_TOUCH_DOWN, onConSalesBuyButton);
    if (UI* close = part(window, "WorldScenceClose")) {
        close->setEvent(TE_CLICK, onConSalesClose, nullptr);
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }

    ConSalesBankSetup setup;
    // A null file name is replaced by an empty string for this call and then refused by the test
    // below, which also skips the load.
    const std::string path = ConSalesBankSetup::localizedName(fileName ? fileName : "", GetCurrentLanguageTag());
    if (!fileName || !setup.load(path)) {
        Log::GetInstance()->debug_out("CConSalesBank load setup file failed!!");
        return;
    }
    // The trees and side windows are built only after the set-up file has loaded, since the
    // category tree needs its types; the main window and its buttons exist by then either way.
    buildControls();
    buildCategoryTree(setup.types());
    buildSellWindow();
    buildHistoryWindow();
    buildStallWindow();
    // Set last, because Open takes this flag as proof that every build step above has run.
    m_setUp = true;
}

void CConSalesBank::buildControls()
{
    UI* window = m_mainWindow;
    // The position in this table is the index into m_columns and the value handed to onSortColumn;
    // the key is what the server receives. The two differ: index 0 sends key 1 and index 1 sends
    // key 0.
    const struct {
        const char* up;
        const char* down;
        const char* button;
        int key;
    } kColumns[2] = {{"ListArrowsUp2", "ListArrowsDown2", "Button26", 1},
                     {"ListArrowsUp1", "ListArrowsDown1", "Button25", 0}};
    for (int c = 0; c < 2; ++c) {
        arrowGroup& column = m_columns[c];
        column.upArrow = part(window, kColumns[c].up);
        column.downArrow = part(window, kColumns[c].down);
        // The arrows let touches through, so that they do not take the click meant for the
        // column's button.
        for (UI* arrow : {column.upArrow, column.downArrow})
            if (arrow)
                arrow->setIgnoreTouch(true);
        // 2 stands for a column not yet used. The first click turns it into 1, and later clicks
        // alternate between 0 and 1.
        column.order = 2;
        column.key = kColumns[c].key;
        column.normalize();
        uiparts::bind(part(window, kColumns[c].button), TE_CLICK, onConSalesSortColumn, c);
    }
    for (const char* name : {"GameMoney11", "GameGold11"})
        if (UI* mark = part(window, name))
            mark->setIgnoreTouch(true);

    // The quality drop-down: any quality first, then 0 to 5.
    m_qualityTree = UITree::node();
    // The two arrays run in parallel: caption i belongs to quality i. onChooseQuality computes the
    // same captions as 41 + quality, for example 44 for quality 3, so a change here must be made
    // there too.
    static const int kCaptions[7] = {169, 41, 42, 43, 44, 45, 46};
    static const int kQualities[7] = {6, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 7; ++i) {
        UITreeItem* item = m_qualityTree->addBtnItemByImageFile("Button2.png", text(kCaptions[i]), 0, 60);
        // The quality travels inside the pointer-sized callback argument itself; nothing is
        // allocated and the pointer must not be dereferenced.
        item->setEvent(TE_CLICK, onConSalesQualityItem, reinterpret_cast<void*>(intptr_t(kQualities[i])));
    }
    m_qualityFilter = kAnyQuality;
    m_qualityTree->updateChild();
    // The offset uses the tree's height, so it can only be worked out after updateChild has laid
    // out the seven entries.
    m_qualityTree->setPosition(-187.f, float(115 - m_qualityTree->getHeight()));
    m_qualityTree->setVisible(false);
    window->addChild(m_qualityTree);

    if (auto* list = uiparts::find<UIScrollView>(window, "List")) {
        list->SetScrollType(4);
        m_resultTree = UITree::node();
        m_resultTree->setSelectUI("TargetLock.png", kRowWidth, kRowHeight);
        m_resultTree->setPosition(5, 0);
        list->addChild(m_resultTree);
    }
}

void CConSalesBank::buildCategoryTree(const std::vector<ConSalesType>& types)
{
    m_categoryTree = UITree::node();
    // Counts only the top-level items really added, because the tree's position below depends on
    // it and a hidden category must leave no gap.
    int shown = 0;
    const bool hideCategory13 = Variant::instance().getWorldVariantFlag(1, 5);
    for (const ConSalesType& type : types) {
        if (hideCategory13 && type.id == 13)
            continue;
        ++shown;
        UITreeItem* item = m_categoryTree->addItemByUiFile("AhLeftList.ui", kCategoryWidth, kCategoryHeight);
        item->setText(type.name);
        markSpread(item);
        // A top-level item carries its type's default subtype, so choosing the category alone
        // already gives a complete filter.
        auto entry = std::make_unique<BankTypeData>(BankTypeData{type.id, consale::defaultSubType(type.id)});
        // The item keeps a bare pointer while m_categoryEntries owns the entry. Each entry is a
        // separate heap object, so the pointer stays good when the vector grows.
        item->setUserData(entry.get());
        item->setEvent(TE_CLICK, onConSalesCategoryItem, nullptr);
        m_categoryEntries.push_back(std::move(entry));
        for (const ConSalesSubType& sub : type.subTypes) {
            auto subEntry = std::make_unique<BankTypeData>(BankTypeData{type.id, sub.id});
            UITreeItem* child = item->addItemByString(sub.name, 24, 17, kCategoryWidth, kCategoryHeight);
            child->setUserData(subEntry.get());
            child->setEvent(TE_CLICK, onConSalesCategoryItem, nullptr);
            m_categoryEntries.push_back(std::move(subEntry));
        }
    }
    m_categoryTree->setSelectUI("TargetLock.png", kCategoryWidth, kCategoryHeight);
    m_categoryTree->updateChild();
    // Moves the tree down by one item height for each top-level category: with 10 shown, y is 360
    // - 68 * 10 = -320. Subtypes are not counted, as they sit folded inside their parents.
    m_categoryTree->setPosition(7.f, float(360 - kCategoryHeight * shown));
    if (UI* left = part(m_mainWindow, "AH_LeftList1"))
        left->addChild(m_categoryTree);
}

// Frees the result orders, the own listings and the category entries. Tree items hold bare
// pointers to these objects, so the trees must not be used afterwards; unInit drops its tree
// pointers right after this call.
void CConSalesBank::releaseAll()
{
    releaseOrder();
    releaseSelfSellOrder();
    m_categoryEntries.clear();
}

void CConSalesBank::unInit()
{
    releaseAll();
    // Makes the first Open of the next stay in the world search by itself again.
    m_searchOnOpen = true;
    m_lastTouchedRow = 0;
    // The UI manager forgets every window once the world is left; init finds them anew.
    m_setUp = false;
    m_mainWindow = m_sellWindow = m_historyWindow = m_stallWindow = nullptr;
    m_categoryTree = m_qualityTree = m_resultTree = m_durationTree = m_historyTree = nullptr;
    m_sellIcon = m_stallSelectionFrame = nullptr;
    for (arrowGroup& column : m_columns)
        column.upArrow = column.downArrow = nullptr;
    // The bag cells are members and outlive the windows, so their element pointers have to be
    // cleared by hand.
    for (ItemCell& cell : m_bagCells) {
        cell.setUIBack(nullptr);
        cell.setUIIcon(nullptr);
        cell.setUIQuality(nullptr);
        cell.setUILockMark(nullptr);
        cell.setIdentifier(0, false);
    }
    m_sellData.reset();
}

// ---- opening and closing ------------------------------------------------------------------

void CConSalesBank::Open()
{
    // This test comes first, so during a service fight the player gets the notice even if the
    // set-up has failed.
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    if (!m_setUp)
        return;  // no set-up file: the sale stays shut
    uiparts::openPanel(m_mainWindow);
    if (CHero* h = game::hero()) {
        setNumber(part(m_sellWindow, "GameMoneyUnlock"), h->getmoney());
        setNumber(part(m_sellWindow, "GameMoneyLock"), h->getmoneyBinded());
    }
    // Moves the selection frame out of sight instead of hiding it, matching the cleared
    // m_selectedCell below.
    if (UI* selected = part(m_sellWindow, "Selected"))
        selected->setPosition(1000, 1000);
    if (UI* grid = part(part(m_sellWindow, "ItemCellsBack"), "TradeMainBagCell.ui"))
        if (UI* selected = part(grid, "Selected"))
            selected->setPosition(1000, 1000);
    m_selectedCell = -1;
    resetSellData();
    // Must run before the search below, so that the first request goes out with default filters
    // and noFilter set.
    ResetFindData();
    // Only the first opening of a stay searches, and it does so without asking searchAllowed.
    // Later openings show the result page as it was left, although the filters have been reset.
    if (m_searchOnOpen) {
        onFindItems();
        m_searchOnOpen = false;
    }
    for (const char* name : {"AH_LeftList1", "List"})
        if (auto* view = uiparts::find<UIScrollView>(m_mainWindow, name))
            view->resetStartPos();
}

void CConSalesBank::Close()
{
    // Tips are hidden first and the side windows closed before the main one, so nothing opened
    // from the sale is left on screen.
    shopui::hideTips();
    uiparts::closePanel(m_sellWindow);
    uiparts::closePanel(m_historyWindow);
    uiparts::closePanel(m_mainWindow);
}

// ---- filters and search -------------------------------------------------------------------

void CConSalesBank::ResetFindData()
{
    uiparts::setText(part(m_mainWindow, "Ah_MenuButton3"), text(169), 24);
    m_qualityFilter = kAnyQuality;
    // Key 2 and order 2 together mean that no column sort was chosen; buildFindRequest tests for
    // exactly this pair.
    m_sortKey = 2;
    m_sortOrder = 2;
    if (auto* search = uiparts::find<UIEditNew>(m_mainWindow, "Ah_SearchInput1"))
        search->setText("");
    m_categoryId = kNoCategory;
    m_subCategoryId = 0;
    if (m_categoryTree) {
        m_categoryTree->setAllSpread(false);
        // Folding the items does not change their marks, so each top-level mark is redrawn to
        // match.
        for (UITreeItem* item : m_categoryTree->getAllItemList())
            markSpread(item);
    }
    uiparts::show(m_qualityTree, false);
}

bool CConSalesBank::searchAllowed() const
{
    // The clock is cut to whole seconds, so after a search at second 10 the next is allowed from
    // second 13, since 12 - 10 = 2 is not enough. m_lastSearchTime starts at half of INT64_MIN,
    // which lets the first search through without overflowing the subtraction.
    const int64_t now = shopui::nowMs() / 1000;
    return now - m_lastSearchTime > 2;
}

pk::ConSales_FindItems CConSalesBank::buildFindRequest(const std::string& searchText) const
{
    pk::ConSales_FindItems request;
    request.unused1 = 0;
    request.category = static_cast<int8_t>(m_categoryId);
    request.subCategory = static_cast<int8_t>(m_subCategoryId);
    request.unused5 = 0;
    request.unused6 = 0;
    request.quality = m_qualityFilter;
    request.unused8 = 0;
    // Tells the server that a name was typed even when no item matches it and the id list stays
    // empty, which differs from not searching by name.
    request.byName = searchText.empty() ? 0 : 1;
    if (!searchText.empty()) {
        // Names are matched here against the client's item table and only the ids are sent. The
        // match is a case-sensitive substring test, and an item missing from the table cannot be
        // found by name.
        for (const auto& [id, data] : ItemCfg::instance()->getItemCfgMap()) {
            if (request.itemDataIds.size() >= pk::kMaxVectorCount)
                break;  // the count field holds no more
            if (data.name.find(searchText) != std::string::npos)
                request.itemDataIds.push_back(id);
        }
    }
    // Is 1 only when category, quality, name and sort are all at their defaults. One click on a
    // sort column is enough to make it 0.
    request.noFilter = m_categoryId == kNoCategory && m_qualityFilter == kAnyQuality && searchText.empty() &&
                               m_sortOrder == 2 && m_sortKey == 2
                           ? 1
                           : 0;
    request.sortColumn = static_cast<int8_t>(m_sortKey);
    request.sortOrder = static_cast<int8_t>(m_sortOrder);
    return request;
}

void CConSalesBank::onFindItems()
{
    // Taken on every search, including the automatic one on opening, so the wait in searchAllowed
    // counts from whichever came last.
    m_lastSearchTime = shopui::nowMs() / 1000;
    shopui::hideTips();
    auto* search = uiparts::find<UIEditNew>(m_mainWindow, "Ah_SearchInput1");
    pk::ConSales_FindItems request = buildFindRequest(search ? search->getText() : std::string());
    // The waiting screen opens before sending and is closed by addOderToPage when the answer
    // arrives, whatever its result.
    CWaitingUI::instance()->Open();
    request.Send();
}

void CConSalesBank::onSearchButton()
{
    if (!searchAllowed()) {
        game::showTextTip(639);
        return;
    }
    // The search button drops the chosen column sort, while category, quality and text are kept.
    m_sortOrder = 2;
    m_sortKey = 2;
    onFindItems();
}

void CConSalesBank::onSortColumn(int c)
{
    // The value comes from a callback argument and indexes m_columns, which has two entries.
    if (c < 0 || c > 1)
        return;
    if (!searchAllowed()) {
        game::showTextTip(639);
        return;
    }
    arrowGroup& column = m_columns[c];
    // Order 1 becomes 0, and both 0 and 2 become 1. A column keeps its own order while the other
    // is used, so coming back to it continues from where it stood.
    column.order = column.order == 1 ? 0 : 1;
    m_sortOrder = column.order;
    m_sortKey = column.key;
    column.toggleVisible();
    onFindItems();
}

void CConSalesBank::onChooseQuality(int quality)
{
    // Accepts 0 to 6, where 6 is kAnyQuality and shows caption 169 again. The choice is only
    // stored; it takes effect with the next search.
    if (quality < 0 || quality > kAnyQuality)
        return;
    m_qualityFilter = quality;
    uiparts::setText(part(m_mainWindow, "Ah_MenuButton3"), text(quality < kAnyQuality ? 41 + quality : 169), 24);
    uiparts::show(m_qualityTree, false);
}

void CConSalesBank::showQualityList()
{
    if (m_mainWindow && m_qualityTree)
        m_qualityTree->setVisible(!m_qualityTree->isVisible());
}

void CConSalesBank::onChooseCategory(UITreeItem* item)
{
    // The item's user data must be the BankTypeData set in buildCategoryTree, as the cast is
    // unchecked. A null item, or one without data, changes nothing.
    const auto* entry = item ? static_cast<const BankTypeData*>(item->getUserData()) : nullptr;
    if (!entry)
        return;
    m_categoryId = entry->typeId;
    m_subCategoryId = entry->subTypeId;
    // Only top-level items have fold marks; an item with a father is a subtype and its layout has
    // none to update.
    if (!item->getFatherItem())
        markSpread(item);
}

void CConSalesBank::turnPage(int value)
{
    // Only the direction is sent, not a page number or the filters. The new page is taken from the
    // server's reply in addOderToPage.
    CWaitingUI::instance()->Open();
    pk::ConSales_TrunPage request{};
    request.button = value;
    request.Send();
}

// ---- the result page ----------------------------------------------------------------------

void CConSalesBank::releaseOrder() { m_resultOrders.clear(); }

void CConSalesBank::fillRow(UI* row, const OrderItem& order, const ItemData& data, const char* numberName,
                            int countFontSize, bool withSeller)
{
    CText* texts = CText::Instance();
    // The item's own texts come from the item table, while level, count, price and times come from
    // the listing.
    uiparts::setText(part(row, "ItemName"), shopui::qualityName(data.quality, data.name), 20);
    uiparts::setText(part(row, "ItemLevel"), checkedFormat("Lv %d", order.level), 20);
    const int64_t left = consale::remainingSeconds(order.startTime, order.duration, eng::Time::currentSeconds());
    uiparts::setText(part(row, numberName), consale::remainingText(left, texts->GetText(109), texts->GetText(110)), 20);
    uiparts::setText(part(row, "ItemPrice"), checkedFormat("<C=255,255,0>%d</C>", order.price), 20);
    // The seller's name is chosen by a player, so its markup characters are escaped before it goes
    // into a text that understands tags.
    if (withSeller)
        uiparts::setText(part(row, "SellerName"), MarkupEscape(order.sellerName), 20);
    UI* frame = part(row, "FrameBase1");
    if (!frame)
        return;
    UI* icon = part(frame, "ItemIcon");
    // A layout without an icon gets one made here with an empty picture; showItemIcon then fills
    // it in.
    if (!icon) {
        icon = shopui::picture("ItemIcon", 58, 58, "");
        icon->setImage("Null.png", false);
        icon->setPosition(5, 5);
        frame->addChild(icon);
    }
    shopui::showItemIcon(icon, data);
    icon->setText(checkedFormat("%d ", order.count), countFontSize, 68);
}

// Shows a result page from a server reply or from the cached copy. A failed reply leaves the
// current page and the cache untouched; result 1 also shows the same tip as searching too soon.
void CConSalesBank::addOderToPage(pk::ConSales_FindItems_Result* reply)
{
    CWaitingUI::instance()->Close();
    if (!reply)
        return;
    if (reply->result == 1)
        game::showTextTip(639);
    if (reply->result != 0)
        return;
    m_orderTotal = reply->found;
    m_pageNumber = reply->page;
    // The rows go before the orders, because each row's user data points into m_resultOrders.
    if (m_resultTree)
        m_resultTree->clearChildItem();
    releaseOrder();
    // On a redraw the reply is the cache itself. Clearing or appending to it then would empty or
    // grow the very list the loop below reads, so both are done only for a reply from outside.
    const bool fresh = reply != &m_cachedFindResult;
    if (fresh) {
        m_cachedFindResult.items.clear();
        m_cachedFindResult.result = reply->result;
        m_cachedFindResult.found = reply->found;
        m_cachedFindResult.page = reply->page;
    }
    uiparts::setText(part(m_mainWindow, "PageInfo"),
                     checkedFormat("%d/%d", m_pageNumber, consale::pageCount(m_orderTotal)), 16);
    for (size_t i = 0; i < reply->items.size(); ++i) {
        const pk::ConSalesItem& record = reply->items[i];
        if (fresh)
            m_cachedFindResult.items.push_back(record);
        m_resultOrders.push_back(std::make_unique<OrderItem>(OrderItem::from(record)));
        OrderItem& order = *m_resultOrders.back();
        // Orders are recorded even without a tree to show them in.
        if (!m_resultTree)
            continue;
        UITreeItem* row = m_resultTree->addItemByUiFile(order.currency != 0 ? "AHItemList2.ui" : "AHItemList.ui",
                                                        kRowWidth, kRowHeight);
        // The order lives in its own heap object, so this pointer survives later additions to the
        // vector. selectedResult reads it back.
        row->setUserData(&order);
        row->setEvent(TE_CLICK, onConSalesRow, reinterpret_cast<void*>(intptr_t(i)));
        // A row whose item data has not arrived is still added, without its texts, so row index
        // and order index stay equal. A later redraw from the cache fills it in.
        if (const ItemData* data = startRow(row, order, "consalesbankoder"))
            fillRow(row, order, *data, "ItemNumber", 18, true);
    }
    placeInList(m_resultTree, part(m_mainWindow, "List"));
}

const ItemData* CConSalesBank::startRow(UI* row, OrderItem& order, const char* tag)
{
    uiparts::show(part(row, "GameMoney11"), order.currency == 0);
    uiparts::show(part(row, "GameGold11"), order.currency != 0);
    const ItemData* data = ItemCfg::instance()->findItemDataByID(order.itemId, tag);
    // The name is copied into the order because buyQuestion uses it later without looking the item
    // up again.
    if (data)
        order.itemName = data->name;
    return data;
}

void CConSalesBank::placeInList(UITree* tree, UI* list)
{
    if (!tree)
        return;
    // The height read below is only right once the rows have been laid out.
    tree->updateChild();
    if (auto* view = dynamic_cast<UIScrollView*>(list)) {
        // Leaves 5 units above the tree whatever its height: a view 400 high with ten rows of 68
        // gives 400 - 680 - 5 = -285.
        tree->setPositionY(float(view->getHeight() - tree->getHeight() - 5));
        view->resetStartPos();
    }
}

void CConSalesBank::OnUpdateOderPageBySereverReturnItemCfg() { addOderToPage(&m_cachedFindResult); }

void CConSalesBank::onTouchRow(int index)
{
    if (index < 0 || index >= int(m_resultOrders.size()))
        return;
    const OrderItem& order = *m_resultOrders[index];
    // The first touch on a row only remembers its listing; touching the same one again shows the
    // tips. Comparing order ids instead of indexes keeps a different listing at the same place on
    // a new page from counting as a second touch.
    if (order.orderId != 0 && order.orderId == m_lastTouchedRow) {
        UITreeItem* row = m_resultTree ? m_resultTree->getSelect() : nullptr;
        ItemTipsUI::instance()->setSelectedCell(order.itemId, eng::Rect(0, 0, float(row ? row->getWidth() : kRowWidth),
                                                                        float(row ? row->getHeight() : kRowHeight)));
    } else {
        shopui::hideTips();
    }
    m_lastTouchedRow = order.orderId;
}

const OrderItem* CConSalesBank::selectedResult() const
{
    UITreeItem* row = m_resultTree ? m_resultTree->getSelect() : nullptr;
    // The pointer belongs to m_resultOrders and is valid only until the next page replaces it, so
    // callers use it at once and do not store it.
    return row ? static_cast<const OrderItem*>(row->getUserData()) : nullptr;
}

std::string CConSalesBank::buyQuestion(const OrderItem& order) const
{
    const std::string head = shopui::qualityHead(order.quality);
    // The escaped name sits between the quality head and the closing colour tag, so it cannot
    // break the markup around it. Currency 1 uses its own price label, every other value the
    // common one.
    return checkedFormat("%s\n%s%sx%d</C>\n%s:%d", text(188), head, MarkupEscape(order.itemName), order.count,
                         text(order.currency == 1 ? 1378 : 189), order.price);
}

void CConSalesBank::askBuySelected()
{
    const OrderItem* order = selectedResult();
    if (!order) {
        game::showTextTip(190);
        return;
    }
    // The order is not handed to the box; onBuyItem reads the selection again when the player
    // answers.
    shopui::askBox(buyQuestion(*order), onConSalesBuyYes);
}

void CConSalesBank::onBuyItem()
{
    // The page may have changed while the question was open, so the selection is looked up afresh
    // and may be gone by now.
    const OrderItem* order = selectedResult();
    if (!order) {
        game::showTextTip(190);
        return;
    }
    // With this world flag set, listings in currency 1 can be seen but not bought, and the player
    // is told so before anything is sent.
    if (order->currency == 1 && Variant::instance().getWorldVariantFlag(1, 9)) {
        game::showTextTip(1525);
        return;
    }
    pk::ConSales_BuyItem request{};
    request.listingId = order->orderId;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CConSalesBank::onBuyItemResult(int code)
{
    CWaitingUI::instance()->Close();
    // Codes 0 to 3 each have a text; for a code that yields text id 0 no tip is shown.
    if (const int textId = textOfCode({{0, 201}, {1, 202}, {2, 203}, {3, 1380}}, code))
        game::showTextTip(textId);
    // After a purchase an open stall is asked for again, so the sold listing does not linger
    // there. The result page is not requested again.
    if (code == 0 && m_stallWindow && m_stallWindow->isVisible())
        onCheckPlayerItems(m_stallOwnerId, m_stallOwnerName);
}

// ---- callbacks -----------------------------------------------------------------------------

void onConSalesSearch(UI*, void*) { CConSalesBank::instance()->onSearchButton(); }
void onConSalesReset(UI*, void*) { CConSalesBank::instance()->ResetFindData(); }
void onConSalesQualityButton(UI*, void*) { CConSalesBank::instance()->showQualityList(); }
void onConSalesQualityItem(UI*, void* quality)
{
    CConSalesBank::instance()->onChooseQuality(int(uiparts::value(quality)));
}
void onConSalesCategoryItem(UI* ui, void*)
{
    // The callback is given a plain UI pointer; if it is not a tree item the cast gives null,
    // which onChooseCategory ignores.
    CConSalesBank::instance()->onChooseCategory(dynamic_cast<UITreeItem*>(ui));
}
void onConSalesSortColumn(UI*, void* column) { CConSalesBank::instance()->onSortColumn(int(uiparts::value(column))); }
void onConSalesTurnPage(UI*, void* value) { CConSalesBank::instance()->turnPage(int(uiparts::value(value))); }
void onConSalesRow(UI*, void* index) { CConSalesBank::instance()->onTouchRow(int(uiparts::value(index))); }
void onConSalesBuyButton(UI*, void*) { CConSalesBank::instance()->askBuySelected(); }
void onConSalesBuyYes(enMSG result, void*, void*)
{
    // Any answer other than yes drops the purchase without sending anything.
    if (result == MSG_YES)
        CConSalesBank::instance()->onBuyItem();
}
void onConSalesClose(UI*, void*) { CConSalesBank::instance()->Close(); }

namespace {

// Ties unInit to the Leaving phase, so listings, category entries and window pointers are dropped
// each time that phase runs.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CConSalesBank::unInit", [] { CConSalesBank::instance()->unInit(); }),
};

}  // namespace
