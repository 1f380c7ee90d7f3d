#include "gameui/bag/CItemGetUI.h"

CItemGetUI* CItemGetUI::instance()
{
    static CItemGetUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CItemGetUI::init()
{
    // TODO: filled in with the bag screens: build the window.
    m_bInit = true;
}

void CItemGetUI::unInit()
{
    // TODO: filled in with the bag screens.
}

void CItemGetUI::addExpAndMoney(int, int, int)
{
    // TODO: filled in with the bag screens.
}

void CItemGetUI::addItem(int, int)
{
    // TODO: filled in with the gain popup: queue the item's gain line.
}
