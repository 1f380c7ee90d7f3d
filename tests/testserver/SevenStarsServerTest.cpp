// The game server's seven stars on a connection of the test's own: the refusal codes
// of a practice, of finishing it at once and of the destiny settings, what a granted
// one sends, and the lit stars, the practice under way and the settings kept over a
// new login.
#include <map>
#include <string>

#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class SevenStarsServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=40"));
    }
    // Enters the world; the lit stars of the entry, the variants before them in `variants`.
    pk::GS2U_FixedDestiny enter(TestClient& game)
    {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        character = worldentry::enterWithFirstCharacter(game, list);
        variants.clear();
        Received r;
        while (game.next(r)) {
            pk::Reader in(r.body.data(), r.body.data() + r.body.size());
            if (r.id == pk::MSG_GS2U_VariantDataSet) {
                pk::GS2U_VariantDataSet set{};
                EXPECT_TRUE(pk::ReadGS2U_VariantDataSet(in, set));
                for (const pk::VariantData& v : set.variants)
                    variants[set.set * 100 + v.index] = v.value;
            } else if (r.id == pk::MSG_GS2U_FixedDestiny) {
                pk::GS2U_FixedDestiny lit{};
                EXPECT_TRUE(pk::ReadGS2U_FixedDestiny(in, lit));
                return lit;
            }
        }
        ADD_FAILURE() << "no lit stars on entering";
        return {};
    }
    // Whether the server's line of that request came: "seven WHAT CHARACTER DETAIL result=R".
    bool said(const std::string& what, const std::string& detail, int result)
    {
        return server.shows("seven " + what + " " + std::to_string(character) + " " + detail +
                            " result=" + std::to_string(result));
    }
    // A practice request (1367, or 1368 with `now`); every one is answered with 1369.
    void practise(TestClient& game, int star, bool now = false)
    {
        pk::U2GS_FixDestiny fix{};
        fix.starId = star;
        pk::U2GS_FastFixDestiny fast{};
        fast.starId = star;
        ASSERT_TRUE(now ? SEND_PK(game, U2GS_FastFixDestiny, fast) : SEND_PK(game, U2GS_FixDestiny, fix));
        pk::GS2U_FixDestinyResult done{};
        EXPECT_TRUE(EXPECT_PK(game, GS2U_FixDestinyResult, done)) << "every request is answered";
    }
    int set(TestClient& game, int kind, int value)
    {
        pk::U2GS_DestinySet m{};
        m.kind = std::int8_t(kind);
        m.value = value;
        EXPECT_TRUE(SEND_PK(game, U2GS_DestinySet, m));
        pk::GS2U_DestinySetResult answer{};
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_DestinySetResult, answer));
        EXPECT_EQ(kind, answer.kind);
        return answer.result;
    }
    std::int64_t character = 0;
    std::map<int, int> variants;  // player variant n at 100 + n, world ones at 200 + n
};

TEST_F(SevenStarsServer, PracticeAndSettingsAreRefusedOrGrantedAndKeptOverANewLogin)
{
    {
        TestClient game;
        EXPECT_TRUE(enter(game).stars.empty());
        EXPECT_EQ(0, variants[102]);
        EXPECT_EQ(0, variants[103]);

        struct Case {
            int star, code;
            const char* why;
        };
        const Case refused[] = {{0, -1, "no such star"}, {8, -1, "no such star"}, {2, -3, "star 1 is not lit"}};
        for (const Case& c : refused) {
            practise(game, c.star);
            EXPECT_TRUE(said("fix", "star=" + std::to_string(c.star), c.code)) << c.star << ": " << c.why;
        }
        practise(game, 1);
        pk::GS2U_UpdateDestinyInfo practice{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_UpdateDestinyInfo, practice));
        EXPECT_EQ(1, practice.starId);
        EXPECT_GT(practice.seconds, 590);
        EXPECT_LE(practice.seconds, 600);

        practise(game, 2, true);
        EXPECT_TRUE(said("fastfix", "star=2", -1)) << "not the practice under way";
        practise(game, 1, true);
        pk::GS2U_ActiveDestiny lit{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_ActiveDestiny, lit));
        EXPECT_EQ(1, lit.starId);
        practise(game, 1);
        EXPECT_TRUE(said("fix", "star=1", -2)) << "lit already";

        // One star lit: morph 1 only; the automatic transformation by 0 or 1.
        const Case settings[] = {{158, -1, "morph 2 needs two stars"}, {170, -2, "no such morph"}, {157, 1, "morph 1"}};
        for (const Case& c : settings)
            EXPECT_EQ(c.code, set(game, 1, c.star)) << c.star << ": " << c.why;
        EXPECT_EQ(-1, set(game, 0, 5));
        EXPECT_EQ(1, set(game, 0, 1));
        EXPECT_EQ(-2, set(game, 3, 0)) << "no such kind";

        practise(game, 2);
        EXPECT_TRUE(said("fix", "star=2", 0));
    }
    // A new login: star 1 lit, star 2 under practice, morph 1 and the switch on.
    TestClient again;
    const pk::GS2U_FixedDestiny kept = enter(again);
    ASSERT_EQ(1u, kept.stars.size());
    EXPECT_EQ(1, kept.stars[0].starId);
    pk::GS2U_UpdateDestinyInfo practice{};
    ASSERT_TRUE(EXPECT_PK(again, GS2U_UpdateDestinyInfo, practice));
    EXPECT_EQ(2, practice.starId);
    EXPECT_GT(practice.seconds, 1100);
    EXPECT_EQ(157, variants[102]) << "morph 1";
    EXPECT_EQ(1 << 9, variants[103]) << "the automatic transformation";

    // The command ends the practice now.
    ASSERT_TRUE(server.ok("destiny game done"));
    pk::GS2U_ActiveDestiny lit{};
    ASSERT_TRUE(EXPECT_PK(again, GS2U_ActiveDestiny, lit));
    EXPECT_EQ(2, lit.starId);
    EXPECT_FALSE(server.ok("destiny game done")) << "no practice under way";
}

}  // namespace
}  // namespace testserver
