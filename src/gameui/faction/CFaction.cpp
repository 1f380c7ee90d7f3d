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

void CFaction::showFactionBoxUI()
{
    // TODO: filled in with that screen: the faction change box opens.
}
