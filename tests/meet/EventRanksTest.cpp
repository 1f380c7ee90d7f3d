// The world boss's and the seasonal events' rankings, one player on the test server, by
// taps. On the field while the server's clock is inside the world boss's hour, the kill
// banner counts the slimes Erin kills and her reminder icon asks for the event's ranking,
// which holds her kills also after a new login, where the banner stands from the entry.
// A seasonal icon pressed in the town teleports her to the snowfield (the box is answered
// yes), where the same icon asks for the season's ranking; the New-Year beast's icon does
// the same for its ranking.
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

std::string eventLines(netsupport::PlayServer& server)
{
    return linesWithAny(server,
                        {"RankList", "Rank", "SmallMonster", "Christmas", "Beast", "teleport", "ChangeMap",
                         "AttackDamage", "CharactorDead"},
                        300);
}

// The rank window shown, kept as a picture and closed.
std::string rankWindow(const std::string& shot)
{
    return "wait settled Rank_Boss.ui CloseButton1\n"
           "shot {DIR}/" +
           shot +
           "\n"
           "tap Rank_Boss.ui CloseButton1\n"
           "wait hidden Rank_Boss.ui CloseButton1\n";
}

}  // namespace

TEST(EventRanks, TheWorldBossBannerCountsKillsAndItsIconShowsTheRanking)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account erin erin-password", "character erin Erin level=10",
                             "world map=2 mapid=2 x=500 y=400", "scene hits=1", "worldboss clock 20:05"})
        ASSERT_TRUE(server.ok(line)) << line;

    {
        testsupport::HostSession erin;
        // Once the hero's updates put up the event's icon, the first skill of the bar (aimed
        // at a foe) takes the nearest slime, which dies at a blow; the banner shows the kill.
        const std::string steps = "wait settled IconRemindPage.ui BossMassage.png\n"
                                  "tap 712 645\n"
                                  "wait text MassageBOSS.ui Num 1/10\n"
                                  "tap IconRemindPage.ui BossMassage.png\n" +
                                  rankWindow("boss-rank.png");
        ASSERT_TRUE(erin.start(server, "erin", "erin", "erin-password", steps));
        EXPECT_TRUE(erin.finish()) << erin.output();
        EXPECT_FALSE(testsupport::readFile(erin.dir() + "/boss-rank.png").empty());
    }
    const std::vector<std::string> left = linesWith(server, " GS2U_LeftSmallMonsterNumber ");
    ASSERT_EQ(2u, left.size()) << eventLines(server);
    EXPECT_NE(std::string::npos, left[0].find("count=10")) << left[0];
    EXPECT_NE(std::string::npos, left[1].find("count=9")) << left[1];
    EXPECT_EQ(1u, linesWith(server, " U2GS_GetRankList ", "mapId=2").size()) << eventLines(server);

    {
        // A new login on the field: the banner stands with the count the server tells at the
        // world entry, before any kill.
        testsupport::HostSession erin;
        const std::string steps = "wait shown MassageBOSS.ui Num\n"
                                  "wait settled IconRemindPage.ui BossMassage.png\n"
                                  "tap IconRemindPage.ui BossMassage.png\n" +
                                  rankWindow("boss-rank2.png");
        ASSERT_TRUE(erin.start(server, "erin2", "erin", "erin-password", steps));
        EXPECT_TRUE(erin.finish()) << erin.output();
    }
    ASSERT_EQ(3u, linesWith(server, " GS2U_LeftSmallMonsterNumber ").size()) << eventLines(server);
    EXPECT_NE(std::string::npos, linesWith(server, " GS2U_LeftSmallMonsterNumber ")[2].find("count=9"))
        << "the kill of the first session is kept";
    const std::vector<std::string> ranks = linesWith(server, " GS2U_RankList_New ");
    ASSERT_EQ(2u, ranks.size()) << eventLines(server);
    for (const std::string& r : ranks)
        EXPECT_NE(std::string::npos, r.find("name=\"Erin\" value=1")) << r;
}

TEST(EventRanks, ASeasonalIconTakesTheHeroToTheEventAndShowsItsRanking)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account erin erin-password", "character erin Erin level=10", "account finn finn-password",
                             "character finn Finn level=12", "season points christmas Finn 40",
                             "season points christmas Erin 120", "season points beast Finn 7"})
        ASSERT_TRUE(server.ok(line)) << line;

    struct Season {
        const char* session;
        const char* onOff;  // the commands that show this season's icon alone
        const char* request;
        const char* answer;
        const char* rows;  // the first row of the answer
    };
    const Season seasons[] = {
        {"erin-christmas", "season christmas on", " U2GS_ChristmasRankListApply ", " GS2U_ChristmasRankList_Result ",
         "name=\"Erin\" value=120"},
        {"erin-beast", "season beast on", " U2GS_ViewBeastRank ", " GS2U_ViewBeastRankResult ", "value=7"},
    };
    for (const Season& s : seasons) {
        SCOPED_TRACE(s.request);
        ASSERT_TRUE(server.ok("season christmas off"));
        ASSERT_TRUE(server.ok("season beast off"));
        ASSERT_TRUE(server.ok(s.onOff));
        testsupport::HostSession erin;
        // In the town the icon offers the snowfield: the host answers yes, the teleport
        // takes Erin there; pressed there, the icon asks for the ranking.
        const std::string steps = "wait settled IconRemindPage.ui Activity.png\n"
                                  "tap IconRemindPage.ui Activity.png\n"
                                  "wait file {DIR}/there\n"
                                  "wait settled IconRemindPage.ui Activity.png\n"
                                  "tap IconRemindPage.ui Activity.png\n" +
                                  rankWindow("season-rank.png");
        ASSERT_TRUE(erin.start(server, s.session, "erin", "erin-password", steps));
        ASSERT_TRUE(server.waitForText("teleported to map 4")) << eventLines(server);
        testsupport::writeFile(erin.dir() + "/there", "");
        EXPECT_TRUE(erin.finish()) << erin.output();
        const std::vector<std::string> answers = linesWith(server, s.answer);
        ASSERT_EQ(1u, answers.size()) << eventLines(server);
        EXPECT_NE(std::string::npos, answers[0].find(s.rows)) << answers[0];
        EXPECT_EQ(1u, linesWith(server, s.request).size()) << eventLines(server);
    }
}
