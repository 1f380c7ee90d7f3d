#include "gameui/faction/CFaction.h"

CFaction* CFaction::instance()
{
    static CFaction object;
    return &object;
}

void CFaction::unInit()
{
    // TODO: filled in with the faction screens.
}
