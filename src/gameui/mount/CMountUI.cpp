#include "gameui/mount/CMountUI.h"

#include "common/util/Singleton.h"

CMountUI* CMountUI::instance() { return &Singleton<CMountUI>::instance(); }

void CMountUI::unInit()
{
    // TODO: filled in with the mount screens.
}

void CMountUI::updateFeedPage()
{
    // TODO: filled in with the mount screens.
}

void CMountUI::resetFusePage()
{
    // TODO: filled in with the mount screens.
}

void CMountUI::Open()
{
    // TODO: filled in with the mount window: open and refresh it.
}

void CMountUI::switchPage(short)
{
    // TODO: filled in with the mount window: switch its page.
}
