// What the chat's parts share: the hero's name, texts and tips, elements found by
// name with a log line for a missing one, and user values of callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UI.h"
#include "UI/UIParts.h"

namespace chat {

// The hero's name, empty without a hero.
std::string heroName();

// A direct child of the element by name; a missing one logs a line naming
// what needs it (null parent: null, no line).
UI* part(UI* parent, const char* name, const char* needer);
// The same without a line (for the elements the layouts may leave out),
// shown or hidden, and a callback bound with a small number.
using uiparts::bind;
using uiparts::part;
using uiparts::show;

inline void* userValue(intptr_t value) { return reinterpret_cast<void*>(value); }
inline int valueOf(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }

// Masks the forbidden words in the text runs of chat markup; tags stay as
// they are.
void maskForbidden(std::string& markup);

}  // namespace chat
