/*
 * Shows one received mail in a pane inside the mailbox window and handles its accept, reply and
 * delete buttons. Load finds the mail by id, builds the pane if needed, fills it through
 * updateMailReceive and reports a first reading to the server. Attachments are client items held
 * by identifier in two slots: setAttachItem puts them there, fillSlots draws them and
 * dropAttachments destroys them. The buttons work on the id stored by Load and look the mail up
 * again, so a mail that has left the mailbox is not accepted or answered.
 */
#include "gameui/mail/CMailReceiveUI.h"

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailSupport.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/pk_player_social.h"

using namespace mailui;

namespace {

// A peer's text shown as the characters it holds.
std::string plain(const std::string& s) { return MarkupEscape(s); }

void fillSlot(UI* slot, ClientItem* item, int slotNo, bool firstFill)
{
    // Wiped first, so that a slot left without an item keeps no click handler or item data from
    // the mail shown before.
    slot->removeAllChildren();
    slot->setUserData(nullptr);
    slot->setEvent(TE_CLICK, nullptr, nullptr);
    if (!item)
        return;
    const ItemData* data = item->getItemData();
    if (!data)
        return;
    UI* icon = slot->setSubImage(1, iconPath(*data));
    if (icon && firstFill && slotNo == 1) {
        icon->setSize(54, 54);
        icon->setContentSize(eng::Size(54.f, 54.f));
        icon->setPosition(3.f, 3.f);
    }
    // OnBtnMailReceiveCheckItem casts this back to ItemData, so the user data of a slot must be
    // that type or null.
    slot->setUserData(const_cast<ItemData*>(data));
    slot->setEvent(TE_CLICK, OnBtnMailReceiveCheckItem, nullptr);
    UI* frame = slot->findUI("ItemQualityIcon");
    if (!frame) {
        // Slot 1 on the first fill uses 54, the other cases 64; centred in a slot 80 wide, that
        // gives x = 13 or x = 8.
        const int side = firstFill && slotNo == 1 ? 54 : 64;
        UIData record;
        record.m_strName = "ItemQualityIcon";
        record.m_type = UI_TYPE_DRAWABLE;
        record.m_width = side;
        record.m_height = side;
        record.m_strImage = "Null.png";
        frame = record.createUI();
        if (frame) {
            frame->setIgnoreTouch(true);
            slot->addChild(frame);
            frame->setPosition(float((slot->getWidth() - side) / 2), float((slot->getHeight() - side) / 2));
        }
    }
    if (frame) {
        frame->setVisible(data->quality != 0);
        if (data->quality != 0)
            frame->setImageByFullPath(qualityPath(data->quality), false);
    }
    slot->setText("");
    slot->setText(checkedFormat("%d ", item->getServerItem().amount), 24, 68);
}

}  // namespace

CMailReceiveUI* CMailReceiveUI::Instance() { return &Singleton<CMailReceiveUI>::instance(); }

void CMailReceiveUI::Load(int64_t mailID)
{
    setThisMailID(mailID);
    MailMsg* mail = CMAILMgr::Instance()->getMailByID(mailID);
    if (!mail)
        return;
    // The pane is loaded as a child of the mailbox window, so that window must exist first. It is
    // then reused until Uninitialize forgets it.
    if (!acceptPane) {
        UI* list = UIManager::Instance()->findUI(CMailUI::kLayout);
        if (!list)
            return;
        acceptPane = list->loadChild(kLayout);
        if (!acceptPane) {
            Log::GetInstance()->error_out("mail: %s cannot be loaded", kLayout);
            return;
        }
        acceptPane->setVisible(false);
        UI* get = need(acceptPane, "MailGetItem", kLayout);
        UI* reply = need(acceptPane, "MailReply", kLayout);
        UI* del = need(acceptPane, "DeleteMail", kLayout);
        if (get && reply && del) {
            get->setEvent(TE_CLICK, OnBtnAcceptAttach, nullptr);
            reply->setEvent(TE_CLICK, OnBtnReplyMail, nullptr);
            del->setEvent(TE_CLICK, OnBtnDeleteMail, nullptr);
        }
        acceptPane->setPosition(115.f, -35.f);
    }
    // The two buttons exclude each other: a mail that still carries something offers accepting,
    // and only an empty one offers deleting.
    const bool carries = mail->carriesAttachment();
    shown(part(acceptPane, "MailGetItem"), carries);
    shown(part(acceptPane, "DeleteMail"), !carries);
    Show(true);
    updateMailReceive(mail);
    // Setting isRead keeps a second opening from sending the notice or lowering the count again.
    // An unread count of 1 falls to 0 here and hides the icon.
    if (mail->isRead == 0) {
        pk::MailReadNotice notice{};
        notice.mailId = mail->mailID;
        notice.Send();
        mail->isRead = 1;
        if (CHero* h = game::hero()) {
            h->setUnReadCount(h->getUnReadCount() - 1);
            if (h->getUnReadCount() < 1)
                CGameMainUI::hideUnReadMailIcon();
        }
        CMailUI::Instance()->UpdateMailList();
    }
}

void CMailReceiveUI::updateMailReceive(const MailMsg* mail)
{
    if (!acceptPane || !mail)
        return;
    UI* sender = need(acceptPane, "RecSenderName", kLayout);
    UI* title = need(acceptPane, "RecTitle", kLayout);
    if (sender && title) {
        // The colour tag for system mail, type 1, is put around the already escaped name, so
        // markup inside the name stays plain text.
        sender->setText(mail->mailType == 1 ? "<C=255,0,0>" + plain(mail->senderName) + "</C>"
                                            : plain(mail->senderName));
        title->setText(plain(mail->title));
    }
    UI* icon = need(acceptPane, "MailTypeIcon", kLayout);
    UI* content = need(acceptPane, "MailAcceptContent", kLayout);
    if (icon && content) {
        icon->setSubImage(1, "UI/Res/Mail_Icon1.png");
        content->setText(plain(mail->content), 24, eng::Size(float(content->getWidth()), float(content->getHeight())),
                         34, true);
    }
    if (UI* gold = need(acceptPane, "MailAcceptGold", kLayout))
        gold->setText(mail->money < 1 ? std::string("0") : checkedFormat("%d", mail->money), 24, 18);
    if (UI* gold2 = need(acceptPane, "MailAcceptGold2", kLayout))
        gold2->setText(mail->money2 < 1 ? std::string("0") : checkedFormat("%d", mail->money2), 24, 18);
    // Draws whatever items the two identifiers find at this moment;
    // updateMailItemByServerReturnItemCfg can fill the slots again later.
    fillSlots(true);
}

void CMailReceiveUI::fillSlots(bool firstFill)
{
    UI* slot1 = need(acceptPane, "MailAcceptItem1", kLayout);
    UI* slot2 = need(acceptPane, "MailAcceptItem2", kLayout);
    if (!slot1 || !slot2)
        return;
    fillSlot(slot1, getAttachItem(1), 1, firstFill);
    fillSlot(slot2, getAttachItem(2), 2, firstFill);
}

void CMailReceiveUI::updateMailItemByServerReturnItemCfg()
{
    // A hidden pane needs no refill, since Load fills the slots whenever it shows a mail.
    if (isShow())
        fillSlots(false);
}

void CMailReceiveUI::comfirm_delete()
{
    MessageBoxUI::UIMessageBox(text(36), text(910), 3, comfirm_delete_callback, nullptr, nullptr);
}

void CMailReceiveUI::comfirm_delete_callback(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    // The id is read when the player answers, not when the question was asked.
    const int64_t id = Instance()->getThisMailID();
    pk::RequestDeleteReadMail request{};
    request.mailIds.push_back(id);
    request.Send();
    // The record goes at once, without waiting for the server's answer, and before UpdateMailList,
    // so that the list is rebuilt without it.
    CMAILMgr::Instance()->deleteMailByID(id);
    CMailUI::Instance()->UpdateMailList();
    CMailUI::Instance()->Show(true);
}

void CMailReceiveUI::Show(bool open)
{
    if (acceptPane)
        acceptPane->setVisible(open);
}

bool CMailReceiveUI::isShow() const { return acceptPane && acceptPane->isVisible(); }

void CMailReceiveUI::Uninitialize()
{
    attachItem1 = 0;
    attachItem2 = 0;
    acceptPane = nullptr;
}

ClientItem* CMailReceiveUI::getAttachItem(int slot) const
{
    // A slot other than 1 or 2 gives 0 and so null. Callers must expect null for a filled slot
    // too, once its item no longer exists.
    const int id = slot == 1 ? attachItem1 : slot == 2 ? attachItem2 : 0;
    return id ? ItemMgr::instance()->findClientItem(id) : nullptr;
}

void CMailReceiveUI::setAttachItem(int slot, ClientItem* item)
{
    int& id = slot == 1 ? attachItem1 : attachItem2;
    if (slot != 1 && slot != 2)
        return;
    // The pane owns the items in its slots. The old one is destroyed before the new one's
    // identifier is read, so item must not be the one already held.
    if (id)
        ItemMgr::instance()->destroyClientItem(id);
    id = item ? item->getIdentifier() : 0;
}

void CMailReceiveUI::dropAttachments()
{
    for (int* id : {&attachItem1, &attachItem2}) {
        if (*id && ItemMgr::instance()->findClientItem(*id))
            ItemMgr::instance()->destroyClientItem(*id);
        *id = 0;
    }
}

void OnBtnAcceptAttach(UI*, void*)
{
    CMailReceiveUI* pane = CMailReceiveUI::Instance();
    MailMsg* mail = CMAILMgr::Instance()->getMailByID(pane->getThisMailID());
    if (!mail)
        return;
    // Tests the items held in the slots, not the list's item mark: while the slots are empty, a
    // mail with items but no money sends no request.
    if (pane->getAttachItem(1) || pane->getAttachItem(2) || mail->money > 0 || mail->money2 > 0) {
        CMAILMgr::Instance()->setAcceptingMailID(mail->mailID);
        pk::RequestAcceptMailItem request{};
        request.mailId = mail->mailID;
        request.unused = 0;
        request.Send();
        CWaitingUI::instance()->Open();
    }
}

void OnBtnReplyMail(UI*, void*)
{
    MailMsg* mail = CMAILMgr::Instance()->getMailByID(CMailReceiveUI::Instance()->getThisMailID());
    if (!mail)
        return;
    // Copied so that the name does not depend on the mailbox record while the writing screen
    // loads. The id can be 0, as SendMail addresses by name alone.
    const std::string sender = mail->senderName;
    CMailWriteUI::Load();
    CMailWriteUI::Instance()->initWithIDAndName(0, sender);
}

void OnBtnDeleteMail(UI*, void*) { CMailReceiveUI::Instance()->comfirm_delete(); }

void OnBtnMailReceiveCheckItem(UI* slot, void*)
{
    // fillSlot leaves the user data of an empty slot null, which ends the touch here.
    if (!slot || !slot->getUserData())
        return;
    const auto* data = static_cast<const ItemData*>(slot->getUserData());
    const eng::Point at = slot->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(data->id,
                                            eng::Rect(at.x, at.y, float(slot->getWidth()), float(slot->getHeight())));
}
