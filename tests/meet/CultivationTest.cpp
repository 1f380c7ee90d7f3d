// Cultivation played by taps against the test server on loopback: the practice
// hub from the main menu, the acupoint window through the hub's frame, and the
// hero's experience converted in the peak level window; the server's events
// show the conversion; the information window's experience-star tab lights a star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

// The server with the account LOGIN (password LOGIN-password) and its character NAME
// of level 80, and the host logged in with it, playing the steps once it closed the
// welfare centre; true once the host is in the world.
bool enterAtLevel80(netsupport::PlayServer& server, testsupport::HostSession& host, const std::string& login,
                    const std::string& name, const std::string& steps)
{
    if (!server.start())
        return false;
    for (const std::string& line :
         {"account " + login + " " + login + "-password", "character " + login + " " + name + " level=80"}) {
        if (!server.ok(line)) {
            ADD_FAILURE() << line;
            return false;
        }
    }
    return host.start(server, login, login, login + "-password", std::string(testsupport::kCloseWelfareCentre) + steps,
                      6000) &&
           host.waitFor("run state 8");
}

std::string cultivationLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Diamond", "peak", "cultivat", "Experience"});
}

// Played once the test has given the hero its experience (it releases the script).
// The hub from the main menu; entry 0 (acupoints) is framed.
const char* const kSteps = "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Practice\n"
                           "tap MenuUI1.ui Practice\n"
                           "wait settled Practice.ui TargetLock1\n"
                           "tap Practice.ui TargetLock1\n"
                           "wait settled PointLife.ui CloseButton1\n"
                           // The first acupoint: its tip.
                           "tap PointLife.ui pointBack1\n"
                           "wait settled PointLife.ui PointLife_ChiMing.ui/Button1\n"
                           "shot {DIR}/acupoint.png\n"
                           "tap PointLife.ui CloseButton1\n"
                           "wait hidden PointLife.ui CloseButton1\n"
                           // The peak level from the information window's ability page.
                           "tap PlayerHead.ui HeroIcon\n"
                           "wait settled MenuUI1.ui Role\n"
                           "tap MenuUI1.ui Role\n"
                           "wait settled Player_InfoBase.ui AtkValue\n"
                           "tap Player_InfoBase.ui Soaring\n"
                           "wait settled PlayerSoar.ui Button23\n"
                           "tap PlayerSoar.ui Button23\n"
                           "wait line {SERVER_LOG} cultivation peak\n";

}  // namespace

TEST(Cultivation, HubAcupointsAndPeakLevelByTaps)
{
    netsupport::PlayServer server;
    testsupport::HostSession host;
    ASSERT_TRUE(enterAtLevel80(server, host, "cara", "Cara", std::string(testsupport::kUntilReleased) + kSteps))
        << host.output();
    ASSERT_TRUE(server.ok("cultivate game exp=12000000")) << cultivationLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();

    // The hero's jewels reached the client on entering the world, and the acupoint window
    // was reached through the hub (its shot shows the first acupoint's tip).
    EXPECT_TRUE(serverSaw(server, "GS2U_DiamondDetail")) << cultivationLines(server);
    EXPECT_TRUE(host.saw("pointBack1 of PointLife.ui")) << host.output();
    EXPECT_TRUE(serverSaw(server, "cultivation peak", "level=0 exp=12000000")) << cultivationLines(server);
    EXPECT_TRUE(host.saw("Button23 of PlayerSoar.ui")) << host.output();
}

// A level the server raises shows at once in the HUD's life figures: the full life of
// the new level, where the hero had the full life of the old one.
TEST(Cultivation, ARaisedLevelShowsItsFullLifeOnTheHud)
{
    const std::string steps = std::string("wait text PlayerHead.ui PlayerHpS 1700/1700\n"
                                          "write {DIR}/old-life shown\n") +
                              testsupport::kUntilReleased + "wait text PlayerHead.ui PlayerHpS 1720/1720\n";
    netsupport::PlayServer server;
    testsupport::HostSession host;
    ASSERT_TRUE(enterAtLevel80(server, host, "cara", "Cara", steps)) << host.output();
    ASSERT_TRUE(host.waitFor("old-life")) << host.output();
    ASSERT_TRUE(server.ok("cultivate game level=81")) << cultivationLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();
}

namespace {

// The spirit window through the hub's third entry: a training on the training
// page, then the promotion on the spirit page, once the test has given the souls
// and the materials.
const char* const kSpiritSteps = "tap PlayerHead.ui HeroIcon\n"
                                 "wait settled MenuUI1.ui Practice\n"
                                 "tap MenuUI1.ui Practice\n"
                                 "wait settled Practice.ui TargetLock1\n"
                                 "tap Practice.ui practice11\n"
                                 "wait settled Practice.ui TargetLock1\n"
                                 "tap Practice.ui TargetLock1\n"
                                 "wait settled God.ui Button21\n"
                                 "shot {DIR}/spirit.png\n"
                                 "tap God.ui PageButton2\n"
                                 "wait settled God.ui Button3\n"
                                 "tap God.ui Button3\n"
                                 "wait line {SERVER_LOG} spirit train\n"
                                 "tap God.ui PageButton1\n"
                                 "wait settled God.ui Button21\n"
                                 "tap God.ui Button21\n"
                                 "wait line {SERVER_LOG} spirit promote\n"
                                 "tap God.ui CloseButton1\n"
                                 "wait hidden God.ui CloseButton1\n"
                                 "wait settled PlayerHead.ui HeroIcon\n";

std::string spiritLines(netsupport::PlayServer& server) { return linesWithAny(server, {"pirit", "soul"}); }

}  // namespace

TEST(Cultivation, SpiritTrainedAndPromotedByTaps)
{
    netsupport::PlayServer server;
    testsupport::HostSession host;
    ASSERT_TRUE(enterAtLevel80(server, host, "sera", "Sera", std::string(testsupport::kUntilReleased) + kSpiritSteps))
        << host.output();
    ASSERT_TRUE(server.ok("spirit game souls=5 stones=2 crystals=3")) << spiritLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();

    // The record was asked for on opening; level 0's training always succeeds, and the
    // five souls of each kind and a stone cover the first promotion.
    EXPECT_TRUE(serverSaw(server, "U2GS_GetPlayerSpirit")) << spiritLines(server);
    EXPECT_TRUE(serverSaw(server, "spirit train", "soul=1 blessing=0 result=1")) << spiritLines(server);
    EXPECT_TRUE(serverSaw(server, "spirit promote", "level=1")) << spiritLines(server);
    EXPECT_TRUE(host.saw("Button21 of God.ui")) << host.output();
}

namespace {

// The acupoint window through the hub: a red jewel inlaid in the first acupoint from
// the jewel panel, then the compose page's list stack put into the slots and composed.
const char* const kJewelSteps = "tap PlayerHead.ui HeroIcon\n"
                                "wait settled MenuUI1.ui Practice\n"
                                "tap MenuUI1.ui Practice\n"
                                "wait settled Practice.ui TargetLock1\n"
                                "tap Practice.ui TargetLock1\n"
                                "wait settled PointLife.ui CloseButton1\n"
                                "tap PointLife.ui pointBack1\n"
                                "wait settled PointLife.ui PointLife_ChiMing.ui/Button1\n"
                                "tap PointLife.ui PointLife_ChiMing.ui/Button1\n"
                                "wait settled GemList.ui Button2\n"
                                "tap GemList.ui FrameBase1\n"
                                "wait settled GemList.ui Button2\n"
                                "tap GemList.ui Button2\n"
                                "wait line {SERVER_LOG} GS2U_EquipDiamondAck\n"
                                "tap PointLife.ui Button2\n"
                                "wait settled PointLife.ui PointLife_LianMing.ui/Button2\n"
                                "tap PointLife.ui FrameList2/PetHead1\n"
                                "tap PointLife.ui FrameList2/PetHead1\n"
                                "wait settled PointLife.ui PointLife_LianMing.ui/Button2\n"
                                "tap PointLife.ui PointLife_LianMing.ui/Button2\n"
                                "wait line {SERVER_LOG} GS2U_DiamondCompose\n"
                                "tap PointLife.ui CloseButton1\n"
                                "wait hidden PointLife.ui CloseButton1\n"
                                "wait settled PlayerHead.ui HeroIcon\n";

}  // namespace

TEST(Cultivation, JewelsInlaidAndComposedByTaps)
{
    netsupport::PlayServer server;
    testsupport::HostSession host;
    ASSERT_TRUE(enterAtLevel80(server, host, "jade", "Jade", std::string(testsupport::kUntilReleased) + kJewelSteps))
        << host.output();
    // Eight red jewels I in one stack: one for the acupoint, four of the rest composed.
    ASSERT_TRUE(server.ok("jewels game")) << cultivationLines(server);
    ASSERT_TRUE(server.ok("jewels game")) << cultivationLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();

    EXPECT_TRUE(serverSaw(server, "U2GS_EquipDiamond", "slot=1")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "GS2U_EquipDiamondAck", "result=1")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "GS2U_DiamondDetail", "slot=1 gem=1")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "U2GS_DiamondCompose")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "GS2U_DiamondCompose", "result=1")) << cultivationLines(server);
}

namespace {

// The information window's experience-star tab: page 1's first star is ready once the
// test has given the points, the activate button lights it, and the page redraws it lit
// with the second star out of reach.
const char* const kStarSteps = "tap PlayerHead.ui HeroIcon\n"
                               "wait settled MenuUI1.ui Role\n"
                               "tap MenuUI1.ui Role\n"
                               "wait settled Player_InfoBase.ui AtkValue\n"
                               "tap Player_InfoBase.ui PlayerExperience\n"
                               "wait shown Player_InfoBase.ui PlayerExperienceStar1.ui/WillLit1\n"
                               "wait settled Player_InfoBase.ui PlayerExperienceStar1.ui/NoLit2\n"
                               // The activate button by its point: its name is also the bar's first
                               // page button's, found first (the page's centre is the page area's,
                               // 63,17 from the window's; the button's 220,224 from it; 1.125 a unit).
                               "tap 958 631\n"
                               "wait shown Player_InfoBase.ui PlayerExperienceStar1.ui/Lit1\n"
                               "wait hidden Player_InfoBase.ui PlayerExperienceStar1.ui/WillLit1\n"
                               "wait settled Player_InfoBase.ui PlayerExperienceStar1.ui/NoLit2\n";

}  // namespace

TEST(Cultivation, ExperienceStarLitByTaps)
{
    netsupport::PlayServer server;
    testsupport::HostSession host;
    ASSERT_TRUE(enterAtLevel80(server, host, "stella", "Stella", std::string(testsupport::kUntilReleased) + kStarSteps))
        << host.output();
    // Enough for the first star (100) but not then for the second (200).
    ASSERT_TRUE(server.ok("stars game points=250")) << cultivationLines(server);
    host.release();
    EXPECT_TRUE(host.finish()) << host.output();

    // The page asked for the record, the request named the first star and was granted;
    // the points left and the page's top came back in the next record.
    EXPECT_TRUE(serverSaw(server, "U2GS_Experience")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "U2GS_ActiveExperience", "starId=101")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "cultivation star", "id=101 result=0 points=150")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "GS2U_ActiveExperience", "result=0")) << cultivationLines(server);
    EXPECT_TRUE(serverSaw(server, "GS2U_Experience", "exp=150")) << cultivationLines(server);
    EXPECT_TRUE(host.saw("Button1 of Player_InfoBase.ui")) << host.output();
}
