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
