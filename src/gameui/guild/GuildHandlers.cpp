// The guild module's received messages: each hands its record to the guild
// model; the create result and the joined-guild message then ask for the
// hero's guild.
#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/guild/Guild.h"
#include "protocol/pk_guild.h"

namespace pk {

namespace {

// Shared by the create and join handlers. The id only decides whether to ask and is not sent: 0 or
// a negative one counts as no guild, and nothing goes out.
void askMyGuild(long long guildId)
{
    if (guildId <= 0)
        return;
    U2GS_GetMyGuildInfo ask;
    ask.unused = 0;
    ask.Send();
}

}  // namespace

// The model takes the result before the request is sent. msg must not be null, as its id is read
// here too.
void OnGS2U_CreateGuildResult(GS2U_CreateGuildResult* msg)
{
    Guild::instance()->onGS2U_CreateGuildResult(msg);
    askMyGuild(msg->guildId);
}

// From here to the member-quit handler nothing is checked, stored or sent, so a change in how such
// a message is treated belongs in the Guild method it calls.
void OnGS2U_GuildInfoSmallList(GS2U_GuildInfoSmallList* msg) { Guild::instance()->onGS2U_GuildInfoSmallList(msg); }
void OnGS2U_GuildShortInfoExList(GS2U_GuildShortInfoExList* msg)
{
    Guild::instance()->onGS2U_GuildShortInfoExList(msg);
}
void OnGS2U_GuildAllShortInfoList(GS2U_GuildAllShortInfoList* msg)
{
    Guild::instance()->onGS2U_GuildAllShortInfoList(msg);
}
void OnGS2U_GuildFullInfo(GS2U_GuildFullInfo* msg) { Guild::instance()->onGS2U_GuildFullInfo(msg); }
void OnGS2U_GuildApplicantShortList(GS2U_GuildApplicantShortList* msg)
{
    Guild::instance()->onGS2U_GuildApplicantShortList(msg);
}
void OnGS2U_GuildLevelEXPChanged(GS2U_GuildLevelEXPChanged* msg)
{
    Guild::instance()->onGS2U_GuildLevelEXPChanged(msg);
}
void OnGS2U_GuildAfficheChanged(GS2U_GuildAfficheChanged* msg) { Guild::instance()->onGS2U_GuildAfficheChanged(msg); }
void OnGS2U_GuildMemberContributeChanged(GS2U_GuildMemberContributeChanged* msg)
{
    Guild::instance()->onGS2U_GuildMemberContributeChanged(msg);
}
void OnGS2U_GuildMemberLevelChanged(GS2U_GuildMemberLevelChanged* msg)
{
    Guild::instance()->onGS2U_GuildMemberLevelChanged(msg);
}
void OnGS2U_GuildMemberOnlineChanged(GS2U_GuildMemberOnlineChanged* msg)
{
    Guild::instance()->onGS2U_GuildMemberOnlineChanged(msg);
}
void OnGS2U_GuildMemberRankChanged(GS2U_GuildMemberRankChanged* msg)
{
    Guild::instance()->onGS2U_GuildMemberRankChanged(msg);
}
void OnGS2U_GuildMemberAdd(GS2U_GuildMemberAdd* msg) { Guild::instance()->onGS2U_GuildMemberAdd(msg); }
void OnGS2U_GuildMemberQuit(GS2U_GuildMemberQuit* msg) { Guild::instance()->onGS2U_GuildMemberQuit(msg); }

void OnGS2U_JoinGuildSuccess(GS2U_JoinGuildSuccess* msg)
{
    // The new id goes to the hero, and the Guild model is not touched by this handler. Without a
    // hero the id is not stored, yet the tip and the request below still follow.
    if (CPlayer* hero = game::heroPlayer())
        hero->setGuildID(msg->guildId);
    char buf[512];
    // The guild name is escaped so that markup characters in it show as plain text in the tip.
    // Text 262 serves as the format and is given that one string; the buffer's size is passed
    // along to bound the result.
    checkedFormatTo(buf, sizeof buf, CText::Instance()->GetText(262).c_str(), MarkupEscape(msg->guildName));
    game::showTip(buf);
    askMyGuild(msg->guildId);
}

void OnGS2U_AllowOpComplete(GS2U_AllowOpComplete* msg) { Guild::instance()->onGS2U_AllowOpComplete(msg); }
// The result of a rename and the notice of a changed name go to separate Guild methods,
// onGS2U_ChangeGuildName() and onGS2U_RefreshGuildName(), so the two must not be swapped.
void OnGS2U_ChangeGuildNameResult(GS2U_ChangeGuildNameResult* msg) { Guild::instance()->onGS2U_ChangeGuildName(msg); }
void OnGS2U_GuildNameChanged(GS2U_GuildNameChanged* msg) { Guild::instance()->onGS2U_RefreshGuildName(msg); }
void OnGS2U_GuildInfoList(GS2U_GuildInfoList* msg) { Guild::instance()->OnGS2U_GuildInfoList(msg); }

}  // namespace pk
