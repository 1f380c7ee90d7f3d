/*
 * Shows the user agreement window and keeps the player's answer in the engine's settings store.
 * open() remembers the callback, builds the window on first use, sets the stored answer back to 0
 * and shows the window unticked. A click on the choice element toggles the tick through setAgree,
 * which also enables or disables the agree button. Both buttons end in answer(), which stores the
 * result, closes the window and then calls the callback.
 */
#include "PelmoFriend/CPeLmoUserAgreementUI.h"

#include "CustomerCenter/CustomerCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "engine/SettingsStore.h"

namespace {

void agreementAssert(const char* function, int line)
{
    char message[512];
    checkedFormatTo(message, sizeof message, "%s function:%s line:%d", "PelmoFriend/PeLmoUserAgreementUI", function,
                    line);
    eng::MessageBox::show(message, "Assert error");
}

CPeLmoUserAgreementUI* of(void* data) { return static_cast<CPeLmoUserAgreementUI*>(data); }
void s_onBtn_Agree_Click(UI*, void* d)
{
    if (auto* w = of(d))
        w->onBtn_Agree_Click();
}
void s_onBtn_Refuse_Click(UI*, void* d)
{
    if (auto* w = of(d))
        w->onBtn_Refuse_Click();
}
void s_onChooseAgreement(UI*, void* d)
{
    if (auto* w = of(d))
        w->onChooseAgreement();
}
void s_onBtn_MoreAgreement(UI*, void*) { CustomerCenter::instance()->openLocalFile("agreement.txt"); }
void s_onBtn_MoreUserInfo(UI*, void*) { CustomerCenter::instance()->openLocalFile("user_info.txt"); }

// open() leaves its reset unflushed, while an answer and resetAgreementConfig are flushed to
// storage at once.
void store(int value, bool flush)
{
    eng::SettingsStore* settings = eng::SettingsStore::getInstance();
    settings->setIntegerForKey(CPeLmoUserAgreementUI::kAgreedKey, value);
    if (flush)
        settings->flush();
}

}  // namespace

CPeLmoUserAgreementUI* CPeLmoUserAgreementUI::instance() { return &Singleton<CPeLmoUserAgreementUI>::instance(); }

bool CPeLmoUserAgreementUI::isUserAgreedAgreement() const
{
    // The default -1 stands for no entry. The first query then writes 0, so a fresh install
    // returns false here and later queries read that 0; after answer(1) the result is true.
    const int state = eng::SettingsStore::getInstance()->getIntegerForKey(kAgreedKey, -1);
    if (state == -1) {
        resetAgreementConfig();
        return false;
    }
    return state == 1;
}

void CPeLmoUserAgreementUI::resetAgreementConfig() { store(0, true); }

void CPeLmoUserAgreementUI::init()
{
    // A window registered under the name is taken as it is.
    constexpr PanelSetup kSetup{.monopolize = false};
    UI* found = UIManager::Instance()->findUI(kLayout);
    m_window = found ? preparePanelWindow(found, kSetup) : loadPanelWindow(kLayout, kSetup);
    if (!m_window)
        return;
    // A missing element raises an assert box but the rest is still wired, so later methods test
    // the pointers they use. Dis2 is optional and raises none.
    m_agree = m_window->findUI("Agree");
    m_refuse = m_window->findUI("Refuse");
    m_choose = m_window->findUI("ChooseUI1");
    m_tick = m_window->findUI("NewChoose11");
    m_dis = m_window->findUI("Dis");
    UI* more = m_window->findUI("null2");
    UI* info = m_window->findUI("null3");
    if (m_agree) {
        m_agree->setEvent(TE_CLICK, s_onBtn_Agree_Click, this);
        // Kept as plain text because setAgree wraps it in a colour tag on each change; reading it
        // back from the button would nest the tags.
        m_agreeCaption = m_agree->getText();
    } else {
        agreementAssert("init", __LINE__);
    }
    if (m_refuse)
        m_refuse->setEvent(TE_CLICK, s_onBtn_Refuse_Click, this);
    else
        agreementAssert("init", __LINE__);
    if (m_choose)
        m_choose->setEvent(TE_CLICK, s_onChooseAgreement, this);
    else
        agreementAssert("init", __LINE__);
    if (more)
        more->setEvent(TE_CLICK, s_onBtn_MoreAgreement, this);
    else
        agreementAssert("init", __LINE__);
    if (info)
        info->setEvent(TE_CLICK, s_onBtn_MoreUserInfo, this);
    else
        agreementAssert("init", __LINE__);
    // The tick just displays the state; ignoring touches keeps it from taking clicks meant for
    // ChooseUI1.
    if (m_tick)
        m_tick->setIgnoreTouch(true);
    else
        agreementAssert("init", __LINE__);
    auto fill = [](UI* element, int textId) {
        // The element's own size serves as both text box and clip, so text running over is cut at
        // its edges.
        const eng::Size box(float(element->getWidth()), float(element->getHeight()));
        element->setText(CText::Instance()->GetText(textId), 20, box, 34, true);
        element->SetClip(eng::Rect(0.f, 0.f, box.width, box.height));
    };
    if (m_dis)
        fill(m_dis, 1640);
    else
        agreementAssert("init", __LINE__);
    if (UI* dis2 = m_window->findUI("Dis2"))
        fill(dis2, 1641);
}

void CPeLmoUserAgreementUI::open(void (*callback)(int))
{
    // Replaced even when the window is already shown, so the latest caller gets the answer.
    m_callback = callback;
    if (!m_window)
        init();
    if (!m_window || m_window->isVisible())
        return;
    // Until a button is pressed the player counts as not agreed, even after an earlier yes.
    store(0, false);
    setAgree(false);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
}

bool CPeLmoUserAgreementUI::isOpen() const { return m_window && m_window->isVisible(); }

void CPeLmoUserAgreementUI::close()
{
    if (m_window && m_window->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CPeLmoUserAgreementUI::uninit()
{
    // With m_window cleared, the next open() runs init again.
    m_window = m_agree = m_refuse = m_choose = m_tick = m_dis = nullptr;
    m_callback = nullptr;
}

void CPeLmoUserAgreementUI::setAgree(bool agreed)
{
    if (!m_window || !m_tick)
        return;
    // The tick's visibility is the state itself; onChooseAgreement reads it back to toggle, and
    // there is no separate flag.
    m_tick->setVisible(agreed);
    if (m_window && m_agree) {
        char caption[128];
        checkedFormatTo(caption, sizeof caption, agreed ? "<O=3>%s</O>" : "<O=25>%s</O>", m_agreeCaption);
        m_agree->setText(caption);
        // An unticked window cannot be agreed to by click, since the button ignores touches until
        // the tick shows.
        m_agree->setIgnoreTouch(!agreed);
    }
}

void CPeLmoUserAgreementUI::onChooseAgreement() { setAgree(m_window && m_tick && !m_tick->isVisible()); }

void CPeLmoUserAgreementUI::answer(int result)
{
    // Stored before the callback runs, so a callback that asks isUserAgreedAgreement already sees
    // the new answer.
    store(result, true);
    close();
    if (m_callback)
        m_callback(result);
}
