#include "gameui/top/CTopUi.h"

CTopUi* CTopUi::instance()
{
    static CTopUi object;
    return &object;
}

void CTopUi::uninit()
{
    // TODO: filled in with the rank-list screens.
}

void CTopUi::showBattleMainUI(bool)
{
    // TODO: filled in with that screen: the battle ranking window.
}
