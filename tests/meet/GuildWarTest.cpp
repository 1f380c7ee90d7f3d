// Two members of one guild on one test server see its boss and territory state change:
// Alice (the chairman) and Bob (a member) both keep their guild screens open; once the
// manor lets their guild in, both get the territory icon, and Alice calls the beast's
// level-3 boss from its boss panel. The server starts the boss fight and tells both, so
// Bob's info page shows the fight's entry and his boss panel the call's cool-down. Each
// then opens the territory war's join dialog from the reminder icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;

// The connections ("game N") of the lines.
std::set<std::string> connections(const std::vector<std::string>& lines)
{
    std::set<std::string> out;
    for (const std::string& l : lines) {
        const size_t at = l.find("send game ");
        if (at == std::string::npos)
            continue;
        const size_t end = l.find(' ', at + 10);
        out.insert(l.substr(at + 5, end - at - 5));
    }
    return out;
}

const char* const kOpenGuild = "tap PlayerHead.ui HeroIcon\n"
                               "wait settled MenuUI1.ui Guild\n"
                               "tap MenuUI1.ui Guild\n"
                               "wait settled Guild_BaseUI.ui Fight\n";

const char* const kCloseGuild = "tap Guild_BaseUI.ui GuildClose\n"
                                "wait hidden Guild_BaseUI.ui GuildClose\n"
                                "wait settled PlayerHead.ui HeroIcon\n";

// The territory icon opens the join dialog (off the battle maps); its close button ends it.
// The icon comes with the server's word, which may follow the step before.
const char* const kJoinDialog = "wait settled IconRemindPage.ui GuildIcon.png\n"
                                "tap IconRemindPage.ui GuildIcon.png\n"
                                "wait settled Active_Shouling_Join.ui Close\n"
                                "shot {DIR}/join.png\n"
                                "tap Active_Shouling_Join.ui Close\n"
                                "wait hidden Active_Shouling_Join.ui Close\n"
                                "wait settled PlayerHead.ui HeroIcon\n";

std::string aliceSteps()
{
    // Her guild and its beast come first.
    return std::string("wait file {DIR}/founded\n") + kOpenGuild +
           "tap Guild_BaseUI.ui Fight\n"
           "wait settled Guild_FightBoss.ui Button22\n"
           // Bob is in the world with his guild screen open when the manor lets the guild in.
           "wait settled IconRemindPage.ui GuildIcon.png\n"
           "tap Guild_FightBoss.ui Button22\n"
           // The question is answered yes by the host; the fight's entry shows on the info page.
           "wait settled Guild_BaseUI.ui MonsterFight\n"
           "shot {DIR}/called.png\n"
           "tap Guild_FightBoss.ui TipsClose1\n"
           "wait hidden Guild_FightBoss.ui TipsClose1\n"
           "wait settled Guild_BaseUI.ui GuildClose\n" +
           kCloseGuild + kJoinDialog +
           // Online while Bob looks.
           testsupport::kUntilReleased;
}

std::string bobSteps()
{
    return std::string("wait settled PlayerHead.ui HeroIcon\n") + kOpenGuild + "shot {DIR}/before.png\n" +
           // Alice's call reaches him.
           "wait settled Guild_BaseUI.ui MonsterFight\n"
           "shot {DIR}/fight.png\n"
           "tap Guild_BaseUI.ui Fight\n"
           "wait settled Guild_FightBoss.ui Button21\n"
           "shot {DIR}/boss.png\n"
           // A member of rank 0 in the cool-down: refused on the spot.
           "tap Guild_FightBoss.ui Button21\n"
           "wait settled Guild_FightBoss.ui TipsClose1\n"
           "tap Guild_FightBoss.ui TipsClose1\n"
           "wait hidden Guild_FightBoss.ui TipsClose1\n"
           "wait settled Guild_BaseUI.ui GuildClose\n" +
           kCloseGuild + kJoinDialog;
}

TEST(GuildWarMeet, BothMembersSeeTheBossCalledAndTheManorOpened)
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
        ASSERT_TRUE(server.ok("guild-found game Wolves Bob"));
        ASSERT_TRUE(server.ok("guild-beast Wolves 3"));
        testsupport::writeFile(alice.dir() + "/founded", "");
        ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password",
                              std::string(testsupport::kCloseWelfareCentre) + bobSteps(), 14000));
        ASSERT_TRUE(bob.waitFor("before.png", 240000)) << bob.output();
        ASSERT_TRUE(server.ok("territory-open Wolves"));
        EXPECT_TRUE(bob.finish()) << bob.output();
        alice.release();
        EXPECT_TRUE(alice.finish()) << alice.output();
        for (const char* shot : {"/called.png", "/join.png"})
            EXPECT_FALSE(testsupport::readFile(alice.dir() + shot).empty()) << shot;
        for (const char* shot : {"/fight.png", "/boss.png", "/join.png"})
            EXPECT_FALSE(testsupport::readFile(bob.dir() + shot).empty()) << shot;
    }
    // Alice's call: level 3 with the table's boss, taken by the server.
    const std::vector<std::string> calls = linesWith(server, " U2GS_requestGodAnimalFightBoss ");
    ASSERT_EQ(1u, calls.size()) << "Bob's refused press sent nothing";
    EXPECT_NE(std::string::npos, calls[0].find("level=3"));
    EXPECT_NE(std::string::npos, calls[0].find("bossId=9003"));
    const std::vector<std::string> answers = linesWith(server, " GS2U_resultGodAnimalFightBoss ");
    ASSERT_EQ(1u, answers.size());
    EXPECT_NE(std::string::npos, answers[0].find("result=1"));
    // Both members were told of the fight.
    EXPECT_EQ(2u, connections(linesWith(server, "bossFight=1")).size());
    // Both heard the manor let their guild in.
    EXPECT_EQ(2u, connections(linesWith(server, " GS2U_CanEnterManorUnionID ")).size());
}

}  // namespace
