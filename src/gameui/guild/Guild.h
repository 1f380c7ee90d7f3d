// The guild model.
#pragma once

namespace pk {
struct GS2U_getGuildFightInfo;
struct GS2U_ownGuildFightInfo;
}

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
};
