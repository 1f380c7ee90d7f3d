#include "gameui/mail/CMailReceiveUI.h"

CMailReceiveUI* CMailReceiveUI::Instance()
{
    static CMailReceiveUI object;
    return &object;
}

void CMailReceiveUI::updateMailItemByServerReturnItemCfg()
{
    // TODO: filled in with the mail screens: redraw the attachment slots of the open mail.
}
