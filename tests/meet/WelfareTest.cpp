// One player and the welfare rewards, on a test server: from the HUD's welfare button the
// hub opens, its sign-in entry the welfare centre on the daily sign-in page, whose button
// signs in; the seven-day button opens the seven-day rewards and the first day is claimed.
// The server keeps both. After a new login the same day the sign-in page shows the day
// signed, its button does nothing and the server still counts one sign-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;

// The HUD's short buttons fold away after ten seconds: wait until they have, unfold them
// and open the hub, then its sign-in entry and the sign-in page.
const char* const kOpenSignin = "wait frames 700\n"
                                "tap Main_Map.ui buttonHide\n"
                                "wait settled Main_Map.ui MainShortBtn10\n"
                                "tap Main_Map.ui MainShortBtn10\n"
                                "wait settled Fuli.ui CloseButton1\n"
                                "tap Fuli.ui GiftShort0_0\n"
                                "wait settled Welfare.ui signButton2\n";

const char* const kCloseWelfare = "tap Welfare.ui btnQuit\n"
                                  "wait hidden Welfare.ui btnQuit\n"
                                  "tap Fuli.ui CloseButton1\n"
                                  "wait hidden Fuli.ui CloseButton1\n"
                                  "wait settled PlayerHead.ui HeroIcon\n";

std::string firstSteps()
{
    return std::string(kOpenSignin) +
           "tap Welfare.ui signButton2\n"
           "wait line {SERVER_LOG} GS2U_PlayerSignInResult\n"
           "wait settled Welfare.ui signButton2\n"
           "shot {DIR}/signed.png\n" +
           kCloseWelfare +
           "wait settled Main_Map.ui MainShortBtn0\n"
           "tap Main_Map.ui MainShortBtn0\n"
           "wait settled SevenDays.ui CloseButton1\n"
           "tap SevenDays.ui Button1\n"
           "wait line {SERVER_LOG} GS2U_GetSevenDaysRewardResp\n"
           "wait settled SevenDays.ui CloseButton1\n"
           "shot {DIR}/seven.png\n"
           "tap SevenDays.ui CloseButton1\n"
           "wait hidden SevenDays.ui CloseButton1\n"
           "wait settled PlayerHead.ui HeroIcon\n";
}

std::string secondSteps()
{
    return std::string(kOpenSignin) +
           "tap Welfare.ui signButton2\n"
           // The span in which a press would have gone out: the disabled button sends nothing.
           "wait frames 60\n"
           "shot {DIR}/signed-again.png\n" +
           kCloseWelfare;
}

int countOf(const std::vector<std::string>& lines, const std::string& what)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.find(what) != std::string::npos ? 1 : 0;
    return n;
}

TEST(Welfare, SignInOnceADayAndClaimTheFirstSevenDayReward)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"wendy", "Wendy"}}));
    {
        testsupport::HostSession wendy;
        ASSERT_TRUE(wendy.start(server, "wendy", "wendy", "wendy-password", firstSteps(), 4000));
        EXPECT_TRUE(wendy.finish()) << wendy.output();
        EXPECT_FALSE(testsupport::readFile(wendy.dir() + "/signed.png").empty());
    }
    EXPECT_EQ(1, countOf(linesWith(server, "recv game"), " U2GS_Signin "));
    const std::vector<std::string> results = linesWith(server, " GS2U_PlayerSignInResult ");
    ASSERT_EQ(1u, results.size());
    EXPECT_NE(std::string::npos, results[0].find("result=0")) << results[0];
    EXPECT_EQ("ok welfare signin Wendy days=1 today=1", server.command("welfare signin Wendy"));

    const std::vector<std::string> claims = linesWith(server, " U2GS_GetSevenDaysReward ");
    ASSERT_EQ(1u, claims.size()) << "the first day's claim button";
    EXPECT_NE(std::string::npos, claims[0].find("rewardId=1")) << claims[0];
    const std::vector<std::string> answers = linesWith(server, " GS2U_GetSevenDaysRewardResp ");
    ASSERT_EQ(1u, answers.size());
    EXPECT_NE(std::string::npos, answers[0].find("result=0")) << answers[0];
    EXPECT_EQ("ok welfare seven Wendy day=1 claimed=1", server.command("welfare seven Wendy"));

    const size_t statesBefore = linesWith(server, " GS2U_PlayerSigninInfo ").size();
    {
        testsupport::HostSession again;
        ASSERT_TRUE(again.start(server, "wendy-again", "wendy", "wendy-password", secondSteps(), 3000));
        EXPECT_TRUE(again.finish()) << again.output();
    }
    const std::vector<std::string> states = linesWith(server, " GS2U_PlayerSigninInfo ");
    ASSERT_GT(states.size(), statesBefore) << "the page asked for the state after the new login";
    EXPECT_NE(std::string::npos, states.back().find("open=1")) << "signed in today: " << states.back();
    EXPECT_EQ(1, countOf(linesWith(server, "recv game"), " U2GS_Signin ")) << "the disabled button sends nothing";
    EXPECT_EQ("ok welfare signin Wendy days=1 today=1", server.command("welfare signin Wendy"));
}

}  // namespace
