#include "gameui/setting/CSystemSetUI.h"

CSystemSetUI* CSystemSetUI::instance()
{
    static CSystemSetUI object;
    return &object;
}

int CSystemSetUI::getSetValueByIndex(int)
{
    // TODO: filled in with the system settings screen.
    return 0;
}

void CSystemSetUI::load()
{
    // TODO: filled in with the system settings screen.
}

void CSystemSetUI::unInit()
{
    // TODO: filled in with the system settings screen.
}
