#include "gameui/top/CTopUi.h"

#include "common/util/Singleton.h"

CTopUi* CTopUi::instance() { return &Singleton<CTopUi>::instance(); }

void CTopUi::uninit()
{
    // TODO: filled in with the rank-list screens.
}

void CTopUi::showBattleMainUI(bool)
{
    // TODO: filled in with that screen: the battle ranking window.
}
