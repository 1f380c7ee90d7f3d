/*
 * Forwards calls to a UI element or to the CMainUIOpenCloseHandle singleton once the pointer has
 * been tested, so a screen can pass a look-up's result straight in. The edit box helpers share one
 * typed look-up, so an element of another type counts as missing.
 */
#include "UI/UIParts.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIEditNew.h"
#include "engine/Director.h"

namespace uiparts {

UI* part(const UI* parent, std::string_view name) { return parent ? parent->findUI(name) : nullptr; }

// The null test must come first, as building a string_view from a null pointer is undefined.
UI* part(const UI* parent, const char* name) { return name ? part(parent, std::string_view(name)) : nullptr; }

void show(UI* element, bool visible)
{
    if (element)
        element->setVisible(visible);
}

void setText(UI* element, const std::string& text, int fontSize)
{
    if (element)
        element->setText(text, fontSize);
}

void bind(UI* element, int kind, UIEventFun fun, intptr_t value)
{
    // The number travels as the pointer's own value, so the callback must read it back through
    // value() and never dereference it.
    if (element)
        element->setEvent(TEventType(kind), fun, reinterpret_cast<void*>(value));
}

void bind(UI* element, int kind, UIEventCall call)
{
    if (element)
        element->setEvent(TEventType(kind), std::move(call));
}

intptr_t value(void* userData) { return reinterpret_cast<intptr_t>(userData); }

void openCentred(UI* window)
{
    if (!window)
        return;
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void openPanel(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void closePanel(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void bindYes(UI* window, UIEventFun fun)
{
    if (UI* yes = part(window, "YES"))
        yes->setEvent(TE_TOUCH_DOWN, fun, nullptr);
}

UIEditNew* editBox(UI* window, std::string_view name) { return find<UIEditNew>(window, name); }

std::string boxText(UI* window, std::string_view name)
{
    UIEditNew* edit = editBox(window, name);
    // An empty box and a missing one give the same result.
    return edit ? edit->getText() : std::string();
}

void emptyBoxes(UI* window, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (UIEditNew* edit = editBox(window, name))
            edit->setText("");
}

}  // namespace uiparts
