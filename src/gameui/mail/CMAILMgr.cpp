#include "gameui/mail/CMAILMgr.h"

CMAILMgr* CMAILMgr::Instance()
{
    static CMAILMgr object;
    return &object;
}

void CMAILMgr::Uninitialize()
{
    // TODO: filled in with the mail screens.
}
