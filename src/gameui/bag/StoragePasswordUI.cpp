// The storage page's password windows: setting, entering, changing the
// password and the forced unlock, and taking items out behind it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_items.h"

using shopui::okBox;
using uiparts::bindYes;
using uiparts::boxText;
using uiparts::emptyBoxes;
using uiparts::openCentred;

namespace {
// These values index m_passwordWindows and must follow the order of the rows in kWindows.
enum { kSetWindow, kEnterWindow, kManageWindow, kChangeWindow };

ItemPage* storage() { return ItemBag::instance()->getStoragePage(); }
CText* texts() { return CText::Instance(); }

// The form of a new password typed twice, the boxes tested in the order
// given: 0 when it may be sent, else the refusal's text.
int formRefusal(const std::string& tested1, int empty1, const std::string& tested2, int empty2)
{
    if (tested1.empty())
        return empty1;
    if (tested2.empty())
        return empty2;
    // Equality is tested before length: "abc" with "abd" gives 79, "abc" twice gives 84. Lengths 6
    // and 12 themselves pass.
    if (tested1 != tested2)
        return 79;
    if (tested1.size() < 6 || tested1.size() > 12)
        return 84;
    return 0;
}
}  // namespace

// The second box is tested first, so two empty boxes give 77 and not 78.
int storagePasswordRefusal(const std::string& first, const std::string& second)
{
    return formRefusal(second, 77, first, 78);
}

// Here the first box is tested first, so two empty boxes give 82. The old password is no part of
// this check.
int changedPasswordRefusal(const std::string& fresh, const std::string& again)
{
    return formRefusal(fresh, 82, again, 83);
}

// Loads the four windows and wires their buttons and boxes from one table. The first missing
// window, button or box ends it with 0, and windows stored up to then stay in m_passwordWindows.
int ItemPage::loadPasswordWindows()
{
    // Each row pairs buttons[i] with funs[i]. Slots left out are null: a null button name ends the
    // button loop, and a null box name is skipped.
    static const struct {
        const char* layout;
        const char* boxes[3];
        const char* buttons[4];
        UIEventFun funs[4];
    } kWindows[4] = {
        {"StoragePassword.ui",
         {"LoginInputBox1", "LoginInputBox2"},
         {"YES", "NO"},
         {SetStorageBagPassWord, CloseStorageBagPasswordUIs}},
        {"StoragePasswordConfirm.ui",
         {"LoginInputBox1"},
         {"YES", "NO"},
         {OnBtnDefinePassword, CloseStorageBagPasswordUIs}},
        {"StoragePasswordList.ui",
         {},
         {"Button11", "Button12", "Button13", "CloseButton1"},
         {UnlockingPassWord, ShowModificationPassWord_ui, CancelUnlockingPassWord, CloseStorageBagPasswordUIs}},
        {"StoragePasswordMod.ui",
         {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"},
         {"YES", "NO"},
         {ModificationPassword, CloseStorageBagPasswordUIs}},
    };
    for (int w = 0; w < 4; ++w) {
        UI* window = loadPanelWindow(kWindows[w].layout);
        if (!window)
            return 0;
        m_passwordWindows[w] = window;
        for (int b = 0; b < 4 && kWindows[w].buttons[b]; ++b) {
            UI* button = window->findUI(kWindows[w].buttons[b]);
            if (!button)
                return 0;
            button->setEvent(TEventType(0), kWindows[w].funs[b], nullptr);
        }
        for (const char* name : kWindows[w].boxes) {
            if (!name)
                continue;
            UIEditNew* edit = uiparts::editBox(window, name);
            if (!edit)
                return 0;
            // The same upper limit that formRefusal tests, so a change to one needs the other.
            edit->setMaxCharCount(12);
            edit->setNotChiniese(true);
            edit->setHideChar(true);
        }
    }
    return 1;
}

// Null stands for a number outside 0 to 3 as well as for a window that has not been loaded.
UI* ItemPage::getPasswordWindow(int which) const
{
    return which >= 0 && which < 4 ? m_passwordWindows[which] : nullptr;
}

void ItemPage::closePasswordWindows()
{
    for (UI* window : m_passwordWindows)
        uiparts::closePanel(window);
}

// Brings the windows in line with a result code. The boxes are emptied along with closing, so an
// old entry is not there at the next opening.
void ItemPage::passwordResultShown(int result)
{
    UI* set = m_passwordWindows[kSetWindow];
    UI* change = m_passwordWindows[kChangeWindow];
    switch (result) {
    case 0:
        uiparts::closePanel(set);
        emptyBoxes(set, {"LoginInputBox1", "LoginInputBox2"});
        break;
    case 1:
        uiparts::closePanel(change);
        emptyBoxes(change, {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"});
        break;
    // The change window stays open with empty boxes, ready for another try.
    case 3: emptyBoxes(change, {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"}); break;
    case 10:  // entered
        uiparts::closePanel(m_passwordWindows[kEnterWindow]);
        break;
    case 11:  // the wait ended
        uiparts::closePanel(m_passwordWindows[kManageWindow]);
        break;
    default: break;
    }
}

// Shows whole units only, with the remainder dropped: 7199 gives 1 with text 109, 3599 gives 59
// with text 110. Below 60 no number is written, and text 237 takes its place.
void ItemPage::writeUnlockTime()
{
    UI* time = m_passwordWindows[kManageWindow] ? m_passwordWindows[kManageWindow]->findUI("Time") : nullptr;
    if (!time)
        return;
    const int t = m_unlockTimer;
    std::string text = texts()->GetText(236);
    if (t >= 3600)
        text += std::to_string(t / 3600) + texts()->GetText(109);
    else if (t >= 60)
        text += std::to_string(t / 60) + texts()->GetText(110);
    else
        text += texts()->GetText(237) + texts()->GetText(110);
    time->setText(text);
}

// The window carries two titles, so the right one is chosen and the Yes handler bound at each
// opening, whatever an earlier use has left.
void ItemPage::showImportPassWordUI()
{
    UI* enter = m_passwordWindows[kEnterWindow];
    if (!enter)
        return;
    if (UI* gold = enter->findUI("TitleGold"))
        gold->setVisible(false);
    if (UI* title = enter->findUI("TitleStorage"))
        title->setVisible(true);
    bindYes(enter, OnBtnDefinePassword);
    emptyBoxes(enter, {"LoginInputBox1"});
    openCentred(enter);
}

// Goes by the page's selected cell and ignores its argument. The password state is settled first
// because m_unlocking, tested next, decides between asking for the password and going on.
void ItemPage::takeOutOfStorage(ItemCell*)
{
    settlePassWordState();
    if (!m_unlocking) {
        showImportPassWordUI();
        return;
    }
    // A bag without a free cell gives a message, and no request is sent.
    if (ItemBag::instance()->getBagPage()->getBagSurplusCells() < 1) {
        okBox(86);
        return;
    }
    ItemCell* selected = getSelectedCell();
    if (!selected)
        return;
    pk::RequestMoveStorageBagItem request;
    request.cell = selected->getCell();
    request.Send();
    SmallBag::instance()->updateItemShortInfoUI(nullptr);
}

// Mark and selection go together: if the mark cannot be found, the selection is left as it is.
void ItemPage::CloseStorageSelected()
{
    UI* grid = uiparts::part(m_cellScroll, "StorageCellUI.ui");
    UI* selected = uiparts::part(grid, "Selected");
    if (!selected)
        return;
    selected->setVisible(false);
    clearSelection();
}

// ---- callbacks ----------------------------------------------------------------------

void StorageBagPasswordManage(UI*, void*)
{
    ItemPage* page = storage();
    // Settled first, so that the state and the timer read below are up to date.
    page->settlePassWordState();
    if (page->getPassWordState() == kPasswordNone) {
        UI* set = page->getPasswordWindow(kSetWindow);
        openCentred(set);
        bindYes(set, SetStorageBagPassWord);
        return;
    }
    UI* manage = page->getPasswordWindow(kManageWindow);
    if (!manage)
        return;
    // A running timer leaves only the cancel button and the time; otherwise the unlock and change
    // buttons show instead.
    const bool waiting = page->getUnlocktimer() != 0;
    for (const char* name : {"Button11", "Button12"})
        if (UI* e = manage->findUI(name))
            e->setVisible(!waiting);
    for (const char* name : {"Button13", "Time"})
        if (UI* e = manage->findUI(name))
            e->setVisible(waiting);
    openCentred(manage);
}

// A refused form keeps what was typed, so the player can correct it. After sending, the boxes are
// emptied but the window stays open until passwordResultShown gets 0.
void SetStorageBagPassWord(UI*, void*)
{
    UI* set = storage()->getPasswordWindow(kSetWindow);
    const std::string first = boxText(set, "LoginInputBox1");
    const std::string second = boxText(set, "LoginInputBox2");
    if (const int refusal = storagePasswordRefusal(first, second)) {
        okBox(refusal);
        return;
    }
    pk::RequestChangeStorageBagPassWord request;
    request.newPassword = first;
    // Mode 0 sets a first password; ModificationPassword sends the same request with mode 1 and
    // the old password.
    request.mode = 0;
    request.Send();
    emptyBoxes(set, {"LoginInputBox1", "LoginInputBox2"});
}

void ModificationPassword(UI*, void*)
{
    ItemPage* page = storage();
    // The management window is closed before the check, so it goes even when the new password is
    // refused.
    uiparts::closePanel(page->getPasswordWindow(kManageWindow));
    UI* change = page->getPasswordWindow(kChangeWindow);
    const std::string fresh = boxText(change, "LoginInputBox2");
    const std::string again = boxText(change, "LoginInputBox3");
    if (const int refusal = changedPasswordRefusal(fresh, again)) {
        okBox(refusal);
        return;
    }
    pk::RequestChangeStorageBagPassWord request;
    // The old password is not tested here; it goes along in the request as typed.
    request.oldPassword = boxText(change, "LoginInputBox1");
    request.newPassword = fresh;
    request.mode = 1;
    request.Send();
    emptyBoxes(change, {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"});
}

// Sends the entry without a check of its form. The box is emptied at once, while the window closes
// only when passwordResultShown gets 10.
void OnBtnDefinePassword(UI*, void*)
{
    UI* enter = storage()->getPasswordWindow(kEnterWindow);
    pk::PlayerImportPassWord request;
    request.password = boxText(enter, "LoginInputBox1");
    request.kind = 0;
    request.Send();
    emptyBoxes(enter, {"LoginInputBox1"});
}

// Opens beside the management window, which ModificationPassword closes once Yes is pressed.
void ShowModificationPassWord_ui(UI*, void*)
{
    UI* change = storage()->getPasswordWindow(kChangeWindow);
    openCentred(change);
    bindYes(change, ModificationPassword);
}

void UnlockingPassWord(UI*, void*)
{
    UI* manage = storage()->getPasswordWindow(kManageWindow);
    // Written before the player has confirmed, in the form writeUnlockTime uses; that method would
    // give the same 71 for a timer from 255600 to 259199.
    if (UI* time = uiparts::part(manage, "Time"))
        time->setText(texts()->GetText(236) + "71" + texts()->GetText(109));
    uiparts::closePanel(manage);
    // The unlock request itself is sent by the box's callback, and only for result 1.
    MessageBoxUI::UIMessageBox(texts()->GetText(36), texts()->GetText(89), 3, MSGBoxOnUNLOCKINGPASSWORD, nullptr,
                               nullptr);
}

void CancelUnlockingPassWord(UI*, void*)
{
    MessageBoxUI::UIMessageBox(texts()->GetText(36), texts()->GetText(238), 3, MSGBoxOnCancelUNLOCKINGPASSWORD, nullptr,
                               nullptr);
}

void MSGBoxOnUNLOCKINGPASSWORD(enMSG result, void*, void*)
{
    if (result != 1)
        return;
    pk::RequestUnlockingStorageBagPassWord request;
    request.kind = 0;
    request.Send();
}

// The management window stays open behind the question and closes only on result 1, just before
// the request goes out.
void MSGBoxOnCancelUNLOCKINGPASSWORD(enMSG result, void*, void*)
{
    if (result != 1)
        return;
    uiparts::closePanel(storage()->getPasswordWindow(kManageWindow));
    pk::RequestCancelUnlockingStorageBagPassWord request;
    request.kind = 0;
    request.Send();
}

// One handler serves all four windows by closing the parent of the pressed button. The set and
// change windows are emptied here because opening them does not do it; the entry window is emptied
// by showImportPassWordUI.
void CloseStorageBagPasswordUIs(UI* ui, void*)
{
    if (UI* window = ui ? dynamic_cast<UI*>(ui->getParent()) : nullptr)
        uiparts::closePanel(window);
    ItemPage* page = storage();
    emptyBoxes(page->getPasswordWindow(kSetWindow), {"LoginInputBox1", "LoginInputBox2"});
    emptyBoxes(page->getPasswordWindow(kChangeWindow), {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"});
}
