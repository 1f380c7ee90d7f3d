// What the mail screens share: elements looked up with a log line when the
// layout lacks them, texts of the text table and the pictures of
// an item definition.
#pragma once

#include <string>

#include "UI/UIParts.h"

class UI;
struct ItemData;

namespace mailui {

using uiparts::part;
// The direct child, with a log line naming the window when it is missing.
UI* need(UI* parent, const std::string& name, const char* window);
void shown(UI* ui, bool on);
// Opens or closes a loaded window through the open/close registry (nothing without one).
void openOrClose(UI* window, bool open);
// A loaded window that shows.
bool isOpen(UI* window);
// "Icon/ItemIcon/<icon>" and "UI/Res/ItemLevel<quality>.png" ("" for quality 0).
std::string iconPath(const ItemData& data);
std::string qualityPath(int quality);
// A plain element made in code: size, name and type, alignment code 4.
UI* element(int w, int h, int type, const std::string& name = std::string());
// Loads the atlases the mail and flower windows draw from (once each).
void loadPictures();
// The server clock in seconds since 1970 (the device clock without a scene).
long long now();

}  // namespace mailui
