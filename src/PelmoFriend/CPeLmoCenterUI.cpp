/*
 * Shows the player's platform account in a small window and offers platform logout, game-account
 * deletion and the customer-service page. The window is found or loaded on first use, and its
 * buttons reach the object through free functions that get it as user data. Deletion passes
 * through a yes/no question before its request is sent, while the logout button goes straight to
 * the platform bridge. The friend window's uninit() also resets this one.
 */
#include "PelmoFriend/CPeLmoCenterUI.h"

#include "CustomerCenter/CustomerCenter.h"
#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPeLmoUserAgreementUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "protocol/pk_player_pelmo.h"

namespace {

// Unchecked cast: init() must register this object as the user data of the handlers below.
CPeLmoCenterUI* of(void* data) { return static_cast<CPeLmoCenterUI*>(data); }
void s_onBtn_Unregister_Click(UI*, void* d)
{
    if (auto* w = of(d))
        w->onBtn_Unregister_Click();
}
void s_onBtn_ClearAccount_Click(UI*, void* d)
{
    if (auto* w = of(d))
        w->onBtn_ClearAccount_Click();
}
void s_onBtn_PLCenter_Click(UI*, void* d)
{
    if (of(d))
        CustomerCenter::instance()->open();
}
void s_onBtn_CloseMenuButton_Click(UI*, void* d)
{
    if (auto* w = of(d))
        w->close();
}
// The widget has a handler, but a click on it does nothing.
void s_onBtn_null1_Click(UI*, void*) {}

// Any answer other than MSG_YES leaves the account alone.
void onClearComfirm(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPeLmoCenterUI::instance()->clearAccount();
}

}  // namespace

CPeLmoCenterUI* CPeLmoCenterUI::instance() { return &Singleton<CPeLmoCenterUI>::instance(); }

bool CPeLmoCenterUI::isShown() const { return m_window && m_window->isVisible(); }

// If the layout cannot be loaded, m_window stays null and the next open() or close() tries again.
void CPeLmoCenterUI::init()
{
    // A window registered under the name is taken as it is.
    UI* found = UIManager::Instance()->findUI(kLayout);
    m_window = found ? preparePanelWindow(found) : loadPanelWindow(kLayout);
    if (!m_window)
        return;
    struct Button {
        UI** slot;
        const char* name;
        void (*handler)(UI*, void*);
    };
    // Pairs each member with its widget name and handler, so one loop can do the wiring. The names
    // do not follow the order on the left: "Button3" is the deletion button and "Button1" the
    // service button.
    const Button buttons[] = {
        {&m_cancellation, "Cancellation", s_onBtn_Unregister_Click},
        {&m_clearButton, "Button3", s_onBtn_ClearAccount_Click},
        {&m_serviceButton, "Button1", s_onBtn_PLCenter_Click},
        {&m_closeButton, "CloseMenuButton", s_onBtn_CloseMenuButton_Click},
        {&m_null1, "null1", s_onBtn_null1_Click},
    };
    for (const Button& b : buttons) {
        *b.slot = m_window->findUI(b.name);
        // A widget the layout lacks leaves its member null and gets no event.
        if (*b.slot)
            (*b.slot)->setEvent(TE_CLICK, b.handler, this);
    }
    if (!m_serviceButton) {
        char message[512];
        checkedFormatTo(message, sizeof message, "%s function:%s line:%d", "PelmoFriend/PeLmoCenterUI", "init",
                        __LINE__);
        eng::MessageBox::show(message, "Assert error");
    }
}

void CPeLmoCenterUI::open()
{
    if (!m_window)
        init();
    if (!m_window || m_window->isVisible())
        return;
    // Written at each opening and before the window is shown, so it follows a change of account.
    if (UI* account = m_window->findUI("Account"))
        account->setText(MarkupEscape(CPeLmoSDK::instance()->getSelfInfo()->user_id), 20, 18);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
}

void CPeLmoCenterUI::close()
{
    // Looks the window up even when this object has not opened it, so one already registered under
    // the layout name can be closed too.
    if (!m_window)
        init();
    if (m_window && m_window->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CPeLmoCenterUI::clearAccount()
{
    pk::U2GS_ClearUser request{};
    request.unused = 0;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Only forgets the pointers; the window itself is not destroyed here. The next open() finds or
// loads it again and sets the events anew.
void CPeLmoCenterUI::uninit()
{
    m_window = m_cancellation = m_clearButton = m_serviceButton = m_closeButton = m_null1 = nullptr;
}

void CPeLmoCenterUI::onBtn_Unregister_Click()
{
    CWaitingUI::instance()->Open();
    // Reset before the platform is called, so it happens whatever the platform answers.
    CPeLmoUserAgreementUI::resetAgreementConfig();
    CPeLmoSDK::instance()->unregiste();
}

// Only asks; clearAccount() runs from onClearComfirm() after a yes.
void CPeLmoCenterUI::onBtn_ClearAccount_Click()
{
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(1644), 3, onClearComfirm,
                               nullptr, nullptr);
}
