#include "gameui/bag/ItemTipsUI.h"

#include "gameui/bag/ItemCell.h"

ItemTipsUI* ItemTipsUI::instance()
{
    static ItemTipsUI object;
    return &object;
}

void ItemTipsUI::unInit()
{
    // TODO: filled in with the bag screens: clear the window's references.
    m_selectedIdentifier = 0;
}

void ItemTipsUI::setSelectedCell(ItemCell* cell, bool)
{
    // TODO: filled in with the item tooltip: fill "Tips1.ui" for the item and place it by the cell.
    m_selectedIdentifier = cell && cell->getItemData() ? cell->getIdentifier() : 0;
}

void ItemTipsUI::setSelectedCell(int, const eng::Rect&)
{
    // TODO: filled in with the item tooltip: fill it from the item table and place it by the rectangle (id 0 hides it).
    // Whether shown or hidden, it no longer shows a cell's item.
    m_selectedIdentifier = 0;
}
