// The seven stars played by taps against the test server on loopback: the main
// menu's seven-stars entry opens the window; the first star practised, its
// practice finished at once (the box confirmed) and the first morph chosen. On a
// new login the window shows the lit star and the chosen morph from the start.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

std::string sevenLines(netsupport::PlayServer& server) { return linesWithAny(server, {"Destiny", "seven "}); }

const char* const kToSevenStars = "tap PlayerHead.ui HeroIcon\n"
                                  "wait settled MenuUI1.ui SevenStars\n"
                                  "tap MenuUI1.ui SevenStars\n"
                                  "wait settled SevenStarsMain.ui Fix\n";

const char* const kPractiseAndMorph = "tap SevenStarsMain.ui Fix\n"
                                      "wait hidden WaitUI.ui Back\n"
                                      // The box is confirmed; the star lights on the answer.
                                      "tap SevenStarsMain.ui FastFix\n"
                                      "wait shown SevenStarsMain.ui Lit1\n"
                                      "tap SevenStarsMain.ui Morph1\n"
                                      "wait shown SevenStarsMain.ui Activation1\n"
                                      "shot {DIR}/seven-stars.png\n"
                                      "tap SevenStarsMain.ui CloseButton1\n"
                                      "wait hidden SevenStarsMain.ui CloseButton1\n";

const char* const kKept = "wait shown SevenStarsMain.ui Lit1\n"
                          "wait shown SevenStarsMain.ui Activation1\n"
                          "tap SevenStarsMain.ui CloseButton1\n"
                          "wait hidden SevenStarsMain.ui CloseButton1\n";

}  // namespace

TEST(SevenStars, StarPractisedAndFinishedAndMorphChosenByTapsThenKept)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    // The main menu's seven-stars entry opens at level 60.
    for (const char* line : {"account vega vega-password", "character vega Vega level=60"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession host;
        ASSERT_TRUE(host.start(server, "vega", "vega", "vega-password",
                               std::string(testsupport::kCloseWelfareCentre) + kToSevenStars + kPractiseAndMorph,
                               6000));
        EXPECT_TRUE(host.finish()) << host.output();
        EXPECT_TRUE(host.saw("FastFix of SevenStarsMain.ui")) << host.output();
    }
    const struct {
        const char* request;
        const char* line;
        const char* detail;
    } played[] = {
        {"U2GS_FixDestiny id=1367", "seven fix", "star=1 result=0"},
        {"U2GS_FastFixDestiny id=1368", "seven fastfix", "star=1 result=0"},
        {"U2GS_DestinySet id=1452", "seven set", "kind=1 value=157 result=1"},
    };
    for (const auto& p : played) {
        EXPECT_TRUE(serverSaw(server, "recv game", p.request)) << p.request << "\n" << sevenLines(server);
        EXPECT_TRUE(serverSaw(server, p.line, p.detail)) << p.line << "\n" << sevenLines(server);
    }

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "vega2", "vega", "vega-password",
                            std::string(testsupport::kCloseWelfareCentre) + kToSevenStars + kKept, 6000));
    EXPECT_TRUE(again.finish()) << again.output();
}
