// What the game server tells of a guild without being asked: the members see a member come
// into the world and leave it, a member's new level, the guild's experience and level
// after stones are given; the characters outside a guild get the whole list when a guild
// is founded and a guild's figures when its members or level change.
#include "protocol/pk_guild.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class GuildNewsPlay : public ServerFixture {
protected:
    std::int64_t enter(TestClient& game, const std::string& account = kAccount, const std::string& password = kPassword)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }
    void contribute(TestClient& game, int stones)
    {
        pk::U2GS_RequestGuildContribute r{};
        r.stones = stones;
        ASSERT_TRUE(SEND_PK(game, U2GS_RequestGuildContribute, r));
    }
};

TEST_F(GuildNewsPlay, MembersAndOutsidersHearOfTheGuildsChanges)
{
    for (const char* line :
         {"character alice Aria level=40", "account bob hunter2", "character bob Bram level=20", "account carol pw",
          "character carol Cole level=20", "account dave pw", "character dave Dell level=40"})
        ASSERT_TRUE(server.ok(line)) << line;
    ASSERT_TRUE(server.ok("guild-found Aria Wolves Bram"));
    TestClient aria, cole;
    enter(aria);
    enter(cole, "carol", "pw");

    // A member comes into the world: the others see him online; the outsider hears nothing.
    TestClient bram;
    const std::int64_t bramId = enter(bram, "bob", "hunter2");
    pk::GS2U_GuildMemberOnlineChanged online;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_GuildMemberOnlineChanged, online));
    EXPECT_EQ(bramId, online.playerId);
    EXPECT_EQ(1, online.online);

    // His new level reaches both members ("game": the newest connection, his).
    ASSERT_TRUE(server.ok("cultivate game level=31"));
    for (TestClient* who : {&aria, &bram}) {
        pk::GS2U_GuildMemberLevelChanged level;
        ASSERT_TRUE(EXPECT_PK(*who, GS2U_GuildMemberLevelChanged, level));
        EXPECT_EQ(bramId, level.playerId);
        EXPECT_EQ(31, level.level);
    }

    // Stones given: a hundred experience each, a level at the level's 1000; the outsider gets the
    // guild's new figures.
    ASSERT_TRUE(server.ok("guild-stones game 15"));
    struct Step {
        int stones;
        int level, exp;
    };
    const Step steps[] = {{4, 1, 400}, {7, 2, 100}, {4, 2, 500}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stones);
        contribute(bram, s.stones);
        for (TestClient* who : {&aria, &bram}) {
            pk::GS2U_GuildLevelEXPChanged changed;
            ASSERT_TRUE(EXPECT_PK(*who, GS2U_GuildLevelEXPChanged, changed));
            EXPECT_EQ(s.level, changed.level);
            EXPECT_EQ(s.exp, changed.exp);
        }
    }
    pk::GS2U_GuildInfoSmallList summary;
    ASSERT_TRUE(EXPECT_PK(cole, GS2U_GuildInfoSmallList, summary));
    ASSERT_EQ(1u, summary.guilds.size());
    EXPECT_EQ(2, summary.guilds[0].level);
    EXPECT_EQ(2, summary.guilds[0].members);
    // Logged in anew, the guild keeps its level and experience.
    {
        TestClient again;
        enter(again);
        ASSERT_TRUE(SEND_PK(again, U2GS_GetMyGuildInfo, pk::U2GS_GetMyGuildInfo{}));
        pk::GS2U_GuildFullInfo full;
        ASSERT_TRUE(EXPECT_PK(again, GS2U_GuildFullInfo, full));
        EXPECT_EQ(2, full.base.level);
        EXPECT_EQ(500, full.base.exp);
    }

    // A guild founded: the outsider gets the whole list, both guilds in it.
    ASSERT_TRUE(server.ok("guild-found Dell Bears"));
    pk::GS2U_GuildAllShortInfoList all;
    ASSERT_TRUE(EXPECT_PK(cole, GS2U_GuildAllShortInfoList, all));
    ASSERT_EQ(2u, all.guilds.size());
    EXPECT_EQ("Wolves", all.guilds[0].guildName);
    EXPECT_EQ("Aria", all.guilds[0].leaderName);
    EXPECT_EQ("Bears", all.guilds[1].guildName);
    EXPECT_EQ(1, all.guilds[1].members);

    // A member leaves the guild: the outsider gets the guild's figures again.
    ASSERT_TRUE(SEND_PK(bram, U2GS_RequestGuildQuit, pk::U2GS_RequestGuildQuit{}));
    ASSERT_TRUE(EXPECT_PK(cole, GS2U_GuildInfoSmallList, summary));
    ASSERT_EQ(1u, summary.guilds.size());
    EXPECT_EQ(1, summary.guilds[0].members);
}

TEST_F(GuildNewsPlay, AMemberLeavingTheWorldIsSeenOffline)
{
    for (const char* line : {"character alice Aria level=40", "account bob hunter2", "character bob Bram level=20"})
        ASSERT_TRUE(server.ok(line)) << line;
    ASSERT_TRUE(server.ok("guild-found Aria Wolves Bram"));
    TestClient aria;
    enter(aria);
    std::int64_t bramId = 0;
    {
        TestClient bram;
        bramId = enter(bram, "bob", "hunter2");
        pk::GS2U_GuildMemberOnlineChanged online;
        ASSERT_TRUE(EXPECT_PK(aria, GS2U_GuildMemberOnlineChanged, online));
        EXPECT_EQ(1, online.online);
    }
    pk::GS2U_GuildMemberOnlineChanged offline;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_GuildMemberOnlineChanged, offline));
    EXPECT_EQ(bramId, offline.playerId);
    EXPECT_EQ(0, offline.online);
}

}  // namespace
}  // namespace testserver
