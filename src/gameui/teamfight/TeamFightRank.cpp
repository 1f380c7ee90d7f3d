#include "gameui/teamfight/TeamFightRank.h"

#include "common/util/Singleton.h"

TeamFightRank* TeamFightRank::getInstance() { return &Singleton<TeamFightRank>::instance(); }

void TeamFightRank::destroy()
{
    // TODO: filled in with the team-fight screens.
}
