// What the shop screens share: item pictures and names in their quality
// colour, the boxes and tips of the text table, and a monotonic clock with the
// requests that wait for an answer on it.
#pragma once

#include <cstdint>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
struct ItemData;

namespace shopui {

// Hides the item tooltip.
void hideTips();
// The item tooltip of an item beside an element, of the element's size or the given one.
void tipsBeside(int itemId, UI* element, int width = -1, int height = -1);

// A box with title 36 and an OK button.
void okBox(int textId);
void okBoxText(const std::string& text);
// A box with title 36, yes and no.
void askBox(const std::string& text, MessageBoxFun answer, void* user1 = nullptr, void* user2 = nullptr);

// "Icon/ItemIcon/<icon file>", "UI/Res/ItemLevel<q>.png" ("" for quality 0).
std::string iconPath(const ItemData& data);
std::string qualityFrame(int quality);
// The name in the colour of an item quality: "<C=r,g,b>name</C>", white
// without a colour row; bracketed "[name]" with the second form. The name is
// escaped: it shows as the characters it holds.
std::string qualityName(int quality, const std::string& name);
std::string qualityBracketName(int quality, const std::string& name);
// The same colour head alone: "<C=r,g,b>".
std::string qualityHead(int quality);
// A plain element of that size showing a picture, ignoring touches; autoreleased.
UI* picture(const char* name, int width, int height, const std::string& path);
// A picture element holding an item's icon with its quality frame as sub-image 1.
void showItemIcon(UI* icon, const ItemData& data);

// The engine's "Assert error" box for a window or row whose root is missing:
// "<source> function:<function> line:<line>".
void assertBox(const char* source, const char* function, int line);

// Milliseconds of a monotonic clock; tests set their own.
using Clock = int64_t (*)();
int64_t nowMs();
void setClock(Clock clock);

}  // namespace shopui

// A request waiting for its answer: set when it leaves, cleared by its answer,
// and counted as cleared once the waiting indicator's time is over.
class PendingRequest {
public:
    static constexpr int64_t kTimeoutMs = 10000;

    void start() { m_deadline = shopui::nowMs() + kTimeoutMs; }
    void clear() { m_deadline = 0; }
    bool isSet() const { return m_deadline != 0 && shopui::nowMs() < m_deadline; }

private:
    int64_t m_deadline = 0;
};
