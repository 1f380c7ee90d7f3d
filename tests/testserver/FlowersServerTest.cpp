// The game server's flowers on connections of the test's own: the refusals of a gift,
// a gift's flower taken from the giver's bag, its effect at the receiver and its charm
// kept in the store over a new server start.
#include <filesystem>

#include "protocol/pk_player_social.h"
#include "support/TestFiles.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Plays gifts between three accounts and reads the outcome in three places: the code answered to
// the giver, the effect sent to the receiver and the charm totals from a control command. Logging
// in and giving go through enter and give, while storePath leaves the store's location in path,
// from which the first test starts a second server on the same data.
class FlowersServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria"));
        ASSERT_TRUE(server.ok("account bob bob-password"));
        ASSERT_TRUE(server.ok("character bob Bram"));
        ASSERT_TRUE(server.ok("account cleo cleo-password"));
        ASSERT_TRUE(server.ok("character cleo Cleo"));
    }
    std::string storePath() override
    {
        path = testsupport::freshDir("flowers") + "/store.db";
        return path;
    }
    std::int64_t enter(TestClient& game, const std::string& account, const std::string& password)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }
    int give(TestClient& game, int flower, std::int64_t to, int anonymous = 0)
    {
        pk::U2GS_SendFlower ask{};
        ask.itemDataId = flower;
        ask.playerId = to;
        ask.option = static_cast<std::int8_t>(anonymous);
        EXPECT_TRUE(SEND_PK(game, U2GS_SendFlower, ask));
        pk::GS2U_SendFlowerResult answer{};
        // No case expects 100, so a missing answer shows up as a mismatch.
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SendFlowerResult, answer));
        return answer.result;
    }
    std::string path;
};

TEST_F(FlowersServer, GiftsAreRefusedOrGivenAndTheirCharmKept)
{
    TestClient aria, bram;
    const std::int64_t ariaId = enter(aria, kAccount, kPassword);
    ASSERT_NE(0, ariaId);
    // Has to come before Bram enters: after that, game would mean his connection and the two roses
    // would go to him.
    ASSERT_TRUE(server.ok("flowers game 7001:2"));  // the newest game connection: Aria's
    const std::int64_t bramId = enter(bram, "bob", "bob-password");
    ASSERT_NE(0, bramId);

    std::int64_t cleoId = 0;
    {
        TestClient cleo;
        cleoId = enter(cleo, "cleo", "cleo-password");
    }
    // Cleo's client ends with its block, but the server handles the close in its own time; without
    // this wait her gift could still find her in the world.
    ASSERT_TRUE(server.waitForText("closed game"));
    struct Case {
        int flower;
        std::int64_t to;
        int anonymous, code;
        const char* why;
    };
    // Order matters: the two roses must outlast the refusals, go out in the two granted rows and
    // leave none for the last.
    const Case cases[] = {
        {7001, ariaId, 0, -3, "to the giver"},
        {7001, cleoId, 0, -1, "the receiver left the world"},
        {7001, 424242, 0, -1, "no such player"},
        {1001, bramId, 0, -2, "a potion is no flower"},
        {7002, bramId, 0, -2, "no lily in the bag"},
        {7001, bramId, 0, 1, "a rose"},
        {7001, bramId, 1, 1, "the last rose, anonymously"},
        {7001, bramId, 0, -2, "no rose left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, give(aria, c.flower, c.to, c.anonymous)) << c.why;
    // Each gift shows its effect at the receiver.
    for (int i = 0; i < 2; ++i) {
        pk::GS2U_SendFlowerEffect effect{};
        ASSERT_TRUE(EXPECT_PK(bram, GS2U_SendFlowerEffect, effect)) << i;
        EXPECT_EQ(1, effect.particleId);
    }
    // The 16 characters cut off are the leading "ok flower-charm ". Two roses make charm 2, and
    // the anonymous one counts among the flowers too.
    EXPECT_EQ("Bram charm=2 flowers=2 anonymous=1", server.command("flower-charm Bram").substr(16));
    EXPECT_EQ("Aria charm=0 flowers=0 anonymous=0", server.command("flower-charm Aria").substr(16));

    // Another server on the same store finds the gifts.
    netsupport::PlayServer again;
    ASSERT_TRUE(again.start(path));
    EXPECT_EQ("Bram charm=2 flowers=2 anonymous=1", again.command("flower-charm Bram").substr(16));
}

TEST_F(FlowersServer, TheFlowersCommandTakesOnlyFlowersOfTheTable)
{
    TestClient aria;
    ASSERT_NE(0, enter(aria, kAccount, kPassword));
    // Searching from position 0 matches only at the start, so each answer must begin with the
    // error.
    for (const char* args : {"game 1001:2", "game 7001:0", "game 7001:100", "game 7001:x", "game", "login 7001:1"})
        EXPECT_EQ(0u, server.command(std::string("flowers ") + args).rfind("error flowers", 0)) << args;
    // One command may carry several flower:count pairs.
    EXPECT_EQ(0u, server.command("flowers game 7001:1 7002:3").rfind("ok flowers ", 0));
}

}  // namespace
}  // namespace testserver
