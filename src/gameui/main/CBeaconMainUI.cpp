#include "gameui/main/CBeaconMainUI.h"

CBeaconMainUI* CBeaconMainUI::instance()
{
    static CBeaconMainUI object;
    return &object;
}

void CBeaconMainUI::uninit()
{
    // TODO: filled in with the main screen.
}
