#include "gameui/convoy/ConvoySystem.h"

ConvoySystem* ConvoySystem::Instance()
{
    static ConvoySystem object;
    return &object;
}

void ConvoySystem::sendOpenConvoyUIMsg()
{
    // TODO: filled in with the escort feature: the request that opens the escort window.
}
