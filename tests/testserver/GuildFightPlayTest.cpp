// Guild fights of the game server: the refusals of declaring, accepting and refusing in
// their order (post, the player's own guild, the other guild's existence and camp, fights
// under way, a declaration that does not stand), the news both guilds get, the list's
// states and the player's guild's own fight.
#include "protocol/pk_player_guild.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class GuildFightPlay : public ServerFixture {
protected:
    std::int64_t enter(TestClient& game, const std::string& account = kAccount, const std::string& password = kPassword)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }
    int fight(TestClient& game, int action, std::int64_t guild, std::int64_t other)
    {
        pk::U2GS_fightGuild r{};
        r.action = static_cast<std::int8_t>(action);
        r.guildId = guild;
        r.otherGuildId = other;
        EXPECT_TRUE(SEND_PK(game, U2GS_fightGuild, r));
        pk::GS2U_resultfightGuild a;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_resultfightGuild, a));
        return a.result;
    }
    pk::GS2U_ownGuildFightInfo own(TestClient& game)
    {
        EXPECT_TRUE(SEND_PK(game, U2GS_getownGuildFightInfo, pk::U2GS_getownGuildFightInfo{}));
        pk::GS2U_ownGuildFightInfo a;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_ownGuildFightInfo, a));
        return a;
    }
    // The id of the guild a "guild-found" answered.
    std::int64_t found(const std::string& line)
    {
        const std::string answer = server.command(line);
        EXPECT_EQ(0u, answer.rfind("ok ", 0)) << answer;
        return std::stoll(answer.substr(answer.rfind(' ') + 1));
    }
};

TEST_F(GuildFightPlay, RequestsAreRefusedInOrderAndBothGuildsHearOfEachChange)
{
    for (const char* line : {"character alice Aria level=40", "account bob hunter2", "character bob Bram level=40",
                             "account carol pw", "character carol Cole level=40 camp=1", "account dave pw",
                             "character dave Dell level=40", "account eve pw", "character eve Evie level=40"})
        ASSERT_TRUE(server.ok(line)) << line;
    const std::int64_t wolves = found("guild-found Aria Wolves Dell");
    const std::int64_t bears = found("guild-found Bram Bears");
    const std::int64_t ravens = found("guild-found Cole Ravens");
    const std::int64_t hawks = found("guild-found Evie Hawks");
    TestClient aria, bram, dell;
    enter(aria);
    enter(bram, "bob", "hunter2");
    enter(dell, "dave", "pw");

    // Hawks' declaration on Bears, refused by Bears' chairman: it is gone then.
    ASSERT_TRUE(server.ok("guild-declare Hawks Bears"));
    EXPECT_EQ(3, fight(bram, 2, bears, hawks));

    struct Case {
        const char* what;
        TestClient* who;
        int action;
        std::int64_t guild, other;
        int result;
    };
    const Case cases[] = {
        {"a member of rank 0", &dell, 0, wolves, bears, -1},
        {"another guild than the player's", &aria, 0, bears, ravens, -1},
        {"the player's own guild", &aria, 0, wolves, wolves, -9},
        {"no such guild", &aria, 0, wolves, 999, -4},
        {"a guild of the other camp", &aria, 0, wolves, ravens, -11},
        {"an answer with no declaration", &bram, 1, bears, wolves, -8},
        {"the refused declaration", &bram, 1, bears, hawks, -8},
        {"declared", &aria, 0, wolves, bears, 1},
        {"declaring again", &aria, 0, wolves, bears, -3},
        {"the declared-on guild declaring", &bram, 0, bears, hawks, -3},
        {"an answer to a guild that did not declare", &bram, 2, bears, hawks, -8},
        {"accepted", &bram, 1, bears, wolves, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, fight(*c.who, c.action, c.guild, c.other));
    }
    // Each side's members heard of the fight after the answers, named by the other guild;
    // Wolves declared.
    struct Told {
        TestClient* who;
        const char* other;
    };
    for (const Told& t : {Told{&aria, "Bears"}, Told{&dell, "Bears"}, Told{&bram, "Wolves"}}) {
        pk::GS2U_ownGuildFightInfo news;
        for (int i = 0; i < 6 && news.state != 2; ++i)
            ASSERT_TRUE(EXPECT_PK(*t.who, GS2U_ownGuildFightInfo, news));
        EXPECT_EQ(2, news.state);
        EXPECT_EQ(wolves, news.otherGuildId);
        EXPECT_EQ(t.other, news.otherGuildName);
    }
    // A fight under way is no declaration to refuse, and its guilds cannot be declared on.
    EXPECT_EQ(-8, fight(bram, 2, bears, wolves));
    EXPECT_EQ(0u, server.command("guild-declare Hawks Bears").find("error guild-declare: refused with -2"));

    // Asked for, the same.
    const pk::GS2U_ownGuildFightInfo dells = own(dell);
    EXPECT_EQ(2, dells.state);
    EXPECT_EQ(wolves, dells.otherGuildId);
    EXPECT_EQ("Bears", dells.otherGuildName);
    EXPECT_GT(dells.startTime, 0);

    // The list: every guild with its chairman, in one page, the fighting ones marked.
    pk::U2GS_requestGuildFightInfo page{};
    page.page = 1;
    ASSERT_TRUE(SEND_PK(aria, U2GS_requestGuildFightInfo, page));
    pk::GS2U_getGuildFightInfo list;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_getGuildFightInfo, list));
    EXPECT_EQ(1, list.pages);
    ASSERT_EQ(4u, list.guilds.size());
    struct Row {
        std::int64_t id;
        const char* name;
        const char* leader;
        int state;
    };
    const Row rows[] = {{wolves, "Wolves", "Aria", 2},
                        {bears, "Bears", "Bram", 2},
                        {ravens, "Ravens", "Cole", 0},
                        {hawks, "Hawks", "Evie", 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].id, list.guilds[i].guildId);
        EXPECT_EQ(rows[i].name, list.guilds[i].guildName);
        EXPECT_EQ(rows[i].leader, list.guilds[i].leaderName);
        EXPECT_EQ(1, list.guilds[i].level);
        EXPECT_EQ(rows[i].state, list.guilds[i].fightState);
    }
    page.page = 2;
    ASSERT_TRUE(SEND_PK(aria, U2GS_requestGuildFightInfo, page));
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_getGuildFightInfo, list));
    EXPECT_TRUE(list.guilds.empty()) << "past the last page";

    // Outside a guild: no fight.
    TestClient finn;
    ASSERT_TRUE(server.ok("account frank pw"));
    ASSERT_TRUE(server.ok("character frank Finn level=40"));
    enter(finn, "frank", "pw");
    const pk::GS2U_ownGuildFightInfo none = own(finn);
    EXPECT_EQ(0, none.state);
    EXPECT_EQ(0, none.otherGuildId);
    EXPECT_EQ(-1, fight(finn, 0, 0, bears));
}

}  // namespace
}  // namespace testserver
