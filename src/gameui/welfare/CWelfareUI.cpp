#include "gameui/welfare/CWelfareUI.h"

CWelfareUI* CWelfareUI::instance()
{
    static CWelfareUI object;
    return &object;
}

void CWelfareUI::unInit()
{
    // TODO: filled in with the welfare screens.
}
