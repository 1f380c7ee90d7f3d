#include "gameui/welfare/CSevenDaysUI.h"

CSevenDaysUI* CSevenDaysUI::instance()
{
    static CSevenDaysUI object;
    return &object;
}

void CSevenDaysUI::update(float)
{
    // TODO: filled in with the welfare screens.
}

void CSevenDaysUI::uninit()
{
    // TODO: filled in with the welfare screens.
}
