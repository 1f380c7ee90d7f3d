#include "gameui/welfare/CWelfareUI.h"

#include "common/util/Singleton.h"

CWelfareUI* CWelfareUI::instance() { return &Singleton<CWelfareUI>::instance(); }

void CWelfareUI::unInit()
{
    // TODO: filled in with the welfare screens.
}
