#include "gameui/spirit/CSpiritMainUI.h"

CSpiritMainUI* CSpiritMainUI::instance()
{
    static CSpiritMainUI object;
    return &object;
}

void CSpiritMainUI::uninit()
{
    // TODO: filled in with the spirit screens.
}

void onBuyResponse()
{
    // TODO: filled in with the spirit window: redraw its item counts.
}
