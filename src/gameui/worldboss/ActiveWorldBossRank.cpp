#include "gameui/worldboss/ActiveWorldBossRank.h"

#include "protocol/pk_player.h"

void ActiveWorldBossRank::SetRankData(pk::GS2U_RankList_New&)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::Show(bool)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::showChristmasIcon(int)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::SetChristmasRankData(pk::GS2U_ChristmasRankList_Result&)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::showChristmasRankUI()
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::showNewYearIcon(int)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::SetNewYearRankData(pk::GS2U_ViewBeastRankResult&)
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::showNewYearRankUI()
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::btnChristmasIcon()
{
    // TODO: filled in with the world-boss activity.
}

void ActiveWorldBossRank::btnNewYearActiveIcon()
{
    // TODO: filled in with the world-boss activity.
}
