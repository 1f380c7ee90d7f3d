/*
 * Holds the client's guild data (the list of guilds, the hero's own guild with its members and
 * applicants, and the guild fight list) and has CGuildUI redraw when it changes. Incoming messages
 * reach the handlers, which check them, write them into these lists, rebuild what is derived from
 * them (rank counts, sort order) and then ask for a refresh. Member updates work on the memberList
 * that a full info filled before; one for a player not in it is logged and dropped. Filling the
 * guild list can take two steps, as unknown guilds are first added by id and their names are then
 * queried. A step for the Leaving phase empties the lists.
 */
#include "gameui/guild/Guild.h"

#include <ctime>

#include "UI/CWaitingUI.h"
#include "app/CoreSteps.h"
#include "common/tables/CodeText.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/guild/CGuildUI.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"

namespace {

// Linear search by a pointer to member, shared by the guild, member and applicant lists. The
// result points into the list itself, so callers edit the entry in place; it must not be used once
// that entry is erased or the list cleared. With duplicate keys the first entry wins, and a
// missing key gives nullptr.
template <class List, class Id>
auto findById(List& list, Id id, long long key) -> decltype(&*list.begin())
{
    for (auto& entry : list)
        if (entry.*id == key)
            return &entry;
    return nullptr;
}

// Removes at most one entry; a key that is not in the list changes nothing.
template <class List, class Id>
void eraseFirst(List& list, Id id, long long key)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it).*id == key) {
            list.erase(it);
            // Has to leave at once: erase made the iterator invalid, so the loop could not step on
            // from it.
            return;
        }
    }
}

// Ranks are checked before a member is stored or changed, so memberList holds none outside 0 to
// kMaxRank.
bool validRank(int rank) { return rank >= 0 && rank <= Guild::kMaxRank; }

// Used for the full info and for a single added member, so both fill the same fields. It does not
// check the rank; callers run validRank first.
GuildMemberData memberOf(const pk::GS2U_GuildMemberData& m)
{
    GuildMemberData d;
    d.playerID = m.playerId;
    d.name = m.name;
    d.level = m.level;
    d.rank = m.rank;
    d.job = m.job;
    d.contribution = m.contribution;
    d.online = m.online;
    return d;
}

// True only while the screen is open with the members page current. Data are stored whatever this
// says; it only decides whether to redraw.
bool membersOnScreen()
{
    CGuildUI* ui = CGuildUI::instance();
    return ui->isShow() && ui->getCurPanelType() == CGuildUI::PAGE_MEMBERS;
}

bool infoOnScreen()
{
    CGuildUI* ui = CGuildUI::instance();
    return ui->isShow() && ui->getCurPanelType() == CGuildUI::PAGE_INFO;
}

}  // namespace

Guild* Guild::instance() { return &Singleton<Guild>::instance(); }

void Guild::Uninitialize()
{
    // The baseInfo and rank counts are reset along with the lists they describe, so no count
    // outlives its members.
    baseInfo.unInit();
    rankMemberCount.unInit();
    memberList.clear();
    applicantList.clear();
    guildShortList.clear();
    queryGuildIDs.clear();
    declareWarInfo.fightList.clear();
}

// The pointer is good until guildShortList is next cleared, which fillShortList does on each call.
// Returns nullptr for an unknown guild.
GuildShortData* Guild::isHaveGuildByID(long long guildID)
{
    return findById(guildShortList, &GuildShortData::guildID, guildID);
}

GuildMemberData* Guild::isHaveMemberByPlayerID(long long playerID)
{
    return findById(memberList, &GuildMemberData::playerID, playerID);
}

GuildApplicantData* Guild::isHaveApplicantByPlayerID(long long playerID)
{
    return findById(applicantList, &GuildApplicantData::playerID, playerID);
}

// Leaves rankMemberCount as it was, so the caller has to run recountRanks afterwards, as
// onGS2U_GuildMemberQuit does.
void Guild::removeMemberByPlayerID(long long playerID) { eraseFirst(memberList, &GuildMemberData::playerID, playerID); }

void Guild::removeApplicantByPlayerID(long long playerID)
{
    eraseFirst(applicantList, &GuildApplicantData::playerID, playerID);
}

void Guild::sortGuildShortInfoList()
{
    guildShortList.sort([](const GuildShortData& a, const GuildShortData& b) { return a.level > b.level; });
    guildShortList.sort([](const GuildShortData& a, const GuildShortData& b) {
        return a.level >= b.level && a.memberCount > b.memberCount;
    });
}

// Online members come first, and within each group the higher rank. This takes two passes because
// std::list::sort is stable: the second keeps the rank order of members with equal online. For
// example, rank/online 3/0, 0/1, 2/1 becomes 3/0, 2/1, 0/1 and then 2/1, 0/1, 3/0. Swapping the
// passes would make rank the main key.
void Guild::sortMemberInfoList()
{
    memberList.sort([](const GuildMemberData& a, const GuildMemberData& b) { return a.rank > b.rank; });
    memberList.sort([](const GuildMemberData& a, const GuildMemberData& b) { return a.online > b.online; });
}

void Guild::countRank(int rank, int delta)
{
    switch (rank) {
    case 0: rankMemberCount.normalCount += delta; break;
    case 1: rankMemberCount.elderCount += delta; break;
    case 2: rankMemberCount.viceChairmanCount += delta; break;
    default: break;  // one chairman, always
    }
}

// Counts afresh from memberList instead of adjusting by differences, so it may be run any number
// of times. It must follow each change of membership or rank. Members of rank 0, 0, 1 and 3 give 2
// normal, 1 elder and 0 vice chairmen.
void Guild::recountRanks()
{
    rankMemberCount.normalCount = rankMemberCount.elderCount = rankMemberCount.viceChairmanCount = 0;
    for (const GuildMemberData& m : memberList)
        countRank(m.rank, 1);
}

void Guild::refreshMembers()
{
    if (membersOnScreen())
        CGuildUI::instance()->updateGuildMember();
}

void Guild::onGS2U_CreateGuildResult(pk::GS2U_CreateGuildResult* msg)
{
    // Closed before the null check, so the waiting window goes away whatever the answer holds.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    if (msg->result == 0) {
        game::showTextTip(252);
        CGuildUI::instance()->buildUIShow(false);
        CGuildUI::instance()->show(false);
        // The hero may be absent; then only the tip and the closing of the windows take effect.
        if (CPlayer* h = game::heroPlayer())
            h->setGuildID(msg->guildId);
        return;
    }
    // Indexed by the negated result less one: -1 takes entry 0 (253), -3 entry 2 (255) and -7
    // entry 6 (769). The range check below must match the number of entries. Other codes show
    // nothing, and after a failure the create dialog is left open.
    static const int kTexts[] = {253, 254, 255, 256, 257, 510, 769};
    if (msg->result >= -7 && msg->result <= -1)
        game::showTextTip(kTexts[-msg->result - 1]);
}

// Merges into guildShortList: known guilds are updated in place and keep their names, new ones are
// appended. Guilds that the message does not mention stay in the list.
void Guild::onGS2U_GuildInfoSmallList(pk::GS2U_GuildInfoSmallList* msg)
{
    if (!msg)
        return;
    // Must start empty, or ids from an earlier message would be queried again.
    queryGuildIDs.clear();
    for (const pk::GS2U_GuildInfoSmall& g : msg->guilds) {
        if (GuildShortData* known = isHaveGuildByID(g.guildId)) {
            known->chairmanID = g.unused2;
            known->level = g.level;
            known->memberCount = g.members;
            continue;
        }
        GuildShortData d;
        d.guildID = g.guildId;
        d.chairmanID = g.unused2;
        d.level = g.level;
        d.memberCount = g.members;
        // Added before its name, chairman's name and camp are known. A second entry for the same
        // guild in this message then finds this one and is not queried twice.
        guildShortList.push_back(d);
        queryGuildIDs.push_back(g.guildId);
    }
    if (!queryGuildIDs.empty()) {
        pk::U2GS_QueryGuildShortInfoEx query;
        query.guildIds.assign(queryGuildIDs.begin(), queryGuildIDs.end());
        query.Send();
        // Sorting and redrawing wait for onGS2U_GuildShortInfoExList, which brings the missing
        // names. Without new guilds nothing is asked, so both happen right here.
        return;
    }
    sortGuildShortInfoList();
    CGuildUI::instance()->updateGuildList();
}

// Second half of the small list's path: adds names and camp to guilds already listed. An id not in
// guildShortList is skipped, not added, and an empty answer causes no redraw.
void Guild::onGS2U_GuildShortInfoExList(pk::GS2U_GuildShortInfoExList* msg)
{
    if (!msg || msg->guilds.empty())
        return;
    for (const pk::GS2U_GuildShortInfoEx& g : msg->guilds) {
        if (GuildShortData* known = isHaveGuildByID(g.guildId)) {
            known->chairmanName = g.leaderName;
            known->camp = g.faction;
            known->guildName = g.guildName;
        }
    }
    sortGuildShortInfoList();
    CGuildUI::instance()->updateGuildList();
}

// Replaces the whole list, unlike the merge in onGS2U_GuildInfoSmallList. These entries carry the
// names as well, so no further query is needed. An empty vector leaves an empty list on screen.
void Guild::fillShortList(const std::vector<pk::GS2U_GuildAllShortInfo>& guilds)
{
    guildShortList.clear();
    for (const pk::GS2U_GuildAllShortInfo& g : guilds) {
        GuildShortData d;
        d.guildID = g.guildId;
        d.chairmanID = g.unused2;
        d.chairmanName = g.leaderName;
        d.level = g.level;
        d.memberCount = g.members;
        d.camp = g.faction;
        d.guildName = g.guildName;
        guildShortList.push_back(d);
    }
    sortGuildShortInfoList();
    CGuildUI::instance()->updateGuildList();
}

void Guild::onGS2U_GuildAllShortInfoList(pk::GS2U_GuildAllShortInfoList* msg)
{
    if (msg)
        fillShortList(msg->guilds);
}

void Guild::OnGS2U_GuildInfoList(pk::GS2U_GuildInfoList* msg)
{
    // An empty page is ignored, so the rows and curGuildListPage stay on the page shown before.
    if (!msg || msg->guilds.empty())
        return;
    if (msg->page < 0) {
        Log::GetInstance()->error_out("guild list: page %d dropped", int(msg->page));
        return;
    }
    curGuildListPage = msg->page;
    fillShortList(msg->guilds);
}

// Replaces the hero's guild as a whole: base data, members and applicants. The later member
// messages change single entries of what is stored here.
void Guild::onGS2U_GuildFullInfo(pk::GS2U_GuildFullInfo* msg)
{
    if (!msg)
        return;
    const pk::GS2U_GuildBaseData& b = msg->base;
    baseInfo.guildID = b.guildId;
    baseInfo.chairmanID = b.leaderId;
    baseInfo.camp = b.faction;
    baseInfo.level = b.level;
    baseInfo.exp = b.exp;
    baseInfo.memberCount = b.members;
    baseInfo.chairmanName = b.leaderName;
    baseInfo.guildName = b.guildName;
    baseInfo.notice = b.notice;
    memberList.clear();
    for (const pk::GS2U_GuildMemberData& m : msg->members) {
        if (!validRank(m.rank)) {
            Log::GetInstance()->error_out("guild info: member %lld of rank %d dropped",
                                          static_cast<long long>(m.playerId), int(m.rank));
            // Drops only this member; the rest of the message is still taken.
            continue;
        }
        memberList.push_back(memberOf(m));
    }
    // Comes after the loop, so that only members actually kept are counted.
    recountRanks();
    sortMemberInfoList();
    applicantList.clear();
    for (const pk::GS2U_GuildApplicantData& a : msg->applicants) {
        GuildApplicantData d;
        d.playerID = a.playerId;
        d.name = a.name;
        d.level = a.level;
        d.job = a.job;
        d.fightPower = a.fightingCapacity;
        applicantList.push_back(d);
    }
    CGuildUI::instance()->updateGuildInfo();
}

// Refreshes level and fight power of applicants already known. Others are skipped, since
// applicantList is filled from the full info.
void Guild::onGS2U_GuildApplicantShortList(pk::GS2U_GuildApplicantShortList* msg)
{
    if (!msg)
        return;
    for (const pk::GS2U_GuildApplicantShortData& a : msg->applicants) {
        if (GuildApplicantData* known = isHaveApplicantByPlayerID(a.playerId)) {
            known->level = a.level;
            known->fightPower = a.fightingCapacity;
        }
    }
    CGuildUI::instance()->updateApplyUI();
}

// Stores the values even when the info page is not in view; only the redraw depends on it.
void Guild::onGS2U_GuildLevelEXPChanged(pk::GS2U_GuildLevelEXPChanged* msg)
{
    if (!msg)
        return;
    baseInfo.level = msg->level;
    baseInfo.exp = msg->exp;
    if (infoOnScreen())
        CGuildUI::instance()->updateGuildInfo();
}

void Guild::onGS2U_GuildAfficheChanged(pk::GS2U_GuildAfficheChanged* msg)
{
    if (!msg)
        return;
    baseInfo.notice = msg->notice;
    if (infoOnScreen())
        CGuildUI::instance()->updateGuildInfo();
}

void Guild::onGS2U_GuildMemberContributeChanged(pk::GS2U_GuildMemberContributeChanged* msg)
{
    // A null message also yields a null member, so one test covers both cases and only an unknown
    // player is logged.
    GuildMemberData* m = msg ? isHaveMemberByPlayerID(msg->playerId) : nullptr;
    if (!m) {
        if (msg)
            Log::GetInstance()->error_out("guild contribution: unknown member %lld",
                                          static_cast<long long>(msg->playerId));
        return;
    }
    // No sorting needed: members are ordered by online and rank, not by contribution.
    m->contribution = msg->contribution;
    refreshMembers();
}

void Guild::onGS2U_GuildMemberLevelChanged(pk::GS2U_GuildMemberLevelChanged* msg)
{
    GuildMemberData* m = msg ? isHaveMemberByPlayerID(msg->playerId) : nullptr;
    if (!m) {
        if (msg)
            Log::GetInstance()->error_out("guild member level: unknown member %lld",
                                          static_cast<long long>(msg->playerId));
        return;
    }
    m->level = msg->level;
    refreshMembers();
}

void Guild::onGS2U_GuildMemberOnlineChanged(pk::GS2U_GuildMemberOnlineChanged* msg)
{
    GuildMemberData* m = msg ? isHaveMemberByPlayerID(msg->playerId) : nullptr;
    if (!m) {
        if (msg)
            Log::GetInstance()->error_out("guild member online: unknown member %lld",
                                          static_cast<long long>(msg->playerId));
        return;
    }
    m->online = msg->online;
    // Online is the main sort key, so the member has to move. Sorting a std::list relinks its
    // nodes and leaves pointers to entries valid.
    sortMemberInfoList();
    refreshMembers();
}

void Guild::onGS2U_GuildMemberRankChanged(pk::GS2U_GuildMemberRankChanged* msg)
{
    if (!msg)
        return;
    if (!validRank(msg->rank)) {
        Log::GetInstance()->error_out("guild rank change: rank %d of %lld dropped", int(msg->rank),
                                      static_cast<long long>(msg->playerId));
        return;
    }
    GuildMemberData* m = isHaveMemberByPlayerID(msg->playerId);
    if (!m) {
        Log::GetInstance()->error_out("guild rank change: unknown member %lld", static_cast<long long>(msg->playerId));
        return;
    }
    // Kept before the entry is overwritten, as the checks below need both the old and the new
    // rank.
    const int oldRank = m->rank;
    const int newRank = msg->rank;
    // Only a promotion to chairman writes these fields; a demotion leaves them alone. When the
    // post changes hands, the new chairman's data therefore stand whichever of the two messages
    // comes first.
    if (newRank == kChairman && oldRank != kChairman) {
        baseInfo.chairmanID = m->playerID;
        baseInfo.chairmanName = m->name;
    }
    m->rank = newRank;
    recountRanks();
    sortMemberInfoList();
    CPlayer* h = game::heroPlayer();
    // The whole page is rebuilt only when the hero himself gains or loses the chairman's post. His
    // change from rank 1 to 2, or a change to someone else, gets just the member refresh below.
    if (h && h->getActorID() == msg->playerId && (oldRank == kChairman || newRank == kChairman) &&
        CGuildUI::instance()->isShow())
        CGuildUI::instance()->updatePage();
    refreshMembers();
}

void Guild::onGS2U_GuildMemberAdd(pk::GS2U_GuildMemberAdd* msg)
{
    if (!msg)
        return;
    if (!validRank(msg->member.rank)) {
        Log::GetInstance()->error_out("guild member add: rank %d dropped", int(msg->member.rank));
        return;
    }
    memberList.push_back(memberOf(msg->member));
    recountRanks();
    sortMemberInfoList();
    refreshMembers();
}

// Without a hero nothing is done, not even the removal, as it could not be told whether he is the
// one leaving.
void Guild::onGS2U_GuildMemberQuit(pk::GS2U_GuildMemberQuit* msg)
{
    CPlayer* h = game::heroPlayer();
    if (!msg || !h)
        return;
    // With removed at 0 the entry stays in memberList, though the steps below still run.
    if (msg->removed != 0)
        removeMemberByPlayerID(msg->playerId);
    recountRanks();
    if (h->getActorID() == msg->playerId) {
        // The hero left: his guild's data go with him.
        h->setGuildID(0);
        CGuildUI::instance()->show(false);
        baseInfo.unInit();
        rankMemberCount.unInit();
        memberList.clear();
        applicantList.clear();
        return;
    }
    refreshMembers();
}

// Takes the applicant off the list and redraws the dialog; memberList is not touched here. A
// player who is not an applicant is ignored.
void Guild::onGS2U_AllowOpComplete(pk::GS2U_AllowOpComplete* msg)
{
    if (!msg || !isHaveApplicantByPlayerID(msg->playerId))
        return;
    removeApplicantByPlayerID(msg->playerId);
    CGuildUI::instance()->updateApplyUI();
}

// Only reports the outcome, such as text 1034 for -2. The stored name changes in
// onGS2U_RefreshGuildName.
void Guild::onGS2U_ChangeGuildName(pk::GS2U_ChangeGuildNameResult* msg)
{
    if (!msg)
        return;
    game::showTextTip(
        textOfCode({{0, 1032}, {-1, 1033}, {-2, 1034}, {-3, 1035}, {-4, 1036}, {-5, 1039}}, msg->result, 1037));
}

void Guild::onGS2U_RefreshGuildName(pk::GS2U_GuildNameChanged* msg)
{
    if (!msg)
        return;
    CPlayer* h = game::heroPlayer();
    // The rename reaches the model and the hero's name label whether or not
    // the info page was ever built.
    if (h && h->getGuildID() > 0) {
        baseInfo.guildName = msg->guildName;
        h->setguildName(msg->guildName);
        h->setNameColor(10);
    }
    CGuildUI::instance()->showGuildName(msg->guildName);
}

void Guild::OnGS2U_getGuildFightInfo(pk::GS2U_getGuildFightInfo* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // Checked before the list is cleared, so a bad answer leaves the old rows and page number in
    // place.
    if (msg->pages < 0) {
        Log::GetInstance()->error_out("guild fight list: page count %d dropped", int(msg->pages));
        return;
    }
    declareWarInfo.fightList.clear();
    for (const pk::guildFightInfo& g : msg->guilds) {
        GuildFihgtInfo f;
        f.guildID = g.guildId;
        f.guildName = g.guildName;
        f.hostName = g.leaderName;
        f.level = g.level;
        f.fightState = g.fightState;
        declareWarInfo.fightList.push_back(f);
    }
    declareWarInfo.pageCount = msg->pages;
    if (declareWarInfo.askedPage > 0) {
        // The answer carries no page number: it is the one asked for, also
        // when a page is asked for again.
        declareWarInfo.curPage = declareWarInfo.askedPage;
    } else if (declareWarInfo.pageBack != 0) {
        // With no page asked for, the number follows the direction of paging: going back from 3
        // gives 2, and from 1 gives 0, which is raised to 1.
        declareWarInfo.curPage = int8_t(declareWarInfo.curPage - 1);
        if (declareWarInfo.curPage <= 1)
            declareWarInfo.curPage = 1;
    } else {
        declareWarInfo.curPage = int8_t(declareWarInfo.curPage + 1);
    }
    CGuildUI::instance()->UpdateGuildFight();
}

// Moves a time to the start of the following local minute: 12:34:56 becomes 12:35:00. A time
// already on the minute moves too, 12:34:00 becoming 12:35:00. Zero and negative values come back
// unchanged.
int Guild::nextMinute(int time)
{
    if (time <= 0)
        return time;
    std::time_t t = time;
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_sec = 0;
    // May reach 60; mktime carries it into the hour and, if need be, the date, so 12:59:30 becomes
    // 13:00:00.
    local.tm_min += 1;
    return static_cast<int>(std::mktime(&local));
}

void Guild::OnGS2U_ownGuildFightInfo(pk::GS2U_ownGuildFightInfo* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // Stored already moved to the next minute, so readers of fightTime must not round it again.
    declareWarInfo.fightTime = nextMinute(msg->startTime);
    declareWarInfo.declareGuildID = msg->otherGuildId;
    declareWarInfo.enemyGuildName = msg->otherGuildName;
    declareWarInfo.declareState = msg->state;
    CGuildUI::instance()->updateGuildInfo();
}

namespace {

// Nothing else here refers to this object; constructing it sets up the step. The lambda fetches
// the Guild only when the step runs.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "Guild::Uninitialize", [] { Guild::instance()->Uninitialize(); }),
};

}  // namespace
