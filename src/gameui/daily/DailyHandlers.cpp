// The daily window's messages: the dungeon records it lists.
#include "UI/UI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/daily/CDailyUI.h"
#include "protocol/pk_player_dungeons.h"

namespace pk {

// The hero's dungeon records feed the daily window and the dungeon window.
void OnGS2U_MyCopyMapCDInfo(GS2U_MyCopyMapCDInfo* msg)
{
    CDailyUI* daily = CDailyUI::instance();
    daily->setCopyMapCDInfo(*msg);
    UI* dailyWindow = daily->getWindow();
    if (dailyWindow && dailyWindow->isVisible() && daily->getCurPanel() == 2) {
        daily->updateCopyMapList();
        daily->updateCopyMapDetailUI(daily->getSelectedCopyMap());
        return;
    }
    CopyMapUI::instance()->OnGS2U_MyCopyMapCDInfo(*msg);
}

}  // namespace pk
