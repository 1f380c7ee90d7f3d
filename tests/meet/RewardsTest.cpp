// The prize draw, one player on the test server, all by taps: Dana opens the
// draw from the HUD's short button, the board and her history come, and the
// draw button's check is free (eight hours since no draw), so the prize is
// drawn at once; the server keeps the draw. Logged in anew, the history holds
// it and a second check asks for the price (the host says yes to its box).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;

std::string rewardLines(netsupport::PlayServer& server) { return linesWithAny(server, {"Lottery", "rewards"}); }

// The prize draw from its short button of the map's row, once the welfare
// centre that a day's first login opens is closed and the row has folded its
// other buttons away (the draw's stays).
const char* const kOpenDraw = "wait settled Welfare.ui btnQuit\n"
                              "tap Welfare.ui btnQuit\n"
                              "wait frames 700\n"
                              "tap Main_Map.ui MainShortBtn3\n"
                              "wait settled Clifford.ui Button21\n";
const char* const kCloseDraw = "tap Clifford.ui CloseButton1\n"
                               "wait hidden Clifford.ui Button21\n"
                               "wait settled PlayerHead.ui HeroIcon\n";

}  // namespace

TEST(Rewards, APrizeIsDrawnByTapsAndKeptAtTheServer)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account dana dana-password", "character dana Dana level=12"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession dana;
        // The check mark starts shown; a press takes it off.
        const std::string steps = std::string(kOpenDraw) +
                                  "tap Clifford.ui ChooseUI1\n"
                                  "wait settled Clifford.ui Button21\n"
                                  "tap Clifford.ui Button21\n"
                                  "wait line {SERVER_LOG} rewards draw\n"
                                  "wait settled Clifford.ui Button21\n"
                                  "shot {DIR}/drawn.png\n" +
                                  kCloseDraw;
        ASSERT_TRUE(dana.start(server, "dana", "dana", "dana-password", steps));
        EXPECT_TRUE(dana.finish()) << dana.output();
        EXPECT_FALSE(testsupport::readFile(dana.dir() + "/drawn.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_GetLotteryInfo ").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, " U2GS_CheckLottery ").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, "rewards check", "free").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, " U2GS_LotteryRequest ", "option=0").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, "rewards draw", "item 1001 free").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_MyLotteryResult ", "result=0").size()) << rewardLines(server);

    // Logged in anew: the free draw is spent, the check asks for the price first.
    {
        testsupport::HostSession dana;
        // The log holds the first stay's draw: this one follows the priced check.
        const std::string steps = std::string(kOpenDraw) + "tap Clifford.ui Button21\n"
                                                           "wait line {SERVER_LOG} priced\n"
                                                           "wait line {SERVER_LOG} rewards draw\n";
        ASSERT_TRUE(dana.start(server, "dana2", "dana", "dana-password", steps));
        EXPECT_TRUE(dana.finish()) << dana.output();
    }
    EXPECT_EQ(1u, linesWith(server, "rewards check", "priced").size()) << rewardLines(server);
    // The host answers yes to the price's box: the priced draw takes the next prize.
    EXPECT_EQ(2u, linesWith(server, " U2GS_LotteryRequest ").size()) << rewardLines(server);
    EXPECT_EQ(1u, linesWith(server, "rewards draw", "item 1002 priced").size()) << rewardLines(server);
}
