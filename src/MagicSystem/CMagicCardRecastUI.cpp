/*
 * Runs the recast page. The player picks a card item from a bag list, sends it for one or a batch
 * of recasts, sees up to ten resulting cards, and may ask for the source to be transformed into
 * one of them. A pick goes from dispCardInBag over onSelectBagCard and replace_src_card to
 * onSetSrcCard; sendRecast asks for results, which recast_result shows, and onTransformResult ends
 * an exchange. Two kinds of id must not be mixed: the source is a single bag item's id, while
 * results and the wanted card are item data ids.
 */
#include "MagicSystem/CMagicCardRecastUI.h"

#include <algorithm>

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIScrollView.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace {

constexpr int kCardItemType = 14;
constexpr int kMaterialItem = 8999;
constexpr int kIconTag = 123321;
constexpr int kQualityTag = 1;
constexpr int kAmountTag = 123322;
constexpr int kMaterialCountTag = 1111;
constexpr int kBagCell = 68;
constexpr int kBagCells = 24;

UI* resultPlace(UI* root, int i) { return part(root, checkedFormat("card_%d", i)); }

// The item's icon and quality frame on a place, with its coloured name at the bottom right.
void showItem(UI* place, const ItemData& data)
{
    place->setSubImage(kIconTag, "Icon/ItemIcon/" + data.iconPath);
    place->setSubImage(kQualityTag, checkedFormat("UI/Res/ItemLevel%d.png", data.quality));
    UI* name = magicui::label(place, magicui::qualityName(data), 0.f, 0.f, -1);
    name->setPosition(float(place->getWidth() - name->getWidth()), 0.f);
}

// Tag 0 matters: onSelectRecastCard takes the tag as the wanted card id, and 0 makes the exchange
// button refuse.
void emptyPlace(UI* place)
{
    place->removeAllChildrenWithCleanup(true);
    place->setImageByFullPath("UI/Res/FrameBase.png", false);
    place->setTag(0);
}

// Both kinds carry the same fields and differ only in message type. Without a source card nothing
// is sent and the waiting window is not opened.
void sendRecast(bool batch)
{
    CMagicCardRecastUI* page = CMagicCardRecastUI::instance();
    if (page->getSourceCardId() <= 0) {
        game::showTextTip(1057);
        return;
    }
    const int8_t autoBuy = page->getAutoBuy() ? 1 : 0;
    if (batch) {
        pk::U2GS_BatchCardRecast request{};
        request.autoBuy = autoBuy;
        request.cardId = page->getSourceCardId();
        request.Send();
    } else {
        pk::U2GS_CardRecast request{};
        request.autoBuy = autoBuy;
        request.cardId = page->getSourceCardId();
        request.Send();
    }
    CWaitingUI::instance()->Open();
}

}  // namespace

CMagicCardRecastUI* CMagicCardRecastUI::instance() { return &Singleton<CMagicCardRecastUI>::instance(); }

UI* CMagicCardRecastUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CMagicCardRecastUI::init()
{
    m_root = getUIByName("Artifact_Re.ui");
    if (!m_root)
        return;
    m_root->retain();
    const struct {
        const char* name;
        UIEventFun fun;
    } buttons[] = {{"origin_card", onClick_OriginCard},
                   {"recast", onClick_recast},
                   {"bat_recast", onClick_bat_recast},
                   {"auto_buy", onClick_auto_buy},
                   {"exchange_card", onClick_exchange_card}};
    for (const auto& b : buttons)
        magicui::onClick(m_root->findUI(b.name), b.fun);
    for (int i = 0; i < kResults; ++i)
        magicui::onClick(resultPlace(m_root, i), onClick_card);
    // The tick ignores touch so that it does not take clicks meant for auto_buy, and it starts
    // hidden to match m_autoBuy.
    if (UI* tick = m_root->findUI("ChooseUI11")) {
        tick->setIgnoreTouch(true);
        tick->setVisible(false);
        m_autoBuy = false;
    }
    if (UI* tick = m_root->findUI("ChooseUI1"))
        tick->setIgnoreTouch(true);
    magicui::clip(m_root->findUI("progress"), 0.f);
    magicui::shown(m_root->findUI("ItemSelect1"), false);
    updateUI();
}

void CMagicCardRecastUI::uninit()
{
    if (m_root) {
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
    m_root = nullptr;
    m_autoBuy = false;
    m_bagList = nullptr;
    m_selectedResult = nullptr;
    m_wantedCardId = 0;
    m_sourceCardId = 0;
    m_selectedBagCell = nullptr;
    m_results.clear();
}

void CMagicCardRecastUI::flipAutoBuy()
{
    m_autoBuy = !m_autoBuy;
    magicui::shown(part(m_root, "ChooseUI11"), m_autoBuy);
}

// Draws the bar from player variant 31, so a caller that changes the variant must do it first, as
// onSetSrcCard does.
void CMagicCardRecastUI::updateUI()
{
    if (!m_root)
        return;
    if (UI* bar = m_root->findUI("progress")) {
        const int top = CMagicCardConfig::instance()->getRecastConfig()->blessing[9];
        int b = Variant::instance().getPlayerVariant(31);
        // Clamped to 0..top so the clip stays within the bar: width 300, top 200 and value 50 give
        // 300 * 0.25 = 75, while value 260 gives the full 300.
        b = std::max(0, std::min(b, top));
        // Without a top blessing value the bar stays empty.
        magicui::clip(bar, top > 0 ? float(bar->getWidth()) * (float(b) / float(top)) : 0.f);
    }
    UI* material = m_root->findUI("material");
    if (!material)
        return;
    if (const ItemData* data = ItemCfg::instance()->findItemDataByID(kMaterialItem, ""))
        material->setSubImage(kIconTag, "Icon/ItemIcon/" + data->iconPath);
    material->setTag(kMaterialItem);
    material->setEvent(TE_CLICK, on_click_material, nullptr);
    // The old count has to go first, or labels would pile up on each refresh.
    material->removeChildByTag(kMaterialCountTag);
    UI* count = magicui::label(material, checkedFormat("%d", ItemBag::instance()->getItemCountInBag(kMaterialItem)),
                               0.f, 0.f, kMaterialCountTag);
    count->setPosition(float(material->getWidth() - count->getWidth()), 0.f);
}

// Opens or closes the bag list and rebuilds it on each opening, so new or used-up cards show
// correctly. Either way the picked cell is forgotten, since the rebuild destroys its element.
void CMagicCardRecastUI::dispCardInBag(bool show)
{
    m_selectedBagCell = nullptr;
    if (!m_bagList) {
        m_bagList = loadPanelWindow("Artifact_List.ui", {.close = {.name = "null1", .fun = onClick_BagCard_Close}});
        if (!m_bagList)
            return;
    }
    if (!show) {
        CMainUIOpenCloseHandle::instance()->CloseUI(m_bagList);
        return;
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(m_bagList);
    auto* list = m_bagList->find<UIScrollView>("list");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(4);
    int k = 0;
    // Shared by both loops through k, which it advances. Six columns with a step of 68 + 12 = 80:
    // cell 8 is column 2, row 1, so x = 172 and y = list height - 80 - 68 - 12.
    auto place = [&](UI* cell) {
        list->addChild(cell);
        const int c = k % 6, r = k / 6;
        cell->setPosition(float(kBagCell * c + 12 * c + 12),
                          float(list->getHeight() - (kBagCell * r + 12 * r) - cell->getHeight() - 12));
        ++k;
    };
    if (ItemPage* bag = ItemBag::instance()->getBagPage()) {
        for (ItemCell& cell : bag->getItemCells()) {
            const ItemData* data = cell.getItemData();
            const ClientItem* item = cell.getClientItem();
            if (!item || !data || data->itemType != kCardItemType)
                continue;
            UI* ui = magicui::element(nullptr, kBagCell, kBagCell, 0.f, 0.f);
            ui->setSubImage(3, "UI/Res/FrameBase.png");
            ui->setSubImage(kIconTag, "Icon/ItemIcon/" + data->iconPath);
            ui->setSubImage(kQualityTag, checkedFormat("UI/Res/ItemLevel%d.png", data->quality));
            UI* amount = magicui::label(ui, checkedFormat("%d", item->getServerItem().amount), 0.f, 0.f, kAmountTag);
            amount->setPosition(float(ui->getWidth() - amount->getWidth()), 0.f);
            // The cell's address is the event data, so the bag page has to keep its cells in place
            // while the list is in use.
            ui->setEvent(TE_CLICK, onClick_BagCard, &cell);
            place(ui);
        }
    }
    // Pads to four rows of six; the null data means that a click takes the source card out.
    while (k < kBagCells) {
        UI* ui = magicui::element(nullptr, kBagCell, kBagCell, 0.f, 0.f);
        ui->setSubImage(3, "UI/Res/FrameBase.png");
        ui->setEvent(TE_CLICK, onClick_BagCard, nullptr);
        place(ui);
    }
}

// Asks before results would be lost: on the confirming second click while a source is set, or on
// an empty cell. A first click only shows the tip and needs no question. The box hands element and
// cell back to comfirm_replace_callback.
void CMagicCardRecastUI::onSelectBagCard(UI* element, void* cell)
{
    if (!m_results.empty() && ((element == m_selectedBagCell && m_sourceCardId > 0) || !cell)) {
        MessageBoxUI::UIMessageBox(text(36), text(1119), 3, comfirm_replace_callback, element, cell);
        return;
    }
    replace_src_card(element, cell);
}

// Works in two clicks: the first remembers the element and shows the item tip, the second on the
// same element makes the item the source. A null cell removes the source and closes the list.
void CMagicCardRecastUI::replace_src_card(UI* element, void* data)
{
    auto* cell = static_cast<ItemCell*>(data);
    if (!cell) {
        m_sourceCardId = 0;
        onSetSrcCard(0);
        dispCardInBag(false);
        return;
    }
    const ClientItem* item = cell->getClientItem();
    if (!item)
        return;
    if (element != m_selectedBagCell) {
        m_selectedBagCell = element;
        ItemTipsUI::instance()->setSelectedCell(item->getServerItem().item_data_id, magicui::screenRect(element));
        return;
    }
    // The item's own id is what the requests send; its item data id serves the display.
    m_sourceCardId = item->getServerItem().id;
    onSetSrcCard(item->getServerItem().item_data_id);
    dispCardInBag(false);
    ItemTipsUI::instance()->setSelectedCell(0, eng::Rect());
}

// Shows a new source, or none for 0, and drops all results and the wanted id, as they belonged to
// the old source.
void CMagicCardRecastUI::onSetSrcCard(int itemId)
{
    if (!m_root)
        return;
    m_results.clear();
    for (int i = 0; i < kResults; ++i) {
        if (UI* place = resultPlace(m_root, i)) {
            place->removeChildByTag(kIconTag);
            emptyPlace(place);
        }
    }
    m_wantedCardId = 0;
    UI* origin = m_root->findUI("origin_card");
    if (!origin)
        return;
    origin->removeAllChildrenWithCleanup(true);
    origin->setSubImage(3, "UI/Res/FrameBase.png");
    const int stored = Variant::instance().getPlayerVariant(34);
    const ItemData* data = itemId > 0 ? ItemCfg::instance()->findItemDataByID(itemId, "") : nullptr;
    if (data) {
        showItem(origin, *data);
        // The bar value is the stored variant 34 plus the card's useParam1: 40 stored and 10 from
        // the card give 50. It must be written before updateUI, which draws it.
        Variant::instance().setPlayerVariant(31, stored + data->useParam1);
    } else {
        Variant::instance().setPlayerVariant(31, stored);
    }
    updateUI();
}

// A null element hides the frame but leaves m_wantedCardId, so onTransformResult clears the id
// itself.
void CMagicCardRecastUI::onSelectRecastCard(UI* element, bool showTips)
{
    if (m_root) {
        if (UI* frame = m_root->findUI("ItemSelect1")) {
            frame->setVisible(element != nullptr);
            frame->setIgnoreTouch(true);
            if (element) {
                // Centres the frame on the element: 80 against 68 wide gives dx = 6, so the frame
                // starts 6 further left.
                const int dx = (frame->getWidth() - element->getWidth()) / 2;
                const int dy = (frame->getHeight() - element->getHeight()) / 2;
                frame->setPosition(element->getPositionX() - float(dx), element->getPositionY() - float(dy));
            }
        }
    }
    if (element) {
        m_wantedCardId = element->getTag();
        if (showTips)
            ItemTipsUI::instance()->setSelectedCell(int(m_wantedCardId), magicui::screenRect(element));
    }
    m_selectedResult = element;
}

// Puts one id on each place in order. With 3 ids, card_0 to card_2 show items and the other seven
// are blanked with tag 0; ids past the tenth are not shown. m_results then holds the shown ids,
// which makes onSelectBagCard ask before the source is replaced.
void CMagicCardRecastUI::recast_result(std::vector<int64_t>& ids)
{
    if (!m_root)
        return;
    ItemTipsUI::instance()->setSelectedCell(0, eng::Rect());
    onSelectRecastCard(nullptr, false);
    updateUI();
    m_results.clear();
    for (int i = 0; i < kResults; ++i) {
        UI* place = resultPlace(m_root, i);
        if (!place)
            continue;
        place->removeAllChildrenWithCleanup(true);
        place->setImageByFullPath("UI/Res/FrameBase.png", false);
        if (size_t(i) >= ids.size()) {
            place->removeChildByTag(kIconTag);
            place->setTag(0);
            continue;
        }
        const int64_t id = ids[size_t(i)];
        m_results.push_back(id);
        place->setTag(int(id));
        if (const ItemData* data = ItemCfg::instance()->findItemDataByID(int(id), "")) {
            showItem(place, *data);
        }
        if (ItemBag::instance()->getItemCountInBag(int(id)) == 0) {
            UI* note = magicui::label(place, text(1120), 0.f, 0.f, -1);
            note->setPosition(0.f, float(place->getHeight() - note->getHeight()));
        }
    }
}

// Both ids are cleared whatever the result, so a source has to be chosen again before the next
// request. Only 0 also empties the places and the bar.
void CMagicCardRecastUI::onTransformResult(int result)
{
    m_wantedCardId = 0;
    m_sourceCardId = 0;
    onSelectRecastCard(nullptr, false);
    if (result == 0 && m_root) {
        if (UI* origin = m_root->findUI("origin_card"))
            emptyPlace(origin);
        m_results.clear();
        for (int i = 0; i < kResults; ++i)
            if (UI* place = resultPlace(m_root, i))
                emptyPlace(place);
        magicui::clip(m_root->findUI("progress"), 0.f);
    }
}

void onClick_OriginCard(UI*, void*) { CMagicCardRecastUI::instance()->dispCardInBag(true); }
void onClick_BagCard(UI* ui, void* data) { CMagicCardRecastUI::instance()->onSelectBagCard(ui, data); }
void onClick_BagCard_Close(UI*, void*) { CMagicCardRecastUI::instance()->dispCardInBag(false); }
void onClick_recast(UI*, void*) { sendRecast(false); }
void onClick_bat_recast(UI*, void*) { sendRecast(true); }
void onClick_auto_buy(UI*, void*) { CMagicCardRecastUI::instance()->flipAutoBuy(); }

// Needs both a source and a picked result; an empty place gives id 0 and is refused here.
void onClick_exchange_card(UI*, void*)
{
    CMagicCardRecastUI* page = CMagicCardRecastUI::instance();
    if (page->getSourceCardId() <= 0 || page->getWantedCardId() <= 0) {
        game::showTextTip(1056);
        return;
    }
    pk::U2GS_Transform request{};
    request.sourceCardId = page->getSourceCardId();
    request.cardId = page->getWantedCardId();
    request.Send();
    ItemTipsUI::instance()->show(false);
    CWaitingUI::instance()->Open();
}

void onClick_card(UI* ui, void*) { CMagicCardRecastUI::instance()->onSelectRecastCard(ui, true); }

void on_click_material(UI* ui, void*)
{
    if (ui)
        ItemTipsUI::instance()->setSelectedCell(ui->getTag(), magicui::screenRect(ui));
}

// Any answer but yes leaves source and results as they are.
void comfirm_replace_callback(enMSG result, void* element, void* cell)
{
    if (result == MSG_YES)
        CMagicCardRecastUI::instance()->replace_src_card(static_cast<UI*>(element), cell);
}
