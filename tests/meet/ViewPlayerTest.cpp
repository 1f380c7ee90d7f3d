// One player views another through the player menu, two players on one test server: Alice
// says hello on the world channel; Bob opens the large chat window, taps her name there,
// and the menu's view button opens the view of Alice, which the server describes from
// her character (her model, equipment and profile); the view's button opens her profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::connectionOf;
using meet::linesWithAny;
using meet::serverSaw;

// The server's lines of the look, to explain a failure.
std::string lookLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Look", "Check", "Chat", "Personal"}, 300);
}

// Alice, once a private line marks her pane, says hello on the world channel and stays
// online while Bob looks at her.
const char* const kAliceSteps = "wait settled Chat_MainUISmall.ui privateChat\n"
                                "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
                                "wait settled Chat_MainUI.ui Chat_MainUI_InputBox1\n"
                                "tap Chat_MainUI.ui Chat_MainUI_InputBox1\n"
                                "type Hello from Alice\n"
                                "tap Chat_MainUI.ui Chat_MainUI_SendMassage_Button1\n"
                                "tap Chat_MainUI.ui Chat_MainUI_SendMassage_Button1\n"
                                "wait line {SERVER_LOG} senderName=\"Alice\" targetName=\"\" "
                                "text=\"Hello from Alice\" voice=0 voiceData=\n"
                                "tap Chat_MainUI.ui Chat_MainUI_ScalingY1\n"
                                "wait shown Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
                                "wait file {DIR}/released\n";

// Bob, once a private line marks his small pane (after Alice's world line): the large window from the middle pane,
// her name in her line, the menu's view.
const char* const kBobSteps = "wait settled Chat_MainUISmall.ui privateChat\n"
                              "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
                              "wait settled Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
                              "tap Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
                              "wait settled ChatUI.ui PlayerClose\n"
                              "shot {DIR}/large.png\n"
                              "tap 272 530\n"
                              "wait settled MutualList.ui Button18\n"
                              "tap MutualList.ui Button18\n"
                              "wait settled PlayerCheckBase.ui btnQuit\n"
                              "shot {DIR}/view.png\n"
                              // Her profile from the view's button.
                              "tap PlayerCheckBase.ui Personality\n"
                              "wait settled PlayCheck_Infor.ui CloseButton1\n"
                              "shot {DIR}/profile.png\n"
                              "tap PlayCheck_Infor.ui CloseButton1\n"
                              "wait hidden PlayCheck_Infor.ui CloseButton1\n"
                              "tap PlayerCheckBase.ui btnQuit\n"
                              "wait hidden PlayerCheckBase.ui btnQuit\n"
                              "wait settled PlayerHead.ui HeroIcon\n";

}  // namespace

TEST(ViewPlayer, OneViewsTheOtherThroughThePlayerMenu)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", kAliceSteps, 6000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", kBobSteps));
    ASSERT_TRUE(bob.waitFor("host: run state 8"));
    // Private lines through the server's control pipe pace the two: one to Alice starts
    // her world line, one to Bob, once the server has her line, his look.
    std::string toAlice, toBob;
    for (int i = 0; i < 600 && (toAlice.empty() || toBob.empty()); ++i) {
        toAlice = connectionOf(server, "Alice");
        toBob = connectionOf(server, "Bob");
    }
    ASSERT_FALSE(toAlice.empty() || toBob.empty()) << lookLines(server);
    ASSERT_TRUE(server.ok("whisper Bob " + toAlice + " Say hello"));
    bool said = false;
    for (int i = 0; i < 900 && !said; ++i)
        said = serverSaw(server, " Chat2Server ", "Hello from Alice");
    ASSERT_TRUE(said) << alice.output();
    ASSERT_TRUE(server.ok("whisper Alice " + toBob + " Look at me"));
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/view.png").empty());
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/profile.png").empty());
    // Bob's connection asked for Alice (id 1) and was answered with her record and her
    // profile.
    EXPECT_TRUE(serverSaw(server, "recv game " + toBob + " RequestLookPlayer ", "playerId=1")) << lookLines(server);
    EXPECT_TRUE(serverSaw(server, "send game " + toBob + " RequestLookPlayer_Result ", "name=\"Alice\""))
        << lookLines(server);
    EXPECT_TRUE(serverSaw(server, "send game " + toBob + " GS2U_SendSpecialData ")) << lookLines(server);
}
