#include "gameui/playerinfo/CPlayerExplain.h"

CPlayerExplain* CPlayerExplain::instance()
{
    static CPlayerExplain object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CPlayerExplain::init()
{
    // TODO: filled in with the character screens: build the window.
    m_bInit = true;
}

void CPlayerExplain::unInit()
{
    // TODO: filled in with the character screens.
}
