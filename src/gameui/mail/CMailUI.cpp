/*
 * Draws the mailbox into a fixed set of row elements and keeps one of them chosen. Load sets the
 * window up and calls UpdateMailList, which puts each mail's id into its row's 64-bit parameter
 * and ends in OnChoose. OnChoose reads that id back, finds the mail and either loads the reading
 * pane at once or first asks the server for the attached items. Clicks arrive through the free
 * functions at the end, which go back to the single instance.
 */
#include "gameui/mail/CMailUI.h"

#include <cstdint>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "gameui/mail/CMAILMgr.h"
#include "gameui/mail/CMailReceiveUI.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailSupport.h"
#include "gameui/servicefight/HideFunction.h"
#include "protocol/pk_player_social.h"

using namespace mailui;

namespace {

// No pointer to the window is kept; each use looks it up by layout name and has to cope with null.
UI* window() { return UIManager::Instance()->findUI(CMailUI::kLayout); }

UIScrollView* slip() { return uiparts::find<UIScrollView>(window(), "MailBoxSlip"); }

// The ids the delete-read button collected, sent when the box says yes.
std::vector<int64_t>& pendingDeletes()
{
    // A static outlives the click handler, so the ids are still there when the message box answers
    // in a later call.
    static std::vector<int64_t> ids;
    return ids;
}

}  // namespace

CMailUI* CMailUI::Instance() { return &Singleton<CMailUI>::instance(); }

void CMailUI::Load()
{
    if (HideFunction::isServiceFight()) {
        HideFunction::noticeServiceFight();
        return;
    }
    // A set selectFrame doubles as the sign that the rows were built. Uninitialize clears it, and
    // the full set-up below then runs even if the window is still registered.
    if (UI* open = window(); open && selectFrame) {
        CMainUIOpenCloseHandle::instance()->OpenUI(open);
        UpdateMailList();
        return;
    }
    // Built before without its list: the window is set up again.
    constexpr PanelSetup kSetup{.log = "mail", .exclusive = true, .open = true};
    UI* win = window();
    if (win) {
        preparePanelWindow(win, kSetup);
    } else {
        loadPictures();
        win = loadPanelWindow(kLayout, kSetup);
    }
    if (!win)
        return;
    if (UI* close = need(win, "MailRecClose", kLayout)) {
        close->setEvent(TE_CLICK, OnBtnMailClose, nullptr);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    UI* write = need(win, "MailWrite", kLayout);
    UI* deleteRead = need(win, "MailDeleteRead", kLayout);
    if (write && deleteRead) {
        write->setEvent(TE_CLICK, OnBtnMailWrite, nullptr);
        deleteRead->setEvent(TE_CLICK, OnBtnDeleteRead, nullptr);
    }
    selectFrame = need(win, "TargetLock1", kLayout);
    UIScrollView* list = slip();
    if (!selectFrame || !list) {
        // The screen needs both: without them no row can be shown or chosen.
        Log::GetInstance()->error_out("mail: %s lacks its list or frame", kLayout);
        // Clearing the frame keeps the next Load off the quick path above, so the set-up is tried
        // again instead of opening a window without rows.
        selectFrame = nullptr;
        return;
    }
    selectFrame->setSize(233, 92);
    // The frame lies over the chosen row and must not take the clicks meant for it.
    selectFrame->setIgnoreTouch(true);
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    const int h = list->getHeight();
    for (int i = 0; i < kRows; ++i) {
        UI* row = list->loadChild(kRowLayout);
        mailRows[i] = row;
        if (!row)
            continue;
        row->setSize(220, 80);
        // Rows run downwards at a pitch of 83 for a height of 80, which leaves a gap of 3. In a
        // list 400 high, row 0 sits at 312, row 1 at 229 and row 4 at -20, below the edge, where
        // only scrolling reaches it.
        row->setPosition(5.f, float(h - 88 - 83 * i));
    }
    // The frame moves from the window into the list so that it shares the rows' coordinates and
    // scrolls with them. Removing it drops the old parent's reference, which may be the last one,
    // so the extra retain keeps it alive until addChild has taken its own.
    selectFrame->retain();
    selectFrame->removeFromParentAndCleanup(false);
    list->addChild(selectFrame);
    selectFrame->release();
    selectFrame->setVisible(false);
    UpdateMailList();
}

// Mail i goes into row i, so mails past the last row are not drawn. The choice is kept by row
// number and not by mail id: when the mail in row 3 is deleted, the one that moves up into row 3
// becomes the chosen one.
void CMailUI::UpdateMailList()
{
    std::vector<MailMsg>& mails = CMAILMgr::Instance()->getMails();
    for (int i = 0; i < kRows; ++i) {
        UI* row = mailRows[i];
        if (!row)
            continue;
        if (i >= int(mails.size())) {
            row->setVisible(false);
            // Id 0 marks a row without a mail; OnChoose refuses such a row.
            row->setParam64(0);
            continue;
        }
        const MailMsg& mail = mails[size_t(i)];
        row->setVisible(true);
        row->setParam64(mail.mailID);
        UI* select = part(row, "MailSelect");
        UI* kind = part(row, "PlayerName");
        UI* mark = part(row, "fujian");
        UI* day = part(row, "MailDay");
        UI* read = part(row, "Mail_Read1");
        UI* unread = part(row, "Mail_Unread1");
        if (!select || !kind || !mark || !day || !read || !unread)
            continue;
        // The row number travels inside the pointer value itself, so nothing has to stay allocated
        // for the handler; _onChooseAMail casts it back.
        select->setEvent(TE_CLICK, _onChooseAMail, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        // The text is escaped because it is placed between markup tags, where its own special
        // characters could be read as markup.
        kind->setText(mail.mailType == 1 ? "<C=255,0,0>" + MarkupEscape(text(113)) + "</C>" : text(112));
        mark->setVisible(mail.itemID1 != 0 || mail.itemID2 != 0);
        day->setText(getMailRemainTimeDesc(mail.expireTime));
        read->setVisible(mail.isRead == 1);
        unread->setVisible(mail.isRead != 1);
    }
    const int n = int(mails.size());
    const int k = chooseIndex;
    UIScrollView* list = slip();
    // A negative index means that nothing is chosen: take the first mail, or clear the pane when
    // the mailbox is empty.
    if (k < 0) {
        OnChoose(n > 0 ? 0 : -1);
        if (n > 0 && list)
            list->resetStartPos();
    } else if (k < n) {
        OnChoose(k);
        // Read again from the field, not from k, because OnChoose may just have set it to -1.
        if (chooseIndex == 0 && list)
            list->resetStartPos();
    } else if (n > 0) {
        // The old row now lies past the end, so the last mail is taken: index 4 with three mails
        // left gives row 2. As n - 1 is below the old index, it is a valid row as well.
        OnChoose(n - 1);
        if (list)
            list->resetEndPos();
    } else {
        OnChoose(-1);
    }
}

void CMailUI::OnChoose(int row)
{
    MailMsg* mail = nullptr;
    // The mail is found by the id stored in the row, not by its place in the mailbox, so the
    // choice matches what the row shows even if the mailbox changed since the last redraw.
    if (row >= 0 && row < kRows && mailRows[row])
        mail = CMAILMgr::Instance()->getMailByID(mailRows[row]->getParam64());
    if (!mail || mailRows[row]->getParam64() == 0) {
        shown(selectFrame, false);
        CMailReceiveUI::Instance()->Show(false);
        chooseIndex = -1;
        return;
    }
    chooseIndex = row;
    if (selectFrame) {
        selectFrame->setVisible(true);
        selectFrame->setPosition(mailRows[row]->getPositionX() - 5.f, mailRows[row]->getPositionY() - 5.f);
    }
    // The previous mail's items have to go first, or they would stand in the pane under the newly
    // chosen mail.
    CMailReceiveUI::Instance()->dropAttachments();
    // With an item attached the pane is not loaded here: OnRequestMailItemInfoAck creates the
    // items and then calls Load, so the slots have something to draw.
    if (mail->itemID1 != 0) {
        CWaitingUI::instance()->Open();
        pk::RequestMailItemInfo request{};
        request.mailId = mail->mailID;
        request.Send();
    } else {
        CMailReceiveUI::Instance()->Load(mail->mailID);
    }
}

void CMailUI::Show(bool open) { openOrClose(window(), open); }

bool CMailUI::isShow() const { return isOpen(window()); }

// The elements are only forgotten here, not destroyed. With selectFrame null the next Load does
// the full set-up, and the kept chooseIndex lets UpdateMailList return to the same row.
void CMailUI::Uninitialize()
{
    selectFrame = nullptr;
    for (UI*& row : mailRows)
        row = nullptr;
}

std::string CMailUI::getMailRemainTimeDesc(int expireTime) { return getMailRemainTimeDesc(expireTime, now()); }

// Only the largest whole unit is shown, rounded down: 90000 seconds left give 1 with text 108, and
// 7199 give 1 with text 109. Under a minute, and for an expired mail whose difference is negative,
// the result is empty.
std::string CMailUI::getMailRemainTimeDesc(int expireTime, long long now)
{
    const long long r = static_cast<long long>(expireTime) - now;
    long long count = 0;
    int unit = 0;
    if (r >= 86400) {
        count = r / 86400;
        unit = 108;
    } else if (r >= 3600) {
        count = r / 3600;
        unit = 109;
    } else if (r >= 60) {
        count = r / 60;
        unit = 110;
    } else {
        return std::string();
    }
    return checkedFormat("%s%lld%s", text(107), count, text(unit));
}

void OnBtnMailClose(UI*, void*) { CMailUI::Instance()->Show(false); }

void OnBtnMailWrite(UI*, void*)
{
    CMailUI::Instance()->Show(false);
    CMailWriteUI::Load();
}

void OnBtnDeleteRead(UI*, void*)
{
    // The ids are fixed at the moment of the click, so a mail read after that is not deleted by
    // this answer. Another answer than yes leaves them in place, and the next click overwrites
    // them.
    pendingDeletes() = CMAILMgr::Instance()->getReadMailID();
    MessageBoxUI::UIMessageBox(text(36), text(212), 3, confirmReadMailDelete, nullptr, nullptr);
}

void confirmReadMailDelete(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    pk::RequestDeleteReadMail request{};
    request.mailIds = pendingDeletes();
    request.Send();
    // The mails leave the local mailbox at once, without waiting for a reply. The list may be
    // cleared only after this loop, which still reads it.
    for (int64_t id : pendingDeletes())
        CMAILMgr::Instance()->deleteMailByID(id);
    pendingDeletes().clear();
    // Row 0 still holds its old id at this point. If that mail was among the deleted ones and is
    // no longer found, the choice becomes -1 and UpdateMailList then picks the new first row.
    CMailUI::Instance()->OnChoose(0);
    CMailUI::Instance()->UpdateMailList();
}

void _onChooseAMail(UI*, void* row)
{
    CMailUI::Instance()->OnChoose(static_cast<int>(reinterpret_cast<intptr_t>(row)));
}
