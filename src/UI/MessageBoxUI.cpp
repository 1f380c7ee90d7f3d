/*
 * Creates numbered dialog windows and routes their button clicks back to the code that asked for
 * them. The shorter UIMessageBox forms fill in defaults and end in the longest one, which builds
 * the box, lists it and wires its buttons. A click goes through press to the callback and then to
 * deleteBox, which unlists, closes and frees the box. The list decides whether a box pointer may
 * still be used, so a box must leave it before it is deleted.
 */
#include "UI/MessageBoxUI.h"

#include <algorithm>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"

// Counts up even when a window fails to load, so a number is not handed out again.
int MessageBoxUI::m_iCounter = 1;
std::vector<MessageBoxUI*> MessageBoxUI::m_Boxs;

namespace {

constexpr float kFontSize = 24.f;
constexpr int kAlignment = 17;

// A label of the host's size, added to the host; null without a host.
UIText* labelIn(UI* host, const std::string& text)
{
    if (!host)
        return nullptr;
    UIText* label = UIText::initUITextWithString(
        text, kFontSize, eng::Size(float(host->getWidth()), float(host->getHeight())), kAlignment, true);
    if (label)
        host->addChild(label);
    return label;
}

// Null when the box has left the list in the meantime.
MessageBoxUI* findByIndex(const std::vector<MessageBoxUI*>& boxes, int index)
{
    auto it =
        std::find_if(boxes.begin(), boxes.end(), [index](const MessageBoxUI* b) { return b->GetIndex() == index; });
    return it == boxes.end() ? nullptr : *it;
}

}  // namespace

MessageBoxUI::~MessageBoxUI() { UIManager::Instance()->setOnlyMessage(nullptr); }

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type)
{
    // Without a callback a wired button simply removes the box.
    return UIMessageBox(std::move(title), std::move(text), type, nullptr, CText::Instance()->GetText(kYesText),
                        CText::Instance()->GetText(kNoText), nullptr, nullptr);
}

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type, std::string yesCaption,
                               std::string noCaption)
{
    return UIMessageBox(std::move(title), std::move(text), type, nullptr, std::move(yesCaption), std::move(noCaption),
                        nullptr, nullptr);
}

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback, void* userData,
                               void* extra)
{
    return UIMessageBox(std::move(title), std::move(text), type, callback, CText::Instance()->GetText(kYesText),
                        CText::Instance()->GetText(kNoText), userData, extra);
}

UI* MessageBoxUI::UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback,
                               std::string yesCaption, std::string noCaption, void* userData, void* extra)
{
    auto* box = new MessageBoxUI();
    box->m_index = m_iCounter++;
    box->m_fun = callback;
    box->m_userData = userData;

    UIManager* manager = UIManager::Instance();
    // The index lets several boxes of the same layout be open together, and close() uses it to
    // remove exactly this window.
    UI* window = manager->loadUIWithIndex(kLayout, box->m_index, true, 0);
    if (!window) {
        Log::GetInstance()->error_out("MessageBoxUI: %s does not load; box %d not shown", kLayout, box->m_index);
        delete box;
        return nullptr;
    }
    // Listed only once its window has loaded, so the failure path above can delete the box without
    // touching the list.
    m_Boxs.push_back(box);
    manager->setOnlyMessage(window);
    preparePanelWindow(window, {.open = true});

    // Held while the box lives, so that closing it never meets a window the
    // scene already let go.
    window->retain();
    box->m_window = window;
    window->setUserData(box);
    window->setMonopolizeTouch(true);

    UI* yes = window->findUI("YES");
    UI* no = window->findUI("NO");
    if (yes)
        yes->setText(yesCaption);
    if (no)
        no->setText(noCaption);
    box->m_titleLabel = labelIn(window->findUI("Title"), title);
    box->m_textLabel = labelIn(window->findUI("textBox"), text);
    // A missing element is logged but does not stop the box: the null checks around the buttons
    // and labels let the rest be shown.
    if (!yes || !no || !box->m_titleLabel || !box->m_textLabel)
        Log::GetInstance()->error_out("MessageBoxUI: %s lacks YES, NO, Title or textBox", kLayout);

    // The caller's two pointers travel separately: userData is kept in the box, while extra is
    // bound to the click event. The button's own user data is the box, which is how press finds
    // it. A type other than 1 and 3 gets no events, so such a box stays until deleteBox or
    // deleteAllBox.
    if (type == 1 && yes) {
        yes->setEvent(TE_CLICK, &MessageBoxUI::OnBtnYes, extra);
        yes->setUserData(box);
        yes->setVisible(true);
        if (no)
            no->setVisible(false);
        yes->setPositionX(-66.f);
    } else if (type == 3 && yes && no) {
        yes->setEvent(TE_CLICK, &MessageBoxUI::OnBtnYes, extra);
        no->setEvent(TE_CLICK, &MessageBoxUI::OnBtnNo, extra);
        yes->setUserData(box);
        no->setUserData(box);
        yes->setVisible(true);
        no->setVisible(true);
        yes->setPositionX(-182.f);
        no->setPositionX(52.f);
    }
    return window;
}

void MessageBoxUI::press(UI* button, void* extra, enMSG result)
{
    auto* pressed = button ? static_cast<MessageBoxUI*>(button->getUserData()) : nullptr;
    // The pointer is compared with the list before it is followed, so a box that is no longer
    // listed is ignored.
    if (!pressed || std::find(m_Boxs.begin(), m_Boxs.end(), pressed) == m_Boxs.end())
        return;
    // The callback may close every box and open new ones: the box is found
    // again by its index, which no other box ever has.
    const int index = pressed->m_index;
    // Runs while the box is still open and listed. Afterwards "pressed" may be dangling: if the
    // callback clears box 5 and opens box 6, the search for 5 finds nothing and box 6 stays, even
    // if it reuses the same memory.
    if (pressed->m_fun)
        pressed->m_fun(result, pressed->m_userData, extra);
    if (MessageBoxUI* box = findByIndex(m_Boxs, index))
        deleteBox(box);
}

void MessageBoxUI::OnBtnYes(UI* button, void* extra) { press(button, extra, MSG_YES); }

void MessageBoxUI::OnBtnNo(UI* button, void* extra) { press(button, extra, MSG_NO); }

void MessageBoxUI::close()
{
    // A second call does nothing, so the reference taken at creation is given back once.
    if (!m_window)
        return;
    CMainUIOpenCloseHandle::instance()->DelHandleUI(m_window);
    UIManager::Instance()->removeUI(kLayout, m_index);
    // Gone at once: the manager takes the window out in a later update, and
    // until then it neither shows nor takes touches, and its buttons no
    // longer lead to this box.
    m_window->eng::Node::setVisible(false);
    m_window->setUserData(nullptr);
    for (const char* name : {"YES", "NO"})
        if (UI* button = m_window->findUI(name))
            button->setUserData(nullptr);
    // Last, because this may be the final reference and the lines above still use the window.
    m_window->release();
    m_window = nullptr;
}

// Does not run the box's callback; only a button press does. The pointer may be stale, so it is
// not followed until it is found in the list.
void MessageBoxUI::deleteBox(MessageBoxUI* box)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    auto it = std::find(m_Boxs.begin(), m_Boxs.end(), box);
    if (it == m_Boxs.end())
        return;
    m_Boxs.erase(it);
    box->close();
    delete box;
}

void MessageBoxUI::deleteAllBox()
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    std::vector<MessageBoxUI*> boxes;
    // The list is emptied before the first box is closed, so code reached from the loop finds no
    // box that is about to be deleted, and cannot change the vector being walked.
    boxes.swap(m_Boxs);
    for (MessageBoxUI* box : boxes) {
        box->close();
        delete box;
    }
}
