#include "gameui/convoy/ConvoySystem.h"

#include "common/util/Singleton.h"

ConvoySystem* ConvoySystem::Instance() { return &Singleton<ConvoySystem>::instance(); }

void ConvoySystem::sendOpenConvoyUIMsg()
{
    // TODO: filled in with the escort feature: the request that opens the escort window.
}
