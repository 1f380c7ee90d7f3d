#include "gameui/welfare/CPrayUI.h"

CPrayUI* CPrayUI::instance()
{
    static CPrayUI object;
    return &object;
}

void CPrayUI::update(float)
{
    // TODO: filled in with the welfare screens.
}

void CPrayUI::uninit()
{
    // TODO: filled in with the welfare screens.
}
