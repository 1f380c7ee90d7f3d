#include "gameui/mail/CMAILMgr.h"

#include "common/util/Singleton.h"

CMAILMgr* CMAILMgr::Instance() { return &Singleton<CMAILMgr>::instance(); }

void CMAILMgr::Uninitialize()
{
    // TODO: filled in with the mail screens.
}
