// What the screens share to reach and wire their windows' elements: look-ups
// and setters that take a missing element (null) as nothing to do, callback
// binding with a small number as user value or with a callable, the panel
// registry's opening and closing, and edit boxes by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "UI/UI.h"

class UIEditNew;

namespace uiparts {

// The direct child of that name, or null (also for a null parent or name).
UI* part(const UI* parent, std::string_view name);
UI* part(const UI* parent, const char* name);
// The element at a path of names ("List/Row") below root, or null (also for a
// null root, a missing step or an element that is not a T).
template <class T = UI>
T* find(const UI* root, std::string_view path)
{
    return root ? root->find<T>(path) : nullptr;
}

void show(UI* element, bool visible);
void setText(UI* element, const std::string& text, int fontSize);
// A callback with a small number as its user value, or a callable.
void bind(UI* element, int kind, UIEventFun fun, intptr_t value = 0);
void bind(UI* element, int kind, UIEventCall call);
intptr_t value(void* userData);

// Opens a registered panel at the centre of the screen.
void openCentred(UI* window);
void openPanel(UI* window);
void closePanel(UI* window);
// A window's "YES" button runs fun when touched.
void bindYes(UI* window, UIEventFun fun);

// The window's edit box of that name, or null; what it holds ("" without it).
UIEditNew* editBox(UI* window, std::string_view name);
std::string boxText(UI* window, std::string_view name);
// Empties the window's boxes of those names.
void emptyBoxes(UI* window, std::initializer_list<const char*> names);

}  // namespace uiparts
