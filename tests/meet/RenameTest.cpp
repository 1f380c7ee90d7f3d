// The rename card played by taps against the test server on loopback: with a card
// in the bag, the character window's rename button asks (the box confirmed) and the
// server's yes hides the button; the lobby of the next login lets the character take
// a new name, and the character window offers no second card.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

const char* const kToCharacterWindow = "tap PlayerHead.ui HeroIcon\n"
                                       "wait settled MenuUI1.ui Role\n"
                                       "tap MenuUI1.ui Role\n"
                                       "wait settled Player_InfoBase.ui AtkValue\n";

const char* const kUseCard = "tap Player_InfoBase.ui ChangeName1\n"
                             "wait hidden Player_InfoBase.ui ChangeName1\n"
                             "tap Player_InfoBase.ui btnQuit\n"
                             "wait hidden Player_InfoBase.ui btnQuit\n";

const char* const kNoSecondCard = "wait hidden Player_InfoBase.ui ChangeName1\n"
                                  "tap Player_InfoBase.ui btnQuit\n"
                                  "wait hidden Player_InfoBase.ui btnQuit\n";

}  // namespace

TEST(Rename, TheCardUsedByTapsOpensANewNameInTheLobby)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account rhea rhea-password", "character rhea Rhea level=30"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession host;
        ASSERT_TRUE(host.start(server, "rhea", "rhea", "rhea-password",
                               std::string(testsupport::kCloseWelfareCentre) + testsupport::kUntilReleased +
                                   kToCharacterWindow + kUseCard,
                               6000));
        ASSERT_TRUE(host.waitFor("run state 8")) << host.output();
        ASSERT_TRUE(server.ok("renamecard game")) << linesWithAny(server, {"rename"});
        host.release();
        EXPECT_TRUE(host.finish()) << host.output();
        EXPECT_TRUE(host.saw("ChangeName1 of Player_InfoBase.ui")) << host.output();
    }
    EXPECT_TRUE(serverSaw(server, "recv game", "U2GS_UseRenameItem id=1158")) << linesWithAny(server, {"ename"});
    EXPECT_TRUE(serverSaw(server, "rename card", "result=1")) << linesWithAny(server, {"ename"});

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "rhea2", "rhea", "rhea-password",
                            std::string(testsupport::kCloseWelfareCentre) + kToCharacterWindow + kNoSecondCard, 6000));
    EXPECT_TRUE(again.finish()) << again.output();
    EXPECT_TRUE(serverSaw(server, "GS2U_UserPlayerList", "rename=1")) << linesWithAny(server, {"UserPlayerList"});
}
