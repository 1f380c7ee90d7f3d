#include "gameui/gamecenter/MFGameCenterUI.h"

MFGameCenterUI* MFGameCenterUI::ShareInstance()
{
    static MFGameCenterUI object;
    return &object;
}

void MFGameCenterUI::Uninit()
{
    // TODO: filled in with the game-centre screens.
}
