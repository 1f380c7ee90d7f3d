// What the acupoint window's pages share: bag lists of jewels, cell icons
// with their lock pictures, the assertion box, tips and texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ClientItem;
class UI;
struct ItemData;

namespace acupoint {

constexpr int kJewelItemType = 5;
constexpr int kBagCells = 108;

// The engine's message box titled "Assert error": a required element is missing.
void assertBox(const char* file, const char* function, int line);
// The child, or null with the assertion box.
UI* required(UI* parent, const std::string& name, const char* file, const char* function, int line);
void onClick(UI* ui, void (*fun)(UI*, void*), void* data = nullptr);
inline void* indexPointer(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }
inline int pointerIndex(void* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }

// A plain element of that size, alignment code 4, ignoring touches.
UI* plainElement(int width, int height);
// A cell's icon of that size at (5, 5) with a 24 x 24 lock picture
// "ItemBindLockIcon" at (4, 4) inside it (none when withLock is false); both hidden.
UI* addCellIcon(UI* cell, int size, bool withLock, UI** lock);
// Shows an item definition on an icon: "Icon/ItemIcon/<icon>" and the quality frame as sub-image 1.
void showItemIcon(UI* icon, const ItemData* data);

// The bag item of a bag cell index + 1 (0: none).
ClientItem* bagItem(int bagCellPlusOne);

// Walks the bag page's cells 0 to 107 and fills up to `count` list cells with
// the items `accept` takes: icon, "%d" count, quality frame, lock when bound;
// `bagCells[i]` becomes the bag cell index + 1. The rest are emptied.
void fillBagCells(int count, UI* const* icons, UI* const* locks, int* bagCells,
                  const std::function<bool(const ItemData&)>& accept);

// The item's name in its quality colour, or "" for none.
std::string colouredName(const ClientItem* item);

}  // namespace acupoint
