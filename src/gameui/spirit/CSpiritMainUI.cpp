#include "gameui/spirit/CSpiritMainUI.h"

#include "common/util/Singleton.h"

CSpiritMainUI* CSpiritMainUI::instance() { return &Singleton<CSpiritMainUI>::instance(); }

void CSpiritMainUI::open()
{
    // TODO: filled in with the spirit window: open it.
}

void CSpiritMainUI::uninit()
{
    // TODO: filled in with the spirit screens.
}

void onBuyResponse()
{
    // TODO: filled in with the spirit window: redraw its item counts.
}
