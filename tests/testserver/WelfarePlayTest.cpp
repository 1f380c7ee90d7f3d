// The welfare rewards of the game server, kept in a store on disk: one sign-in a day, also
// across logins, counted on over consecutive days; the seven-day claims by the day count;
// the offline experience spending whole half hours of player variant 46.
#include <filesystem>

#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"
#include "support/TestFiles.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

namespace fs = std::filesystem;

// Plays the welfare requests over a client connection and compares the server's answers, while
// control commands move the server's day on and set a character's offline time. A test creates the
// character, calls enter, which reads away what is sent on entry, and then uses the helpers, which
// send a request and wait for its answer. Waiting for one id drops messages of other ids, so the
// reads have to follow the order in which the server sends.
class WelfarePlay : public ServerFixture {
protected:
    std::string storePath() override
    {
        dir_ = testsupport::freshDir();
        return (dir_ / "store.db").string();
    }
    // Into the world; the seven-day states and the offline time it sends on entry are read.
    void enter(TestClient& game)
    {
        // The seven-day states are read before the variants: looking for the variants first would
        // drop them, and the next read would time out.
        worldentry::enterWithFirstCharacter(game, toLobby(game));
        pk::GS2U_SevenDaysInfo info{};
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SevenDaysInfo, info));
        EXPECT_EQ(0, offline(game));
    }
    // The next offline time sent (player variant 46); -1 when none comes.
    int offline(TestClient& game)
    {
        for (int i = 0; i < 4; ++i) {
            pk::GS2U_VariantDataSet variants;
            if (!EXPECT_PK(game, GS2U_VariantDataSet, variants))
                return -1;
            for (const pk::VariantData& v : variants.variants)
                if (variants.set == 1 && v.index == 46)
                    return v.value;
        }
        return -1;
    }

    // Packs both answers into one number, result * 100 + day, so result -1 with day 1 gives -99.
    // The preset 1000 is left only when no answer comes, since expect clears the message before
    // decoding it.
    int signIn(TestClient& game)
    {
        EXPECT_TRUE(SEND_PK(game, U2GS_Signin, pk::U2GS_Signin{}));
        pk::GS2U_PlayerSignInResult r{};
        r.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_PlayerSignInResult, r));
        return r.result * 100 + r.day;
    }
    pk::GS2U_PlayerSigninInfo signinInfo(TestClient& game)
    {
        EXPECT_TRUE(SEND_PK(game, U2GS_GetSigninInfo, pk::U2GS_GetSigninInfo{}));
        pk::GS2U_PlayerSigninInfo info{};
        info.open = 99;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_PlayerSigninInfo, info));
        return info;
    }
    int claim(TestClient& game, int day)
    {
        pk::U2GS_GetSevenDaysReward request{};
        request.rewardId = day;
        EXPECT_TRUE(SEND_PK(game, U2GS_GetSevenDaysReward, request));
        pk::GS2U_GetSevenDaysRewardResp r{};
        r.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_GetSevenDaysRewardResp, r));
        return r.result;
    }
    // Entry sends this same message unasked, so enter has to have read that one, or it would be
    // taken for the answer here.
    pk::GS2U_SevenDaysInfo seven(TestClient& game)
    {
        EXPECT_TRUE(SEND_PK(game, U2GS_GetSevenStateReward, pk::U2GS_GetSevenStateReward{}));
        pk::GS2U_SevenDaysInfo info{};
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SevenDaysInfo, info));
        return info;
    }

    fs::path dir_;
};

TEST_F(WelfarePlay, OneSignInADayAcrossLoginsCountedOnConsecutiveDays)
{
    ASSERT_TRUE(server.ok("character alice Aria level=20"));
    {
        TestClient game;
        enter(game);
        EXPECT_EQ(0, signinInfo(game).open) << "not signed in yet";
        EXPECT_EQ(0 * 100 + 1, signIn(game));
        EXPECT_EQ(1, signinInfo(game).open);
        EXPECT_EQ(-1 * 100 + 1, signIn(game)) << "twice the same day";
    }
    {
        TestClient game;
        enter(game);
        EXPECT_EQ(1, signinInfo(game).open) << "kept over the new login";
        EXPECT_EQ(-1 * 100 + 1, signIn(game));
        ASSERT_TRUE(server.ok("welfare day 1"));
        EXPECT_EQ(0, signinInfo(game).open);
        EXPECT_EQ(0 * 100 + 2, signIn(game)) << "the next day counts on";
        // The command adds to the day already reached: 1 and then 2 more is three days after the
        // first sign-in, so one day passed without a sign-in and the count falls back to 1.
        ASSERT_TRUE(server.ok("welfare day 2"));
        EXPECT_EQ(0 * 100 + 1, signIn(game)) << "a missed day starts again";
    }
    EXPECT_EQ("ok welfare signin Aria days=1 today=1", server.command("welfare signin Aria"));
    EXPECT_EQ(0, server.command("welfare day -1").rfind("error welfare:", 0));
}

TEST_F(WelfarePlay, SevenDayClaimsFollowTheDayCount)
{
    ASSERT_TRUE(server.ok("character alice Aria level=20"));
    TestClient game;
    enter(game);
    pk::GS2U_SevenDaysInfo info = seven(game);
    EXPECT_EQ(1, info.days);
    // state[n] belongs to reward n + 1: 0 has not come, 1 can be claimed, 2 is claimed, 3 has
    // lapsed.
    EXPECT_EQ(1, info.state[0]);
    EXPECT_EQ(0, info.state[1]);
    EXPECT_EQ(1, claim(game, 2)) << "day 2 has not come";
    EXPECT_EQ(1, claim(game, 0));
    EXPECT_EQ(1, claim(game, 8));
    EXPECT_EQ(0, claim(game, 1));
    EXPECT_EQ(2, claim(game, 1)) << "claimed already";
    ASSERT_TRUE(server.ok("welfare day 2"));
    info = seven(game);
    EXPECT_EQ(3, info.days);
    const int expected[7] = {2, 1, 1, 0, 0, 0, 0};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(expected[n], info.state[n]) << "day " << n + 1;
    // Day 2 stays unclaimed on purpose, so that a lapsed and a claimed reward can be compared
    // after the seventh day.
    EXPECT_EQ(0, claim(game, 3));
    ASSERT_TRUE(server.ok("welfare day 5"));
    info = seven(game);
    EXPECT_EQ(8, info.days);
    EXPECT_EQ(3, info.state[1]) << "the seven days are over";
    EXPECT_EQ(2, info.state[2]);
    EXPECT_EQ(1, claim(game, 2));
    // Days 1 and 3 were claimed, as bits 1 + 4 = 5.
    EXPECT_EQ("ok welfare seven Aria day=8 claimed=5", server.command("welfare seven Aria"));
}

TEST_F(WelfarePlay, OfflineExperienceSpendsWholeHalfHours)
{
    ASSERT_TRUE(server.ok("character alice Aria level=20"));
    TestClient game;
    enter(game);
    ASSERT_TRUE(server.ok("welfare offline Aria 5399"));
    EXPECT_EQ(5399, offline(game));

    // 5399 seconds is one short of three half hours, so payment 1 spends two of them, 2 * 1800 =
    // 3600, and leaves 1799. The refused requests around it leave the time as it was, and it is
    // still sent after them.
    const struct {
        int payment;
        int result;
        int left;
    } cases[] = {{2, -1, 5399}, {1, 1, 1799}, {0, -1, 1799}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        pk::U2GS_OffLineExpTimeType request{};
        request.payment = c.payment;
        ASSERT_TRUE(SEND_PK(game, U2GS_OffLineExpTimeType, request));
        pk::GS2U_ResultOffLineExp r{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_ResultOffLineExp, r));
        EXPECT_EQ(c.result, r.result);
        EXPECT_EQ(c.left, offline(game));
    }
}

}  // namespace
}  // namespace testserver
