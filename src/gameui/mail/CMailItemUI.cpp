/*
 * Lets the player choose a bag item and a count for one of the two attachment slots of the writing
 * screen. Load takes the slot number and fills the grid through updateMailItem. A touched cell
 * goes through _selectItem, which stores the pick, to onSelect, which frames the cell and
 * describes the item. Confirming opens the number box, whose answer reaches onInputItemNumber and
 * is written into CMailWriteUI. The same form fields feed freeCount, so what is already attached
 * is no longer offered.
 */
#include "gameui/mail/CMailItemUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailSupport.h"
#include "gameui/servicefight/HideFunction.h"

using namespace mailui;

namespace {

UI* window() { return UIManager::Instance()->findUI(CMailItemUI::kLayout); }

// The client item a cell stands for, by its identifier: null once it is gone.
ClientItem* itemOf(const UI* cell)
{
    return cell && cell->getParam64() ? ItemMgr::instance()->findClientItem(int(cell->getParam64())) : nullptr;
}

}  // namespace

CMailItemUI* CMailItemUI::Instance() { return &Singleton<CMailItemUI>::instance(); }

int CMailItemUI::freeCount(const ClientItem& item)
{
    const CMailWriteUI* form = CMailWriteUI::Instance();
    const ServerItem& s = item.getServerItem();
    // One item may fill both slots, so both are subtracted: of 10, with 4 in slot 1 and 3 in slot
    // 2, 3 are still free.
    int count = s.amount;
    if (form->itemID1 == s.id)
        count -= form->itemCount1;
    if (form->itemID2 == s.id)
        count -= form->itemCount2;
    return count;
}

bool CMailItemUI::offered(const ClientItem& item)
{
    const ServerItem& s = item.getServerItem();
    // An item attached in full has a free count of 0 and so drops out of the picker.
    return item.getItemData() && !s.binded && s.location == 0 && freeCount(item) > 0;
}

void CMailItemUI::Load(int flag)
{
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    // onInputItemNumber reads this flag later to choose the slot, 1 or 2, that receives the item.
    setGridFlag(flag);
    // A window that is still there keeps its handlers and is only opened again; the buttons are
    // wired once, after loading.
    if (UI* win = window()) {
        CMainUIOpenCloseHandle::instance()->OpenUI(win);
        win->setMonopolizeTouch(true);
    } else {
        loadPictures();
        win = loadPanelWindow(kLayout, {.log = "mail", .open = true});
        if (!win)
            return;
        if (UI* close = need(win, "MailItemClose", kLayout)) {
            close->setEvent(TE_CLICK, OnBtnMailItemClose, nullptr);
            if (UI* back = need(win, "MailItemBack", kLayout))
                back->setEvent(TE_CLICK, OnBtnMailItemClose, nullptr);
            if (UI* confirm = need(win, "MailItemConfirm", kLayout))
                confirm->setEvent(TE_CLICK, OnBtnSelectConfirm, nullptr);
        }
    }
    // Runs on both paths, as the bag and the attached counts may have changed since the last
    // opening.
    updateMailItem();
}

void CMailItemUI::Show(bool open) { openOrClose(window(), open); }

bool CMailItemUI::isShow() const { return isOpen(window()); }

void CMailItemUI::updateMailItem()
{
    // The frame is a child of the grid and goes with removeAllChildren below, so the pointer is
    // dropped and onSelect makes a new frame.
    selectFrame = nullptr;
    UI* win = window();
    if (!win)
        return;
    int offeredCount = 0;
    if (auto* grid = dynamic_cast<UIScrollView*>(need(win, "MailItemSlip", kLayout))) {
        grid->removeAllChildren();
        grid->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        grid->resetStartPos();
        const int h = grid->getHeight();
        for (const auto& [dbId, item] : ItemMgr::instance()->getClientItemListByDBID()) {
            if (!item || !offered(*item))
                continue;
            const ItemData* data = item->getItemData();
            // Counts offered items only, so skipped ones leave no gaps in the grid.
            const int i = offeredCount;
            UI* cell = element(0, 0, UI_TYPE_BUTTON, checkedFormat("MailItemCell%d", i + 1));
            cell->setImageByFullPath("FrameBase.png", true);
            // Four cells to a row, rows 105 apart going down: i = 5 is column 1 of row 1, at x =
            // cell width + 36 and y = h - 200.
            cell->setPosition(float((cell->getWidth() + 18) * (i % 4) + 18), float((h - 95) - (i / 4) * 105));
            // The cell carries the item's identifier and not a pointer, so itemOf can tell at the
            // touch whether the item still exists.
            cell->setParam64(item->getIdentifier());
            cell->setSubImage(1, iconPath(*data));
            UIData record;
            record.m_strName = "ItemQualityIcon";
            record.m_type = UI_TYPE_NORMAL;
            record.m_x = 4;
            record.m_y = 6 - cell->getHeight();
            record.m_width = 64;
            record.m_height = 64;
            record.m_align = 4;
            record.m_strImage = "Null.png";
            if (UI* quality = record.createUI()) {
                quality->setIgnoreTouch(true);
                quality->setVisible(data->quality != 0);
                if (data->quality != 0)
                    quality->setImageByFullPath(qualityPath(data->quality), false);
                cell->addChild(quality);
            }
            cell->setEvent(TE_CLICK, _selectItem, nullptr);
            cell->setText(checkedFormat("%d ", freeCount(*item)), 24, 68);
            grid->addChild(cell);
            ++offeredCount;
        }
    }
    // The description gets a fresh label, which onSelect later finds by its name and fills. With
    // nothing offered, the description stays as it was.
    if (offeredCount > 0) {
        if (UI* desc = need(win, "MailItemDesc", kLayout)) {
            desc->removeAllChildren();
            UIText* label = UIText::initUITextWithString(
                "", 18.f, eng::Size(float(desc->getWidth()), float(desc->getHeight())), 18, true);
            if (label) {
                label->setName("ItemShortInfoBack_Text");
                label->setPosition(10.f, 0.f);
                desc->addChild(label);
            }
        }
    }
    CHero* h = game::hero();
    if (UI* money = part(win, "PlayerAttribut11"))
        money->setText(checkedFormat("%d", h ? h->getmoney() : 0), 24, 20);
    if (UI* bound = part(win, "PlayerAttribut12"))
        bound->setText(checkedFormat("%d", h ? h->getmoneyBinded() : 0), 24, 20);
}

void CMailItemUI::onSelect(UI* cell, const ClientItem* item)
{
    UI* win = window();
    UI* grid = part(win, "MailItemSlip");
    if (!cell || !item || !grid || !win)
        return;
    // One frame serves the whole grid: it is made at the first selection after a refill and then
    // only moved from cell to cell.
    if (!selectFrame) {
        selectFrame = element(82, 82, UI_TYPE_NORMAL);
        selectFrame->setImageByFullPath("ItemSelect.png", true);
        selectFrame->setSize(82, 82);
        selectFrame->setPosition(4.f, 4.f);
        selectFrame->setIgnoreTouch(true);
        grid->addChild(selectFrame, 0);
    }
    selectFrame->setPosition(cell->getPositionX() - 5.f, cell->getPositionY() - 5.f);
    UI* desc = part(win, "MailItemDesc");
    auto* label = uiparts::find<UIText>(desc, "ItemShortInfoBack_Text");
    const ItemData* data = item->getItemData();
    if (label && data)
        label->setText(checkedFormat("%s    %s%d    %s    %s", MarkupEscape(data->name), text(14), data->level,
                                     getItemTypeName(data->itemType), data->desc));
}

void CMailItemUI::Uninitialize()
{
    pickedShowID = 0;
    pickedItemID = 0;
}

void OnBtnMailItemClose(UI*, void*) { CMailItemUI::Instance()->Show(false); }

// A touch on a cell whose item is gone changes nothing: the previous pick stays, and onSelect
// returns on the null item.
void _selectItem(UI* cell, void*)
{
    ClientItem* item = itemOf(cell);
    CMailItemUI* picker = CMailItemUI::Instance();
    if (item && cell && dynamic_cast<UIScrollView*>(cell->getParent()) && item->getItemData())
        picker->pickedShowID = picker->pickedItemID = item->getServerItem().id;
    picker->onSelect(cell, item);
}

void OnBtnSelectConfirm(UI*, void*)
{
    CMailItemUI* picker = CMailItemUI::Instance();
    int limit = 0;
    // The pick is a database id and is looked up again here; if the item is not found, the limit
    // stays 0.
    if (ClientItem* item = ItemMgr::instance()->findClientItemByDBID(picker->pickedShowID)) {
        if (!ItemCfg::instance()->isCanMail(item->getServerItem().item_data_id)) {
            game::showTextTip(692);
            return;
        }
        limit = CMailItemUI::freeCount(*item);
    }
    CNumberInputBox::instance()->Open(limit, onInputItemNumber);
}

void onInputItemNumber(UI*, int count)
{
    // A count below 1 attaches nothing and leaves the picker open with its pick.
    if (count < 1)
        return;
    CMailItemUI* picker = CMailItemUI::Instance();
    CMailWriteUI* form = CMailWriteUI::Instance();
    // The pick is cleared once it is in a slot, so that a later confirmation does not use it
    // again. Any other flag writes to neither slot, yet the picker still closes.
    if (picker->getGridFlag() == 1) {
        form->showItemID1 = picker->pickedShowID;
        form->itemID1 = picker->pickedItemID;
        form->itemCount1 = count;
        picker->pickedShowID = picker->pickedItemID = 0;
    } else if (picker->getGridFlag() == 2) {
        form->showItemID2 = picker->pickedShowID;
        form->itemID2 = picker->pickedItemID;
        form->itemCount2 = count;
        picker->pickedShowID = picker->pickedItemID = 0;
    }
    picker->Show(false);
    form->updateItemGrid();
}
