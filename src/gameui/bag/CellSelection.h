// Item cells with at most one of them selected, by index: what the bag's
// pages and the side bag share. The selected cell carries the selection
// mark; the screens show the selection frame themselves.
#pragma once

#include <vector>

#include "gameui/bag/ItemCell.h"

class CellSelection {
public:
    bool isValidCell(int index) const { return index >= 0 && index < static_cast<int>(m_cells.size()); }
    ItemCell* getCell(int index) { return isValidCell(index) ? &m_cells[index] : nullptr; }
    int getSelectedIndex() const { return m_selectedIndex; }
    ItemCell* getSelectedCell() { return getCell(m_selectedIndex); }

protected:
    // True for one of these cells at its own index.
    bool holds(ItemCell* cell) { return getCell(cell->getCell()) == cell; }
    // Unmarks the selected cell and forgets the selection.
    void clearSelection()
    {
        if (ItemCell* old = getSelectedCell())
            old->setSelected(false);
        m_selectedIndex = -1;
    }
    // Unmarks the selected cell and selects this one, marked when `mark`.
    void select(ItemCell* cell, bool mark)
    {
        if (ItemCell* old = getSelectedCell())
            old->setSelected(false);
        m_selectedIndex = cell->getCell();
        if (mark)
            cell->setSelected(true);
    }

    std::vector<ItemCell> m_cells;
    int m_selectedIndex = -1;
};
