#include "gameui/main/CMainUIMove.h"

CMainUIMove* CMainUIMove::instance()
{
    static CMainUIMove object;
    return &object;
}

void CMainUIMove::unInit()
{
    // TODO: filled in with the main screen.
}

void CMainUIMove::setStartDis(float distance)
{
    m_startDis = distance;
    m_nonceDis = distance;
    m_bDrag = true;
}

void CMainUIMove::setNonceDis(float distance)
{
    // TODO: filled in with the main screen: move the registered parts in
    // proportion to the change of distance over 400 units.
    m_nonceDis = distance;
}

void CMainUIMove::endMove(float)
{
    // TODO: filled in with the main screen: flip between its two states after
    // a slide of more than 80 units.
    m_bDrag = false;
}
