// The talents played by taps against the test server on loopback: the information
// window's talent button opens the branch chooser while no branch is chosen; the
// left branch tapped twice (the box confirmed) is chosen and the tree window opens
// in its place; two points learnt, one by the learn button and one by tapping its
// cell twice. On a new login the same button opens the tree window at once.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

std::string talentLines(netsupport::PlayServer& server) { return linesWithAny(server, {"alance", "talent "}); }

// From the world to the information window's skill page and its talent button.
const char* const kToTalentButton = "tap PlayerHead.ui HeroIcon\n"
                                    "wait settled MenuUI1.ui Role\n"
                                    "tap MenuUI1.ui Role\n"
                                    "wait shown Player_InfoBase.ui AtkValue\n"
                                    "tap Player_InfoBase.ui PlayerSkill\n"
                                    "wait settled Player_InfoBase.ui SkillUIn.ui/Talent\n"
                                    "tap Player_InfoBase.ui SkillUIn.ui/Talent\n";

const char* const kChooseAndLearn = "wait settled Talent.ui Talent1\n"
                                    "tap Talent.ui Talent1\n"
                                    "tap Talent.ui Talent1\n"
                                    // The box is confirmed; the answer opens the tree window.
                                    "wait shown TalentSkill.ui Activating\n"
                                    "wait hidden Talent.ui Talent1\n"
                                    "wait settled TalentSkill.ui Activating\n"
                                    // The learn button first: the first raisable cell is selected on
                                    // opening, and the answer comes once the window's opening is over.
                                    "tap TalentSkill.ui Activating\n"
                                    "wait hidden WaitUI.ui Back\n"
                                    "tap TalentSkill.ui Talent2\n"
                                    "tap TalentSkill.ui Talent2\n"
                                    "wait hidden WaitUI.ui Back\n"
                                    "shot {DIR}/talent.png\n"
                                    "tap TalentSkill.ui CloseButton1\n"
                                    "wait hidden TalentSkill.ui CloseButton1\n";

const char* const kTreeAtOnce = "wait settled TalentSkill.ui Activating\n"
                                "tap TalentSkill.ui CloseButton1\n"
                                "wait hidden TalentSkill.ui CloseButton1\n";

}  // namespace

TEST(Talent, BranchChosenAndPointsLearntByTapsThenKept)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    // Level 30: six points; camp 0's left branch is tree 1.
    for (const char* line : {"account tara tara-password", "character tara Tara level=30"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession host;
        ASSERT_TRUE(host.start(server, "tara", "tara", "tara-password",
                               std::string(testsupport::kCloseWelfareCentre) + kToTalentButton + kChooseAndLearn,
                               6000));
        EXPECT_TRUE(host.finish()) << host.output();
        EXPECT_TRUE(host.saw("Talent1 of Talent.ui")) << host.output();
        EXPECT_TRUE(host.saw("Talent2 of TalentSkill.ui")) << host.output();
    }
    // The tables and the empty record on entering; the choice, then both points.
    EXPECT_TRUE(serverSaw(server, "send game", "GS2U_TalanceCfg")) << talentLines(server);
    EXPECT_TRUE(serverSaw(server, "recv game", "U2GS_ActiveTalanceBranch id=1290")) << talentLines(server);
    EXPECT_TRUE(serverSaw(server, "talent branch", "tree=1 result=0")) << talentLines(server);
    for (const char* point : {"111", "121"}) {
        EXPECT_TRUE(serverSaw(server, "U2GS_ActiveTalancePoint", std::string("pointId=") + point))
            << point << "\n"
            << talentLines(server);
        EXPECT_TRUE(serverSaw(server, "talent point", std::string("id=") + point + " result=0")) << point << "\n"
                                                                                                 << talentLines(server);
    }

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "tara2", "tara", "tara-password",
                            std::string(testsupport::kCloseWelfareCentre) + kToTalentButton + kTreeAtOnce, 6000));
    EXPECT_TRUE(again.finish()) << again.output();
    EXPECT_FALSE(again.saw("of Talent.ui")) << again.output();
    EXPECT_TRUE(again.saw("CloseButton1 of TalentSkill.ui")) << again.output();
}
