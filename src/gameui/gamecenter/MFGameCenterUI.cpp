#include "gameui/gamecenter/MFGameCenterUI.h"

#include "common/util/Singleton.h"

MFGameCenterUI* MFGameCenterUI::ShareInstance() { return &Singleton<MFGameCenterUI>::instance(); }

void MFGameCenterUI::Uninit() {}
