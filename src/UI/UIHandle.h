// A screen's hold on its window: the window while the UI manager holds it.
//
// The manager clears every handle of a window when it takes the window out,
// forgets it (clear) or sees it destroyed, so a handle read after that gives
// null, also when a new window now stands at the old address. A handle of an
// element that is no registered window is cleared when the element is
// destroyed. It stands where a UI* stood: it converts to one, takes one by
// assignment and reaches the window through ->, which needs a live handle.
#pragma once

#include <cstddef>
#include <memory>

class UI;

class UIHandle {
public:
    // Shared by the handles of one window; the manager clears it.
    struct Slot {
        UI* window = nullptr;
    };

    UIHandle() = default;
    UIHandle(std::nullptr_t) {}
    UIHandle(UI* window);
    UIHandle& operator=(std::nullptr_t)
    {
        m_slot.reset();
        return *this;
    }
    UIHandle& operator=(UI* window) { return *this = UIHandle(window); }

    UI* get() const { return m_slot ? m_slot->window : nullptr; }
    operator UI*() const { return get(); }
    UI* operator->() const { return get(); }
    // The element while the window is held, else null: a screen reads its
    // pointers to the window's elements through this.
    template <class T>
    T* live(T* element) const
    {
        return get() ? element : nullptr;
    }

private:
    std::shared_ptr<Slot> m_slot;
};
