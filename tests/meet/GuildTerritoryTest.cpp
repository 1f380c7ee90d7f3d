// A guild's member on a territory battle map of one test server: the server moves Alice
// onto battle map 131; its reminder icon opens the score panel, which asks for the scores
// and lists her guild's, and the map panel shows the battle's markers.
#include <gtest/gtest.h>

#include <string>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::anyHolds;
using meet::linesWith;

const char* const kSteps = "write {DIR}/in-world yes\n"
                           // The battle map's own reminder icon.
                           "wait settled IconRemindPage.ui GuildIcon.png\n"
                           "tap IconRemindPage.ui GuildIcon.png\n"
                           "wait settled GuildCampaign.ui CloseButton1\n"
                           "shot {DIR}/score.png\n"
                           "tap GuildCampaign.ui CloseButton1\n"
                           "wait hidden GuildCampaign.ui CloseButton1\n"
                           "tap Main_Map.ui MiniMapButton\n"
                           "wait settled Map_Base.ui WorldScenceClose\n"
                           "shot {DIR}/map.png\n"
                           "tap Map_Base.ui WorldScenceClose\n"
                           "wait hidden Map_Base.ui WorldScenceClose\n";

TEST(GuildTerritoryMeet, OnABattleMapTheScorePanelAndTheMarkersShow)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account alice alice-password", "character alice Alice level=40", "scene done=1",
                             "scene done=2", "guild-found Alice Wolves", "territory-score Wolves 120"})
        ASSERT_TRUE(server.ok(line)) << line;
    testsupport::HostSession alice;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password",
                            std::string(testsupport::kCloseWelfareCentre) + kSteps, 14000));
    ASSERT_TRUE(alice.waitFor("in-world", 240000)) << alice.output();
    ASSERT_TRUE(server.ok("territory-battle game 131"));
    EXPECT_TRUE(alice.finish()) << alice.output();
    for (const char* shot : {"/score.png", "/map.png"})
        EXPECT_FALSE(testsupport::readFile(alice.dir() + shot).empty()) << shot;

    EXPECT_TRUE(anyHolds(linesWith(server, " ChangeMap "), "mapDataId=131"));
    // The icon's score panel asked for the scores once, and got her guild's.
    EXPECT_EQ(1u, linesWith(server, "recv game", " U2GS_RequestUnionScore ").size());
    EXPECT_TRUE(anyHolds(linesWith(server, " GS2U__UnionScore "), "\"Wolves\""));
    EXPECT_FALSE(server.ok("territory-battle game 140")) << "no battle map";
}

}  // namespace
