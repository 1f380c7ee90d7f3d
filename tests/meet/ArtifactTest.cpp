// Two players with their artifacts on one test server, by taps: Alice opens the
// artifact window from the menu (the server's artifact details fill it), equips the
// first card of the card page (equip, its answer, then new details), and wears a
// fashion from the wardrobe, opened from the equipment window's fashion slot (the
// wardrobe lists what the server sent and the server takes the choice). Bob wears an
// activated artifact fashion from the artifact fashion page: the server tells every
// player in the world, and Alice's view of Bob's follower is redressed. A felled foe
// feeds an artifact's experience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"
#include "support/TestFiles.h"

namespace {

using meet::linesWith;

// The client's log of a session (under its SD card folder).
std::string clientLog(const std::string& dir)
{
    std::string all;
    for (const std::string& file : meet::filesNamed(dir, "quorvel_log.txt"))
        all += testsupport::readFile(file);
    return all;
}

const char* const kOpenArtifact = "tap PlayerHead.ui HeroIcon\n"
                                  "wait settled MenuUI1.ui Artifact\n"
                                  "tap MenuUI1.ui Artifact\n"
                                  "wait shown Artifact.ui CloseButton1\n"
                                  "wait frames 40\n";

std::string aliceSteps()
{
    return std::string(kOpenArtifact) +
           "shot {DIR}/base.png\n"
           "tap Artifact.ui PageButton2\n"
           "wait settled Artifact.ui CardCell0\n"
           "tap Artifact.ui CardCell0\n"
           "wait settled Artifact.ui Button11\n"
           "tap Artifact.ui Button11\n"
           "wait frames 80\n"
           "shot {DIR}/cards.png\n"
           "tap Artifact.ui CloseButton1\n"
           "wait hidden Artifact.ui CloseButton1\n"
           "wait settled PlayerHead.ui HeroIcon\n"
           "tap PlayerHead.ui HeroIcon\n"
           "wait settled MenuUI1.ui Equip\n"
           "tap MenuUI1.ui Equip\n"
           "wait settled EquipBase.ui ctrBtnFashion\n"
           "tap EquipBase.ui ctrBtnFashion\n"
           "wait settled Wardrobe.ui FashionIcon1\n"
           "tap Wardrobe.ui FashionIcon1\n"
           "wait settled Wardrobe.ui Save\n"
           "tap Wardrobe.ui Save\n"
           "wait frames 60\n"
           "shot {DIR}/wardrobe.png\n"
           "tap Wardrobe.ui CloseButton2\n"
           "wait hidden Wardrobe.ui CloseButton2\n"
           "wait settled EquipBase.ui CloseButton1\n"
           "tap EquipBase.ui CloseButton1\n"
           "wait hidden EquipBase.ui CloseButton1\n"
           // Bob comes and wears his artifact fashion meanwhile.
           + testsupport::kUntilReleased + "shot {DIR}/world.png\n";
}

std::string bobSteps()
{
    return std::string(kOpenArtifact) + "tap Artifact.ui PageButton4\n"
                                        "wait settled Artifact.ui ClothesP1\n"
                                        "tap Artifact.ui ClothesP1\n"
                                        "wait settled Artifact.ui Save\n"
                                        "tap Artifact.ui Save\n"
                                        "wait frames 60\n"
                                        "shot {DIR}/looks.png\n"
                                        "tap Artifact.ui CloseButton1\n"
                                        "wait hidden Artifact.ui CloseButton1\n"
                                        "wait frames 30\n";
}

TEST(Artifact, CardsFashionsAndAnotherPlayersFollowerOverLoopback)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", aliceSteps(), 9000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", bobSteps(), 6000));
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/cards.png").empty());

    // The window filled from the details, the equip, its answer and the new details.
    EXPECT_GE(linesWith(server, "GS2U_TrumpDetail").size(), 3u);
    EXPECT_EQ(1u, linesWith(server, "U2GS_EquipCard").size());
    EXPECT_EQ(1u, linesWith(server, "equip card 1 result 1").size()) << "the first card of tab 1";
    EXPECT_EQ(1u, linesWith(server, "GS2U_EquipCard_Ack").size());
    // The wardrobe listed the two owned fashions and the second was worn.
    EXPECT_GE(linesWith(server, "GS2U_AllFashion").size(), 2u);
    EXPECT_EQ(1u, linesWith(server, "wear fashion 2 result 0").size());
    EXPECT_EQ(1u, linesWith(server, "GS2U_EquipFashion_Result").size());
    // Bob's artifact fashion reached both players.
    EXPECT_EQ(1u, linesWith(server, "artifact look 1").size());
    int redressed = 0;
    for (const std::string& l : linesWith(server, "send game "))
        if (l.find("GS2U_TrumpFashion") != std::string::npos && l.find("GS2U_TrumpFashionList") == std::string::npos)
            ++redressed;
    EXPECT_EQ(2, redressed) << "to Bob and to Alice";
    const std::string log = clientLog(alice.dir());
    EXPECT_NE(std::string::npos, log.find("OnGS2U_TrumpFashion follower of")) << "Alice saw Bob's follower redressed";
    EXPECT_NE(std::string::npos, log.find("onLookInfoPlayer [")) << "Bob came into Alice's view";
}

// A slime Cara fells (the first skill of the bar, aimed at the nearest foe) feeds her
// artifact: the server keeps and tells the new experience, the artifact window shows it,
// and a new login's details hold it.
TEST(Artifact, AFelledFoeFeedsTheArtifactsExperience)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"cara", "Cara"}}));
    ASSERT_TRUE(server.ok("scene hits=1"));
    {
        testsupport::HostSession cara;
        const std::string steps = "wait settled PlayerHead.ui HeroIcon\n"
                                  "tap 712 645\n"
                                  "wait file {DIR}/fed\n" +
                                  std::string(kOpenArtifact) +
                                  "shot {DIR}/fed.png\n"
                                  "tap Artifact.ui CloseButton1\n"
                                  "wait hidden Artifact.ui CloseButton1\n";
        ASSERT_TRUE(cara.start(server, "cara", "cara", "cara-password", steps, 9000));
        ASSERT_TRUE(server.waitForText(" GS2U_TrumpNewExp ")) << cara.output();
        testsupport::writeFile(cara.dir() + "/fed", "");
        EXPECT_TRUE(cara.finish()) << cara.output();
        EXPECT_FALSE(testsupport::readFile(cara.dir() + "/fed.png").empty());
    }
    const std::vector<std::string> fed = linesWith(server, " GS2U_TrumpNewExp ");
    ASSERT_EQ(1u, fed.size());
    EXPECT_NE(std::string::npos, fed[0].find("exp=130")) << fed[0] << " (120 and a slime's 10)";
    EXPECT_EQ(1u, linesWith(server, " GS2U_CharactorDead ").size());

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "cara2", "cara", "cara-password", "wait settled PlayerHead.ui HeroIcon\n", 6000));
    EXPECT_TRUE(again.finish()) << again.output();
    const std::vector<std::string> details = linesWith(server, " GS2U_TrumpDetail ");
    ASSERT_FALSE(details.empty());
    EXPECT_NE(std::string::npos, details.back().find("exp=130")) << details.back() << ": kept over the new login";
}

}  // namespace
