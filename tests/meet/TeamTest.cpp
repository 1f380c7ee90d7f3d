// Two players team up on one test server: Bob, Alice's friend, opens the team screen
// from his menu, and its friends page's team-up button invites her; Alice accepts
// from her reminder icon (the host answers its box yes). Both team screens then show
// both members, Bob's row first as the leader's. With her team switch off, her client
// refuses and Bob sees why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::sdcardHolds;

// Opens the team screen from the hero's menu.
const char* const kOpenTeam = "tap PlayerHead.ui HeroIcon\n"
                              "wait settled MenuUI1.ui Team\n"
                              "tap MenuUI1.ui Team\n"
                              "wait settled TeamMain.ui CloseButton1\n";

// The team pane with the leader's row, kept as a shot; then the screen closes.
const char* const kTeamShotAndClose = "wait settled TeamMain.ui TeamLeaderN\n"
                                      "shot {DIR}/team.png\n"
                                      "tap TeamMain.ui CloseButton1\n"
                                      "wait hidden TeamMain.ui CloseButton1\n"
                                      "wait settled PlayerHead.ui HeroIcon\n";

std::string aliceSteps()
{
    return std::string("wait settled IconRemindPage.ui QuickButton_Time.png\n"
                       "tap IconRemindPage.ui QuickButton_Time.png\n"
                       "wait hidden IconRemindPage.ui QuickButton_Time.png\n"
                       // The team's record has come.
                       "wait file {DIR}/teamed\n") +
           kOpenTeam + kTeamShotAndClose +
           // Online until Bob has seen the team.
           testsupport::kUntilReleased;
}

// From the team screen's friends page, Alice's row's team-up button.
const char* const kInviteAlice = "tap TeamMain.ui PageButton1\n"
                                 "wait settled TeamMain.ui PlayerCareer\n"
                                 "tap TeamMain.ui Button\n";

std::string bobSteps()
{
    return std::string(kOpenTeam) + kInviteAlice +
           "wait line {SERVER_LOG} inviteCreateTeam\n"
           // The team's data redraw the open screen.
           + kTeamShotAndClose;
}

TEST(Team, OnePlayerInvitesTheOtherAndBothTeamScreensShowBoth)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    ASSERT_TRUE(server.ok("befriend Alice Bob"));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", aliceSteps(), 12000));
    // Only a friend in the world shows on the friends page. A new character's settings,
    // which the server gives at world entry, accept team invitations.
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", bobSteps(), 5000));
    // The team is founded and both members are sent its record.
    ASSERT_TRUE(server.waitForText(" founded by ")) << bob.output();
    for (int member = 0; member < 2; ++member)
        ASSERT_TRUE(server.waitForText(" teamInfo ")) << member;
    testsupport::writeFile(alice.dir() + "/teamed", "");
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();

    EXPECT_FALSE(linesWith(server, " inviteCreateTeam ").empty()) << "Bob's team-up button";
    const std::vector<std::string> asked = linesWith(server, " beenInviteCreateTeam ");
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(std::string::npos, asked.front().find("Bob"));
    const std::vector<std::string> acks = linesWith(server, " ackInviteCreateTeam ");
    ASSERT_FALSE(acks.empty()) << "Alice answered";
    EXPECT_NE(std::string::npos, acks.front().find("answer=1"));
    const std::vector<std::string> infos = linesWith(server, " teamInfo ");
    ASSERT_GE(infos.size(), 2u) << "both members heard of the team";
    for (const std::string& l : infos)
        EXPECT_TRUE(l.find("Alice") != std::string::npos && l.find("Bob") != std::string::npos) << l;
    // Each client's team pane listed both members.
    EXPECT_TRUE(sdcardHolds(alice.dir(), "the team pane shows 2 members"));
    EXPECT_TRUE(sdcardHolds(bob.dir(), "the team pane shows 2 members"));
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/team.png").empty());
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/team.png").empty());
}

// With her team switch off Alice's client refuses at once; the server tells Bob, whose
// client shows the refusal's tip.
TEST(Team, AnInvitationRefusedByTheSettingsShowsTheInviterWhy)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    ASSERT_TRUE(server.ok("befriend Alice Bob"));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", testsupport::kUntilReleased, 12000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(server.waitForText(" GSWithU_GameSetMenu_3 ")) << "her settings came at world entry";
    // The settings record with the team switch (the first function) off.
    ASSERT_TRUE(server.ok("send game 995 00010101016464000000000064"));
    const std::string steps = std::string(kOpenTeam) + kInviteAlice +
                              "wait text MessageTipsUI.ui_* Massagetips1 That player refused\n"
                              "tap TeamMain.ui CloseButton1\n"
                              "wait hidden TeamMain.ui CloseButton1\n";
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", steps, 5000));
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();

    const std::vector<std::string> acks = linesWith(server, " ackInviteCreateTeam ");
    ASSERT_FALSE(acks.empty()) << "Alice's client answered";
    EXPECT_NE(std::string::npos, acks.front().find("answer=0"));
    EXPECT_TRUE(linesWith(server, " teamInfo ").empty()) << "no team was formed";
}

}  // namespace
