#include "gameui/welfare/CLevelGiftUI.h"

#include "common/util/Singleton.h"

CLevelGiftUI* CLevelGiftUI::instance() { return initOnce(Singleton<CLevelGiftUI>::instance()); }

void CLevelGiftUI::init()
{
    // TODO: filled in with the welfare screens: build the window.
    m_bInit = true;
}

void CLevelGiftUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

void CLevelGiftUI::updateUI()
{
    // TODO: filled in with the welfare screens.
}

void CLevelGiftUI::show(bool)
{
    // TODO: filled in with the level gift window.
}
