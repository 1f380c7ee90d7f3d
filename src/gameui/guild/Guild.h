// The guild model.
#pragma once

#include "protocol/pk_guild.h"

namespace pk {
struct GS2U_getGuildFightInfo;
struct GS2U_ownGuildFightInfo;
}  // namespace pk

class Guild {
public:
    // The one Guild, created on first use.
    static Guild* instance();

    // Drops the guild data of this stay in the world.
    void Uninitialize();
    // Replaces the guild-fight records.
    void OnGS2U_getGuildFightInfo(pk::GS2U_getGuildFightInfo*);
    // Stores the guild's own fight entry.
    void OnGS2U_ownGuildFightInfo(pk::GS2U_ownGuildFightInfo*);
    // The base data of the hero's guild (its name among them).
    const pk::GS2U_GuildBaseData& getGuildBaseInfo() const;
    // TODO: stored by the guild info message when the guild screens are built.
    void setGuildBaseInfo(const pk::GS2U_GuildBaseData& info) { m_baseInfo = info; }

private:
    pk::GS2U_GuildBaseData m_baseInfo;
};
