#include "gameui/welfare/MFShareWeiboUI.h"

MFShareWeiboUI* MFShareWeiboUI::shareInstance()
{
    static MFShareWeiboUI object;
    return &object;
}

void MFShareWeiboUI::unInit()
{
    // TODO: filled in with the welfare screens.
}
