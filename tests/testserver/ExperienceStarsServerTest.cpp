// The game server's experience stars on a connection of the test's own: the refusal
// codes of a star request, the points spent and the page's top moved by a granted one,
// and both kept over a new login.
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_login.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Checks star requests end to end: a client enters the world, then record and light each send one
// request and wait for its answer. Points and lit stars live in the server, so each request
// depends on those before it, and the second login reads what the first left behind.
class ExperienceStarsServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=40"));
    }
    std::int64_t enter(TestClient& game)
    {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        return worldentry::enterWithFirstCharacter(game, list);
    }
    pk::GS2U_Experience record(TestClient& game)
    {
        pk::U2GS_Experience ask{};
        EXPECT_TRUE(SEND_PK(game, U2GS_Experience, ask));
        pk::GS2U_Experience answer{};
        // Differs from every total the test expects, so a missing answer cannot pass for zero
        // points.
        answer.exp = -1;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_Experience, answer));
        return answer;
    }
    int light(TestClient& game, int star)
    {
        pk::U2GS_ActiveExperience ask{};
        ask.starId = star;
        EXPECT_TRUE(SEND_PK(game, U2GS_ActiveExperience, ask));
        pk::GS2U_ActiveExperience answer{};
        // No row expects 100, so a missing answer cannot read as 0, the code of a lit star.
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_ActiveExperience, answer));
        return answer.result;
    }
};

TEST_F(ExperienceStarsServer, StarsAreRefusedOrLitAndKeptOverANewLogin)
{
    {
        TestClient game;
        ASSERT_NE(0, enter(game));
        const pk::GS2U_Experience none = record(game);
        EXPECT_EQ(0, none.exp);
        EXPECT_EQ(0, none.topStar[0]);
        ASSERT_TRUE(server.ok("stars game points=250"));
        EXPECT_EQ(250, record(game).exp);

        struct Case {
            int star, code;
            const char* why;
        };
        // The rows run top to bottom on shared state: lighting 101 takes 250 points down to 150,
        // which is why 102 then fails on its cost of 200 and no longer on the order of stars.
        const Case cases[] = {
            {999, -1, "no such star"},
            {102, -3, "the first star is not lit"},
            {201, -3, "page 2 opens after star 110"},
            {101, 0, "100 of 250"},
            {101, -4, "lit already"},
            {102, -2, "200 of the 150 left"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.code, light(game, c.star)) << c.star << ": " << c.why;
    }
    TestClient again;
    ASSERT_NE(0, enter(again));
    const pk::GS2U_Experience kept = record(again);
    // Only the lit star was paid for, 250 - 100 = 150; the refusals took nothing.
    EXPECT_EQ(150, kept.exp);
    EXPECT_EQ(101, kept.topStar[0]);
    EXPECT_EQ(0, kept.topStar[1]);
}

}  // namespace
}  // namespace testserver
