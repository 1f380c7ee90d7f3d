#include "gameui/teamfight/TeamFightPoints.h"

#include "common/util/Singleton.h"

TeamFightPoints* TeamFightPoints::getInstance() { return &Singleton<TeamFightPoints>::instance(); }

void TeamFightPoints::onUpdate(float)
{
    // TODO: filled in with the team-fight screens.
}

void TeamFightPoints::destroy()
{
    // TODO: filled in with the team-fight screens.
}

void TeamFightPoints::onGS2U_Result(pk::GS2U_tianguanNum_Result*)
{
    // TODO: filled in with the team-fight screens.
}

void TeamFightPoints::showResult(pk::GS2U_tianguanChallenge_Result*)
{
    // TODO: filled in with the team-fight screens.
}

bool TeamFightPoints::isTFPMap(int) const
{
    // TODO: filled in with the gate challenge: the dungeons of its table.
    return false;
}
