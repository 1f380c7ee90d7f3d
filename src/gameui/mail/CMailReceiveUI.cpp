#include "gameui/mail/CMailReceiveUI.h"

#include "common/util/Singleton.h"

CMailReceiveUI* CMailReceiveUI::Instance() { return &Singleton<CMailReceiveUI>::instance(); }

void CMailReceiveUI::updateMailItemByServerReturnItemCfg()
{
    // TODO: filled in with the mail screens: redraw the attachment slots of the open mail.
}
