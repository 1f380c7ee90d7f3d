#include "PelmoFriend/CRemoteResource.h"

#include "common/util/Singleton.h"

CRemoteResource* CRemoteResource::instance() { return &Singleton<CRemoteResource>::instance(); }

void CRemoteResource::releaseAllRTRes()
{
    // TODO: filled in with the social platform.
}
