// Two players chat and become friends on one test server: Bob asks Alice to be his
// friend through the friend screen's add box, Alice accepts from her reminder icon and
// says hello on the world channel with a tag typed and a face picked from the insert
// window; Bob sees her line in his middle pane, the face drawn, and taps her name
// there to talk to her privately, and taps it in the large window to open the player
// menu, whose private chat button talks to her again; Bob's private line opens Alice's
// private talk window. Logged in anew, each finds the other on the friend list the
// server kept. A voice message: Bob taps Alice's name in a chat line, the player menu
// opens, and from it he records a voice message to her; the server passes it on, and
// Alice's client stores the clip and plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/PNGCodec.h"
#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::filesNamed;
using meet::linesWith;

// The words of a chat line from `sender` to `target` ("" on a channel) as the server's log
// has it received (the lines it passes on name no voice data), ended by a line break: what
// a script's `wait line` looks for.
std::string said(const std::string& sender, const std::string& target, const std::string& text)
{
    return "senderName=\"" + sender + "\" targetName=\"" + target + "\" text=\"" + text + "\" voice=0 voiceData=\n";
}

// Opens the friend screen from the hero's menu.
const char* const kOpenFriends = "tap PlayerHead.ui HeroIcon\n"
                                 "wait settled MenuUI1.ui Friend\n"
                                 "tap MenuUI1.ui Friend\n"
                                 "wait settled Friend_Main.ui CloseButton2\n";

// A shot of the private talk window, and its closing tap.
const char* const kTalkShotAndClose = "shot {DIR}/talk.png\n"
                                      "tap FriendTalk.ui PlayerClose\n"
                                      "wait hidden FriendTalk.ui PlayerClose\n";

std::string aliceSteps()
{
    return std::string(
               // Bob's request comes as a reminder icon; its box is answered yes by the host.
               "wait settled IconRemindPage.ui QuickButton_Friend.png\n"
               "tap IconRemindPage.ui QuickButton_Friend.png\n"
               "wait hidden IconRemindPage.ui QuickButton_Friend.png\n"
               // A world line from the large window, with a typed tag and a face
               // picked from the insert window's first page.
               "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
               "wait settled Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
               "tap Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
               "wait settled ChatUI.ui PlayerClose\n"
               "tap ChatUI.ui ChatUI_InputBox1\n"
               "type Hello from Alice <O=4>\n"
               "tap ChatUI.ui ChatUI_Button2\n"
               "tap ChatUI.ui ChatUI_Button2\n"
               "wait settled ChatUI_InsertUI.ui ExpressionList\n"
               "shot {DIR}/faces.png\n"
               // The fourth face: the first three are games, which go out at once.
               "tap 627 380\n"
               "wait text ChatUI.ui ChatUI_InputBox1 @03\n"
               "tap ChatUI_InsertUI.ui CloseButton1\n"
               "wait hidden ChatUI_InsertUI.ui ExpressionList\n"
               "tap ChatUI.ui ChatUI_SendMassage_Button1\n"
               "wait line {SERVER_LOG} " +
               said("Alice", "", "Hello from Alice <O=4>@03") +
               "tap ChatUI.ui PlayerClose\n"
               "wait settled Chat_MainUI.ui Chat_MainUI_ScalingY1\n"
               "tap Chat_MainUI.ui Chat_MainUI_ScalingY1\n"
               "wait shown Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
               // Bob's private line: its mark opens the talk window on him.
               "wait settled Chat_MainUISmall.ui privateChat\n"
               "tap Chat_MainUISmall.ui privateChat\n"
               "wait settled FriendTalk.ui PlayerClose\n") +
           kTalkShotAndClose +
           // Online while Bob's taps need her line where it stands, until his second line.
           testsupport::kUntilReleased;
}

std::string bobSteps()
{
    return std::string(kOpenFriends) +
           // The add box with Alice's name; her row shows once she accepted.
           "tap Friend_Main.ui ADDFriend\n"
           "wait settled Friend_AddBox.ui InputBox1\n"
           "tap Friend_AddBox.ui InputBox1\n"
           "type Alice\n"
           "tap Friend_AddBox.ui Button11\n"
           "tap Friend_AddBox.ui Button11\n"
           "wait settled Friend_Main.ui PlayerName\n"
           "shot {DIR}/friends.png\n"
           "tap Friend_Main.ui CloseButton2\n"
           "wait hidden Friend_Main.ui CloseButton2\n"
           // Alice's world line in the middle pane; a tap on her name starts a private chat.
           "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
           "wait shown Chat_MainUI.ui Chat_MainUI_InputBox1\n"
           "wait text Chat_MainUI.ui scroll Hello from Alice\n"
           "wait settled Chat_MainUI.ui scroll\n"
           "shot {DIR}/middle.png\n"
           "tap 165 571\n"
           "wait settled FriendTalk.ui write\n"
           // The private talk window opened on her: a line typed there.
           "tap FriendTalk.ui write\n"
           "type Psst\n"
           "tap FriendTalk.ui Button21\n"
           "tap FriendTalk.ui Button21\n"
           "wait line {SERVER_LOG} " +
           said("Bob", "Alice", "Psst") + kTalkShotAndClose +
           // The large window: a tap on her name there opens the player menu.
           "wait settled Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
           "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
           "wait settled Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
           "tap Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
           "wait settled ChatUI.ui PlayerClose\n"
           "shot {DIR}/large.png\n"
           "tap 272 530\n"
           "wait settled MutualList.ui CloseButton1\n"
           "shot {DIR}/menu.png\n"
           // The menu's private chat button opens the talk window on her again.
           "tap MutualList.ui Button11\n"
           "wait settled FriendTalk.ui write\n"
           "tap FriendTalk.ui write\n"
           "type Bye\n"
           "tap FriendTalk.ui Button21\n"
           "tap FriendTalk.ui Button21\n"
           "wait line {SERVER_LOG} " +
           said("Bob", "Alice", "Bye");
}

// Logged in anew: the friend screen shows the friend kept by the server.
std::string friendListSteps()
{
    return std::string(kOpenFriends) + "wait settled Friend_Main.ui PlayerName\n"
                                       "shot {DIR}/friends-again.png\n"
                                       "tap Friend_Main.ui CloseButton2\n"
                                       "wait hidden Friend_Main.ui CloseButton2\n";
}

TEST(ChatFriends, TwoPlayersBefriendEachOtherAndTalkInTheWorldAndPrivately)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    std::string bobDir;
    {
        testsupport::HostSession alice, bob;
        ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", aliceSteps(), 9000));
        // Bob asks only a player who is in the world.
        ASSERT_TRUE(alice.waitFor("host: run state 8"));
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", bobSteps(), 6000));
        EXPECT_TRUE(bob.finish()) << bob.output();
        alice.release();
        EXPECT_TRUE(alice.finish()) << alice.output();
        EXPECT_FALSE(testsupport::readFile(alice.dir() + "/talk.png").empty());
        EXPECT_FALSE(testsupport::readFile(bob.dir() + "/menu.png").empty());
        bobDir = bob.dir();
    }
    const std::vector<std::string> asked = linesWith(server, "GS2U_AddAcceptResult");
    EXPECT_TRUE(anyHolds(asked, "Bob")) << "Alice was asked by Bob";
    const std::vector<std::string> chats = linesWith(server, " Chat2Server ");
    EXPECT_TRUE(anyHolds(chats, "Hello from Alice")) << "Alice's world line reached the server";
    EXPECT_TRUE(anyHolds(chats, "Psst")) << "Bob's private line reached the server";
    const std::vector<std::string> heard = linesWith(server, " Chat2Player ");
    EXPECT_TRUE(anyHolds(heard, "Hello from Alice"));
    EXPECT_TRUE(anyHolds(heard, "Psst"));
    EXPECT_TRUE(anyHolds(chats, "Bye")) << "the player menu's private chat button";
    EXPECT_TRUE(anyHolds(chats, "Hello from Alice <O=4>@03")) << "the picked face went out as its code";
    EXPECT_TRUE(anyHolds(heard, "Hello from Alice <O=4>@03"));
    // Bob's middle pane draws the face (no other yellow of its kind is in the pane).
    const std::string shot = testsupport::readFile(bobDir + "/middle.png");
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(eng::decodePNG(reinterpret_cast<const uint8_t*>(shot.data()), shot.size(), width, height, rgba));
    ASSERT_EQ(1280u, width);
    int yellow = 0;
    for (uint32_t y = 240; y < 610 && y < height; ++y) {
        for (uint32_t x = 10; x < 625; ++x) {
            const uint8_t* p = &rgba[(y * width + x) * 4];
            yellow += p[0] > 200 && p[1] > 170 && p[1] < 230 && p[2] < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100) << "the face in Alice's line";

    // Both log in again: each friend list holds the other.
    {
        testsupport::HostSession alice, bob;
        ASSERT_TRUE(alice.start(server, "alice2", "alice", "alice-password", friendListSteps()));
        ASSERT_TRUE(bob.start(server, "bob2", "bob", "bob-password", friendListSteps()));
        EXPECT_TRUE(alice.finish()) << alice.output();
        EXPECT_TRUE(bob.finish()) << bob.output();
    }
    const std::vector<std::string> lists = linesWith(server, " GS2U_LoadFriend ");
    ASSERT_GE(lists.size(), 2u);
    EXPECT_TRUE(anyHolds(lists, "Alice") && anyHolds(lists, "Bob")) << "the store kept the friendship";
}

// Alice says a world line and waits for Bob's voice message: its mark opens the talk
// window on him, where a tap on its bubble plays it.
std::string voiceListenerSteps()
{
    return "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
           "wait settled Chat_MainUI.ui Chat_MainUI_InputBox1\n"
           "tap Chat_MainUI.ui Chat_MainUI_InputBox1\n"
           "type Voice me\n"
           "tap Chat_MainUI.ui Chat_MainUI_SendMassage_Button1\n"
           "tap Chat_MainUI.ui Chat_MainUI_SendMassage_Button1\n"
           "wait line {SERVER_LOG} " +
           said("Alice", "", "Voice me") +
           "tap Chat_MainUI.ui Chat_MainUI_ScalingY1\n"
           "wait shown Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
           "wait settled Chat_MainUISmall.ui privateChat\n"
           "tap Chat_MainUISmall.ui privateChat\n"
           "wait settled FriendTalk.ui PlayerClose\n"
           "shot {DIR}/voice-bubble.png\n"
           // The first message's bubble, beside the partner's name box.
           "tap 378 114\n"
           // Playing, the voice indicator shows.
           "wait shown Voice.ui Broadcast\n"
           "tap FriendTalk.ui PlayerClose\n"
           "wait hidden FriendTalk.ui PlayerClose\n";
}

// Once Alice's world line is in Bob's chat (a private line after it shows its mark), he
// opens the large window on it, taps her name there, and from the player menu's private
// chat talks to her by voice: the talk button held for 200 frames.
std::string voiceSpeakerSteps()
{
    return std::string("wait settled Chat_MainUISmall.ui privateChat\n"
                       "tap Chat_MainUISmall.ui Chat_MainUI_ScalingY1\n"
                       "wait settled Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
                       "tap Chat_MainUI.ui Chat_MainUI_Fullscreen1\n"
                       "wait settled ChatUI.ui PlayerClose\n"
                       "shot {DIR}/voice-large.png\n"
                       "tap 272 530\n"
                       "wait settled MutualList.ui CloseButton1\n"
                       "tap MutualList.ui Button11\n"
                       "wait settled FriendTalk.ui Voice541\n"
                       "tap FriendTalk.ui Voice541\n"
                       "wait settled FriendTalk.ui Button22\n"
                       "hold FriendTalk.ui Button22 200\n"
                       // His own copy, back from the server, is a bubble of its seconds (3').
                       "wait text FriendTalk.ui scroll1 '\n"
                       "wait settled FriendTalk.ui scroll1\n"
                       "shot {DIR}/voice-sent.png\n"
                       "tap FriendTalk.ui PlayerClose\n"
                       "wait hidden FriendTalk.ui PlayerClose\n") +
           // Online until Alice has played his message.
           testsupport::kUntilReleased;
}

TEST(ChatFriends, AVoiceMessageFromThePlayerMenuReachesTheOtherPlayer)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(bob.start(server, "voice-bob", "bob", "bob-password", voiceSpeakerSteps(), 6000));
    ASSERT_TRUE(bob.waitFor("host: run state 8"));
    // Bob's game connection: the newest one so far.
    std::string bobConn;
    for (const std::string& l : linesWith(server, "connected game "))
        bobConn = l.substr(l.find("connected game ") + 15);
    ASSERT_FALSE(bobConn.empty());
    ASSERT_TRUE(alice.start(server, "voice-alice", "alice", "alice-password", voiceListenerSteps(), 6000));
    // Her world line passed on to Bob; then a private line tells his script so.
    ASSERT_TRUE(server.waitForText("Voice me"));
    ASSERT_TRUE(server.ok("whisper Alice " + bobConn + " Talk to me")) << bobConn;
    EXPECT_TRUE(alice.finish()) << alice.output();
    bob.release();
    EXPECT_TRUE(bob.finish()) << bob.output();

    // Bob's recording went to the talk window's file and was sent to Alice.
    EXPECT_TRUE(bob.saw("host: startRecord ") && bob.saw("rev_audio/tmp")) << bob.output();
    const std::vector<std::string> sent = linesWith(server, "recv game");
    std::vector<std::string> voice;
    for (const std::string& l : sent)
        if (l.find(" U2GS_superChatMsg ") != std::string::npos)
            voice.push_back(l);
    ASSERT_EQ(1u, voice.size()) << "one voice message reached the server";
    EXPECT_NE(std::string::npos, voice[0].find("receiverName=\"Alice\"")) << voice[0];
    EXPECT_NE(std::string::npos, voice[0].find("senderName=\"Bob\"")) << voice[0];
    const size_t at = voice[0].find(" seconds=");
    ASSERT_NE(std::string::npos, at) << voice[0];
    const int seconds = std::atoi(voice[0].c_str() + at + 9);
    EXPECT_TRUE(seconds >= 2 && seconds <= 15) << "whole seconds of a held button: " << voice[0];
    const std::vector<std::string> passed = linesWith(server, " GS2U_superChatMsg ");
    EXPECT_EQ(2u, passed.size()) << "to Alice and Bob's own copy";
    EXPECT_TRUE(anyHolds(passed, "senderName=\"Bob\""));

    // Alice's client stored Bob's recording as the first voice message and played it.
    const std::vector<std::string> stored = filesNamed(alice.dir() + "/sdcard", "1");
    ASSERT_EQ(1u, stored.size());
    EXPECT_NE(std::string::npos, stored[0].find("/rev_audio/1"));
    EXPECT_EQ(0u, testsupport::readFile(stored[0]).rfind("QVCLIP", 0)) << "the clip Bob's recorder wrote";
    EXPECT_TRUE(alice.saw("host: playRecord " + stored[0])) << alice.output();
}

}  // namespace
