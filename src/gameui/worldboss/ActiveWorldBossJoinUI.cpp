#include "gameui/worldboss/ActiveWorldBossJoinUI.h"

int ActiveWorldBossJoinUI::getTargetMap() const
{
    // TODO: filled in with the world-boss activity: no event is known before it.
    return 0;
}

void ActiveWorldBossJoinUI::Show(bool)
{
    // TODO: filled in with the world-boss activity.
}
