#include "gameui/playerinfo/CPlayerExplain.h"

#include "common/util/Singleton.h"

CPlayerExplain* CPlayerExplain::instance() { return initOnce(Singleton<CPlayerExplain>::instance()); }

void CPlayerExplain::init()
{
    // TODO: filled in with the character screens: build the window.
    m_bInit = true;
}

void CPlayerExplain::unInit()
{
    // TODO: filled in with the character screens.
}
