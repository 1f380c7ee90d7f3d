// What the pet and mount screens share: elements made in code, texts set
// in their boxes, the item and head pictures and the bag.
#pragma once

#include <string>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "common/util/CheckedFormat.h"

struct ItemData;
struct PetData;
struct PlayerPetData;

namespace petui {

// A plain drawable element (type 4) of that size and name, no picture and
// no text, placed at (x, y) in the parent, hidden and letting touches
// through when asked; added to the parent when there is one.
UI* drawable(UI* parent, const char* name, int width, int height, int x, int y, bool hidden = true,
             bool ignoreTouch = true);

using uiparts::part;
inline void shown(UI* ui, bool on)
{
    if (ui)
        ui->setVisible(on);
}
inline void text(UI* ui, const std::string& t)
{
    if (ui)
        ui->setText(t);
}
inline void text(UI* ui, const std::string& t, int size)
{
    if (ui)
        ui->setText(t, size);
}
void onClick(UI* ui, UIEventFun fun, void* data = nullptr, int sound = -1);
// A bar clipped to width by its own height.
void clipBar(UI* bar, float width);
// "<O=11>+%d</O>" in the bitmap font of the level marks, or an empty text for 0.
void levelMark(UI* icon, int level, bool plus = true);
// The item's icon with its quality frame as sub-image 1.
void itemIcon(UI* icon, const ItemData& item);
// The rectangle of an element on the screen.
eng::Rect screenRect(const UI* ui);

// How many of an item the bag holds.
int bagCount(int itemId);
// The pet table row a pet shows: its own for look 0, the other look's for 1, else none.
const PetData* lookRow(const PlayerPetData& pet);

}  // namespace petui
