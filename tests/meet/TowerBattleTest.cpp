// The tower and the camp battle, one player on the test server, all by taps. The Elder
// answers as the tower keeper: his function opens the tower window with Erin's place; she
// enters the first pass, the server clears it, the window comes back offering the next
// pass and she leaves the tower. Logged in anew, the window shows the pass cleared, and
// she resets the tower. The Elder answers as the herald: his function enrols Bram for the
// battle, whose button then shows the enrolment; logged in anew, a second enrolment is
// refused, the battle opens, Bram enters, the battle ends with its result list and he
// leaves the battle map from it.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"
#include "support/TestFiles.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;

// A tap on the Elder walks the hero to him and talks (a new character's settings act on
// the first tap); once the dialogue stands still and is drawn, a tap on its first row,
// chosen already, runs it.
const char* const kRunKeepersFunction = "tap 450 258\n"
                                        "wait settled Npc_Dialog.ui tasklist\n"
                                        "shot {DIR}/dialogue.png\n"
                                        "tap 646 431\n";

std::string towerLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"ZXT", "tower", "CopyMap", "ChangeMap"}, 300);
}

std::string battleLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Battle", "battle", "Enroll", "ChangeMap"}, 300);
}

}  // namespace

TEST(TowerBattle, TheTowerIsEnteredClearedLeftAndResetByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account erin erin-password", "character erin Erin level=10", "world npc=4"})
        ASSERT_TRUE(server.ok(line)) << line;

    {
        testsupport::HostSession erin;
        // The enter button's question is answered yes by the host (--confirm-boxes).
        const std::string steps = std::string(kRunKeepersFunction) + "wait settled KillGodT.ui Button11\n"
                                                                     "tap KillGodT.ui Button11\n"
                                                                     "wait hidden KillGodT.ui Button11\n"
                                                                     "wait file {DIR}/cleared\n"
                                                                     "wait settled KillGodT.ui Button12\n"
                                                                     "shot {DIR}/next-pass.png\n"
                                                                     "tap KillGodT.ui Button12\n"
                                                                     "wait hidden KillGodT.ui Button12\n";
        ASSERT_TRUE(erin.start(server, "erin", "erin", "erin-password", steps));
        ASSERT_TRUE(server.waitForText("tower pass 1.1: entered")) << towerLines(server);
        ASSERT_TRUE(server.ok("tower-clear"));
        testsupport::writeFile(erin.dir() + "/cleared", "");
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/next-pass.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, "recv game", " U2GS_EnterZXT ").size()) << towerLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_EnterZXTResult ", "result=1").size()) << towerLines(server);
    EXPECT_EQ(1u, linesWith(server, " ChangeMap ", "mapDataId=90").size()) << towerLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_RequestZXTDataResult ", "passed=1").size()) << towerLines(server);
    EXPECT_EQ(1u, linesWith(server, "recv game", " U2GS_LeaveCopyMap ").size()) << towerLines(server);
    EXPECT_EQ(1u, linesWith(server, "tower left").size()) << towerLines(server);

    {
        testsupport::HostSession erin;
        // The reset's question is answered yes by the host.
        const std::string steps = std::string(kRunKeepersFunction) + "wait settled KillGodT.ui Skip1\n"
                                                                     "tap KillGodT.ui Skip1\n"
                                                                     "wait file {DIR}/reset\n"
                                                                     "wait settled KillGodT.ui Close\n"
                                                                     "tap KillGodT.ui Close\n"
                                                                     "wait hidden KillGodT.ui Close\n";
        ASSERT_TRUE(erin.start(server, "erin2", "erin", "erin-password", steps));
        ASSERT_TRUE(server.waitForText("tower reset: 1 today")) << towerLines(server);
        testsupport::writeFile(erin.dir() + "/reset", "");
        EXPECT_TRUE(erin.finish()) << erin.output();
    }
    // The second login's window showed the pass cleared before the reset, the first after it.
    const auto states = linesWith(server, " GS2U_RequestZXTDataResult ");
    ASSERT_EQ(4u, states.size()) << towerLines(server);
    EXPECT_NE(std::string::npos, states[2].find("passed=1")) << states[2];
    EXPECT_NE(std::string::npos, states[3].find("passed=0")) << states[3];
    EXPECT_EQ(1u, linesWith(server, " GS2U_RequestResetZXTResult ", "result=1").size()) << towerLines(server);
}

TEST(TowerBattle, TheBattleIsEnrolledEnteredAndLeftByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account bram bram-password", "character bram Bram level=25", "world npc=5"})
        ASSERT_TRUE(server.ok(line)) << line;

    {
        testsupport::HostSession bram;
        const std::string steps = std::string(testsupport::kCloseWelfareCentre) + kRunKeepersFunction +
                                  "wait settled Main_Map.ui Battle1\n"
                                  "tap Main_Map.ui Battle1\n"
                                  "wait settled BattleEnroll.ui YES\n"
                                  "tap BattleEnroll.ui YES\n"
                                  "wait hidden BattleEnroll.ui YES\n";
        ASSERT_TRUE(bram.start(server, "bram", "bram", "bram-password", steps));
        EXPECT_TRUE(bram.finish()) << bram.output();
    }
    EXPECT_EQ(1u, linesWith(server, " U2GS_EnRollCampusBattle ", "battleId=40").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_BattleEnrollResult ", "result=1").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, " GS2U_sendEnrollInfo ", "count=1").size()) << battleLines(server);

    {
        testsupport::HostSession bram;
        // The enter question is answered yes by the host.
        const std::string steps = std::string(testsupport::kCloseWelfareCentre) + kRunKeepersFunction +
                                  "wait file {DIR}/open\n"
                                  "wait shown BattleScore.ui Score1\n"
                                  "wait file {DIR}/ended\n"
                                  "wait settled Rank_Battle.ui Button11\n"
                                  "shot {DIR}/battle.png\n"
                                  "tap Rank_Battle.ui Button11\n"
                                  "wait hidden Rank_Battle.ui Button11\n"
                                  "wait hidden BattleScore.ui Score1\n";
        ASSERT_TRUE(bram.start(server, "bram2", "bram", "bram-password", steps));
        std::string again;
        ASSERT_TRUE(server.waitForText(" GS2U_BattleEnrollResult ", &again)) << battleLines(server);
        EXPECT_NE(std::string::npos, again.find("result=-2")) << again;  // enrolled already
        ASSERT_TRUE(server.ok("battle open"));
        testsupport::writeFile(bram.dir() + "/open", "");
        ASSERT_TRUE(server.waitForText("battle entered")) << battleLines(server);
        ASSERT_TRUE(server.ok("battle score 7 3"));
        ASSERT_TRUE(server.ok("battle end"));
        testsupport::writeFile(bram.dir() + "/ended", "");
        EXPECT_TRUE(bram.finish()) << bram.output();
        EXPECT_FALSE(testsupport::readFile(bram.dir() + "/battle.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, "recv game", " U2GS_SureEnterBattle ").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, " ChangeMap ", "mapDataId=40").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, " BattleResultList ", "Bram").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, "recv game", " U2GS_LeaveBattleScene ").size()) << battleLines(server);
    EXPECT_EQ(1u, linesWith(server, "battle left").size()) << battleLines(server);
}
