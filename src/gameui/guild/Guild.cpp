#include "gameui/guild/Guild.h"

#include "common/util/Singleton.h"

Guild* Guild::instance() { return &Singleton<Guild>::instance(); }

void Guild::Uninitialize()
{
    // TODO: filled in with the guild screens.
}

void Guild::OnGS2U_getGuildFightInfo(pk::GS2U_getGuildFightInfo*)
{
    // TODO: filled in with the guild screens.
}

void Guild::OnGS2U_ownGuildFightInfo(pk::GS2U_ownGuildFightInfo*)
{
    // TODO: filled in with the guild screens.
}

const pk::GS2U_GuildBaseData& Guild::getGuildBaseInfo() const
{
    // TODO: filled in with the guild screens: the base data of the guild info message.
    return m_baseInfo;
}
