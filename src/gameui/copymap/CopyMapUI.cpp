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

void CopyMapUI::show(bool show, int mapID)
{
    // TODO: filled in with the dungeon screens: load "Instance.ui" and ask the server for the dungeon's information.
    m_shown = show;
    if (show)
        m_mapID = mapID;
}
