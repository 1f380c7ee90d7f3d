#pragma once
// Hands key presses to every registered delegate, in the order registered.
// Delegates may be added or removed from inside a callback. Main thread only.

#include <memory>
#include <vector>

#include "engine/KeypadDelegate.h"

namespace eng {

class KeypadDispatcher {
public:
    enum class Key { Back, Menu };

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    // Returns whether any delegate was called.
    bool dispatchKey(Key key);
    bool dispatchDirection(eDirection direction, bool pressed);

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    template <class F>
    bool forEach(F call);

    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace eng
