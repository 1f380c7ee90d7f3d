#include "gameui/welfare/MFShareWeiboUI.h"

#include "common/util/Singleton.h"

MFShareWeiboUI* MFShareWeiboUI::shareInstance() { return &Singleton<MFShareWeiboUI>::instance(); }

void MFShareWeiboUI::unInit()
{
    // TODO: filled in with the welfare screens.
}
