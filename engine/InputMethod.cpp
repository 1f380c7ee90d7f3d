/*
 * Clients register with one shared InputMethod in their constructor and leave it in their
 * destructor, and their own attach and detach calls are forwarded there. Attaching or detaching
 * asks first, then updates m_attached, then calls the did-hook. Typed text and deletions go to
 * m_attached only, while keyboard movement walks the whole client list.
 */
#include "engine/InputMethod.h"

#include <algorithm>

#include "engine/LazyInstance.h"

namespace eng {

InputMethodClient::InputMethodClient() { InputMethod::instance().join(this); }

InputMethodClient::~InputMethodClient() { InputMethod::instance().forget(this); }

bool InputMethodClient::attachWithIME() { return InputMethod::instance().attach(this); }

bool InputMethodClient::detachWithIME() { return InputMethod::instance().detach(this); }

bool InputMethodClient::isAttachedWithIME() const { return InputMethod::instance().getAttached() == this; }

InputMethod& InputMethod::instance() { return lazyInstance<InputMethod>(); }

bool InputMethod::attach(InputMethodClient* client)
{
    if (!client)
        return false;
    if (m_attached == client)
        return true;
    // The newcomer is asked before the holder, so a refusal by either leaves the attachment as it
    // was.
    if (!client->canAttachWithIME())
        return false;
    // The holder lets go first; the keyboard stays up for the newcomer.
    if (InputMethodClient* holder = m_attached) {
        if (!holder->canDetachWithIME())
            return false;
        // Cleared before the hook, in which the old holder already sees itself as not attached.
        m_attached = nullptr;
        holder->didDetachWithIME();
    }
    m_attached = client;
    switchKeyboard(true);
    client->didAttachWithIME();
    return true;
}

bool InputMethod::detach(InputMethodClient* client)
{
    if (!client || m_attached != client)
        return false;
    if (!client->canDetachWithIME())
        return false;
    m_attached = nullptr;
    switchKeyboard(false);
    client->didDetachWithIME();
    return true;
}

void InputMethod::join(InputMethodClient* client) { m_clients.push_back(client); }

// Calls no client hooks: this runs from the base destructor, when the derived part is already
// gone.
void InputMethod::forget(InputMethodClient* client)
{
    // Cleared in place: a report walking the list skips it.
    std::replace(m_clients.begin(), m_clients.end(), client, static_cast<InputMethodClient*>(nullptr));
    if (m_attached != client)
        return;
    m_attached = nullptr;
    switchKeyboard(false);
}

template <class Report>
void InputMethod::toEveryClient(Report report)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), nullptr), m_clients.end());
    // Clients made by a report take part from the next one.
    const size_t count = m_clients.size();
    // Indexed rather than iterated, because a client made inside a report is appended and may
    // reallocate the list.
    for (size_t i = 0; i < count && i < m_clients.size(); ++i)
        if (InputMethodClient* client = m_clients[i])
            report(client);
}

void InputMethod::switchKeyboard(bool open)
{
    // On a handover between clients the flag is already true, so the platform is not told to open
    // again.
    if (m_keyboardShown == open)
        return;
    m_keyboardShown = open;
    if (m_keyboard)
        m_keyboard(open);
}

void InputMethod::insertText(const std::string& text)
{
    if (m_attached && !text.empty())
        m_attached->insertText(text.data(), text.size());
}

void InputMethod::deleteBackward()
{
    if (m_attached)
        m_attached->deleteBackward();
}

void InputMethod::keyboardWillShow(const KeyboardInfo& info)
{
    toEveryClient([&info](InputMethodClient* client) { client->keyboardWillShow(info); });
}

void InputMethod::keyboardWillHide(const KeyboardInfo& info)
{
    toEveryClient([&info](InputMethodClient* client) { client->keyboardWillHide(info); });
}

void InputMethod::reset()
{
    // No hook is called, and m_clients stays, since living clients join only in their constructor.
    m_attached = nullptr;
    m_keyboardShown = false;
    m_keyboard = nullptr;
}

}  // namespace eng
