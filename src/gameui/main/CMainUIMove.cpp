#include "gameui/main/CMainUIMove.h"

#include "UI/UI.h"

CMainUIMove* CMainUIMove::instance()
{
    static CMainUIMove object;
    return &object;
}

void CMainUIMove::setUI(int entry, UI* element, const eng::Point& end)
{
    if (entry < 0 || entry >= eMoveUI_Count || !element)
        return;
    m_entries[entry].ui = element;
    m_entries[entry].start = element->getPosition();
    m_entries[entry].end = end;
}

void CMainUIMove::update(float)
{
    // TODO: filled in with the HUD swipe mover: slide the parts between their places.
}

void CMainUIMove::unInit()
{
    // The registered windows go with the world.
    for (Entry& e : m_entries)
        e = Entry{};
    m_state = eUIHideState_Shown;
    m_bDrag = false;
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
