/*
 * Keeps the state of one outgoing mail in the fields of a single instance and hands a copy to
 * CMail when send is clicked. Load always ends in init, so a recipient has to be set after Load,
 * not before. The text boxes are read only at sending, while money and items are kept in fields as
 * they change. An item slot has two ids, itemID for what is sent and showItemID for what is drawn;
 * after either changes, updateItemGrid has to run for the slots to follow.
 */
#include "gameui/mail/CMailWriteUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/mail/CFriendListUI.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/mail/CMailItemUI.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/mail/MailSupport.h"

using namespace mailui;

namespace {

UI* window() { return UIManager::Instance()->findUI(CMailWriteUI::kLayout); }

UIEditNew* edit(const char* name) { return uiparts::find<UIEditNew>(window(), name); }

// A missing box reads as empty text, the same as one left blank.
std::string editText(const char* name)
{
    UIEditNew* e = edit(name);
    return e ? e->getText() : std::string();
}

}  // namespace

CMailWriteUI* CMailWriteUI::Instance() { return &Singleton<CMailWriteUI>::instance(); }

void CMailWriteUI::Load()
{
    CMailWriteUI* self = Instance();
    // Events, tags and the multiline flag are set only when the window is built; a window found
    // again keeps them.
    if (UI* win = window()) {
        CMainUIOpenCloseHandle::instance()->OpenUI(win);
    } else {
        loadPictures();
        win = loadPanelWindow(kLayout, {.log = "mail", .exclusive = true, .open = true});
        if (!win)
            return;
        if (UI* close = need(win, "MailWriteClose", kLayout)) {
            close->setEvent(TE_CLICK, OnBtnMailWriteClose, nullptr);
            close->setUIEffectType(UI_EFFECT_CLOSE);
        }
        UI* send = need(win, "MailSend", kLayout);
        UI* gold = need(win, "MailSendGoldInput", kLayout);
        UI* slot1 = need(win, "MailWriteItem1", kLayout);
        UI* slot2 = need(win, "MailWriteItem2", kLayout);
        // These four are wired together or not at all, so a layout lacking one of them gets no
        // working send button.
        if (send && gold && slot1 && slot2) {
            send->setEvent(TE_CLICK, OnBtnMailSend, nullptr);
            gold->setEvent(TE_CLICK, clickForInputGold, nullptr);
            // The tag tells the shared click handler which slot was hit, and it uses the same
            // numbers 1 and 2 as selectedSlot.
            slot1->setTag(1);
            slot2->setTag(2);
            slot1->setEvent(TE_CLICK, _addWriteMailItem, nullptr);
            slot2->setEvent(TE_CLICK, _addWriteMailItem, nullptr);
        }
        if (UI* pick = need(win, "Button11", kLayout))
            pick->setEvent(TE_CLICK, onBtnSelectFriend, nullptr);
        if (UIEditNew* content = edit("MailContentInput"))
            content->setIsMultiline(true);
    }
    // init comes after the building because it finds the text boxes through the window, and before
    // updateItemGrid because that draws the ids init has just cleared.
    self->init();
    self->updateItemGrid();
}

// The recipient's id is stored even without a window, but the texts are reset only when all three
// boxes exist.
void CMailWriteUI::initWithIDAndName(int64_t id, std::string name)
{
    setRecieveID(id);
    UIEditNew* to = edit("MailRecNameInput");
    UIEditNew* title = edit("MailTitleInput");
    UIEditNew* content = edit("MailContentInput");
    if (to && title && content) {
        to->setText(name);
        to->setMaxCharCount(32);
        title->setText("");
        title->setMaxCharCount(30);
        content->setText("");
        content->setMaxCharCount(600);
    }
    if (UI* win = window()) {
        // The amount and its label are cleared together, so that the sum on screen is the sum that
        // would be sent.
        money = 0;
        if (UI* gold = part(win, "MailSendGoldInput"))
            gold->setText("");
    }
    // The sent and the drawn id go together. The item counts may stay, since sending ignores the
    // count of a slot whose id is 0; the picture changes only with the next updateItemGrid.
    if (itemID1 != 0) {
        itemID1 = 0;
        showItemID1 = 0;
    }
    if (itemID2 != 0) {
        itemID2 = 0;
        showItemID2 = 0;
    }
}

// Title, text, money and items stay as they are. Without a window the id is still stored, but the
// name has nowhere to go.
void CMailWriteUI::resetIDAndName(int64_t id, std::string name)
{
    setRecieveID(id);
    if (UIEditNew* to = edit("MailRecNameInput"))
        to->setText(name);
}

void CMailWriteUI::Show(bool open)
{
    UI* win = window();
    if (!win)
        return;
    if (open) {
        CMainUIOpenCloseHandle::instance()->OpenUI(win);
        return;
    }
    CMainUIOpenCloseHandle::instance()->CloseUI(win);
    // The number box, friend list and item picker serve this form, so they close with it and
    // cannot stay open over a form that is gone.
    CNumberInputBox::instance()->Close();
    if (CFriendListUI::Instance()->isShow())
        CFriendListUI::Instance()->Show(false);
    // The picker is touched only if its window is loaded.
    if (UIManager::Instance()->findUI(CMailItemUI::kLayout))
        CMailItemUI::Instance()->Show(false);
}

bool CMailWriteUI::isShow() const { return isOpen(window()); }

// Follows the drawn id, not the sent one. With both slots filled and selectedSlot 2, slot 1 gives
// 1 and slot 2 gives 2; a slot number other than 1 or 2 gives 0.
int CMailWriteUI::slotState(int slot) const
{
    const int64_t shown = slot == 1 ? showItemID1 : slot == 2 ? showItemID2 : 0;
    if (shown == 0)
        return 0;
    return selectedSlot == slot ? 2 : 1;
}

void CMailWriteUI::updateItemGrid()
{
    UI* win = window();
    UI* slots[2] = {part(win, "MailWriteItem1"), part(win, "MailWriteItem2")};
    if (!win || !slots[0] || !slots[1])
        return;
    const int64_t ids[2] = {showItemID1, showItemID2};
    const int32_t counts[2] = {itemCount1, itemCount2};
    for (UI* slot : slots) {
        // This also removes the icon and the selection frame of the last drawing, so both are made
        // anew below and do not pile up.
        slot->removeAllChildren();
        slot->setText("");
    }
    // One frame is enough for both slots, as at most one is selected.
    UI* frame = element(110, 106, UI_TYPE_NORMAL);
    frame->setImageByFullPath("ItemSelect.png", true);
    frame->setIgnoreTouch(true);
    frame->setSize(110, 106);
    // Half the difference in size centres the frame on a slot. For a slot of 90 by 86 both are 10,
    // and the frame goes to -10, -12 with the 2 extra units further down. Slot 1 is measured for
    // both.
    const int dx = (110 - slots[0]->getWidth()) / 2;
    const int dy = (106 - slots[0]->getHeight()) / 2;
    for (int i = 0; i < 2; ++i) {
        UI* slot = slots[i];
        // The id is stored before the item is looked up. A slot whose item can no longer be found
        // is drawn without an icon but still counts as filled, so clicks can select and release
        // it.
        slot->setParam64(ids[i]);
        ClientItem* item = ids[i] ? ItemMgr::instance()->findClientItemByDBID(ids[i]) : nullptr;
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (!data)
            continue;
        slot->setSubImage(1, iconPath(*data));
        UI* icon = element(slots[0]->getWidth() - 20, slots[0]->getHeight() - 20, UI_TYPE_NORMAL, "item");
        icon->setPosition(i == 0 ? 10.f : 9.f, i == 0 ? 10.f : 9.f);
        icon->setImageByFullPath(iconPath(*data), false);
        icon->setSubImage(1, qualityPath(data->quality));
        icon->setText(checkedFormat("%d ", counts[i]), 24, 68);
        icon->setIgnoreTouch(true);
        slot->addChild(icon);
        if (selectedSlot == i + 1) {
            slot->addChild(frame);
            frame->setPosition(float(-dx), float(-dy - 2));
        }
    }
}

void CMailWriteUI::Uninitialeze()
{
    showItemID1 = showItemID2 = 0;
    itemID1 = itemID2 = 0;
    selectedSlot = 0;
    extraID = 0;
    money = 0;
}

void OnBtnMailWriteClose(UI*, void*)
{
    // Closing by the button discards the form; init needs the window to empty the boxes, so it
    // runs first.
    CMailWriteUI::Instance()->init();
    CMailWriteUI::Instance()->Show(false);
    CMailUI::Instance()->Show(true);
}

void OnBtnMailSend(UI*, void*)
{
    CMailWriteUI* form = CMailWriteUI::Instance();
    if (!window())
        return;
    std::string to, title, content;
    // If one box is missing all three texts stay empty, and the check for an empty recipient below
    // then stops the sending.
    if (edit("MailRecNameInput") && edit("MailTitleInput") && edit("MailContentInput")) {
        to = editText("MailRecNameInput");
        title = editText("MailTitleInput");
        content = editText("MailContentInput");
    }
    CHero* h = game::hero();
    const std::string own = h ? h->GetName() : std::string();
    MailMsg mail;
    // In an outgoing mail this field carries the recipient's id, not the id of a mail.
    mail.mailID = form->getRecieveID();
    mail.extraID = form->extraID;
    mail.receiverName = to;
    mail.senderName = own;
    mail.title = title;
    mail.content = content;
    // A released slot sends neither id nor count.
    mail.itemID1 = form->itemID1;
    mail.itemCount1 = form->itemID1 ? form->itemCount1 : 0;
    mail.itemID2 = form->itemID2;
    mail.itemCount2 = form->itemID2 ? form->itemCount2 : 0;
    mail.money = form->money;
    // This check has to come before the comparison with the own name: without a hero that name is
    // empty too, and a blank recipient would get the wrong message.
    if (to.empty()) {
        MessageBoxUI::UIMessageBox(text(36), text(208), 1);
        return;
    }
    if (to == own) {
        MessageBoxUI::UIMessageBox(text(36), text(209), 1);
        return;
    }
    // The window stays open here; OnRequestSendMailAck closes it when the result is 0.
    CMail outgoing(mail);
    outgoing.SendMail();
}

void onBtnSelectFriend(UI*, void*) { CFriendListUI::Instance()->Show(true); }

// A filled slot is selected by the first click and released by the second. With both filled and
// none selected, clicking 1, 2, 2 selects slot 1, moves the selection to slot 2, then empties slot
// 2 and leaves none selected.
void _addWriteMailItem(UI* slot, void*)
{
    if (!slot)
        return;
    CMailWriteUI* form = CMailWriteUI::Instance();
    const int tag = slot->getTag();
    // An empty slot opens the item picker for its number and leaves the selection alone.
    if (slot->getParam64() == 0) {
        CMailItemUI::Instance()->Load(tag);
        return;
    }
    switch (form->selectedSlot) {
    case 1:
        if (tag == 1) {
            form->itemID1 = form->showItemID1 = 0;
            form->selectedSlot = 0;
        } else {
            form->selectedSlot = tag;
        }
        break;
    case 2:
        if (tag == 2) {
            form->itemID2 = form->showItemID2 = 0;
            form->selectedSlot = 0;
        } else {
            form->selectedSlot = tag;
        }
        break;
    case 0: form->selectedSlot = tag; break;
    default: break;
    }
    // The redraw also writes the new ids into the slots' parameters, which the next click tests to
    // tell empty from filled.
    form->updateItemGrid();
}

void clickForInputGold(UI*, void*)
{
    CHero* h = game::hero();
    CNumberInputBox::instance()->Open(h ? h->getmoney() : 0, mailMoneyInput);
}

void mailMoneyInput(UI*, int value)
{
    UI* win = window();
    // Without the window the value is dropped whole, so the amount never changes without its label
    // having had the chance to follow.
    if (!win)
        return;
    if (UI* gold = part(win, "MailSendGoldInput"))
        gold->setText(checkedFormat("%d", value));
    CMailWriteUI::Instance()->money = value;
}
