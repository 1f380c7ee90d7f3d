// The Pelmo edition (platform 1651) played by taps against the test server, with the
// host answering as the Pelmo platform's kit (--pelmo-kit): the login screen's user
// agreement is ticked and agreed, the Pelmo start button logs in through the kit, the
// menu's friend entry opens the platform friend window, which asks the kit for the
// friend lists and the server for the roles of the friends who play; the invitation
// page invites a friend who does not play, which the kit sends and the window reports
// to the server. A second login of the same account finds the invitation kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"
#include "support/TestFiles.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;

// The kit's answers: the own platform account 1001 and its friends, two who play
// (1002, 1003) and two who do not (2001 first).
const char* const kKit =
    "self {\"user_id\":\"1001\",\"nickname\":\"Cora\"}\n"
    "installed [{\"user_id\":\"1002\",\"nickname\":\"Mira Song\"},{\"user_id\":\"1003\",\"friend_nickname\":\"Jun\"}]\n"
    "not-installed [{\"user_id\":\"2001\",\"nickname\":\"Hana\"},{\"user_id\":\"2002\",\"nickname\":\"Taeo\"}]\n";

// The login screen of the edition asks for the user agreement before its start button
// logs in; from the server list on as every edition.
std::string pelmoEnterSteps()
{
    const std::string common = testsupport::kEnterWorldSteps;
    return "wait state 1\n"
           "wait settled Update.ui skip\n"
           "tap Update.ui skip\n"
           "wait state 4\n"
           "wait shown LoginInSTART.ui ToStart1\n"
           "wait settled UserAgreement_PeLmo.ui ChooseUI1\n"
           "tap UserAgreement_PeLmo.ui ChooseUI1\n"
           "wait settled UserAgreement_PeLmo.ui Agree\n"
           "tap UserAgreement_PeLmo.ui Agree\n"
           "wait hidden UserAgreement_PeLmo.ui Agree\n"
           "wait settled LoginInSTART.ui ToStart1\n"
           "tap LoginInSTART.ui ToStart1\n" +
           common.substr(common.find("wait state 5\n"));
}

// The friend window from the menu, its rows once the roles are in, then the invitation
// page and its first friend's invite button; the confirmation and the kit's answer are
// pressed by --confirm-boxes. The player stays until released.
const char* const kInviteSteps = "tap PlayerHead.ui HeroIcon\n"
                                 "wait settled MenuUI1.ui Friend\n"
                                 "tap MenuUI1.ui Friend\n"
                                 "wait settled Friend_Main_PeLmo.ui FlyMount1\n"
                                 "shot {DIR}/playing.png\n"
                                 "tap Friend_Main_PeLmo.ui Button2\n"
                                 "wait settled Friend_Main_PeLmo.ui send\n"
                                 "tap Friend_Main_PeLmo.ui send\n"
                                 "wait file {DIR}/released\n";

std::string pelmoLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Pelmo", "pelmo", "PeLmo"}, 400);
}

}  // namespace

TEST(Pelmo, TheFriendWindowAsksTheKitAndTheServerAndAnInvitationIsKept)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"cora", "Cora"}}));
    for (const char* role : {"pelmo_role 1002 900002 Mira 31 2 8800", "pelmo_role 1003 900004 Jun 44 1 12000"})
        ASSERT_TRUE(server.ok(role)) << role;
    const std::string kit = testsupport::freshDir("kit") + "/kit.txt";
    testsupport::writeFile(kit, kKit);
    const std::vector<std::string> pelmo = {"--platform-id", "1651", "--pelmo-kit", kit};

    // The first session invites Hana.
    {
        testsupport::HostSession cora;
        cora.enterSteps = pelmoEnterSteps();
        ASSERT_TRUE(cora.start(server, "cora", "cora", "cora-password", kInviteSteps, 6000, pelmo));
        ASSERT_TRUE(server.shows("event pelmo invite 2001 0")) << cora.output() << pelmoLines(server);
        cora.release();
        EXPECT_TRUE(cora.finish()) << cora.output();
        // The login went through the kit's compressed channel request, and the window
        // asked the roles of the two friends who play and of the own account.
        EXPECT_FALSE(linesWith(server, "recv login", "U2LS_Login_PeLmo").empty()) << pelmoLines(server);
        EXPECT_FALSE(
            linesWith(server, "U2GS_PelmoReqGamesRolesInfo", "accounts=[{userId=1002}, {userId=1003}, {userId=1001}]")
                .empty())
            << pelmoLines(server);
        const auto roles = linesWith(server, "send game", "GS2U_PelmoRspGamesRolesInfo");
        ASSERT_FALSE(roles.empty()) << pelmoLines(server);
        for (const char* role : {"name=\"Mira\"", "name=\"Jun\"", "name=\"Cora\""})
            EXPECT_NE(roles.back().find(role), std::string::npos) << role << "\n" << roles.back();
        EXPECT_FALSE(linesWith(server, "U2GS_PelmoFriendInviteGame", "friendUserId=2001").empty())
            << pelmoLines(server);
        EXPECT_TRUE(cora.saw("host: the Pelmo kit invites 2001")) << cora.output();
    }

    // A new login: the invitation is kept, so the same one is refused as made already,
    // and the list of invitations holds it once.
    testsupport::HostSession again;
    again.enterSteps = pelmoEnterSteps();
    ASSERT_TRUE(again.start(server, "cora2", "cora", "cora-password", kInviteSteps, 6000, pelmo));
    ASSERT_TRUE(server.shows("event pelmo invite 2001 -1")) << again.output() << pelmoLines(server);
    std::string invited;
    ASSERT_TRUE(server.waitForText("GS2U_MyPelmoFriendInvitedInfo", &invited)) << pelmoLines(server);
    again.release();
    EXPECT_TRUE(again.finish()) << again.output();
    EXPECT_NE(invited.find("userId=2001"), std::string::npos) << invited;
    EXPECT_EQ(invited.find("2001"), invited.rfind("2001")) << "the invitation once: " << invited;
}
