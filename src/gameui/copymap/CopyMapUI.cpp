#include "gameui/copymap/CopyMapUI.h"

CopyMapUI* CopyMapUI::instance()
{
    static CopyMapUI object;
    return &object;
}

void CopyMapUI::onChangedMap()
{
    // TODO: filled in with the dungeon screens: the active look of the progress bar, tip 684, closing.
}

void CopyMapUI::show(bool, int)
{
    // TODO: filled in with that screen: the dungeon window opens on the map.
}
