#include "gameui/copymap/CopyMapUI.h"

#include "common/util/Singleton.h"

CopyMapUI* CopyMapUI::instance() { return &Singleton<CopyMapUI>::instance(); }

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
