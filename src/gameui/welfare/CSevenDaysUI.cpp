#include "gameui/welfare/CSevenDaysUI.h"

#include "common/util/Singleton.h"

CSevenDaysUI* CSevenDaysUI::instance() { return &Singleton<CSevenDaysUI>::instance(); }

void CSevenDaysUI::update(float)
{
    // TODO: filled in with the welfare screens.
}

void CSevenDaysUI::uninit()
{
    // TODO: filled in with the welfare screens.
}
