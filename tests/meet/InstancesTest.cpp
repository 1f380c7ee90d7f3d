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

// A tap on the Elder chooses him, a second (past the touch guard) walks the hero to him
// and talks; the dialogue's first row is chosen already, so one tap runs it.
const char* const kTalkAndRunFirstRow = "tap 450 258\n"
                                        "wait frames 30\n"
                                        "tap 450 258\n"
                                        "wait shown Npc_Dialog.ui tasklist\n"
                                        "wait frames 60\n"
                                        "tap 646 431\n";

}  // namespace

TEST(Instances, TheRandomDungeonAndTheEscortStartAtTheServerByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account erin erin-password", "character erin Erin level=10", "world npc=2"})
        ASSERT_TRUE(server.ok(line)) << line;

    {
        testsupport::HostSession erin;
        const std::string steps = std::string(kTalkAndRunFirstRow) + "wait settled InstanceRandom.ui Button13\n"
                                                                     "shot {DIR}/random.png\n"
                                                                     "tap InstanceRandom.ui Button13\n"
                                                                     "wait hidden InstanceRandom.ui Button13\n"
                                                                     "wait frames 120\n";
        ASSERT_TRUE(erin.start(server, "erin", "erin", "erin-password", steps));
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/random.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_RequestEnterRandCopyMap ").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, "random dungeon 125: entered", "1 today").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_EnterRandCopyMap ", "result=0").size()) << instanceLines(server);

    ASSERT_TRUE(server.ok("world npc=3"));
    {
        testsupport::HostSession erin;
        const std::string steps = std::string(kTalkAndRunFirstRow) + "wait settled Convoy_UI.ui StartButton\n"
                                                                     "tap Convoy_UI.ui StartButton\n"
                                                                     "wait frames 120\n"
                                                                     "shot {DIR}/escort.png\n";
        ASSERT_TRUE(erin.start(server, "erin2", "erin", "erin-password", steps));
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/escort.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_ConvoyCDRequst ").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " U2GS_BeginConvoy ", "questId=163").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, "convoy begin", "under way").size()) << instanceLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_ConvoyState ", "prompt=1").size()) << instanceLines(server);
}
