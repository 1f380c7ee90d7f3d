// The guild model: the hero's guild (base data, members, applicants), the
// per-rank member counts, the browsable guild list and the guild-fight data,
// as the server's guild messages report them. Membership itself lives on the
// hero actor (CPlayer::getGuildID).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "protocol/pk_guild.h"

namespace pk {
struct GS2U_getGuildFightInfo;
struct GS2U_ownGuildFightInfo;
}  // namespace pk

struct GuildBaseInfo {
    long long guildID = 0;
    long long chairmanID = 0;
    int camp = 0;
    int level = 0;
    int memberCount = 0;
    int exp = 0;
    std::string chairmanName;
    std::string guildName;
    std::string notice;

    void unInit() { *this = GuildBaseInfo{}; }
};

struct GuildRankMemberCount {
    int chairmanCount = 1;
    int viceChairmanCount = 0;  // rank 2
    int elderCount = 0;         // rank 1
    int normalCount = 0;        // rank 0

    void unInit() { *this = GuildRankMemberCount{}; }
};

struct GuildMemberData {
    long long playerID = 0;
    std::string name;
    int level = 0;
    int rank = 0;  // 0 member, 1 elder, 2 vice chairman, 3 chairman
    int job = 0;
    int contribution = 0;
    int online = 0;  // 1 online
};

struct GuildApplicantData {
    long long playerID = 0;
    std::string name;
    int level = 0;
    int job = 0;
    int fightPower = 0;
};

struct GuildShortData {
    long long guildID = 0;
    long long chairmanID = 0;
    int camp = 0;
    int level = 0;
    int memberCount = 0;
    std::string chairmanName;
    std::string guildName;
};

struct GuildFihgtInfo {
    long long guildID = 0;
    std::string guildName;
    std::string hostName;
    int8_t level = 0;
    int8_t fightState = 0;  // 0 or -1 peace, 1 war, 2 fighting
};

struct GuildDeclareWarInfo {
    std::vector<GuildFihgtInfo> fightList;
    int8_t declareState = 0;  // 1 while a declaration stands
    long long declareGuildID = 0;
    std::string enemyGuildName;
    int fightTime = 0;  // seconds since the epoch, 0 none
    int8_t pageCount = 0;
    int8_t curPage = 0;    // 1-based
    int8_t pageBack = 0;   // 1 when the last request went back a page
    int8_t askedPage = 0;  // the page last asked for (RequestPages), 0 none
};

class Guild {
public:
    static constexpr int kChairman = 3;
    static constexpr int kMaxRank = 3;

    // The one Guild, created on first use.
    static Guild* instance();

    // Leaving the world: base data and counts reset, the lists emptied (the
    // list page and the declaration stay).
    void Uninitialize();

    const GuildBaseInfo& getGuildBaseInfo() const { return baseInfo; }
    long long getGuildID() const { return baseInfo.guildID; }
    const GuildRankMemberCount& getGuildRankMemberCount() const { return rankMemberCount; }
    const std::list<GuildMemberData>& getMemberList() const { return memberList; }
    const std::list<GuildApplicantData>& getApllicatList() const { return applicantList; }
    const std::list<GuildShortData>& getGuildShortInfo() const { return guildShortList; }
    GuildDeclareWarInfo& getGuildFightInfo() { return declareWarInfo; }
    int getCurGuildListPage() const { return curGuildListPage; }
    const std::vector<long long>& getQueryGuildIDs() const { return queryGuildIDs; }

    // Lookups by full 64-bit id: the first entry of that id, or null.
    GuildShortData* isHaveGuildByID(long long guildID);
    GuildMemberData* isHaveMemberByPlayerID(long long playerID);
    GuildMemberData* getMenberInfo(long long playerID) { return isHaveMemberByPlayerID(playerID); }
    GuildApplicantData* isHaveApplicantByPlayerID(long long playerID);
    void removeMemberByPlayerID(long long playerID);
    void removeApplicantByPlayerID(long long playerID);
    void removeAllApplicant() { applicantList.clear(); }
    // Higher level first, then more members; equal ones keep their order.
    void sortGuildShortInfoList();
    // Online first, then higher rank; equal ones keep their order.
    void sortMemberInfoList();

    // The guild module's received messages.
    void onGS2U_CreateGuildResult(pk::GS2U_CreateGuildResult* msg);
    void onGS2U_GuildInfoSmallList(pk::GS2U_GuildInfoSmallList* msg);
    void onGS2U_GuildShortInfoExList(pk::GS2U_GuildShortInfoExList* msg);
    void onGS2U_GuildAllShortInfoList(pk::GS2U_GuildAllShortInfoList* msg);
    void onGS2U_GuildFullInfo(pk::GS2U_GuildFullInfo* msg);
    void onGS2U_GuildApplicantShortList(pk::GS2U_GuildApplicantShortList* msg);
    void onGS2U_GuildLevelEXPChanged(pk::GS2U_GuildLevelEXPChanged* msg);
    void onGS2U_GuildAfficheChanged(pk::GS2U_GuildAfficheChanged* msg);
    void onGS2U_GuildMemberContributeChanged(pk::GS2U_GuildMemberContributeChanged* msg);
    void onGS2U_GuildMemberLevelChanged(pk::GS2U_GuildMemberLevelChanged* msg);
    void onGS2U_GuildMemberOnlineChanged(pk::GS2U_GuildMemberOnlineChanged* msg);
    void onGS2U_GuildMemberRankChanged(pk::GS2U_GuildMemberRankChanged* msg);
    void onGS2U_GuildMemberAdd(pk::GS2U_GuildMemberAdd* msg);
    void onGS2U_GuildMemberQuit(pk::GS2U_GuildMemberQuit* msg);
    void onGS2U_AllowOpComplete(pk::GS2U_AllowOpComplete* msg);
    void onGS2U_ChangeGuildName(pk::GS2U_ChangeGuildNameResult* msg);
    void onGS2U_RefreshGuildName(pk::GS2U_GuildNameChanged* msg);
    void OnGS2U_GuildInfoList(pk::GS2U_GuildInfoList* msg);
    // The guild-fight list page: it is the page last asked for; without one
    // the counter moves the way the last request went.
    void OnGS2U_getGuildFightInfo(pk::GS2U_getGuildFightInfo* msg);
    // The declaration of the hero's guild; the start time moves to the next
    // whole minute.
    void OnGS2U_ownGuildFightInfo(pk::GS2U_ownGuildFightInfo* msg);

    // The start of the minute after a time (seconds since the epoch, local
    // calendar); 0 and below stay as they are.
    static int nextMinute(int time);

private:
    void countRank(int rank, int delta);
    void recountRanks();
    void fillShortList(const std::vector<pk::GS2U_GuildAllShortInfo>& guilds);
    // The members page is redrawn when it is on screen.
    static void refreshMembers();

    GuildBaseInfo baseInfo;
    GuildRankMemberCount rankMemberCount;
    std::list<GuildMemberData> memberList;
    std::list<GuildApplicantData> applicantList;
    std::list<GuildShortData> guildShortList;
    int curGuildListPage = 0;
    std::vector<long long> queryGuildIDs;
    GuildDeclareWarInfo declareWarInfo;
};
