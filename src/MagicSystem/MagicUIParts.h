// What the artifact screens share: the page builder, the "Assert error" box,
// texts, the hero's level, elements made in code and the item pictures of a place.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UI.h"
#include "UI/UIParts.h"
#include "common/util/CheckedFormat.h"

struct ItemData;

// A free-standing element tree of the layout (not registered with the UI
// manager), autoreleased; null for a null name or a layout that cannot be read.
UI* getUIByName(const char* layoutName);

namespace magicui {

// The engine's box titled "Assert error": "<source> function:<function> line:<line>".
void assertBox(const char* source, const char* function, int line);

// Loads the atlases the artifact screens and the wardrobe draw from.
void loadPictures();
int heroLevel();

using uiparts::part;
inline void shown(UI* ui, bool on)
{
    if (ui)
        ui->setVisible(on);
}
inline void onClick(UI* ui, UIEventFun fun, void* data = nullptr)
{
    if (ui)
        ui->setEvent(TE_CLICK, fun, data);
}

// A plain element (type 4) of that size, at (x, y) in the parent when there is one.
UI* element(UI* parent, int width, int height, float x, float y, int tag = -1, int type = 4);
// A text element sized to its text, at (x, y) of the parent with the tag.
UI* label(UI* parent, const std::string& text, float x, float y, int tag, int fontSize = 20);
// A bar clipped to (0, 0, width, its height).
void clip(UI* bar, float width);

// The "<C=r,g,b>name</C>" of an item's name in its quality colour, or the
// plain name without a colour record; the name (the server may send it)
// shows as written.
std::string qualityName(const ItemData& item);
// A card's gold name: orange, with text 1250 in brackets.
std::string goldName(const std::string& name);
// The element's rectangle on the screen.
eng::Rect screenRect(const UI* ui);

inline void* dataOf(long long value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
inline int valueOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

}  // namespace magicui
