#include "gameui/worldboss/woldBossMonsterKill.h"

void woldBossMonsterKill::updateMonsterKill(int)
{
    // TODO: filled in with the world-boss activity.
}
