/*
 * Runs the window that feeds bag cards into a card until it turns gold. open loads the panel on
 * first use, and reset_card redraws the whole window: card, gold preview, progress bar and the
 * list of fitting materials. on_card_item_Click keeps the chosen bag cell, the merge methods turn
 * it into a request for one card or for as many as are missing, and on_recv_result shows the
 * answer as a tip. New progress appears when update redraws the window, not through the answer.
 */
#include "MagicSystem/CMagicCardUpgradeUI.h"

#include <algorithm>

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicTipsUI.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIScrollView.h"
#include "common/util/IntRange.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace {

constexpr int kCardItemType = 14;
constexpr int kCell = 70;
constexpr int kGoldTag = 12344321;
constexpr int kIconTag = 123321;
constexpr int kMarkerTag = 123;

// A material cell of the bag: the item's frame, icon, quality and amount.
UI* materialCell(const ItemCell* cell)
{
    UI* ui = magicui::element(nullptr, kCell, kCell, 0.f, 0.f);
    ui->setSubImage(3, "UI/Res/FrameBase.png");
    if (cell) {
        const ItemData* data = cell->getItemData();
        const ClientItem* item = cell->getClientItem();
        if (data) {
            ui->setSubImage(kIconTag, "Icon/ItemIcon/" + data->iconPath);
            ui->setSubImage(1, checkedFormat("UI/Res/ItemLevel%d.png", data->quality));
        }
        if (item) {
            UI* amount = magicui::label(ui, checkedFormat("%d", item->getServerItem().amount), 0.f, 0.f, 123322);
            amount->setPosition(float(ui->getWidth() - amount->getWidth()), 0.f);
        }
    }
    // A null cell as event data makes a click on an empty frame clear the selection.
    ui->setEvent(TE_CLICK, onBtn_CardItem_Click, const_cast<ItemCell*>(cell));
    return ui;
}

}  // namespace

CMagicCardUpgradeUI* CMagicCardUpgradeUI::instance() { return &Singleton<CMagicCardUpgradeUI>::instance(); }

void CMagicCardUpgradeUI::init()
{
    if (m_root)
        return;
    m_open = false;
    m_root = loadPanelWindow("Artifact_CardLvup.ui", {.close = {.name = "TipsClose1", .fun = onBtn_close_Click}});
    if (!m_root)
        return;
    magicui::onClick(m_root->findUI("Button1"), onBtn_merge_stack_Click);
    magicui::onClick(m_root->findUI("Button2"), onBtn_merge_Click);
    if (UI* bar = m_root->findUI("ExpNow1")) {
        // The full width is remembered because reset_card scales it by the progress share.
        m_barWidth = bar->getWidth();
        magicui::clip(bar, 0.f);
    }
}

// Calling it for the card already open changes nothing, so the chosen material stays; a closed
// window or another card gets a full redraw.
void CMagicCardUpgradeUI::open(int cardId)
{
    if (!m_root)
        init();
    if (!m_root)
        return;
    if (!m_open || cardId != m_cardId)
        reset_card(cardId);
    if (!m_open) {
        m_open = true;
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    }
}

// Called from the equip page's updateUI; a closed window is skipped, since open redraws it anyway.
void CMagicCardUpgradeUI::update()
{
    if (m_root && m_open)
        reset_card(m_cardId);
}

void CMagicCardUpgradeUI::close()
{
    if (!m_open)
        return;
    CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
    m_open = false;
}

// Clears m_open too, so update and close do nothing until open has loaded the panel again.
void CMagicCardUpgradeUI::unInit()
{
    m_root = nullptr;
    m_card = nullptr;
    m_previousCell = nullptr;
    m_selectedCell = nullptr;
    m_selectedDbId = 0;
    m_count = 0;
    m_cardId = 0;
    m_open = false;
    m_cells.clear();
}

// Rebuilds everything for a card and tries to keep the chosen material. The old selection moves to
// m_previousCell and is cleared, so that choosing it again below counts as a first click and does
// not open the item tip.
void CMagicCardUpgradeUI::reset_card(int cardId)
{
    m_previousCell = m_selectedCell;
    m_selectedCell = nullptr;
    m_selectedDbId = 0;
    m_cells.clear();
    m_cardId = cardId;
    m_card = CMagicCardConfig::instance()->getDataByID(cardId);
    if (!m_card || !m_root)
        return;
    const int p = CMagicSystemUI::instance()->getProgress(cardId);
    const int g = m_card->goUp;
    const bool gold = p >= g;
    void* cardData = const_cast<CMagicCardData*>(m_card);
    const std::string icon = checkedFormat("Icon/ItemIcon/i%d.png", m_card->icon);
    if (UI* now = m_root->findUI("icon")) {
        now->setSubImage(kGoldTag, gold ? "UI/Res/gold_card.png" : "");
        now->setSubImage(kIconTag, icon);
        now->setEvent(TE_CLICK, onBtn_Card_Click, cardData);
    }
    if (UI* next = m_root->findUI("icon2")) {
        if (!gold) {
            next->setSubImage(kGoldTag, "UI/Res/gold_card.png");
            next->setSubImage(kIconTag, icon);
            next->setEvent(TE_CLICK, onBtn_Card_Click, cardData);
            // This tag tells onBtn_Card_Click that the gold preview was clicked.
            next->setTag(1234);
        } else {
            next->setSubImage(kGoldTag, "");
            next->setSubImage(kIconTag, "");
            // A gold card has no next stage; null data makes onBtn_Card_Click ignore the click,
            // whatever tag is left from an earlier card.
            next->setEvent(TE_CLICK, onBtn_Card_Click, nullptr);
        }
    }
    if (UI* name = m_root->findUI("name"))
        name->setText(gold ? magicui::goldName(m_card->name) : m_card->name, 20, 18);
    if (UI* bar = m_root->findUI("ExpNow1")) {
        // A card without a gold threshold shows an empty bar.
        const float share = g > 0 ? std::min(1.f, float(p) / float(g)) : 0.f;
        // With 30 of 40 and a bar 200 wide, 0.75 * 200 = 150 is shown; 50 of 40 is capped at the
        // full width, though the text still reads 50/40.
        magicui::clip(bar, share * float(m_barWidth));
        if (UI* value = m_root->findUI("LevelValue"))
            value->setText(checkedFormat(gold ? "<C=0,255,0>%d/%d</C>" : "<C=255,255,255>%d/%d</C>", p, g), 20, 17);
    }
    auto* list = m_root->find<UIScrollView>("List");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(2);
    // The size of m_cells before the push is the new cell's index, so the frames stand in one row
    // with a step of 78: index 2 gets x = 159.
    auto place = [&](UI* ui) {
        const int k = int(m_cells.size());
        list->addChild(ui);
        m_cells.push_back(ui);
        ui->setPosition(float(kCell * k + 8 * k + 3), float(list->getHeight() - ui->getHeight() - 3));
    };
    UI* again = nullptr;
    if (ItemPage* bag = ItemBag::instance()->getBagPage()) {
        for (ItemCell& cell : bag->getItemCells()) {
            const ItemData* data = cell.getItemData();
            // Fitting materials are card items whose useParam2 equals the levelUp value of this
            // card.
            if (!cell.getClientItem() || !data || data->itemType != kCardItemType || data->useParam2 != m_card->levelUp)
                continue;
            UI* ui = materialCell(&cell);
            place(ui);
            // Cells are matched by address, so the choice survives only if that bag cell still
            // holds a fitting card.
            if (&cell == m_previousCell)
                again = ui;
        }
    }
    if (again)
        on_card_item_Click(again, m_previousCell);
    while (m_cells.size() < size_t(kMinCells))
        place(materialCell(nullptr));
}

// The first click selects, a second on the same cell shows its tip. An empty frame sets
// m_selectedCell to null, after which both merge methods do nothing.
void CMagicCardUpgradeUI::on_card_item_Click(UI* element, void* data)
{
    auto* cell = static_cast<ItemCell*>(data);
    if (cell && cell == m_selectedCell) {
        if (const ClientItem* item = cell->getClientItem())
            ItemTipsUI::instance()->setSelectedCell(item->getServerItem().item_data_id, magicui::screenRect(element));
    } else if (!cell) {
        ItemTipsUI::instance()->setSelectedCell(0, eng::Rect());
    }
    m_selectedCell = cell;
    m_count = 0;
    m_selectedDbId = cell && cell->getClientItem() ? cell->getClientItem()->getServerItem().id : 0;
    // Walks all cells so that only the clicked one shows a marker; markers are made on first need
    // and then reused.
    for (UI* ui : m_cells) {
        auto* marker = dynamic_cast<UI*>(ui->getChildByTag(kMarkerTag));
        if (marker) {
            marker->setVisible(ui == element);
            marker->setPosition(0.f, 0.f);
        } else if (ui == element) {
            UI* made = magicui::element(nullptr, ui->getWidth(), ui->getHeight(), 0.f, 0.f);
            made->setImageByFullPath("UI/Res/ItemSelect.png", false);
            made->setIgnoreTouch(true);
            ui->addChild(made, 0, kMarkerTag);
        }
    }
}

// Sends a single card of the chosen material; without a filled, selected cell nothing is sent.
void CMagicCardUpgradeUI::on_merge_Click(UI*, void*)
{
    if (!m_root || !m_selectedCell || !m_selectedCell->getClientItem())
        return;
    m_count = 1;
    if (const ItemData* data = m_selectedCell->getItemData()) {
        pk::U2GS_RequestGoldCard request{};
        request.cardId = m_cardId;
        request.itemDataId = data->id;
        request.count = 1;
        request.Send();
        CWaitingUI::instance()->Open();
    }
}

// The subtraction runs in 64 bits, so extreme values cannot overflow before the clamp. goUp 40
// with progress 30 gives 10, with progress 45 it gives -5.
int CMagicCardUpgradeUI::cardsNeeded(int goUp, int progress) { return clampToInt(std::int64_t(goUp) - progress); }

// Asks for as many cards as this card still lacks, worked out from its entry in the card data. If
// there is no such entry, nothing is sent.
void CMagicCardUpgradeUI::on_merge_stack_Click(UI*, void*)
{
    const ClientItem* item = m_root && m_selectedCell ? m_selectedCell->getClientItem() : nullptr;
    if (!item)
        return;
    m_count = item->getServerItem().amount;
    const ItemData* data = m_selectedCell->getItemData();
    const CMagicCardData* card = CMagicCardConfig::instance()->getDataByID(m_cardId);
    const pk::GS2U_TrumpDetail* info = CMagicSystemUI::instance()->getMagicInfo();
    if (!data || !card || !info)
        return;
    for (const pk::cardDetail& entry : info->cards) {
        if (entry.cardId != m_cardId)
            continue;
        const int need = cardsNeeded(card->goUp, entry.progress);
        // Zero means the card has just reached gold, so the player gets a tip; a negative number
        // sends no request and is passed to dropped.
        if (need == 0) {
            game::showTextTip(1248);
        } else if (need > 0) {
            pk::U2GS_RequestGoldCard request{};
            request.cardId = m_cardId;
            request.itemDataId = data->id;
            request.count = need;
            request.Send();
            CWaitingUI::instance()->Open();
        } else {
            handlers::dropped("CMagicCardUpgradeUI stack merge", "cards needed", need);
        }
        return;
    }
}

// The waiting window closes before the null check, so a null message cannot leave it open.
void CMagicCardUpgradeUI::on_recv_result(pk::GSU2_RequestGoldCard* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    game::showCodeTip("OnGSU2_RequestGoldCard",
                      {{1, 1249}, {-1, 1243}, {-2, 1244}, {-3, 1245}, {-4, 1246}, {-5, 1247}, {-6, 1248}, {-7, 1090}},
                      msg->result);
}

void onBtn_merge_stack_Click(UI* ui, void* data) { CMagicCardUpgradeUI::instance()->on_merge_stack_Click(ui, data); }
void onBtn_merge_Click(UI* ui, void* data) { CMagicCardUpgradeUI::instance()->on_merge_Click(ui, data); }
void onBtn_close_Click(UI*, void*) { CMagicCardUpgradeUI::instance()->close(); }
void onBtn_CardItem_Click(UI* ui, void* data) { CMagicCardUpgradeUI::instance()->on_card_item_Click(ui, data); }

// Only icon2 is given tag 1234 here, and that makes the second argument true.
void onBtn_Card_Click(UI* ui, void* data)
{
    if (ui && data)
        CMagicTipsUI::instance()->open(static_cast<const CMagicCardData*>(data), ui->getTag() == 1234);
}
