// The territory campaign, the guild fight and the guild beast: each message goes
// to the screen of its activity.
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "protocol/pk_player_guild.h"

namespace pk {

// Like the other forwarding handlers here, this one passes the pointer on untested, so a null
// message would reach the receiver, whose method of the same name does the work.
void OnGS2U_EnrollUnionBattleAck(GS2U_EnrollUnionBattleAck* msg)
{
    TerritoryUI::ShareInstance()->OnGS2U_EnrollUnionBattleAck(msg);
}

void OnGS2U__UnionScore(GS2U__UnionScore* msg) { TerritoryUI::ShareInstance()->OnGS2U__UnionScore(msg); }

void OnGS2U_RequestEnterUnionBattleAck(GS2U_RequestEnterUnionBattleAck* msg)
{
    TerritoryUI::ShareInstance()->OnGS2U_RequestEnterUnionBattleAck(msg);
}

// The campaign's answers, from enrolling to the award and the manor, share the one TerritoryUI
// object, so they can build on what earlier messages left there.
void OnGS2U_GainUnionBattleAwardAck(GS2U_GainUnionBattleAwardAck* msg)
{
    TerritoryUI::ShareInstance()->OnGS2U_GainUnionBattleAwardAck(msg);
}

void OnGS2U_GaveUpManorAck(GS2U_GaveUpManorAck* msg) { TerritoryUI::ShareInstance()->OnGS2U_GaveUpManorAck(msg); }

void OnGS2U_GetManorOccupyAck(GS2U_GetManorOccupyAck* msg)
{
    TerritoryUI::ShareInstance()->OnGS2U_GetManorOccupyAck(msg);
}

void OnGS2U_CanEnterManorUnionID(GS2U_CanEnterManorUnionID* msg)
{
    TerritoryUI::ShareInstance()->OnGS2U_CanEnterManorUnionID(msg);
}

// The fight's information goes to Guild, the object that also takes the own guild's information
// below, and not to a window class.
void OnGS2U_getGuildFightInfo(GS2U_getGuildFightInfo* msg) { Guild::instance()->OnGS2U_getGuildFightInfo(msg); }

// The result alone goes to CGuildUI, between two messages that go to Guild.
void OnGS2U_resultfightGuild(GS2U_resultfightGuild* msg) { CGuildUI::instance()->OnGS2U_resultfightGuild(msg); }

void OnGS2U_ownGuildFightInfo(GS2U_ownGuildFightInfo* msg) { Guild::instance()->OnGS2U_ownGuildFightInfo(msg); }

// From here the fight's icon, score and map entry go to MFGangWarUI, so one activity is spread
// over three receivers.
void OnGS2U_showGuildFightIcon(GS2U_showGuildFightIcon* msg)
{
    MFGangWarUI::ShareInstance()->OnGS2U_showGuildFightIcon(msg);
}

// The parameter has no name because nothing is read from it; a countdown changes none of the
// fight's receivers here.
void OnGS2U_GuildFightCountdown(GS2U_GuildFightCountdown*) {}

void OnGS2U_getGuildFightScore(GS2U_getGuildFightScore* msg)
{
    MFGangWarUI::ShareInstance()->OnGS2U_getGuildFightScore(msg);
}

void OnGS2U_enterGuildFightMapRequest(GS2U_enterGuildFightMapRequest* msg)
{
    MFGangWarUI::ShareInstance()->OnGS2U_enterGuildFightMapRequest(msg);
}

// The beast's messages, its boss fight included, go to Guild_FeedingUI.
void OnGS2U_guildGodAnimal(GS2U_guildGodAnimal* msg) { Guild_FeedingUI::instance()->OnGS2U_guildGodAnimal(msg); }

void OnGS2U_resultGodAnimalInteraction(GS2U_resultGodAnimalInteraction* msg)
{
    Guild_FeedingUI::instance()->OnGS2U_resultGodAnimalInteraction(msg);
}

void OnGS2U_resultGodAnimalFightBoss(GS2U_resultGodAnimalFightBoss* msg)
{
    Guild_FeedingUI::instance()->OnGS2U_resultGodAnimalFightBoss(msg);
}

void OnGS2U_resultEnterGodAnimalFightBossMap(GS2U_resultEnterGodAnimalFightBossMap* msg)
{
    Guild_FeedingUI::instance()->OnGS2U_resultEnterGodAnimalFightBossMap(msg);
}

void OnGS2U_GodAnimalFightBossResult(GS2U_GodAnimalFightBossResult* msg)
{
    Guild_FeedingUI::instance()->OnGS2U_GodAnimalFightBossResult(msg);
}

}  // namespace pk
