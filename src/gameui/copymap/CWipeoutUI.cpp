#include "gameui/copymap/CWipeoutUI.h"

#include "common/util/Singleton.h"

CWipeoutUI* CWipeoutUI::instance() { return &Singleton<CWipeoutUI>::instance(); }

void CWipeoutUI::unInit()
{
    // TODO: filled in with the dungeon screens.
}

int CWipeoutUI::getWipeOutType()
{
    // TODO: filled in with the dungeon screens.
    return 0;
}

void CWipeoutUI::wipeOutActiveDecOne()
{
    // TODO: filled in with the dungeon screens.
}

int CWipeoutUI::getRemainWipeOutActiveCount()
{
    // TODO: filled in with the dungeon screens.
    return 0;
}

void CWipeoutUI::setRemainWipeOutCount()
{
    // TODO: filled in with the dungeon screens.
}

void CWipeoutUI::update(const MapSettingData*)
{
    // TODO: filled in with the dungeon screens.
}

void CWipeoutUI::showWipeOutUI(bool show)
{
    // TODO: filled in with the dungeon screens: open or close "wipeout" through the panel registry.
    m_shown = show;
}
