// Two players and the invitations on one test server. Bob (level 10) opens the invitation
// window from the welfare hub, types Alice's invite code and binds to her; he claims his
// first be-invited award and is refused the second (level 30). Alice (level 45) then
// finds him online on her invited-players page; his row's pop-up menu views him. Her invite
// page makes the first invite award claimable, and she claims it. The server keeps the
// binding and both claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;
using meet::serverSaw;
using meet::waitForConnection;
using meet::waitForLines;

std::string invitationLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Spreader", "invitation", "LookPlayer", "VariantDataSet"}, 300);
}

// The HUD's short buttons stand unfolded for ten seconds after the world's entry: the
// welfare button opens the hub, its third page the invitation entry.
const char* const kOpenInvitations = "wait settled Main_Map.ui MainShortBtn10\n"
                                     "tap Main_Map.ui MainShortBtn10\n"
                                     "wait settled Fuli.ui CloseButton1\n"
                                     "tap Fuli.ui Button3\n"
                                     "wait settled Fuli.ui GiftShort2_5\n"
                                     "tap Fuli.ui GiftShort2_5\n"
                                     "wait settled SpreadMain.ui CloseButton1\n";

// Bob: Alice's code (her id 1 and the server's base 100000) into the box; the first tap
// on OK only lets the text input go. The first award row's claim, then the second's.
const char* const kBobSteps = "tap SpreadMain.ui InputBox1\n"
                              "type 100001\n"
                              "tap SpreadMain.ui OK\n"
                              "tap SpreadMain.ui OK\n"
                              "wait hidden SpreadMain.ui OK\n"
                              "tap SpreadMain.ui list/Button1\n"
                              "wait file {DIR}/claimed\n"
                              "tap SpreadMain.ui list/Button1\n"
                              "wait file {DIR}/refused\n"
                              "shot {DIR}/invited.png\n"
                              "tap SpreadMain.ui CloseButton1\n"
                              "wait hidden SpreadMain.ui CloseButton1\n"
                              // Online while Alice looks at him.
                              "wait file {DIR}/released\n";

// Alice, once Bob is bound: her invited-players page, his row's menu and its view; then
// her invite page and the first award's claim.
const char* const kAliceSteps = "wait file {DIR}/bound\n"
                                "tap SpreadMain.ui Button3\n"
                                "wait settled SpreadMain.ui list/null1\n"
                                "tap SpreadMain.ui list/null1\n"
                                "wait settled SpreadMain.ui RightPopMenu/PopButton1\n"
                                "shot {DIR}/menu.png\n"
                                "tap SpreadMain.ui RightPopMenu/PopButton1\n"
                                "wait settled PlayerCheckBase.ui btnQuit\n"
                                "tap PlayerCheckBase.ui btnQuit\n"
                                "wait hidden PlayerCheckBase.ui btnQuit\n"
                                "tap SpreadMain.ui Button2\n"
                                "wait file {DIR}/conditions\n"
                                "wait settled SpreadMain.ui list/Button1\n"
                                "tap SpreadMain.ui list/Button1\n"
                                "wait file {DIR}/claimed\n"
                                "shot {DIR}/invite.png\n"
                                "tap SpreadMain.ui CloseButton1\n"
                                "wait hidden SpreadMain.ui CloseButton1\n";

}  // namespace

TEST(Invitations, OnePlayerBindsToTheOtherAndBothClaimTheirAwards)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.ok("account alice alice-password"));
    ASSERT_TRUE(server.ok("character alice Alice level=45"));
    ASSERT_EQ("", testsupport::addPlayers(server, {{"bob", "Bob"}}));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                            std::string(testsupport::kCloseWelfareCentre) + kOpenInvitations + kAliceSteps, 12000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", std::string(kOpenInvitations) + kBobSteps, 8000));
    const std::string toAlice = waitForConnection(server, "Alice");
    const std::string toBob = waitForConnection(server, "Bob");
    ASSERT_FALSE(toAlice.empty() || toBob.empty()) << invitationLines(server);

    // Bob binds and claims.
    ASSERT_TRUE(waitForLines(server, "send game " + toBob + " GS2U_Spreader ", "result=1"))
        << bob.output() << invitationLines(server);
    ASSERT_TRUE(waitForLines(server, "send game " + toBob + " GS2U_SpreaderInviteedGetAward ", "awardId=1 result=1"))
        << bob.output() << invitationLines(server);
    testsupport::writeFile(bob.dir() + "/claimed", "");
    ASSERT_TRUE(waitForLines(server, "send game " + toBob + " GS2U_SpreaderInviteedGetAward ", "awardId=2 result=-4"))
        << bob.output() << invitationLines(server);
    testsupport::writeFile(bob.dir() + "/refused", "");

    // Alice finds him and claims.
    testsupport::writeFile(alice.dir() + "/bound", "");
    ASSERT_TRUE(waitForLines(server, "send game " + toAlice + " GS2U_SpreaderInviteGetAwardCondition ", "progress=1"))
        << alice.output() << invitationLines(server);
    testsupport::writeFile(alice.dir() + "/conditions", "");
    ASSERT_TRUE(waitForLines(server, "send game " + toAlice + " GS2U_SpreaderInviteGetAward ", "awardId=1 result=1"))
        << alice.output() << invitationLines(server);
    testsupport::writeFile(alice.dir() + "/claimed", "");
    EXPECT_TRUE(alice.finish()) << alice.output();
    bob.release();
    EXPECT_TRUE(bob.finish()) << bob.output();

    // What the taps sent.
    EXPECT_TRUE(serverSaw(server, "recv game " + toBob + " U2GS_Spreader ", "code=\"100001\""))
        << invitationLines(server);
    EXPECT_TRUE(serverSaw(server, "send game " + toAlice + " GS2U_SpreaderInsertInvite ", "name=\"Bob\""))
        << invitationLines(server);
    EXPECT_TRUE(serverSaw(server, "recv game " + toAlice + " U2GS_SpreaderOpenInviteList ", ""));
    EXPECT_TRUE(serverSaw(server, "send game " + toAlice + " GS2U_SpreaderOpenInviteList ",
                          "state=1 value2=0 value3=0 value4=0 playerId=2 name=\"Bob\""));
    EXPECT_TRUE(serverSaw(server, "recv game " + toAlice + " RequestLookPlayer ", "playerId=2"))
        << invitationLines(server);
    EXPECT_TRUE(serverSaw(server, "recv game " + toAlice + " U2GS_SpreaderInviteGetAward ", "awardId=1"));
    for (const char* shot : {"/menu.png", "/invite.png"})
        EXPECT_FALSE(testsupport::readFile(alice.dir() + shot).empty()) << shot;
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/invited.png").empty());

    // The store: a new login finds Bob bound (variant 40 holds her code) and the claims taken.
    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "bob", "bob", "bob-password", "", 3000));
    EXPECT_TRUE(again.finish()) << again.output();
    const std::vector<std::string> taken = linesWith(server, " GS2U_SpreaderInviteedAwardList ", "awardIds=[1]");
    EXPECT_FALSE(taken.empty()) << invitationLines(server);
    EXPECT_GE(linesWith(server, " GS2U_VariantDataSet ", "index=40 value=100001").size(), 2u)
        << invitationLines(server);
}
