// The ends of the timed instances at the game server, on its control commands: a guard held
// to its last wave gives its reward and ends; an escort under way hears of its time left,
// and ends arrived or with its carriage lost, each with its own message.
#include "protocol/pk_player_convoy.h"
#include "protocol/pk_player_dungeons.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Drives timed instances to their ends with the server's control commands and checks the packets
// that a connected player receives. SetUp() seeds one level 10 character, enter() takes it into
// the world, and startEscort() begins an escort whose kind and quality the end messages must
// repeat. The tests try the commands before the instance exists and after it has ended, where they
// must be refused. In between they read each packet that shows the instance is running before they
// end it.
class InstanceEndsServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=10"));
    }
    void enter(TestClient& game) { ASSERT_NE(0, worldentry::enterWithFirstCharacter(game, toLobby(game))); }
    void startEscort(TestClient& game)
    {
        pk::U2GS_BeginConvoy begin{};
        begin.questId = 163;
        begin.convoyKind = 1;
        begin.quality = 2;
        ASSERT_TRUE(SEND_PK(game, U2GS_BeginConvoy, begin));
        pk::GS2U_BeginConvoyResult started{};
        // Success is 0, which a zeroed record already holds, so 1000 keeps an unfilled answer from
        // passing for success.
        started.result = 1000;
        ASSERT_TRUE(EXPECT_PK(game, GS2U_BeginConvoyResult, started));
        ASSERT_EQ(0, started.result);
    }
};

TEST_F(InstanceEndsServer, AGuardHeldToItsEndGivesItsRewardAndFinishes)
{
    EXPECT_FALSE(server.ok("guard-end")) << "nobody holds a guard";
    TestClient game;
    enter(game);
    pk::U2GS_EnterShouHu ask{};
    ask.kind = 25;
    ASSERT_TRUE(SEND_PK(game, U2GS_EnterShouHu, ask));
    pk::GS2U_EnterShouHuResult open{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_EnterShouHuResult, open));
    ASSERT_EQ(1, open.result);
    // Entering takes two requests: the first is only granted with result 1, and the first wave
    // comes after this second one.
    const pk::U2GS_RealEnterShouHu enterGuard{};
    ASSERT_TRUE(SEND_PK(game, U2GS_RealEnterShouHu, enterGuard));
    pk::GS2U_ShouHuResult wave{};
    // Reading a wave first makes sure the guard is running when the command below arrives.
    ASSERT_TRUE(EXPECT_PK(game, GS2U_ShouHuResult, wave));

    ASSERT_TRUE(server.ok("guard-end"));
    pk::GS2U_ShouHuAwardResult award{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_ShouHuAwardResult, award));
    // Despite their names, unused1 and unused2 carry the reward's experience and money.
    EXPECT_EQ(100, award.unused1) << "the experience of the level's guard reward";
    EXPECT_EQ(50, award.unused2) << "its money";
    pk::GS2U_ShouHuFinish finish{};
    EXPECT_TRUE(EXPECT_PK(game, GS2U_ShouHuFinish, finish));
    EXPECT_FALSE(server.ok("guard-end")) << "the guard is over";
}

TEST_F(InstanceEndsServer, AnEscortHearsItsTimeAndEndsArrivedOrLost)
{
    struct Case {
        const char* end;
        int endId;  // the message that ends the escort
    };
    const Case cases[] = {{"convoy-end game", pk::MSG_GS2U_FinishConvoyResult},
                          {"convoy-end game lost", pk::MSG_GS2U_GiveUpConvoyResult}};
    // Both passes use the same character, so the refusal of convoy-time in the second pass also
    // shows that the first escort left nothing behind.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.end);
        TestClient game;
        enter(game);
        EXPECT_FALSE(server.ok("convoy-time game 60")) << "no escort under way";
        startEscort(game);
        // A missing, a negative, a too large and a non-numeric time are all refused, and the
        // escort stays under way for the valid 60 that follows.
        for (const char* bad :
             {"convoy-time game", "convoy-time game -1", "convoy-time game 601", "convoy-time game x"})
            EXPECT_FALSE(server.ok(bad)) << bad;
        ASSERT_TRUE(server.ok("convoy-time game 60"));
        pk::GS2U_ConvoyNoticeTimerResult notice{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_ConvoyNoticeTimerResult, notice));
        EXPECT_EQ(1, notice.prompt);
        EXPECT_EQ(60, notice.seconds);

        // An unknown word must not count as either end; the escort has to survive it for the real
        // end below.
        EXPECT_FALSE(server.ok("convoy-end game sideways"));
        ASSERT_TRUE(server.ok(k.end));
        pk::GS2U_FinishConvoyResult ended{};  // both ends carry the kind and the quality
        if (k.endId == pk::MSG_GS2U_FinishConvoyResult) {
            ASSERT_TRUE(EXPECT_PK(game, GS2U_FinishConvoyResult, ended));
        } else {
            // The lost escort has its own record type, so its two fields are copied into ended and
            // the checks below serve both cases.
            pk::GS2U_GiveUpConvoyResult lost{};
            ASSERT_TRUE(EXPECT_PK(game, GS2U_GiveUpConvoyResult, lost));
            ended.convoyKind = lost.convoyKind;
            ended.quality = lost.quality;
        }
        EXPECT_EQ(1, ended.convoyKind);
        EXPECT_EQ(2, ended.quality);
        EXPECT_FALSE(server.ok(k.end)) << "the escort is over";
    }
}

}  // namespace
}  // namespace testserver
