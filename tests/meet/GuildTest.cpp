// Two players meet in a guild on one test server: Alice (level 40, with the money a
// founder needs) founds "Wolves" from the guild list page; Bob, of her camp, finds it on
// his guild list and applies; Alice opens her members page's applicant list, selects Bob
// and accepts him; each then sees the other on the members page. Alice changes the notice
// and plays with the guild's beast.
// The server's store keeps the guild: logged in anew, Bob opens on the info page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::linesWith;

const char* const kOpenGuild = "tap PlayerHead.ui HeroIcon\n"
                               "wait settled MenuUI1.ui Guild\n"
                               "tap MenuUI1.ui Guild\n"
                               "wait settled Guild_BaseUI.ui GuildClose\n";

const char* const kCloseGuild = "tap Guild_BaseUI.ui GuildClose\n"
                                "wait hidden Guild_BaseUI.ui GuildClose\n"
                                "wait settled PlayerHead.ui HeroIcon\n";

std::string aliceSteps()
{
    // The founder's money arrives first.
    return std::string("wait file {DIR}/funded\n") + kOpenGuild +
           // Found the guild.
           "wait shown Guild_BaseUI.ui BtnCreateGuild\n"
           "tap Guild_BaseUI.ui BtnCreateGuild\n"
           "wait settled Guild_BuildGuild.ui GuildNameInput\n"
           "tap Guild_BuildGuild.ui GuildNameInput\n"
           "type Wolves\n"
           "tap Guild_BuildGuild.ui BtnConfirm\n"
           "tap Guild_BuildGuild.ui BtnConfirm\n"
           // Success closes the dialog and the screen.
           "wait hidden Guild_BaseUI.ui GuildClose\n"
           // Bob enters the world and applies meanwhile.
           "wait file {DIR}/applied\n" +
           kOpenGuild +
           "tap Guild_BaseUI.ui GuildMember\n"
           "wait settled Guild_BaseUI.ui BtnApplyList\n"
           "tap Guild_BaseUI.ui BtnApplyList\n"
           "wait settled Guild_ApplyList.ui GuildApplyBase\n"
           "shot {DIR}/applicants.png\n"
           "tap Guild_ApplyList.ui GuildApplyBase\n"
           "wait settled Guild_ApplyList.ui BtnAgree\n"
           "tap Guild_ApplyList.ui BtnAgree\n"
           "wait hidden Guild_ApplyList.ui GuildApplyBase\n"
           "tap Guild_ApplyList.ui ApplyUIClose\n"
           "wait hidden Guild_ApplyList.ui ApplyUIClose\n"
           "wait text Guild_BaseUI.ui MemberList Bob\n"
           "wait settled Guild_BaseUI.ui MemberList\n"
           "shot {DIR}/members.png\n"
           // The notice.
           "tap Guild_BaseUI.ui GuildInfo\n"
           "wait settled Guild_BaseUI.ui Sign\n"
           "tap Guild_BaseUI.ui Sign\n"
           "wait settled Guild_ChangeInfo.ui GuildInfoInput\n"
           "tap Guild_ChangeInfo.ui GuildInfoInput\n"
           "type Hunt at dawn\n"
           "tap Guild_ChangeInfo.ui BtnNoticeSave\n"
           "tap Guild_ChangeInfo.ui BtnNoticeSave\n"
           "wait hidden Guild_ChangeInfo.ui BtnNoticeSave\n"
           "wait text Guild_BaseUI.ui Dis Hunt at dawn\n"
           "wait settled Guild_BaseUI.ui Dis\n"
           "shot {DIR}/info.png\n"
           // The beast: one play from its window.
           "tap Guild_BaseUI.ui Monster\n"
           "wait settled Guild_Feeding.ui Button11\n"
           "tap Guild_Feeding.ui Button11\n"
           "wait line {SERVER_LOG} GS2U_resultGodAnimalInteraction\n"
           "wait settled Guild_Feeding.ui Button11\n"
           "shot {DIR}/beast.png\n"
           "tap Guild_Feeding.ui TipsClose1\n"
           "wait hidden Guild_Feeding.ui TipsClose1\n"
           "wait settled Guild_BaseUI.ui GuildClose\n" +
           kCloseGuild +
           // Online while Bob looks at the members page.
           testsupport::kUntilReleased;
}

std::string bobSteps()
{
    return std::string(kOpenGuild) +
           "wait settled Guild_BaseUI.ui BtnGuildBase\n"
           "tap Guild_BaseUI.ui BtnGuildBase\n"
           "wait settled Guild_BaseUI.ui BtnApplyJoin\n"
           "tap Guild_BaseUI.ui BtnApplyJoin\n"
           "wait line {SERVER_LOG} U2GS_RequestJoinGuld\n" +
           kCloseGuild +
           // Alice accepts him meanwhile.
           "wait file {DIR}/accepted\n" + kOpenGuild +
           "tap Guild_BaseUI.ui GuildMember\n"
           "wait settled Guild_BaseUI.ui BtnGuildQuit\n"
           "shot {DIR}/members.png\n" +
           kCloseGuild;
}

TEST(GuildMeet, OnePlayerFoundsAGuildTheOtherAppliesIsAcceptedAndBothSeeEachOther)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account alice alice-password", "character alice Alice level=40",
                             "account bob bob-password", "character bob Bob level=20", "scene done=1", "scene done=2"})
        ASSERT_TRUE(server.ok(line)) << line;
    {
        testsupport::HostSession alice, bob;
        ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                                std::string(testsupport::kCloseWelfareCentre) + aliceSteps(), 14000));
        ASSERT_TRUE(alice.waitFor("host: run state 8"));
        ASSERT_TRUE(server.shows("send game"));
        ASSERT_TRUE(server.ok("guild-funds game 250000"));
        testsupport::writeFile(alice.dir() + "/funded", "");
        ASSERT_TRUE(server.shows("GS2U_CreateGuildResult"));
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + bobSteps(), 9000));
        ASSERT_TRUE(server.shows(" U2GS_RequestJoinGuld ")) << bob.output();
        testsupport::writeFile(alice.dir() + "/applied", "");
        ASSERT_TRUE(server.shows(" GS2U_JoinGuildSuccess ")) << alice.output();
        testsupport::writeFile(bob.dir() + "/accepted", "");
        EXPECT_TRUE(bob.finish()) << bob.output();
        alice.release();
        EXPECT_TRUE(alice.finish()) << alice.output();
        EXPECT_FALSE(testsupport::readFile(alice.dir() + "/members.png").empty());
        EXPECT_FALSE(testsupport::readFile(bob.dir() + "/members.png").empty());
    }
    EXPECT_TRUE(anyHolds(linesWith(server, " U2GS_RequestCreateGuild "), "Wolves"));
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_CreateGuildResult "), "result=0"));
    EXPECT_FALSE(linesWith(server, " U2GS_RequestJoinGuld ").empty()) << "Bob applied";
    EXPECT_FALSE(linesWith(server, " U2GS_RequestGuildApplicantAllow ").empty()) << "Alice accepted";
    EXPECT_FALSE(linesWith(server, " GS2U_JoinGuildSuccess ").empty()) << "Bob heard of it";
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_GuildMemberAdd "), "Bob")) << "Alice's list took Bob";
    // Bob's own guild info names both.
    bool both = false;
    for (const std::string& l : linesWith(server, " GS2U_GuildFullInfo "))
        both = both || (l.find("Alice") != std::string::npos && l.find("Bob") != std::string::npos);
    EXPECT_TRUE(both);
    EXPECT_TRUE(anyHolds(linesWith(server, " U2GS_RequestChangeGuildAffiche "), "Hunt at dawn"));
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_GuildAfficheChanged "), "Hunt at dawn"));
    // The beast played with, its growth kept by the server.
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_resultGodAnimalInteraction "), "result=1"));
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_guildGodAnimal "), "growth=10 "));

    // Logged in anew, Bob is still in the guild the store kept.
    {
        testsupport::HostSession bob;
        ASSERT_TRUE(bob.start(server, "bob2", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + kOpenGuild +
                                  "wait settled Guild_BaseUI.ui Sign\n" + kCloseGuild));
        EXPECT_TRUE(bob.finish()) << bob.output();
    }
}

}  // namespace
