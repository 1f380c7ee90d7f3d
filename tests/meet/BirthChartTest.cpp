// The birth chart played by taps against the test server on loopback: the
// window through the practice hub's fourth entry, a bag rune selected on the
// chart page and inlaid with the action button; the server keeps it in the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

std::string runeLines(netsupport::PlayServer& server) { return linesWithAny(server, {"trikingrune", "birthchart"}); }

// Played once the test has given the hero two identified runes (it releases the script).
const char* const kSteps = "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Practice\n"
                           "tap MenuUI1.ui Practice\n"
                           "wait settled Practice.ui TargetLock1\n"
                           "tap Practice.ui practice41\n"
                           "wait settled Practice.ui TargetLock1\n"
                           "tap Practice.ui TargetLock1\n"
                           "wait settled Rune_Main.ui CloseButton1\n"
                           // The second rune of the first kind's bag page (the first is the
                           // starting bag's unidentified one), then the action button, which
                           // reads "Inlay" for an identified rune.
                           "tap Rune_Main.ui La/FrameBase2\n"
                           "wait settled Rune_Main.ui Identify\n"
                           "tap Rune_Main.ui Identify\n"
                           // The chart's total takes the inlaid rune's value.
                           "wait text Rune_Main.ui NumGridBase1 Attack +10\n"
                           "tap Rune_Main.ui CloseButton1\n"
                           "wait hidden Rune_Main.ui CloseButton1\n"
                           "wait settled PlayerHead.ui HeroIcon\n";

}  // namespace

TEST(BirthChart, ARuneInlaidByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account rune rune-password", "character rune Runa level=80"})
        ASSERT_TRUE(server.ok(line)) << line;

    testsupport::HostSession host;
    ASSERT_TRUE(host.start(server, "rune", "rune", "rune-password",
                           std::string(testsupport::kCloseWelfareCentre) + testsupport::kUntilReleased + kSteps, 6000));
    ASSERT_TRUE(host.waitFor("run state 8")) << host.output();
    ASSERT_TRUE(server.ok("runes game kind=0 count=2 identified")) << runeLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();

    // Opening asked for the charts; the first rune went into the first position of the
    // first chart, and its value (10) is the chart's total.
    EXPECT_TRUE(serverSaw(server, "U2GS_requestplayerStrikingrune")) << runeLines(server);
    EXPECT_TRUE(serverSaw(server, "birthchart inlay", "chart=1 slot=1")) << runeLines(server);
    EXPECT_TRUE(serverSaw(server, "birthchart inlay", "total=10")) << runeLines(server);
    EXPECT_TRUE(host.saw("Identify of Rune_Main.ui")) << host.output();
}
