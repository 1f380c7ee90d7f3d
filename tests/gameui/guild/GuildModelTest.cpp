// The guild model as the server's guild messages drive it: the two sort orders, the
// per-rank counts through rank moves, adds and quits, the hero's own departure and his
// guild's rename, the guild list's pages and its name queries, the create and join
// answers with their follow-up request, the guild-fight paging and declaration time,
// the beast count-down's text, and messages that name a bad rank, an unknown member or
// a negative page count, which change nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "game/WorldTestSupport.h"
#include "game/actor/CPlayer.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"

namespace {

constexpr long long kHero = 1001;

// Builds a member of level 40, online unless told otherwise; the rank and online flag are narrowed
// to the message's 8-bit fields, so a bad rank such as 9 still fits.
pk::GS2U_GuildMemberData member(long long id, int rank, int online = 1, const char* name = "M")
{
    pk::GS2U_GuildMemberData m{};
    m.playerId = id;
    m.name = name;
    m.level = 40;
    m.rank = int8_t(rank);
    m.online = int8_t(online);
    return m;
}

pk::GS2U_GuildAllShortInfo entry(long long id, int level, int members)
{
    pk::GS2U_GuildAllShortInfo e{};
    e.guildId = id;
    e.level = int8_t(level);
    e.members = int16_t(members);
    e.guildName = "G" + std::to_string(id);
    return e;
}

// The hero stands in guild 77 over an emptied model, and the tests call the model's message
// handlers directly. Requests the model sends in reply are read back from the connection.
class GuildModel : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        guild()->Uninitialize();
        // The guild-fight record is reached by reference and set back to its defaults here, so
        // that the page and page count of an earlier test do not carry over.
        guild()->getGuildFightInfo() = GuildDeclareWarInfo{};
        hero = enterAsHero(kHero);
        ASSERT_NE(nullptr, hero);
        hero->setGuildID(77);
        connect();
        // Reading the sent frames also removes them, so this drops whatever entering and
        // connecting sent.
        sent();
    }
    void TearDown() override
    {
        guild()->Uninitialize();
        WorldFixture::TearDown();
    }
    static Guild* guild() { return Guild::instance(); }
    // Replaces the model's guild with one of these members. The guild id matches the one SetUp
    // gave the hero.
    void full(std::vector<pk::GS2U_GuildMemberData> members, int level = 3)
    {
        pk::GS2U_GuildFullInfo info{};
        info.base.guildId = 77;
        info.base.level = int8_t(level);
        info.base.guildName = "Wolves";
        info.members = std::move(members);
        guild()->onGS2U_GuildFullInfo(&info);
    }
    void rank(long long id, int r)
    {
        pk::GS2U_GuildMemberRankChanged m{};
        m.playerId = id;
        m.rank = int8_t(r);
        guild()->onGS2U_GuildMemberRankChanged(&m);
    }
    std::vector<long long> memberIds()
    {
        std::vector<long long> out;
        for (const GuildMemberData& m : guild()->getMemberList())
            out.push_back(m.playerID);
        return out;
    }
    // The counts run from the highest rank down: chairman is rank 3, vice chairman 2, elder 1 and
    // normal member 0.
    std::vector<int> counts()
    {
        const GuildRankMemberCount& c = guild()->getGuildRankMemberCount();
        return {c.chairmanCount, c.viceChairmanCount, c.elderCount, c.normalCount};
    }
    // Each call returns only what was sent since the last read, so a test can check one step at a
    // time.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    CPlayer* hero = nullptr;
};

TEST_F(GuildModel, MembersSortOnlineFirstThenByRankKeepingTheirOrder)
{
    // Members equal in online state and rank keep the order of the message: 3 stands before 6, and
    // 1 before 4. The sort must therefore be stable.
    full({member(1, 0), member(2, 3, 0), member(3, 1), member(4, 0), member(5, 2, 0), member(6, 1)});
    // Online: elders 3, 6 then members 1, 4; offline: chairman 2, vice 5.
    EXPECT_EQ((std::vector<long long>{3, 6, 1, 4, 2, 5}), memberIds());
    pk::GS2U_GuildMemberOnlineChanged on{};
    on.playerId = 2;
    on.online = 1;
    guild()->onGS2U_GuildMemberOnlineChanged(&on);
    // Going online re-sorts the list: 2 is the chairman and moves from the offline group to the
    // very front, leaving 5 as the only one offline.
    EXPECT_EQ((std::vector<long long>{2, 3, 6, 1, 4, 5}), memberIds());
    // A level change does not re-sort.
    pk::GS2U_GuildMemberLevelChanged level{};
    level.playerId = 5;
    level.level = 60;
    guild()->onGS2U_GuildMemberLevelChanged(&level);
    EXPECT_EQ(60, guild()->isHaveMemberByPlayerID(5)->level);
    EXPECT_EQ(5, memberIds().back());
}

TEST_F(GuildModel, GuildListSortsByLevelThenMembersKeepingTheServersOrder)
{
    pk::GS2U_GuildInfoList page{};
    page.page = 2;
    // Level decides first, so guild 2 leads with only 10 members. Among the level-5 guilds 30
    // members come before 20, and the equal pairs 1, 4 and 3, 5 stay as received.
    page.guilds = {entry(1, 5, 30), entry(2, 6, 10), entry(3, 5, 20), entry(4, 5, 30), entry(5, 5, 20)};
    guild()->OnGS2U_GuildInfoList(&page);
    std::vector<long long> order;
    for (const GuildShortData& g : guild()->getGuildShortInfo())
        order.push_back(g.guildID);
    EXPECT_EQ((std::vector<long long>{2, 1, 4, 3, 5}), order);
    EXPECT_EQ(2, guild()->getCurGuildListPage());
    // An empty page past the last changes nothing; a negative page is dropped.
    pk::GS2U_GuildInfoList empty{};
    empty.page = 3;
    guild()->OnGS2U_GuildInfoList(&empty);
    pk::GS2U_GuildInfoList negative{};
    negative.page = -1;
    negative.guilds = {entry(9, 1, 1)};
    guild()->OnGS2U_GuildInfoList(&negative);
    EXPECT_EQ(2, guild()->getCurGuildListPage());
    EXPECT_EQ(5u, guild()->getGuildShortInfo().size());
    EXPECT_EQ(nullptr, guild()->isHaveGuildByID(9));
}

TEST_F(GuildModel, RankCountsFollowEveryMoveAndAreRecountedFromTheMembers)
{
    struct Step {
        long long id;
        int rank;
        std::vector<int> counts;  // chairman, vice, elder, normal
        const char* chairman;
    };
    full({member(kHero, 3, 1, "Hero"), member(2, 1, 1, "Ann"), member(3, 0, 1, "Bo"), member(4, 0, 1, "Cy")});
    EXPECT_EQ((std::vector<int>{1, 0, 1, 2}), counts());
    // After the fourth step both the hero and Cy hold rank 3, but the chairman count stays 1, and
    // it is still 1 once the hero drops to 0. The chairman count is thus not a count of the rows
    // with that rank.
    const Step steps[] = {
        {2, 2, {1, 1, 0, 2}, ""},        // 1 -> 2
        {2, 2, {1, 1, 0, 2}, ""},        // repeated: no change
        {3, 1, {1, 1, 1, 1}, ""},        // 0 -> 1
        {4, 3, {1, 1, 1, 0}, "Cy"},      // -> 3: the new chairman
        {kHero, 0, {1, 1, 1, 1}, "Cy"},  // 3 -> 0
        {9, 2, {1, 1, 1, 1}, "Cy"},      // unknown member: dropped
        {3, 9, {1, 1, 1, 1}, "Cy"},      // rank 9: dropped
    };
    for (const Step& s : steps) {
        rank(s.id, s.rank);
        EXPECT_EQ(s.counts, counts()) << s.id << " to " << s.rank;
        // The chairman's name is compared only in the steps that give one.
        if (*s.chairman) {
            EXPECT_EQ(s.chairman, guild()->getGuildBaseInfo().chairmanName);
        }
    }
    // The message with rank 9 left Bo's row as it was, not only the counts.
    EXPECT_EQ(1, guild()->isHaveMemberByPlayerID(3)->rank);
}

TEST_F(GuildModel, AddAndQuitRecountAndTheHerosOwnDepartureDropsTheGuild)
{
    full({member(kHero, 3), member(2, 1)});
    // The same column is the new member's rank for an add and the message's removed flag for a
    // quit.
    struct Step {
        enum { Add, Quit } kind;
        long long id;
        int rankOrFlag;
        size_t members;
        std::vector<int> counts;
    };
    const Step steps[] = {
        {Step::Add, 3, 2, 3, {1, 1, 1, 0}},   // 3 joins
        {Step::Add, 4, 0, 4, {1, 1, 1, 1}},   // 4 joins
        {Step::Add, 5, 9, 4, {1, 1, 1, 1}},   // rank 9: dropped
        {Step::Quit, 4, 0, 4, {1, 1, 1, 1}},  // flag 0: the list stays
        {Step::Quit, 4, 1, 3, {1, 1, 1, 0}},  // 4 leaves
        {Step::Quit, 2, 1, 2, {1, 1, 0, 0}},  // 2 leaves
        {Step::Quit, 8, 1, 2, {1, 1, 0, 0}},  // not a member: nothing
    };
    for (const Step& s : steps) {
        if (s.kind == Step::Add) {
            pk::GS2U_GuildMemberAdd add{};
            add.member = member(s.id, s.rankOrFlag);
            guild()->onGS2U_GuildMemberAdd(&add);
        } else {
            pk::GS2U_GuildMemberQuit quit{};
            quit.playerId = s.id;
            quit.removed = int8_t(s.rankOrFlag);
            guild()->onGS2U_GuildMemberQuit(&quit);
        }
        EXPECT_EQ(s.members, guild()->getMemberList().size()) << s.id;
        EXPECT_EQ(s.counts, counts()) << s.id;
    }
    // The other members' departures must not touch the hero's own guild id.
    EXPECT_EQ(77, hero->getGuildID());
    // The hero leaves (flag 0): no guild, and the model forgets his guild.
    pk::GS2U_GuildMemberQuit own{};
    own.playerId = kHero;
    own.removed = 0;
    guild()->onGS2U_GuildMemberQuit(&own);
    EXPECT_EQ(0, hero->getGuildID());
    EXPECT_EQ(0, guild()->getGuildID());
    EXPECT_TRUE(guild()->getMemberList().empty());
    // An emptied model still reports one chairman; only the other three counts fall to zero.
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), counts());
}

TEST_F(GuildModel, ARenameReachesTheModelAndTheHerosNameWithoutTheInfoPage)
{
    full({member(kHero, 3)});
    pk::GS2U_GuildNameChanged renamed{};
    // The guild's id travels in unused1, and here it is the hero's guild. The guild screen is not
    // opened in this test, so the new name has to reach the model and the hero without it.
    renamed.unused1 = 77;
    renamed.guildName = "Bears";
    guild()->onGS2U_RefreshGuildName(&renamed);
    EXPECT_EQ("Bears", guild()->getGuildBaseInfo().guildName);
    EXPECT_EQ("Bears", hero->getguildName());
}

TEST_F(GuildModel, SummariesOfUnknownGuildsAskOnceForAllTheirNames)
{
    pk::GS2U_GuildInfoList page{};
    page.guilds = {entry(1, 2, 5)};
    guild()->OnGS2U_GuildInfoList(&page);
    pk::GS2U_GuildInfoSmallList small{};
    // Guild 1 is already listed, so only its member count is updated, to 9. The two others have
    // the same low 32 bits, 2, and would fall together if the id were cut to an int.
    small.guilds = {{1, 0, 3, 9}, {0x100000002LL, 0, 1, 1}, {0x200000002LL, 0, 1, 1}};
    guild()->onGS2U_GuildInfoSmallList(&small);
    EXPECT_EQ(9, guild()->isHaveGuildByID(1)->memberCount);
    const std::vector<worldtest::Sent> out = sent();
    // Both unknown guilds go into a single request, and the known guild 1 is not in it.
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_QueryGuildShortInfoEx, out[0].id);
    // The frame starts with a 16-bit count, so the first 8-byte id is at offset 2 and the second
    // at 2 + 8 = 10.
    EXPECT_EQ(2, out[0].field<int16_t>(0));
    EXPECT_EQ(0x100000002LL, out[0].field<int64_t>(2));
    EXPECT_EQ(0x200000002LL, out[0].field<int64_t>(10));
    // The names arrive: the guilds, told apart by their full ids, take them.
    pk::GS2U_GuildShortInfoExList names{};
    names.guilds = {{0x200000002LL, 1, "Second", "Bo"}, {0x300000002LL, 0, "Absent", "X"}};
    guild()->onGS2U_GuildShortInfoExList(&names);
    EXPECT_EQ("Second", guild()->isHaveGuildByID(0x200000002LL)->guildName);
    EXPECT_EQ("", guild()->isHaveGuildByID(0x100000002LL)->guildName);
    // A name for a guild that is not in the list is ignored and adds no entry.
    EXPECT_EQ(nullptr, guild()->isHaveGuildByID(0x300000002LL));
}

TEST_F(GuildModel, CreateAndJoinAnswersSetTheGuildAndAskForIt)
{
    // The hero starts without a guild, so that a failed answer can be seen to leave him at 0.
    hero->setGuildID(0);
    struct Case {
        int result;
        long long guildId;
        long long heroGuild;
        bool asks;
    };
    const Case cases[] = {{-3, 0, 0, false}, {-1, 0, 0, false}, {-9, 0, 0, false}, {0, 5, 5, true}};
    for (const Case& c : cases) {
        pk::GS2U_CreateGuildResult r{};
        r.result = c.result;
        r.guildId = c.guildId;
        pk::OnGS2U_CreateGuildResult(&r);
        EXPECT_EQ(c.heroGuild, hero->getGuildID()) << c.result;
        // Reading drains the frames, so a request left from an earlier row cannot satisfy this
        // one.
        EXPECT_EQ(c.asks ? std::vector<int>{pk::MSG_U2GS_GetMyGuildInfo} : std::vector<int>{}, sentIds()) << c.result;
    }
    pk::GS2U_JoinGuildSuccess joined{};
    // This id needs more than 32 bits; cut to an int it would be 1.
    joined.guildId = 0x700000001LL;
    joined.guildName = std::string(600, 'x');  // longer than the tip's buffer
    pk::OnGS2U_JoinGuildSuccess(&joined);
    EXPECT_EQ(0x700000001LL, hero->getGuildID());
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_GetMyGuildInfo}, sentIds());
}

TEST_F(GuildModel, FightPagesAreThePagesAskedForAndANegativeCountIsDropped)
{
    // This is a reference to the model's own record, so what the test sets here is what the
    // handler reads, and the handler's results show up in it.
    GuildDeclareWarInfo& war = guild()->getGuildFightInfo();
    struct Step {
        int8_t ask;       // RequestPages' page, 0: none asked (the counter moves)
        int8_t pageBack;  // the direction of the last paging
        int8_t pages;
        int8_t curPage;
    };
    const Step steps[] = {
        {0, 0, 3, 1},   // no page asked: one step on
        {0, 1, 3, 1},   // back from 1 stays at 1
        {1, 0, 3, 1},   // asked for page 1
        {2, 0, 3, 2},   // next
        {2, 0, 3, 2},   // page 2 asked again after a fight result: still 2
        {1, 1, 3, 1},   // previous
        {3, 0, -2, 1},  // a negative page count: dropped
    };
    for (const Step& s : steps) {
        // The page asked for is cleared before each step, so that an earlier request does not
        // decide a step that asks for none.
        war.askedPage = 0;
        if (s.ask)
            CGuildUI::instance()->RequestPages(s.ask);
        war.pageBack = s.pageBack;
        pk::GS2U_getGuildFightInfo page{};
        page.pages = s.pages;
        page.guilds = {{9, "Foe", "Boss", 3, 1}};
        guild()->OnGS2U_getGuildFightInfo(&page);
        EXPECT_EQ(s.curPage, war.curPage) << int(s.ask);
    }
    // The last answer was dropped as a whole: its count of -2 did not replace 3, and the current
    // page stayed at 1 although page 3 had been asked for.
    EXPECT_EQ(3, war.pageCount);
    // Each accepted page replaces the list; six pages of one guild each still leave one entry.
    ASSERT_EQ(1u, war.fightList.size());
    EXPECT_EQ("Boss", war.fightList[0].hostName);
    std::vector<int> asked;
    for (const worldtest::Sent& s : sent())
        if (s.id == pk::MSG_U2GS_requestGuildFightInfo)
            asked.push_back(s.field<int8_t>(0));
    // Five of the seven steps ask for a page. The last one was sent as well, since only its answer
    // was dropped.
    EXPECT_EQ((std::vector<int>{1, 2, 2, 1, 3}), asked);
}

TEST(GuildFightClock, TheDeclarationCountsDownToItsEnd)
{
    const int start = 1767240000;
    struct Case {
        long long now;
        int state;
        const char* text;
    };
    // State 1 lasts 3 hours from the start, so one hour in leaves 7200 seconds. State 2 lasts 3600
    // seconds, so one second in leaves 3599, which reads 59:59.
    const Case cases[] = {
        {start + 3600, 1, "02:00:00"},   // declared an hour ago: 3 h in all
        {start + 10800, 1, "00:00:00"},  // its end
        {start + 20000, 1, "00:00:00"},  // past it
        {start + 1, 2, "00:59:59"},      // fought: 1 h
        {start - 5, 3, "00:00:05"},      // any other state ends at the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, CGuildUI::fightCountDown(c.now, c.state, start)) << c.state;
    // A start near the top of the server's int: the end lies past it.
    const int late = std::numeric_limits<int>::max() - 100;
    const Case lateCases[] = {
        {late, 1, "03:00:00"},
        {late + 3599LL, 2, "00:00:01"},
        {late, 3, "00:00:00"},
    };
    for (const Case& c : lateCases)
        EXPECT_EQ(c.text, CGuildUI::fightCountDown(c.now, c.state, late)) << c.state;
}

TEST(GuildClock, DeclaredTimesMoveToTheNextMinuteAndCountDownsPrintWholeSeconds)
{
    // The time zone belongs to the whole process and is put back at the end. The old value is
    // copied into a string because setenv may invalidate the pointer from getenv.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // In this POSIX notation the sign counts westward, so -8 means 8 hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
    struct Case {
        int in, out;
    };
    // 2026-01-01 12:00:00 local (04:00:00 UTC).
    const int noon = 1767240000;
    // A time exactly on a minute still moves a full minute on, and 59 seconds past it moves by one
    // second. Zero and negative times come back unchanged.
    const Case cases[] = {{noon, noon + 60}, {noon + 30, noon + 60}, {noon + 59, noon + 60}, {0, 0}, {-5, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(c.out, Guild::nextMinute(c.in)) << c.in;
    // An unset variable is removed again, not left behind as an empty one, which would be a
    // different setting.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    struct Text {
        float seconds;
        const char* text;
    };
    // The same rules as on any clock of whole seconds: the half second is cut, hours may pass 99,
    // and a negative rest reads as zero.
    const Text texts[] = {{3725.5f, "01:02:05"}, {999999.f, "277:46:39"}, {0.f, "00:00:00"}, {-3.f, "00:00:00"}};
    for (const Text& t : texts)
        EXPECT_EQ(t.text, CGuildUI::countDownText(t.seconds)) << t.seconds;
}

TEST_F(GuildModel, MemberRowsTakeTheirStyleByStateRankAndHero)
{
    struct Case {
        int online, rank;
        bool isHero;
        int style;
    };
    // Being offline outweighs the rest: style 21 comes out for the hero as chairman and for an
    // ordinary member alike. Online, the style depends on the rank and on whether the row is the
    // hero's.
    const Case cases[] = {{0, 3, true, 21}, {1, 3, true, 14}, {1, 1, true, 10}, {1, 2, false, 4}, {0, 0, false, 21}};
    for (const Case& c : cases)
        EXPECT_EQ(c.style, CGuildUI::memberRowStyle(c.online, c.rank, c.isHero));
}

}  // namespace
