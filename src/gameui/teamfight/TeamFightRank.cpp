#include "gameui/teamfight/TeamFightRank.h"

TeamFightRank* TeamFightRank::getInstance()
{
    static TeamFightRank object;
    return &object;
}

void TeamFightRank::destroy()
{
    // TODO: filled in with the team-fight screens.
}
