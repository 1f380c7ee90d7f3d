#include "gameui/mount/CHeroMount.h"

CHeroMount* CHeroMount::instance()
{
    static CHeroMount object;
    return &object;
}

void CHeroMount::unInit()
{
    // TODO: filled in with the mount screens.
}

void CHeroMount::OnQueryMyMountInfo(pk::GS2U_QueryMyMountInfoResult*)
{
    // TODO: filled in with the mount screens.
}

void CHeroMount::OnMountInfoUpdate(pk::GS2U_MountInfoUpdate*)
{
    // TODO: filled in with the mount screens.
}
