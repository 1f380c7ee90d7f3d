#include "gameui/marriage/CUpgradeRingUI.h"

#include "common/util/Singleton.h"

CUpgradeRingUI* CUpgradeRingUI::instance() { return &Singleton<CUpgradeRingUI>::instance(); }

void CUpgradeRingUI::uninit()
{
    // TODO: filled in with the marriage features: release the ring upgrade window.
}
