#include "gameui/mail/CMailWriteUI.h"

#include "common/util/Singleton.h"

CMailWriteUI* CMailWriteUI::Instance() { return &Singleton<CMailWriteUI>::instance(); }

void CMailWriteUI::Load()
{
    // TODO: filled in with the mail screens: load "Mail_Write.ui" and open it.
}

void CMailWriteUI::initWithIDAndName(long long, std::string)
{
    // TODO: filled in with the mail screens: the recipient of the form.
}
