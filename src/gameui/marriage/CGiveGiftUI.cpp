#include "gameui/marriage/CGiveGiftUI.h"

#include "common/util/Singleton.h"

CGiveGiftUI* CGiveGiftUI::instance() { return &Singleton<CGiveGiftUI>::instance(); }

void CGiveGiftUI::open()
{
    // TODO: filled in with the marriage features: build and open the spouse gift window.
}

void CGiveGiftUI::uninit()
{
    // TODO: filled in with the marriage features: release the spouse gift window.
}
