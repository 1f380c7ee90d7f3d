#include "gameui/copymap/randCopyMapUI.h"

randCopyMapUI* randCopyMapUI::instance()
{
    static randCopyMapUI object;
    return &object;
}

void randCopyMapUI::uninit()
{
    // TODO: filled in with the dungeon screens.
}

void randCopyMapUI::show(bool)
{
    // TODO: filled in with the dungeon screens.
}
