// Two players and the mail, on one test server: Bob writes to Alice from the mail list's
// write button, attaches two of his potions in the attachment picker and 100 gold on the
// keypad, and sends it; the server checks the mail, takes the potions out of his bag and
// the gold out of his purse and keeps the mail in its store. Alice logs in afterwards,
// opens her mailbox from the menu, reads Bob's mail and takes its attachments into her bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;

// The connection number of an event line ("send game 3 ...").
std::string connOf(const std::string& line)
{
    // The number begins five characters past the match, right after "game ", and runs to the next
    // space: "send game 3 RequestSendMailAck" gives "3". A "recv game 3" line gives the same text,
    // so a request can be matched with what was sent back on its connection. With no space after
    // the number, the length is far too large and substr cuts it at the end of the line.
    const size_t at = line.find("game ");
    if (at == std::string::npos)
        return "";
    return line.substr(at + 5, line.find(' ', at + 5) - at - 5);
}

// Both scripts begin with these steps. They end once the write button stands still, so the next
// step may tap it at once.
const char* const kOpenMail = "tap PlayerHead.ui HeroIcon\n"
                              "wait settled MenuUI1.ui Mail\n"
                              "tap MenuUI1.ui Mail\n"
                              "wait settled Mail_Main.ui MailWrite\n";

std::string bobSteps()
{
    // The two pairs of equal taps, on the title and on the first item slot, each follow typing:
    // the first tap ends the input, the second acts. On the keypad Button2 makes the count 2, and
    // Button1, Button0, Button0 make the gold 100. The wait for the text 10 between the zeros
    // holds the last tap back until the keypad has taken the first zero. The closing wait keeps
    // Bob's session going until the server's answer is in its log, whatever its result.
    return std::string(kOpenMail) + "tap Mail_Main.ui MailWrite\n"
                                    "wait settled Mail_Write.ui MailSend\n"
                                    "tap Mail_Write.ui MailRecNameInput\n"
                                    "type Alice\n"
                                    // The first tap elsewhere only lets the text input go.
                                    "tap Mail_Write.ui MailTitleInput\n"
                                    "tap Mail_Write.ui MailTitleInput\n"
                                    "type Potions for you\n"
                                    "tap Mail_Write.ui MailWriteItem1\n"
                                    "tap Mail_Write.ui MailWriteItem1\n"
                                    "wait settled Mail_Item.ui MailItemCell1\n"
                                    "tap Mail_Item.ui MailItemCell1\n"
                                    "wait settled Mail_Item.ui MailItemConfirm\n"
                                    "tap Mail_Item.ui MailItemConfirm\n"
                                    "wait settled NumInput.ui ok\n"
                                    "tap NumInput.ui Button2\n"
                                    "wait settled NumInput.ui ok\n"
                                    "tap NumInput.ui ok\n"
                                    "wait hidden Mail_Item.ui MailItemConfirm\n"
                                    "wait settled Mail_Write.ui item\n"
                                    "tap Mail_Write.ui MailSendGoldInput\n"
                                    "wait settled NumInput.ui ok\n"
                                    "tap NumInput.ui Button1\n"
                                    "wait settled NumInput.ui Button0\n"
                                    "tap NumInput.ui Button0\n"
                                    "wait text NumInput.ui text 10\n"
                                    "tap NumInput.ui Button0\n"
                                    "wait settled NumInput.ui ok\n"
                                    "tap NumInput.ui ok\n"
                                    "wait text Mail_Write.ui MailSendGoldInput 100\n"
                                    "wait settled Mail_Write.ui MailSendGoldInput\n"
                                    "shot {DIR}/mail-write.png\n"
                                    "tap Mail_Write.ui MailSend\n"
                                    "wait hidden Mail_Write.ui MailSend\n"
                                    "wait line {SERVER_LOG} RequestSendMailAck\n";
}

std::string aliceSteps()
{
    // No step picks a mail from the list: the script waits for MailGetItem right after the mailbox
    // opens. DeleteMail has to settle before the window is closed, so the close does not come
    // straight after the tap that takes the attachments.
    return std::string(kOpenMail) + "wait settled Mail_Main.ui MailGetItem\n"
                                    "shot {DIR}/mail.png\n"
                                    "tap Mail_Main.ui MailGetItem\n"
                                    "wait settled Mail_Main.ui DeleteMail\n"
                                    "tap Mail_Main.ui MailRecClose\n"
                                    "wait hidden Mail_Main.ui MailRecClose\n"
                                    "wait settled PlayerHead.ui HeroIcon\n";
}

TEST(Mail, APlayerMailsItemsAndGoldThatTheOtherTakesAfterANewLogin)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    // An empty string means both players were added; any other text is printed by the failed
    // assertion.
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    {
        // Bob's session is finished within this block before Alice's begins, so the two are never
        // in the world together and the mail must reach her from the server.
        testsupport::HostSession bob;
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", bobSteps(), 5000));
        EXPECT_TRUE(bob.finish()) << bob.output();
        EXPECT_FALSE(testsupport::readFile(bob.dir() + "/mail-write.png").empty());
    }
    // Despite the name, these are the lines the server received.
    const std::vector<std::string> sends = linesWith(server, "recv game");
    std::string request;
    // The spaces around the name keep RequestSendMailAck from matching. If several lines match,
    // the last is kept.
    for (const std::string& l : sends)
        if (l.find(" RequestSendMail ") != std::string::npos)
            request = l;
    // This must stop the test when it fails, as the connection number below is cut from this line.
    ASSERT_FALSE(request.empty()) << "Bob's mail reached the server";
    EXPECT_NE(std::string::npos, request.find("receiver=\"Alice\"")) << request;
    EXPECT_NE(std::string::npos, request.find("count1=2")) << request;
    EXPECT_NE(std::string::npos, request.find("gold=100")) << request;
    // The second attachment slot stays empty: only the first was filled.
    EXPECT_NE(std::string::npos, request.find("itemId2=0 count2=0")) << request;
    const std::string bobConn = connOf(request);
    bool sent = false, taken = false;
    // The space after the number keeps connection 1 from also matching 12.
    for (const std::string& l : linesWith(server, "send game " + bobConn + " ")) {
        // Each answer overwrites the flag, so the last one decides, while the flag for the potions
        // stays true once set.
        if (l.find("RequestSendMailAck") != std::string::npos)
            sent = l.find("result=0") != std::string::npos;
        // Either event counts: a stack can shrink and stay in the bag, or go altogether.
        if (l.find("PlayerItemAmountChanged") != std::string::npos || l.find("PlayerDestroyItem") != std::string::npos)
            taken = true;
    }
    EXPECT_TRUE(sent) << "the server took the mail";
    EXPECT_TRUE(taken) << "the potions left Bob's bag";

    {
        testsupport::HostSession alice;
        ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", aliceSteps(), 4000));
        EXPECT_TRUE(alice.finish()) << alice.output();
        EXPECT_FALSE(testsupport::readFile(alice.dir() + "/mail.png").empty());
    }
    std::string list, accepted;
    // This reads the lines to both connections. Bob's script opens the mail window too, so a list
    // sent to him may be among them; keeping the last match prefers the one sent after Alice's
    // later login.
    for (const std::string& l : linesWith(server, "send game")) {
        if (l.find(" RequestMailListAck ") != std::string::npos)
            list = l;
        if (l.find(" RequestAcceptMailItemAck ") != std::string::npos)
            accepted = l;
    }
    ASSERT_FALSE(list.empty()) << "Alice's mailbox was sent";
    EXPECT_NE(std::string::npos, list.find("Potions for you")) << list;
    EXPECT_NE(std::string::npos, list.find("Bob")) << list;
    ASSERT_FALSE(accepted.empty()) << "Alice took the attachments";
    EXPECT_NE(std::string::npos, accepted.find("result=0")) << accepted;
    const std::string aliceConn = connOf(accepted);
    // The attachments were taken on another connection than the one that sent the mail, so the
    // check below cannot count item events sent to Bob.
    EXPECT_NE(bobConn, aliceConn);
    bool landed = false;
    // Potions may join a stack already in the bag, which changes its amount, or arrive as a new
    // item.
    for (const std::string& l : linesWith(server, "send game " + aliceConn + " "))
        if (l.find("PlayerItemAmountChanged") != std::string::npos || l.find("PlayerGetItem") != std::string::npos)
            landed = true;
    EXPECT_TRUE(landed) << "the potions landed in Alice's bag";
}

}  // namespace
