// Two members of one guild on one test server: Alice keeps her guild's members page open;
// Bob comes into the world, which her page hears of (online), then reaches level 31 (his
// level on her page); when he leaves the world she hears of that too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::linesWith;

std::string aliceSteps()
{
    return std::string("tap PlayerHead.ui HeroIcon\n"
                       "wait settled MenuUI1.ui Guild\n"
                       "tap MenuUI1.ui Guild\n"
                       "wait settled Guild_BaseUI.ui GuildContribute\n"
                       "tap Guild_BaseUI.ui GuildMember\n"
                       "wait settled Guild_BaseUI.ui BtnApplyList\n"
                       "shot {DIR}/alone.png\n"
                       // Bob came into the world and rose a level meanwhile.
                       "wait file {DIR}/released\n"
                       "shot {DIR}/online.png\n"
                       // He left again.
                       "wait file {DIR}/gone\n"
                       "shot {DIR}/offline.png\n"
                       "tap Guild_BaseUI.ui GuildClose\n"
                       "wait hidden Guild_BaseUI.ui GuildClose\n");
}

TEST(GuildNewsMeet, AMembersPageFollowsAnotherMemberComingRisingAndLeaving)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line :
         {"account alice alice-password", "character alice Alice level=40", "account bob bob-password",
          "character bob Bob level=20", "scene done=1", "scene done=2", "guild-found Alice Wolves Bob"})
        ASSERT_TRUE(server.ok(line)) << line;
    testsupport::HostSession alice;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                            std::string(testsupport::kCloseWelfareCentre) + aliceSteps(), 14000));
    ASSERT_TRUE(alice.waitFor("alone.png", 240000)) << alice.output();
    {
        testsupport::HostSession bob;
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + testsupport::kUntilReleased, 14000));
        ASSERT_TRUE(server.shows(" GS2U_GuildMemberOnlineChanged ")) << bob.output();
        // Bob's is the newest connection.
        ASSERT_TRUE(server.ok("cultivate game level=31"));
        ASSERT_TRUE(server.shows(" GS2U_GuildMemberLevelChanged "));
        alice.release();
        ASSERT_TRUE(alice.waitFor("online.png", 240000)) << alice.output();
        bob.release();
        EXPECT_TRUE(bob.finish()) << bob.output();
    }
    ASSERT_TRUE(server.shows("online=0"));
    testsupport::writeFile(alice.dir() + "/gone", "");
    EXPECT_TRUE(alice.finish()) << alice.output();
    for (const char* shot : {"/alone.png", "/online.png", "/offline.png"})
        EXPECT_FALSE(testsupport::readFile(alice.dir() + shot).empty()) << shot;

    // Alice, his guild's other member, was told of Bob coming and going and of his level.
    const std::string aliceConn = meet::connectionOf(server, "Alice");
    const std::string bobId = [&] {
        for (const std::string& l : linesWith(server, "ok character Bob"))
            return l.substr(l.find("id=") + 3);
        return std::string();
    }();
    ASSERT_FALSE(bobId.empty());
    struct Told {
        const char* message;
        std::string fields;
    };
    const Told told[] = {{" GS2U_GuildMemberOnlineChanged ", "playerId=" + bobId + " online=1"},
                         {" GS2U_GuildMemberOnlineChanged ", "playerId=" + bobId + " online=0"},
                         {" GS2U_GuildMemberLevelChanged ", "playerId=" + bobId + " level=31"}};
    for (const Told& t : told) {
        const std::vector<std::string> lines = linesWith(server, t.message, t.fields);
        EXPECT_TRUE(anyHolds(lines, "send game " + aliceConn + " ")) << t.message << t.fields;
    }
}

}  // namespace
