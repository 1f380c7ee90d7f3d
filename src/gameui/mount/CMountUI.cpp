#include "gameui/mount/CMountUI.h"

CMountUI* CMountUI::instance()
{
    static CMountUI object;
    return &object;
}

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
