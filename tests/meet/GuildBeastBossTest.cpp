// A guild's chairman fights the beast's boss on one test server: Alice calls the level-3
// boss from the boss panel, enters its lair from the info page's fight badge (the server
// moves her to map 149), and when the boss falls the server's word opens the won fight's
// window there.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::linesWith;

const char* const kSteps = "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Guild\n"
                           "tap MenuUI1.ui Guild\n"
                           "wait settled Guild_BaseUI.ui Fight\n"
                           "tap Guild_BaseUI.ui Fight\n"
                           "wait settled Guild_FightBoss.ui Button22\n"
                           // The host answers the call's question yes; the fight's badge shows.
                           "tap Guild_FightBoss.ui Button22\n"
                           "wait settled Guild_BaseUI.ui MonsterFight\n"
                           "tap Guild_FightBoss.ui TipsClose1\n"
                           "wait hidden Guild_FightBoss.ui TipsClose1\n"
                           // The badge asks whether to enter the lair: yes.
                           "tap Guild_BaseUI.ui MonsterFight\n"
                           "wait hidden Guild_BaseUI.ui GuildClose\n"
                           "wait settled Guild_FightBossSuccess.ui Staus\n"
                           "shot {DIR}/won.png\n"
                           // It closes on its own.
                           "wait hidden Guild_FightBossSuccess.ui Staus\n";

TEST(GuildBeastMeet, TheBossIsCalledTheLairEnteredAndTheWinShownThere)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account alice alice-password", "character alice Alice level=40", "scene done=1",
                             "scene done=2", "guild-found Alice Wolves", "guild-beast Wolves 3"})
        ASSERT_TRUE(server.ok(line)) << line;
    testsupport::HostSession alice;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                            std::string(testsupport::kCloseWelfareCentre) + kSteps, 14000));
    // The map change reaches the client before anything the server sends after it.
    ASSERT_TRUE(server.shows("mapDataId=149")) << alice.output();
    ASSERT_TRUE(server.ok("guild-beast-won Wolves"));
    EXPECT_TRUE(alice.finish()) << alice.output();
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/won.png").empty());

    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_resultGodAnimalFightBoss "), "result=1"));
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_resultEnterGodAnimalFightBossMap "), "result=1"));
    EXPECT_TRUE(anyHolds(linesWith(server, " ChangeMap "), "mapDataId=149"));
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U_GodAnimalFightBossResult "), "result=1"));
    // The fight is over: a second win is refused.
    EXPECT_FALSE(server.ok("guild-beast-won Wolves"));
}

}  // namespace
