/*
 * Keeps delegates in order of registration and passes each key event to them through forEach. That
 * walks a copy of the list whose entries are shared with the list itself, so callbacks may add or
 * remove delegates while it runs.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/Director.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate || hasDelegate(delegate))
        return;
    m_entries.push_back(std::make_shared<Entry>(Entry{delegate}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Marked as well as erased: a walk in progress still holds the entry in its copy and skips
        // it by this flag.
        if ((*it)->delegate == delegate) {
            (*it)->removed = true;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void KeypadDispatcher::removeAllDelegates()
{
    for (auto& e : m_entries)
        e->removed = true;
    m_entries.clear();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [delegate](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

template <class F>
bool KeypadDispatcher::forEach(F call)
{
    // A delegate added by a callback, or removed and added again, has an entry outside this copy
    // and is first called for the next event.
    const std::vector<std::shared_ptr<Entry>> entries(m_entries);
    bool any = false;
    for (const auto& e : entries) {
        if (e->removed)
            continue;
        any = true;
        call(e->delegate);
    }
    return any;
}

bool KeypadDispatcher::dispatchKey(Key key)
{
    return forEach([key](KeypadDelegate* d) {
        if (key == Key::Back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
    });
}

bool KeypadDispatcher::dispatchDirection(eDirection direction, bool pressed)
{
    return forEach([direction, pressed](KeypadDelegate* d) {
        if (pressed)
            d->keyDirectionClicked(direction);
        else
            d->keyDirectionReleased(direction);
    });
}

}  // namespace eng
