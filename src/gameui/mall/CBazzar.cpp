/*
 * Builds the mall's windows, fills its pages from the server's lists and carries a purchase from a
 * clicked cell to the buy request. Opening only sends a request; the list answer replaces the
 * stored offers, redraws the pages and then reveals the window through opened(). A click stores an
 * index into the current page, and the buy dialog copies that page and index, so its handlers look
 * the offer up again each time they run. Child elements are plain pointers into the windows, so
 * they are used together with the handle of the window that owns them.
 */
#include "gameui/mall/CBazzar.h"

#include <algorithm>
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/BazzarRules.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/servicefight/HideFunction.h"
#include "protocol/pk_player_shops.h"

using uiparts::part;

namespace {
constexpr const char* kMallLayout = "Shop.ui";
constexpr const char* kBuyLayout = "ShopBuy.ui";
constexpr const char* kCellLayout = "ShopList2.ui";

// getPageItems returns a reference, so the empty answer for a bad page has to outlive the call.
const std::vector<BazzarItem> kNoItems;

// Where cell i of a page stands: three a row, rows going down.
eng::Point cellPlace(int i) { return eng::Point(float(11 + 280 * (i % 3)), float(180 - 165 * (i / 3))); }

bool hiddenVipItem(int itemId)
{
    // Items 511 to 513 are held back only while this world flag is set; in other worlds they are
    // listed like the rest.
    return itemId >= 511 && itemId <= 513 && Variant::instance().getWorldVariantFlag(1, 5);
}

// Collects the listed offers of the records in arrival order.
std::vector<BazzarItem> listed(const std::vector<pk::BazzarItem>& records)
{
    std::vector<BazzarItem> offers;
    // An offer needs an offShelf of 0 to be kept. The filter runs before sorting, so cell indexes
    // count visible offers only.
    for (const pk::BazzarItem& r : records)
        if (r.offShelf == 0 && !hiddenVipItem(r.itemId))
            offers.push_back(BazzarItem::from(r));
    return offers;
}
}  // namespace

BazzarItem BazzarItem::from(const pk::BazzarItem& r)
{
    // The values are matched to the fields by position, so this order must follow the declaration
    // of BazzarItem. Most are 32-bit integers, and two swapped ones would still compile.
    return BazzarItem{r.entryId,  r.itemId,    r.tab,       r.goldPrice, r.bindGoldPrice, r.iconCount,
                      r.timeLeft, r.sortOrder, r.listPrice, r.offShelf,  r.discount};
}

CBazzar* CBazzar::instance() { return initOnce(Singleton<CBazzar>::instance()); }

// ---- building ------------------------------------------------------------------------

void CBazzar::init()
{
    loadMall();
    loadBuyDialog();
    loadGoldManager();
    loadActiveCode();
    // Needs the page lists found by loadMall. It also resets the current page and the selection,
    // which unInit leaves alone.
    SwitchPage(0);
    // unInit keeps these names, so without the clear a second build would append nine more.
    m_discountImages.clear();
    // Picture n lands at index n - 1, which is what badgeIndex counts on: a discount of 80 gives
    // index 7 and so discount8.png.
    for (int n = 1; n <= 9; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Origin/discount%d.png", n);
        ImageCenter::instance().LoadResource(name);
        m_discountImages.push_back(name);
    }
    m_bInit = true;
}

void CBazzar::loadMall()
{
    UI* window = loadPanelWindow(
        kMallLayout,
        {.exclusive = true, .close = {.name = "CloseButton1", .fun = BazzarOnCloseBtnUP, .sound = UI_EFFECT_CLOSE}});
    m_window = window;
    // Without the layout the page lists stay null, and drawing and switching pass over them.
    if (!window)
        return;
    // Page 5 has no list of its own; the sixth list belongs to page 6. The null keeps the array
    // index equal to the page number.
    static const char* const kLists[kPages] = {"Shoplist_1", "Shoplist_2", "Shoplist_3", "Shoplist_4",
                                               "Shoplist_5", nullptr,      "Shoplist_6"};
    for (int p = 0; p < kPages; ++p) {
        m_pageList[p] = kLists[p] ? part(window, kLists[p]) : nullptr;
        m_selectFrame[p] = nullptr;
        if (auto* view = dynamic_cast<UIScrollView*>(m_pageList[p]))
            view->SetScrollType(4);
    }
    // Buttons 1 to 5 lead to pages 0 to 4, but button 6 leads to page 6, skipping the page without
    // a list.
    for (int b = 1; b <= 6; ++b) {
        char name[16];
        std::snprintf(name, sizeof name, "PageButton%d", b);
        uiparts::bind(part(window, name), TE_TOUCH_DOWN, BazzarOnSwitchBtnDown, b == 6 ? 6 : b - 1);
    }
    // Matches the page that init switches to once the windows are loaded.
    if (UI* first = part(window, "PageButton1"))
        first->setSelected(true);
    // In Korean the sixth page's button shows only when this world flag is set.
    if (GetCurrentLanguage() == LT_KOR && !Variant::instance().getWorldVariantFlag(1, 14))
        uiparts::show(part(window, "PageButton6"), false);
    uiparts::bind(part(window, "MoneyButton"), TE_CLICK, BazzarRechargeBtnUP);
    uiparts::bind(part(window, "PassWord"), TE_CLICK, PlayerGoldPassWordManage);
    if (UI* key = part(window, "Key_Button")) {
        key->setEvent(TE_CLICK, onOpenActiveCodeBtnUP, nullptr);
        key->setVisible(!Variant::instance().getWorldVariantFlag(1, 3));
    }
    m_goldText = part(window, "NumGold");
    m_bindGoldText = part(window, "NumBindGold");
}

void CBazzar::loadBuyDialog()
{
    UI* dialog = loadPanelWindow(kBuyLayout);
    m_buyWindow = dialog;
    // Cleared before the layout check, so a failed load leaves no pointers into an earlier dialog.
    m_buyIcon = m_buyName = m_buyPrice = m_buyTotal = m_goldMark = m_bindGoldMark = m_buyNum = m_buyScroll = nullptr;
    if (!dialog)
        return;
    for (const char* name : {"CloseButton1", "Button11"})
        uiparts::bind(part(dialog, name), TE_CLICK, BazzarBuyUICloseBtnUP);
    uiparts::bind(part(dialog, "Button12"), TE_CLICK, BazzarBuyUIBuyBtnUP);
    m_goldMark = part(dialog, "ChooseUI11");
    m_bindGoldMark = part(dialog, "ChooseUI12");
    // The marks only show the chosen currency; the clicks are handled by the two frames below.
    for (UI* mark : {m_goldMark, m_bindGoldMark})
        if (mark)
            mark->setIgnoreTouch(true);
    const struct {
        const char* name;
        int type;
    } kFrames[] = {{"UseGoldFrame", 0}, {"UseBindGoldFrame", 1}};
    for (const auto& f : kFrames) {
        if (UI* frame = part(dialog, f.name)) {
            // The currency number itself travels in the data pointer, 0 for gold and 1 for bound
            // gold. Nothing is allocated, and the callback turns it back into a number.
            frame->setEvent(TE_CLICK, BazzarBuyUIGlodTypeSelect, reinterpret_cast<void*>(intptr_t(f.type)));
            frame->setPlayEffect(true);
            frame->setUIEffectType(UI_EFFECT_SELECT);
        }
    }
    if (UI* grid = part(dialog, "SkillGridNull1")) {
        m_buyIcon = shopui::picture("BuyItemIcon", 66, 66, "");
        m_buyIcon->setPosition(5, 5);
        grid->addChild(m_buyIcon);
    }
    m_buyName = part(dialog, "ItemName");
    m_buyPrice = part(dialog, "Price");
    m_buyTotal = part(dialog, "NumGridBase1");
    m_buyNum = part(dialog, "Num");
    m_buyScroll = part(dialog, "DialogBox31");
    if (auto* scroll = dynamic_cast<UIScroll*>(m_buyScroll)) {
        scroll->setShowAddAndReduce(true);
        // The piece count and the total are refreshed from this update function, not from a click
        // handler.
        scroll->setUpdateFunc(BazzarBuyUIScrollUpdate);
    }
}

void CBazzar::unInit()
{
    m_bInit = false;
    // The version goes together with the lists: a kept one would make the next request speak for
    // offers that are no longer held.
    m_listVersion = 0;
    m_isHaveGoldPassword = kGoldPasswordUnknown;
    m_unlocktimer = 0;
    m_unlockTick = 0.f;
    // Drops a waiting opening, so an answer that comes late cannot open the mall.
    m_openPending.clear();
    for (auto& items : m_pageItems)
        items.clear();
    // The UI manager forgets every window once the world is left.
    m_window = m_buyWindow = m_goldManager = m_activeCodeWindow = nullptr;
    for (int p = 0; p < kPages; ++p)
        m_pageList[p] = m_selectFrame[p] = nullptr;
    m_goldText = m_bindGoldText = nullptr;
    m_buyIcon = m_buyName = m_buyPrice = m_buyTotal = m_goldMark = m_bindGoldMark = m_buyNum = m_buyScroll = nullptr;
    m_buyPage = -1;
    m_buyIndex = -1;
}

// ---- opening and closing -----------------------------------------------------------------

void CBazzar::Show(bool open)
{
    // Closing takes along the windows that can stand over the mall: the buy dialog, the three
    // password windows, the gold manager and the recharge screen.
    if (!open) {
        shopui::hideTips();
        for (UI* w : {m_window.get(), m_buyWindow.get(), passwordWindow(0), passwordWindow(1), passwordWindow(3),
                      m_goldManager.get()})
            uiparts::closePanel(w);
        if (GameScene* scene = GameScene::GetScene())
            scene->closeRechargeUI();
        return;
    }
    // During a service fight the player gets a notice, and no request is sent.
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    // The indicator stays up until a list arrives and opened() closes it. The window itself isn't
    // shown yet, so the player doesn't see old offers first.
    CWaitingUI::instance()->Open();
    pk::BazzarListRequest request{};
    // Tells the server which list the client already has; 0 after unInit.
    request.stamp = m_listVersion;
    request.Send();
    m_openPending.start();
    UpdataGold();
}

void CBazzar::opened()
{
    CWaitingUI::instance()->Close();
    // Lists also arrive without the player having asked to open the mall. Those redraw the pages
    // but leave the window closed.
    if (!m_openPending.isSet())
        return;
    m_openPending.clear();
    uiparts::openPanel(m_window);
}

void CBazzar::OnrRecharge()
{
    if (GameScene* scene = GameScene::GetScene())
        scene->recharge();
}

void CBazzar::UpdataGold()
{
    // Without a hero the labels keep their last numbers.
    CHero* h = game::hero();
    if (!h)
        return;
    if (m_window && m_goldText)
        m_goldText->setText(std::to_string(h->getgold()));
    if (m_window && m_bindGoldText)
        m_bindGoldText->setText(std::to_string(h->getgoldBinded()));
}

// ---- lists --------------------------------------------------------------------------------

const std::vector<BazzarItem>& CBazzar::getPageItems(int page) const
{
    return page >= 0 && page < kPages ? m_pageItems[page] : kNoItems;
}

const BazzarItem* CBazzar::offer(int page, int index) const
{
    // Every lookup by page and index goes through this check, so an unset index of -1 gives null.
    // The pointer leads into the page's vector and must not be kept past the next list, which
    // replaces that vector.
    if (page < 0 || page >= kPages || index < 0 || index >= int(m_pageItems[page].size()))
        return nullptr;
    return &m_pageItems[page][index];
}

void CBazzar::OnBazzarItemList(pk::BazzarItemList* msg)
{
    if (!msg)
        return;
    m_listVersion = msg->stamp;
    // Built apart from the stored pages and then moved over them, so a page without offers in this
    // answer ends up empty instead of keeping its old ones.
    std::vector<BazzarItem> pages[kPages];
    for (const BazzarItem& o : listed(msg->items)) {
        // Kinds 0 and 5 both land on page 0; an offer of an unknown kind is dropped.
        const int page = bazzar::pageOfTab(o.tab);
        if (page >= 0)
            pages[page].push_back(o);
    }
    for (int p = 0; p < kPages; ++p) {
        // Stable, so offers with the same sortOrder keep the order in which they arrived.
        std::stable_sort(pages[p].begin(), pages[p].end());
        m_pageItems[p] = std::move(pages[p]);
    }
    UpdateAllPage();
}

void CBazzar::OnBazzarPriceItemList(pk::BazzarPriceItemList* msg)
{
    if (!msg)
        return;
    std::vector<BazzarItem> offers = listed(msg->items);
    std::stable_sort(offers.begin(), offers.end());
    // Replaces the price page alone, whatever page kind the records carry. The other pages and the
    // list version stay as they are.
    m_pageItems[0] = std::move(offers);
    UpdatePricePage();
}

void CBazzar::OnBazzarItemUpdate(pk::BazzarItemUpdate*) {}

// ---- drawing -------------------------------------------------------------------------------

void CBazzar::UpdatePricePage()
{
    drawPage(0);
    // Comes after the drawing, so a window opened by this answer already shows the new cells.
    opened();
}

void CBazzar::UpdateAllPage()
{
    drawPage(0);
    for (int p = 1; p < kPages; ++p)
        drawPage(p);
    opened();
}

void CBazzar::drawPage(int page)
{
    // Page 5 ends here, having no list.
    UI* list = m_window.live(m_pageList[page]);
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    // The selection frame was a child of the list and went with the cells, so the old pointer must
    // not be used again.
    m_selectFrame[page] = nullptr;
    const bool pricePage = page == 0;
    CText* texts = CText::Instance();
    const std::vector<BazzarItem>& offers = m_pageItems[page];
    for (int i = 0; i < int(offers.size()); ++i) {
        const BazzarItem& o = offers[i];
        UI* cell = list->loadChild(kCellLayout);
        // A cell that fails to load leaves a gap: places and click data follow i, so later cells
        // still match their offers.
        if (!cell)
            continue;
        // Offer 4 stands in column 1 of row 1, at x 291 and y 15.
        cell->setPosition(cellPlace(i));
        uiparts::bind(part(cell, "BuyButton"), TE_CLICK, BazzarItemBuyBtnUP, i);
        // The price page shows the separate list price here, the other pages the undiscounted gold
        // price.
        uiparts::setText(part(cell, "GoldCost"), std::to_string(pricePage ? o.listPrice : o.goldPrice), 20);
        if (UI* badge = part(cell, "discount")) {
            const int b = bazzar::badgeIndex(o.discount);
            // kBadgeKeep matches neither branch, which leaves the layout's own picture in place.
            if (b == bazzar::kBadgeEmpty)
                badge->setImageByFullPath("", false);
            else if (b >= 0 && b < int(m_discountImages.size()))
                badge->setImage(m_discountImages[b], false);
        }
        uiparts::setText(part(cell, "LockGoldCost"), std::to_string(bazzar::effectivePrice(o.goldPrice, o.discount)),
                         20);
        // A negative time left writes no text, so the label keeps what the layout gave it.
        if (pricePage && o.timeLeft >= 0) {
            uiparts::setText(
                part(cell, "ItemTime"),
                bazzar::timeLeftText(o.timeLeft, texts->GetText(108), texts->GetText(109), texts->GetText(110)), 18);
        }
        if (!pricePage)
            uiparts::show(part(cell, "Battery_red1"), o.discount < 100);
        // An item missing from the tables still gets its cell, prices and buy button, but no name
        // or icon.
        if (const ItemData* data = ItemCfg::instance()->findItemDataByID(o.itemId, "bazzar")) {
            uiparts::setText(part(cell, "ItemName"), shopui::qualityName(data->quality, data->name), 20);
            if (UI* holder = part(cell, "ItemIcon")) {
                UI* icon = shopui::picture("ShopItemIcon", 58, 58, "");
                icon->setPosition(5, 5);
                shopui::showItemIcon(icon, *data);
                holder->addChild(icon);
                if (pricePage && o.iconCount >= 0)
                    icon->setText(std::to_string(o.iconCount), 16, 68);
            }
        }
        if (UI* frame = part(cell, "frame")) {
            // Carries the same index as the buy button, and it holds because the cells are rebuilt
            // whenever the page's offers are replaced.
            frame->setEvent(TE_CLICK, BazzarItemSelect, reinterpret_cast<void*>(intptr_t(i)));
            if (!pricePage) {
                frame->setPlayEffect(true);
                frame->setUIEffectType(UI_EFFECT_SELECT);
            }
        }
    }
    // One frame serves the whole page. It stays hidden until OnSelect moves it to a cell, and it
    // is made even when the page has no offers.
    UI* select = shopui::picture("ShopSelect", 270, 160, "ItemSelect.png");
    select->setImage("ItemSelect.png", false);
    select->setVisible(false);
    list->addChild(select);
    m_selectFrame[page] = select;
}

// ---- pages and cells -------------------------------------------------------------------------

void CBazzar::SwitchPage(signed char page)
{
    if (page < 0 || page >= kPages)
        return;
    m_curPage = page;
    // An index has meaning only within its page, so switching drops the selection.
    m_selIndex = -1;
    // Page 5 becomes current, but returning here leaves the list that was on screen visible.
    if (page == 5)
        return;
    for (int p = 0; p < kPages; ++p)
        uiparts::show(m_window.live(m_pageList[p]), p == page);
}

void CBazzar::OnSelect(int index, bool withTips)
{
    const BazzarItem* o = offer(m_curPage, index);
    // A bad index changes nothing: the old selection and its frame remain.
    if (!o)
        return;
    UI* frame = m_window.live(m_selectFrame[m_curPage]);
    if (frame) {
        frame->setVisible(true);
        frame->setPosition(cellPlace(index));
    }
    // The first click on a cell selects it, and a further click on the same cell shows the tips.
    // Selecting another cell, or coming from the buy button, hides them.
    if (withTips && index == m_selIndex && frame && ItemCfg::instance()->findItemDataByID(o->itemId, "bazzar"))
        shopui::tipsBeside(o->itemId, frame);
    else
        shopui::hideTips();
    // Set last, because the test above compares with the previous selection.
    m_selIndex = index;
}

// ---- the buy dialog ----------------------------------------------------------------------------

const BazzarItem* CBazzar::buyOffer() const { return offer(m_buyPage, m_buyIndex); }

void CBazzar::ShowBuyUI(bool open)
{
    shopui::hideTips();
    if (!open) {
        // With the offer forgotten buyOffer() gives null, so the dialog's scroll, currency and buy
        // handlers do nothing.
        m_buyPage = -1;
        m_buyIndex = -1;
        uiparts::closePanel(m_buyWindow);
        return;
    }
    // Each opening starts again with gold, whatever was chosen before.
    uiparts::show(m_goldMark, true);
    uiparts::show(m_bindGoldMark, false);
    m_goldType = 0;
    if (m_curPage < 0 || m_curPage >= kPages || m_selIndex < 0)
        return;
    // A copy of the selection, so switching the mall's page later doesn't change which page and
    // index the dialog refers to.
    m_buyPage = m_curPage;
    m_buyIndex = m_selIndex;
    // The dialog opens only if both the offer and its item data were found.
    if (UpdateBuyUI())
        uiparts::openPanel(m_buyWindow);
}

bool CBazzar::UpdateBuyUI()
{
    const BazzarItem* o = buyOffer();
    if (!o)
        return false;
    const ItemData* data = ItemCfg::instance()->findItemDataByID(o->itemId, "bazzar");
    if (!data)
        return false;
    shopui::showItemIcon(m_buyIcon, *data);
    if (m_buyWindow && m_buyPrice)
        m_buyPrice->setText(std::to_string(o->goldPrice));
    if (m_buyWindow && m_buyName)
        m_buyName->setText(shopui::qualityName(data->quality, data->name));
    if (auto* scroll = dynamic_cast<UIScroll*>(m_buyScroll)) {
        scroll->setCurrentNum(0);
        // The scroll counts from 0, standing for one piece: a maxAmount of 99 gives 0 to 98. The
        // lower bound of 0 still allows one piece when maxAmount is 0.
        scroll->setMaxNum(std::max(0, data->maxAmount - 1));
    }
    return true;
}

void CBazzar::UpdateBuyUIScroll()
{
    const BazzarItem* o = buyOffer();
    auto* scroll = dynamic_cast<UIScroll*>(m_buyScroll);
    if (!o || !scroll)
        return;
    // Position 4 means 5 pieces. OnBuyItem sends this stored count, not the scroll's position.
    m_buyCount = scroll->getCurrentNum() + 1;
    if (m_buyWindow && m_buyNum)
        m_buyNum->setText(std::to_string(m_buyCount));
    // The price is cut for each piece before multiplying, unlike quickBuyTotal: 3 pieces at 15
    // with a discount of 50 come to 3 times 7, so 21, where quickBuyTotal gives 22. The price is
    // 64-bit, and so is the product.
    if (m_buyWindow && m_buyTotal)
        m_buyTotal->setText(std::to_string(m_buyCount * bazzar::effectivePrice(o->goldPrice, o->discount)));
}

void CBazzar::OnBuyUIGlodTypeSelect(signed char type)
{
    const BazzarItem* o = buyOffer();
    if (!o || type < 0 || type > 1)
        return;
    // Pages 0 and 4 sell for gold only, so choosing bound gold there falls back to gold, and the
    // marks and the price follow.
    const bool bound = type == 1 && m_buyPage != 0 && m_buyPage != 4;
    m_goldType = bound ? 1 : 0;
    uiparts::show(m_goldMark, !bound);
    uiparts::show(m_bindGoldMark, bound);
    if (m_buyWindow && m_buyPrice)
        m_buyPrice->setText(std::to_string(bound ? o->bindGoldPrice : o->goldPrice));
}

void CBazzar::OnBuyItem()
{
    const BazzarItem* o = buyOffer();
    if (!o)
        return;
    // Has to run before the test below, since the password state may still be undetermined at this
    // point.
    resolveGoldPassword();
    // While the gold password is locked, the entry window comes up and nothing is sent. The buy
    // dialog stays open, so the player can press buy again afterwards.
    if (!m_isUnlocking) {
        showImportPassWordUI();
        return;
    }
    pk::BazzarBuyRequest request{};
    request.itemDataId = o->itemId;
    request.currency = m_goldType;
    // Caps the count at 32,767 to fit the message's 16-bit field.
    request.count = bazzar::wireCount(m_buyCount);
    uiparts::closePanel(m_buyWindow);
    // Closed again by OnBazzarBuyResult.
    CWaitingUI::instance()->Open();
    request.Send();
}

void CBazzar::OnBazzarBuyResult(pk::BazzarBuyResult* msg)
{
    // Stands before the null check, so the indicator goes away even when there is no result to
    // read.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    const int result = msg->result;
    if (result == 0) {
        CBazzarItem::instance()->updateShowUI();
        game::showTextTip(619);
        return;
    }
    // This code gets a question instead of a tip: answering yes leads on to the recharge screen.
    if (result == -7) {
        shopui::askBox(text(685), onMsgBoxChonZhi);
        return;
    }
    // Each listed code has its own tip text; a text id of 0 shows nothing.
    if (const int textId = textOfCode(
            {{-1, 620}, {-2, 621}, {-3, 622}, {-4, 623}, {-5, 624}, {-6, 625}, {-8, 627}, {-10, 1696}}, result))
        game::showTextTip(textId);
}

// ---- callbacks -----------------------------------------------------------------------------------

void BazzarOnSwitchBtnDown(UI*, void* page)
{
    CBazzar::instance()->SwitchPage(static_cast<signed char>(uiparts::value(page)));
}
void BazzarOnCloseBtnUP(UI*, void*) { CBazzar::instance()->Show(false); }
void BazzarRechargeBtnUP(UI*, void*) { CBazzar::instance()->OnrRecharge(); }
void BazzarItemSelect(UI*, void* index) { CBazzar::instance()->OnSelect(int(uiparts::value(index)), true); }

void BazzarItemBuyBtnUP(UI*, void* index)
{
    CBazzar* mall = CBazzar::instance();
    // Must come first, as ShowBuyUI takes its offer from the current selection. No tips are asked
    // for, since the dialog follows at once.
    mall->OnSelect(int(uiparts::value(index)), false);
    mall->ShowBuyUI(true);
}

void BazzarBuyUICloseBtnUP(UI*, void*) { CBazzar::instance()->ShowBuyUI(false); }
void BazzarBuyUIBuyBtnUP(UI*, void*) { CBazzar::instance()->OnBuyItem(); }
void BazzarBuyUIGlodTypeSelect(UI*, void* type)
{
    CBazzar::instance()->OnBuyUIGlodTypeSelect(static_cast<signed char>(uiparts::value(type)));
}

bool BazzarBuyUIScrollUpdate(UI*, float)
{
    CBazzar::instance()->UpdateBuyUIScroll();
    return false;
}

void onMsgBoxChonZhi(enMSG result, void*, void*)
{
    // Any other answer just leaves the mall as it is.
    if (result == MSG_YES)
        CBazzar::instance()->OnrRecharge();
}

namespace {

// Registers the cleanup for the moment the world is left. The mall is looked up when the step
// runs, so registering it doesn't build the windows.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBazzar::unInit", [] { CBazzar::instance()->unInit(); }),
};

}  // namespace
