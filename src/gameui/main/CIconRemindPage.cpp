#include "gameui/main/CIconRemindPage.h"

CIconRemindPage* CIconRemindPage::instance()
{
    static CIconRemindPage object;
    return &object;
}

void CIconRemindPage::unInit()
{
    // TODO: filled in with the main screen.
}

void CIconRemindPage::addQieCuo()
{
    // TODO: filled in with the main screen.
}
