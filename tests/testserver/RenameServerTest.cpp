// The game server's rename card on a connection of the test's own: refused without
// a card and while a new name is open, granted with one (the card is used), and the
// new name open in the lobby of the next login.
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_playerinfo.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class RenameServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=10"));
    }
    int useCard(TestClient& game)
    {
        pk::U2GS_UseRenameItem ask{};
        EXPECT_TRUE(SEND_PK(game, U2GS_UseRenameItem, ask));
        pk::GS2U_UseRenameItemAck answer{};
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_UseRenameItemAck, answer));
        return answer.result;
    }
};

TEST_F(RenameServer, TheCardOpensANewNameOnce)
{
    {
        TestClient game;
        const pk::GS2U_UserPlayerList list = toLobby(game);
        ASSERT_FALSE(list.players.empty());
        EXPECT_EQ(0, list.players[0].rename);
        ASSERT_NE(0, worldentry::enterWithFirstCharacter(game, list));
        EXPECT_EQ(-1, useCard(game)) << "no card in the bag";
        ASSERT_TRUE(server.ok("renamecard game"));
        ASSERT_TRUE(server.ok("renamecard game"));
        EXPECT_EQ(1, useCard(game));
        EXPECT_EQ(-2, useCard(game)) << "a new name is open already; the second card stays";
    }
    TestClient again;
    const pk::GS2U_UserPlayerList list = toLobby(again);
    ASSERT_FALSE(list.players.empty());
    EXPECT_EQ(1, list.players[0].rename);
}

}  // namespace
}  // namespace testserver
