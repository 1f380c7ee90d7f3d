// The mini-games played by taps against the test server on loopback: the
// map's jigsaw the server offers, begun and given up through its box (the host
// confirms boxes), and begun again and solved by taps and a drag; the elder's
// tile game, begun from his dialogue (scrolled by drags) and played to the end
// of its first level. The host's --mini-game-seed fixes the scramble and the
// board; the server's lines show the games' results.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

std::string gameLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"jigsaw", "xiaoxiaole", "Jigsaw", "XiaoXiao"});
}

const char* const kSteps = "wait settled Jigsaw.ui Begin\n"
                           "tap Jigsaw.ui Begin\n"
                           "wait frames 150\n"
                           "shot {DIR}/jigsaw.png\n"
                           "tap Jigsaw.ui CloseButton1\n"
                           "wait hidden Jigsaw.ui Show\n"
                           "wait settled PlayerHead.ui HeroIcon\n";

// Seed 1 scrambles the town's 3 x 3 picture to these pieces by slot, row by row,
// keeping pieces 1 and 5 home: 6 1 4 2 7 5 8 0 3. Each pair of taps selects a
// piece and then the one in its home slot, which exchanges them (the pieces
// glide before the next pair); the last two, 8 and 7 side by side, are
// exchanged by dragging 8 one piece's width to the right.
const char* const kSolveSeedOne = "wait settled Jigsaw.ui Begin\n"
                                  "tap Jigsaw.ui Begin\n"
                                  "wait frames 150\n";
const char* const kSolvingPairs[][2] = {
    {"Piece0", "Piece6"}, {"Piece2", "Piece4"}, {"Piece3", "Piece4"}, {"Piece4", "Piece7"}, {"Piece6", "Piece8"}};

std::string solvingSteps()
{
    std::string steps = kSolveSeedOne;
    for (const auto& pair : kSolvingPairs)
        steps += std::string("tap Jigsaw.ui ") + pair[0] + "\nwait frames 20\ntap Jigsaw.ui " + pair[1] +
                 "\nwait frames 80\n";
    return steps + "drag Jigsaw.ui Piece8 160 0 10\n"
                   "wait hidden Jigsaw.ui Show\n"
                   "wait settled PlayerHead.ui HeroIcon\n";
}

// The elder's dialogue: a tap on him walks the hero to him and talks (a new character's
// settings act on the first tap). Its list shows two rows: one drag scrolls it until the
// third row, the tiles, stands still in view; the first tap chooses it, the second (on the
// row made anew for the choice) runs it.
const char* const kElderThirdRow = "tap 450 258\n"
                                   "wait settled Npc_Dialog.ui tasklist\n"
                                   "drag Npc_Dialog.ui tasklist 0 -110 12\n"
                                   "wait settled Npc_Dialog.ui \"Tiles\"\n"
                                   "tap Npc_Dialog.ui \"Tiles\"\n"
                                   "wait settled Npc_Dialog.ui \"Tiles\"\n"
                                   "tap Npc_Dialog.ui \"Tiles\"\n";

// The tile board's cells on the screen: the board's centre and a layout pixel in
// screen pixels (the 960 x 640 layouts drawn at 1280 x 720).
constexpr float kBoardX = 403.75f, kBoardY = 348.75f, kScale = 1.125f;

// Seed 1 deals this board (kinds, the top row first):
//   3 3 2 4 3 1 4 4 4 4
//   5 2 2 3 2 1 5 3 3 3
//   2 4 2 2 5 1 3 1 5 2
//   4 2 2 1 2 3 4 4 2 2
//   3 4 1 5 5 4 5 4 4 1
//   4 3 3 1 2 3 2 5 4 2
//   4 4 5 4 2 1 2 4 4 3
//   4 1 1 4 2 2 4 3 3 2
//   5 2 3 2 5 5 5 1 2 2
//   5 4 1 1 3 1 1 2 2 4
// Taking the largest group each time clears these cells (row from the bottom,
// column from the left) for 1315 points and leaves 33 tiles without a pair: the
// end of the level, which passes its target of 1000.
const int kLargestGroups[][2] = {{3, 7}, {6, 1}, {0, 7}, {2, 0}, {2, 4}, {1, 4}, {0, 5}, {3, 5}, {0, 0}, {0, 2}, {0, 4},
                                 {0, 3}, {0, 3}, {3, 1}, {0, 5}, {3, 6}, {0, 6}, {0, 6}, {0, 7}, {3, 1}, {4, 9}};

// Begin deals the board, whose tiles fall in; then each group is tapped twice (the
// first tap selects it, the second clears it; taps come past the touch guard),
// and the tiles above and to the right settle before the next.
std::string tileSteps()
{
    std::string steps = "wait settled SmallGame1.ui Begin\n"
                        "tap SmallGame1.ui Begin\n"
                        "wait frames 240\n";
    for (const auto& cell : kLargestGroups) {
        char tap[64];
        std::snprintf(tap, sizeof tap, "tap %.0f %.0f\n", kBoardX + kScale * (48 * cell[1] + 24 - 240),
                      kBoardY - kScale * (48 * cell[0] + 24 - 240));
        steps += std::string(tap) + "wait frames 24\n" + tap + "wait frames 72\n";
    }
    return steps + "wait frames 300\nshot {DIR}/tiles.png\n";
}

}  // namespace

TEST(MiniGames, MapJigsawBegunAndGivenUpByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account mia mia-password", "character mia Mia level=30"})
        ASSERT_TRUE(server.ok(line)) << line;

    testsupport::HostSession host;
    ASSERT_TRUE(host.start(server, "mia", "mia", "mia-password", kSteps, 6000));
    ASSERT_TRUE(host.waitFor("run state 8")) << host.output();
    ASSERT_TRUE(server.ok("jigsaw open game")) << gameLines(server);
    EXPECT_TRUE(host.finish()) << host.output();

    EXPECT_TRUE(host.saw("Begin of Jigsaw.ui")) << host.output();
    EXPECT_TRUE(serverSaw(server, "jigsaw given up")) << gameLines(server);
}

TEST(MiniGames, MapJigsawSolvedByTapsAndADrag)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account jon jon-password", "character jon Jon level=10"})
        ASSERT_TRUE(server.ok(line)) << line;

    testsupport::HostSession host;
    ASSERT_TRUE(host.start(server, "jon", "jon", "jon-password", solvingSteps(), 6000, {"--mini-game-seed", "1"}));
    ASSERT_TRUE(host.waitFor("run state 8")) << host.output();
    ASSERT_TRUE(server.ok("jigsaw open game")) << gameLines(server);
    EXPECT_TRUE(host.finish()) << host.output();

    EXPECT_TRUE(host.saw("drags at")) << host.output();
    // Five exchanges by taps and one by the drag, in the map's model.
    EXPECT_TRUE(serverSaw(server, "jigsaw finished", ": mode 0 moves 6 ")) << gameLines(server);
    EXPECT_FALSE(serverSaw(server, "jigsaw given up")) << gameLines(server);
}

TEST(MiniGames, ElderTileGamePlayedToTheEndOfItsLevel)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account tia tia-password", "character tia Tia level=10"})
        ASSERT_TRUE(server.ok(line)) << line;

    testsupport::HostSession host;
    ASSERT_TRUE(host.start(server, "tia", "tia", "tia-password", std::string(kElderThirdRow) + tileSteps(), 9000,
                           {"--mini-game-seed", "1"}));
    EXPECT_TRUE(host.finish()) << host.output();
    EXPECT_FALSE(testsupport::readFile(host.dir() + "/tiles.png").empty());
    // The level's end reports it: the script never closes the game, which would report it too.
    EXPECT_TRUE(serverSaw(server, "xiaoxiaole finished", ": level 1 score 1315")) << gameLines(server) << host.output();
}
