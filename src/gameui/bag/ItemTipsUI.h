// The item tooltip window.
#pragma once

#include "engine/Geometry.h"

class ItemTipsUI {
public:
    // The one ItemTipsUI, created on first use.
    static ItemTipsUI* instance();

    // Fills the tooltip with the item's static data beside the screen
    // rectangle and shows it (nothing while a guide runs).
    void setSelectedCell(int itemId, const eng::Rect& beside);
    // Drops the window.
    void unInit();
};
