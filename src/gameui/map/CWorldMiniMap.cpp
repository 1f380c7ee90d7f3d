#include "gameui/map/CWorldMiniMap.h"

CWorldMiniMap* CWorldMiniMap::instance()
{
    static CWorldMiniMap object;
    return &object;
}

int CWorldMiniMap::getSelectedMapID()
{
    // TODO: filled in with the world map screen.
    return 0;
}

void CWorldMiniMap::updateMiniScene(int, int)
{
    // TODO: filled in with the world map screen.
}

void CWorldMiniMap::updateObjectList(int, int)
{
    // TODO: filled in with the world map screen.
}

void CWorldMiniMap::unInit()
{
    // TODO: filled in with the world map screen.
}

bool CWorldMiniMap::isShow() const
{
    // TODO: filled in with the mini map: whether its window is shown.
    return false;
}

void CWorldMiniMap::show(bool)
{
    // TODO: filled in with the mini map: load and show the window.
}

void OpenSceneMiniMap()
{
    // TODO: filled in with the mini map: its scene panel with the current map.
}
