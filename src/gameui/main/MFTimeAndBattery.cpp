#include "gameui/main/MFTimeAndBattery.h"

MFTimeAndBattery* MFTimeAndBattery::ShareInstance()
{
    static MFTimeAndBattery object;
    return &object;
}

void MFTimeAndBattery::UnInit()
{
    // TODO: filled in with the main screen.
}
