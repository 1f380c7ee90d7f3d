// One player gives another flowers, two players on one test server: Bob opens the player
// menu on Alice, his friend, from the friend screen; its flowers button opens the flower
// window on her. He gives her a rose openly, then one anonymously; a lily he lacks opens
// the quick-buy dialog and sends nothing. The server takes the roses from his bag, shows
// Alice their effect and keeps her charm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;
using meet::waitForConnection;
using meet::waitForLines;

std::string flowerLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Flower", "flowers", "ItemAmount", "DestroyItem"}, 300);
}

// Bob, once the server has put roses in his bag: the friend screen, Alice's row tapped
// twice (the second tap opens the player menu), the menu's flowers button.
const char* const kBobSteps = "wait file {DIR}/stocked\n"
                              "tap PlayerHead.ui HeroIcon\n"
                              "wait settled MenuUI1.ui Friend\n"
                              "tap MenuUI1.ui Friend\n"
                              "wait settled Friend_Main.ui PlayerName\n"
                              "tap Friend_Main.ui PlayerName\n"
                              "tap Friend_Main.ui PlayerName\n"
                              "wait settled MutualList.ui Button20\n"
                              "tap MutualList.ui Button20\n"
                              "wait settled SongHua.ui Button1\n"
                              // The rose; the host answers the confirmation box yes.
                              "tap SongHua.ui FrameBase1\n"
                              "wait shown SongHua.ui TargetLock1\n"
                              "tap SongHua.ui Button1\n"
                              "wait file {DIR}/given-1\n"
                              "tap SongHua.ui ChooseUI1\n"
                              "wait shown SongHua.ui ChooseUI11\n"
                              "shot {DIR}/flowers.png\n"
                              "tap SongHua.ui Button1\n"
                              "wait file {DIR}/given-2\n"
                              // The lily, of which the bag holds none.
                              "tap SongHua.ui FrameBase2\n"
                              "tap SongHua.ui Button1\n"
                              "wait settled MassageChongZhi.ui CloseButton1\n"
                              "tap MassageChongZhi.ui CloseButton1\n"
                              "wait hidden MassageChongZhi.ui CloseButton1\n"
                              "tap SongHua.ui CloseButton1\n"
                              "wait hidden SongHua.ui CloseButton1\n";

}  // namespace

TEST(Flowers, OneGivesTheOtherFlowersFromThePlayerMenu)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    ASSERT_TRUE(server.ok("befriend Alice Bob"));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", testsupport::kUntilReleased, 8000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", kBobSteps, 8000));
    ASSERT_TRUE(bob.waitFor("host: run state 8"));
    const std::string toAlice = waitForConnection(server, "Alice");
    const std::string toBob = waitForConnection(server, "Bob");
    ASSERT_FALSE(toAlice.empty() || toBob.empty()) << flowerLines(server);
    ASSERT_TRUE(server.ok("flowers " + toBob + " 7001:2"));
    testsupport::writeFile(bob.dir() + "/stocked", "");

    const std::string result = "send game " + toBob + " GS2U_SendFlowerResult ";
    ASSERT_TRUE(waitForLines(server, result, "result=1", 1)) << bob.output() << flowerLines(server);
    testsupport::writeFile(bob.dir() + "/given-1", "");
    ASSERT_TRUE(waitForLines(server, result, "result=1", 2)) << bob.output() << flowerLines(server);
    testsupport::writeFile(bob.dir() + "/given-2", "");
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();

    // The two gifts as the taps sent them (Alice is the first character, id 1), and no
    // request for the lily.
    const std::vector<std::string> sent = linesWith(server, "recv game " + toBob + " U2GS_SendFlower ");
    ASSERT_EQ(2u, sent.size()) << flowerLines(server);
    const char* const options[] = {"option=0", "option=1"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(std::string::npos, sent[i].find("itemDataId=7001")) << sent[i];
        EXPECT_NE(std::string::npos, sent[i].find("playerId=1 ")) << sent[i];
        EXPECT_NE(std::string::npos, sent[i].find(options[i])) << sent[i];
    }
    EXPECT_EQ(2u, linesWith(server, "send game " + toAlice + " GS2U_SendFlowerEffect ", "particleId=1").size())
        << flowerLines(server);
    // Both roses left Bob's bag.
    EXPECT_FALSE(linesWith(server, "send game " + toBob + " PlayerDestroyItem ").empty()) << flowerLines(server);
    EXPECT_EQ("ok flower-charm Alice charm=2 flowers=2 anonymous=1", server.command("flower-charm Alice"));
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/flowers.png").empty());
}
