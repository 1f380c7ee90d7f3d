// What the couple's three small windows share: a window loaded hidden as a
// top window, registered with the panel registry (sliding down, not exclusive).
#pragma once

#include <string>

#include "UI/UIParts.h"

class UI;

namespace marriage {

// Loads the layout hidden and registers it; null (with a log line) when it does not load.
UI* loadWindow(const char* layout, bool monopolize);
using uiparts::closePanel;
using uiparts::openPanel;
using uiparts::part;

}  // namespace marriage
