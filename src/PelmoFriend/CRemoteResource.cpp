#include "PelmoFriend/CRemoteResource.h"

CRemoteResource* CRemoteResource::instance()
{
    static CRemoteResource object;
    return &object;
}

void CRemoteResource::releaseAllRTRes()
{
    // TODO: filled in with the social platform.
}
