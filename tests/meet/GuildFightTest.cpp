// Two guild chairmen on one test server: Bob (of "Bears") declares on his own guild from
// the guild fight page, which sends nothing, and keeps his info page open; Alice (of
// "Wolves") declares war on Bears from its row of her fight page. The declaration reaches
// Bob's page at once: its war button opens the declaration dialog, where he accepts. The
// fight list then shows both guilds fighting; logged in anew, Bob finds the fight the
// server's store kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::linesWith;

const char* const kOpenGuild = "tap PlayerHead.ui HeroIcon\n"
                               "wait settled MenuUI1.ui Guild\n"
                               "tap MenuUI1.ui Guild\n"
                               "wait settled Guild_BaseUI.ui GuildContribute\n";

const char* const kCloseGuild = "tap Guild_BaseUI.ui GuildClose\n"
                                "wait hidden Guild_BaseUI.ui GuildClose\n";

// The fight page's first row is the first guild founded (Bears).
const char* const kFightPage = "tap Guild_BaseUI.ui GuildFight\n"
                               "wait settled Guild_BaseUI.ui GuildListPanel/Fight\n";

std::string aliceSteps()
{
    return std::string(kOpenGuild) +
           // Bob's info page is open.
           "wait file {DIR}/released\n" + kFightPage +
           // The host answers the confirmation box yes.
           "tap Guild_BaseUI.ui GuildListPanel/Fight\n"
           // Bob accepts meanwhile. The news shows the info page under the selected fight
           // tab: the info tab first, then the fight tab again.
           "wait file {DIR}/accepted\n"
           "tap Guild_BaseUI.ui GuildInfo\n"
           "wait settled Guild_BaseUI.ui GuildContribute\n" +
           kFightPage + "shot {DIR}/fighting.png\n" + kCloseGuild;
}

std::string bobSteps()
{
    return std::string(kOpenGuild) + kFightPage +
           // His own guild's row: a tip, nothing sent.
           "tap Guild_BaseUI.ui GuildListPanel/Fight\n"
           "tap Guild_BaseUI.ui GuildInfo\n"
           "wait settled Guild_BaseUI.ui GuildContribute\n"
           "wait hidden Guild_BaseUI.ui GuildFighting\n"
           "shot {DIR}/before.png\n"
           // Alice's declaration shows the war button.
           "wait settled Guild_BaseUI.ui GuildFighting\n"
           "tap Guild_BaseUI.ui GuildFighting\n"
           "wait settled Guild_Fighting.ui Sure\n"
           "shot {DIR}/declaration.png\n"
           "tap Guild_Fighting.ui Sure\n"
           "wait hidden Guild_Fighting.ui TipsClose1\n" +
           kCloseGuild;
}

// The value of "field=" in the line ("" without it).
std::string field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return "";
    const size_t from = at + name.size() + 2;
    return line.substr(from, line.find_first_of(" }]", from) - from);
}

TEST(GuildFightMeet, OneChairmanDeclaresTheOtherAcceptsAndTheFightIsKept)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account alice alice-password", "character alice Alice level=30",
                             "account bob bob-password", "character bob Bob level=30", "scene done=1", "scene done=2",
                             "guild-found Bob Bears", "guild-found Alice Wolves"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession alice, bob;
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + bobSteps(), 14000));
        ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                                std::string(testsupport::kCloseWelfareCentre) + aliceSteps(), 14000));
        ASSERT_TRUE(bob.waitFor("before.png", 240000)) << bob.output();
        alice.release();
        // Alice hears of the fight before she looks at the list again.
        ASSERT_TRUE(server.shows("state=2 otherGuildId=2 otherGuildName=\"Bears\"")) << bob.output();
        testsupport::writeFile(alice.dir() + "/accepted", "");
        EXPECT_TRUE(alice.finish()) << alice.output();
        EXPECT_TRUE(bob.finish()) << bob.output();
        EXPECT_FALSE(testsupport::readFile(bob.dir() + "/declaration.png").empty());
        EXPECT_FALSE(testsupport::readFile(alice.dir() + "/fighting.png").empty());
    }
    const std::string bears = "1", wolves = "2";
    // The pages asked for start at 1.
    EXPECT_TRUE(anyHolds(linesWith(server, " U2GS_requestGuildFightInfo "), "page=1"));
    // One declaration (Bob's tap on his own guild sent none), then Bob's acceptance.
    const std::vector<std::string> requests = linesWith(server, "recv game", " U2GS_fightGuild ");
    ASSERT_EQ(2u, requests.size()) << meet::linesWithAny(server, {"fightGuild"});
    struct Expected {
        const char* action;
        std::string guild, other;
        const char* result;
    };
    const Expected expected[] = {{"0", wolves, bears, "1"}, {"1", bears, wolves, "2"}};
    const std::vector<std::string> results = linesWith(server, " GS2U_resultfightGuild ");
    ASSERT_EQ(2u, results.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(expected[i].action, field(requests[i], "action")) << requests[i];
        EXPECT_EQ(expected[i].guild, field(requests[i], "guildId")) << requests[i];
        EXPECT_EQ(expected[i].other, field(requests[i], "otherGuildId")) << requests[i];
        EXPECT_EQ(expected[i].result, field(results[i], "result")) << results[i];
    }
    // Both guilds' members heard of the declaration and of the fight: Wolves (2) declared,
    // each side named by the other guild.
    const std::vector<std::string> told = linesWith(server, " GS2U_ownGuildFightInfo ");
    for (const char* seen :
         {"state=1 otherGuildId=2 otherGuildName=\"Wolves\"", "state=1 otherGuildId=2 otherGuildName=\"Bears\"",
          "state=2 otherGuildId=2 otherGuildName=\"Wolves\"", "state=2 otherGuildId=2 otherGuildName=\"Bears\""})
        EXPECT_TRUE(anyHolds(told, seen)) << seen << "\n" << meet::linesWithAny(server, {"ownGuildFightInfo"});
    // The list after the acceptance shows both fighting.
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_getGuildFightInfo "), "fightState=2"));

    // Logged in anew, Bob's info page shows the fight kept in the store.
    {
        testsupport::HostSession bob;
        ASSERT_TRUE(bob.start(server, "bob2", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + kOpenGuild +
                                  "wait settled Guild_BaseUI.ui GuildFighting\n" + kCloseGuild));
        EXPECT_TRUE(bob.finish()) << bob.output();
    }
}

}  // namespace
