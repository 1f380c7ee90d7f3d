// The random dungeon and the escort, one player on the test server, all by taps: the
// Elder answers as the warden, whose first function opens the random dungeon's window;
// its enter button takes Erin into the day's dungeon at the server. Logged in anew, the
// Elder answers as the carter, whose escort opens the convoy window; setting out starts
// the escort at the server, and the carriage comes with its state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;

std::string instanceLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"RandCopyMap", "random", "onvoy", "TalkToNpc"});
}

// A tap on the Elder walks the hero to him and talks (a new character's settings act on
// the first tap); the dialogue's first row, the function `row`, is chosen already, so one
// tap on it runs it.
std::string talkAndRun(const std::string& row)
{
    return "tap 450 258\n"
           "tap Npc_Dialog.ui \"" +
           row + "\"\n";
}

}  // namespace

TEST(Instances, TheRandomDungeonAndTheEscortStartAtTheServerByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account erin erin-password", "character erin Erin level=10", "world npc=2"})
        ASSERT_TRUE(server.ok(line)) << line;

    {
        testsupport::HostSession erin;
        const std::string steps = talkAndRun("Dungeon run") + "wait settled InstanceRandom.ui Button13\n"
                                                              "shot {DIR}/random.png\n"
                                                              "tap InstanceRandom.ui Button13\n"
                                                              "wait hidden InstanceRandom.ui Button13\n"
                                                              "wait file {DIR}/entered\n";
        ASSERT_TRUE(erin.start(server, "erin", "erin", "erin-password", steps));
        ASSERT_TRUE(server.waitForText("random dungeon 125: entered")) << instanceLines(server);
        testsupport::writeFile(erin.dir() + "/entered", "");
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/random.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_RequestEnterRandCopyMap ").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, "random dungeon 125: entered", "1 today").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_EnterRandCopyMap ", "result=0").size()) << instanceLines(server);

    ASSERT_TRUE(server.ok("world npc=3"));
    {
        testsupport::HostSession erin;
        const std::string steps = talkAndRun("Carter's run") + "wait settled Convoy_UI.ui StartButton\n"
                                                               "tap Convoy_UI.ui StartButton\n"
                                                               "wait file {DIR}/begun\n"
                                                               "shot {DIR}/escort.png\n";
        ASSERT_TRUE(erin.start(server, "erin2", "erin", "erin-password", steps));
        ASSERT_TRUE(server.waitForText("convoy begin")) << instanceLines(server);
        testsupport::writeFile(erin.dir() + "/begun", "");
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/escort.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_ConvoyCDRequst ").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " U2GS_BeginConvoy ", "questId=163").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, "convoy begin", "under way").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_ConvoyState ", "prompt=1").size()) << instanceLines(server);
}
