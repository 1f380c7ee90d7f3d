// Two players with their artifacts on one test server, by taps: Alice opens the
// artifact window from the menu (the server's artifact details fill it), equips the
// first card of the card page (equip, its answer, then new details), and wears a
// fashion from the wardrobe, opened from the equipment window's fashion slot (the
// wardrobe lists what the server sent and the server takes the choice). Bob wears an
// activated artifact fashion from the artifact fashion page: the server tells every
// player in the world, and Alice's view of Bob's follower is redressed; both see the
// fashion Alice wears. A felled foe feeds an artifact's experience. Fashion items used
// from the bag give, lengthen or are refused a fashion, and a timed fashion runs out by
// the server's clock.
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
                                  "wait settled Artifact.ui CloseButton1\n";

std::string aliceSteps()
{
    return std::string(kOpenArtifact) +
           "shot {DIR}/base.png\n"
           "tap Artifact.ui PageButton2\n"
           "wait settled Artifact.ui CardCell0\n"
           "tap Artifact.ui CardCell0\n"
           "wait settled Artifact.ui Button11\n"
           "tap Artifact.ui Button11\n"
           // The card's answer, then the artifact's record with it.
           "wait line {SERVER_LOG} GS2U_EquipCard_Ack\n"
           "wait line {SERVER_LOG} GS2U_TrumpDetail\n"
           "wait settled Artifact.ui CardCell0\n"
           "shot {DIR}/cards.png\n"
           "tap Artifact.ui CloseButton1\n"
           "wait hidden Artifact.ui CloseButton1\n"
           // Bob is in the world to see what she wears.
           "wait file {DIR}/bob-in\n"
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
           "wait line {SERVER_LOG} GS2U_EquipFashion_Result\n"
           "wait settled Wardrobe.ui FashionIcon1\n"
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
                                        "wait line {SERVER_LOG} U2GS_ActivateTrumpFashion\n"
                                        "wait line {SERVER_LOG} GS2U_TrumpFashion\n"
                                        "wait settled Artifact.ui ClothesP1\n"
                                        "shot {DIR}/looks.png\n"
                                        "tap Artifact.ui CloseButton1\n"
                                        "wait hidden Artifact.ui CloseButton1\n"
                                        // Until Alice's new fashion has reached him.
                                        "wait file {DIR}/seen\n";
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
    const std::string bobConn = meet::waitForConnection(server, "Bob");
    ASSERT_FALSE(bobConn.empty());
    testsupport::writeFile(alice.dir() + "/bob-in", "");
    EXPECT_TRUE(meet::waitForLines(server, " GS2U_ChangeEquipFashion ", "", 2))
        << meet::linesWithAny(server, {"ashion"}, 300);
    testsupport::writeFile(bob.dir() + "/seen", "");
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
    // Both players saw Alice wear it.
    const std::string aliceConn = meet::connectionOf(server, "Alice");
    for (const std::string& to : {aliceConn, bobConn}) {
        const std::vector<std::string> worn = linesWith(server, "send game " + to + " GS2U_ChangeEquipFashion ");
        ASSERT_EQ(1u, worn.size()) << to << "\n" << meet::linesWithAny(server, {"ChangeEquipFashion"});
        EXPECT_NE(std::string::npos, worn[0].find("fashionId=2")) << worn[0];
    }
    EXPECT_EQ(std::string::npos, clientLog(bob.dir()).find("OnGS2U_ChangeEquipFashion actor"))
        << "Alice was in Bob's view";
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

// From the world to the wardrobe: the portrait's menu, the equipment window, its fashion slot.
const char* const kOpenWardrobe = "tap PlayerHead.ui HeroIcon\n"
                                  "wait settled MenuUI1.ui Equip\n"
                                  "tap MenuUI1.ui Equip\n"
                                  "wait settled EquipBase.ui ctrBtnFashion\n"
                                  "tap EquipBase.ui ctrBtnFashion\n"
                                  "wait settled Wardrobe.ui FashionIcon2\n";

const char* const kOpenBag = "wait settled PlayerHead.ui HeroIcon\n"
                             "tap PlayerHead.ui HeroIcon\n"
                             "wait settled MenuUI1.ui Bag\n"
                             "tap MenuUI1.ui Bag\n"
                             "wait settled BagUI.ui UseItem\n";

// A bag cell chosen and its item used (the Use button waits for the last use's answer:
// the waiting indicator takes the touches until then).
std::string useCell(int frame) { return "tap BagUI.ui FrameBase" + std::to_string(frame) + "\ntap BagUI.ui UseItem\n"; }

// Dana (level 10) uses the fashion items from her bag by taps: the first Gold pass
// gives her the gold mail for a week, the second makes it a week longer; the Red coat
// pass is refused (her red coat is hers for good) and the deed too (it needs level 40).
// The wardrobe shows the gold mail's time left, kept in the store over a new login.
TEST(Artifact, FashionItemsUsedFromTheBagGiveAndLengthenAFashion)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"dana", "Dana"}}));
    const std::string wardrobeShowsTheMail = std::string(kOpenWardrobe) +
                                             "tap Wardrobe.ui FashionIcon2\n"
                                             "wait text Wardrobe.ui Dis 13 days 23 hours left\n";
    {
        testsupport::HostSession dana;
        // The bag's free cells, the eighth first: the two passes, the coat pass, the
        // trial, the deed.
        const std::string steps = "wait file {DIR}/stocked\n" + std::string(kOpenBag) + useCell(8) + useCell(10) +
                                  useCell(11) + useCell(13) +
                                  "tap BagUI.ui Close\n"
                                  "wait hidden BagUI.ui Close\n" +
                                  wardrobeShowsTheMail + "shot {DIR}/wardrobe.png\n";
        ASSERT_TRUE(dana.start(server, "dana", "dana", "dana-password", steps, 9000));
        ASSERT_TRUE(dana.waitFor("host: run state 8")) << dana.output();
        ASSERT_TRUE(server.ok("fashion-items game"));
        testsupport::writeFile(dana.dir() + "/stocked", "");
        EXPECT_TRUE(dana.finish()) << dana.output() << meet::linesWithAny(server, {"ashion", "UseItem"}, 300);
        EXPECT_FALSE(testsupport::readFile(dana.dir() + "/wardrobe.png").empty());
    }
    EXPECT_EQ(4u, linesWith(server, "recv game", "PlayerRequestUseItem").size());
    for (const char* event : {"fashion item 8301 fashion 3 result 0", "fashion item 8301 fashion 3 result 1",
                              "fashion item 8302 fashion 1 result -2", "fashion item 8304 fashion 3 result -1"})
        EXPECT_EQ(1u, linesWith(server, event).size()) << event << "\n" << meet::linesWithAny(server, {"fashion item"});
    EXPECT_EQ(4u, linesWith(server, " GS2U_USEFashionItem_Result ").size());
    EXPECT_EQ(2u, linesWith(server, " GS2U_UpdateFashion ").size()) << "the two passes, not the refusals";
    // The passes were used up; the refused items stay.
    EXPECT_EQ(2u, linesWith(server, " PlayerDestroyItem ").size());

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "dana2", "dana", "dana-password", wardrobeShowsTheMail, 6000));
    EXPECT_TRUE(again.finish()) << again.output();
    const std::vector<std::string> all = linesWith(server, " GS2U_AllFashion ");
    ASSERT_FALSE(all.empty());
    EXPECT_NE(std::string::npos, all.back().find("fashionId=3")) << all.back() << ": kept in the store";
}

// Eli uses the Gold trial, a minute of the gold mail: the wardrobe shows it his,
// and when the minute is up by the server's clock the server drops it from the store and
// tells him; the wardrobe then has it not owned, and a new login does not bring it back.
TEST(Artifact, ATimedFashionRunsOutByTheServersClock)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"eli", "Eli"}}));
    {
        testsupport::HostSession eli;
        // The trial lies in the twelfth cell (after the two passes and the coat pass).
        const std::string steps = "wait file {DIR}/stocked\n" + std::string(kOpenBag) + useCell(12) +
                                  "tap BagUI.ui Close\n"
                                  "wait hidden BagUI.ui Close\n" +
                                  kOpenWardrobe +
                                  "tap Wardrobe.ui FashionIcon2\n"
                                  "wait text Wardrobe.ui Dis Owned\n"
                                  "shot {DIR}/owned.png\n"
                                  "wait file {DIR}/ranout\n"
                                  "tap Wardrobe.ui FashionIcon2\n"
                                  "wait text Wardrobe.ui Dis Not owned\n"
                                  "shot {DIR}/ranout.png\n";
        ASSERT_TRUE(eli.start(server, "eli", "eli", "eli-password", steps, 12000));
        ASSERT_TRUE(eli.waitFor("host: run state 8")) << eli.output();
        ASSERT_TRUE(server.ok("fashion-items game"));
        testsupport::writeFile(eli.dir() + "/stocked", "");
        ASSERT_TRUE(meet::waitForLines(server, " GS2U_DelFashion ")) << meet::linesWithAny(server, {"ashion"}, 300);
        testsupport::writeFile(eli.dir() + "/ranout", "");
        EXPECT_TRUE(eli.finish()) << eli.output();
    }
    EXPECT_EQ(1u, linesWith(server, "fashion item 8303 fashion 3 result 0").size());
    const std::vector<std::string> gone = linesWith(server, " GS2U_DelFashion ");
    ASSERT_EQ(1u, gone.size());
    EXPECT_NE(std::string::npos, gone[0].find("fashionId=3")) << gone[0];
    EXPECT_EQ(1u, linesWith(server, "fashion 3 of ", " ran out").size());

    testsupport::HostSession again;
    ASSERT_TRUE(again.start(server, "eli2", "eli", "eli-password", "wait settled PlayerHead.ui HeroIcon\n", 6000));
    EXPECT_TRUE(again.finish()) << again.output();
    const std::vector<std::string> all = linesWith(server, " GS2U_AllFashion ");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(std::string::npos, all.back().find("fashionId=3")) << all.back() << ": gone from the store";
}

}  // namespace
