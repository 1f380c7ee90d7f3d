// The item tooltip window.
#pragma once

#include "engine/Geometry.h"

class ItemCell;

class ItemTipsUI {
public:
    // The one ItemTipsUI, created on first use.
    static ItemTipsUI* instance();

    // Drops the window.
    void unInit();

    // The cell form: shows the tooltip of the cell's item beside the cell
    // and records the item; a null cell, or one without item data, hides it
    // and clears the record.
    void setSelectedCell(ItemCell* cell, bool withResolve);
    // The item-id form: the tooltip of an item definition beside the
    // rectangle; id 0 hides it. Either way the record is cleared.
    void setSelectedCell(int itemId, const eng::Rect& rect);
    // The identifier of the client item the cell form shows, 0 for none.
    int getSelectedItemIdentifier() const { return m_selectedIdentifier; }

private:
    int m_selectedIdentifier = 0;
};
