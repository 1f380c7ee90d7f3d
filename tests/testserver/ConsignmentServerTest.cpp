// The game server's consignment search on a connection of the test's own: the page
// number it answers with for a market without listings, on the search and on turns.
#include "protocol/pk_player_shops.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class ConsignmentServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria"));
    }

    // The page the server answers with.
    static pk::ConSales_FindItems_Result answer(TestClient& game)
    {
        pk::ConSales_FindItems_Result reply{};
        reply.page = -1;
        EXPECT_TRUE(EXPECT_PK(game, ConSales_FindItems_Result, reply));
        return reply;
    }
};

TEST_F(ConsignmentServer, AMarketWithoutListingsIsPageZeroOfNoneOnTheSearchAndOnEveryTurn)
{
    TestClient game;
    ASSERT_NE(0, worldentry::enterWithFirstCharacter(game, toLobby(game)));

    // The opening search of the screen: every category and quality, unsorted.
    pk::ConSales_FindItems search{};
    search.noFilter = 1;
    search.category = 19;
    search.quality = 6;
    search.sortColumn = 2;
    search.sortOrder = 2;
    ASSERT_TRUE(SEND_PK(game, ConSales_FindItems, search));
    pk::ConSales_FindItems_Result found = answer(game);
    EXPECT_EQ(0, found.result);
    EXPECT_EQ(0, found.found);
    EXPECT_EQ(0, found.page) << "no page to be on";
    EXPECT_TRUE(found.items.empty());

    for (const int button : {1, 0, 0, 1}) {
        pk::ConSales_TrunPage turn{};
        turn.button = button;
        ASSERT_TRUE(SEND_PK(game, ConSales_TrunPage, turn));
        found = answer(game);
        EXPECT_EQ(0, found.found) << "button " << button;
        EXPECT_EQ(0, found.page) << "button " << button;
        EXPECT_TRUE(found.items.empty()) << "button " << button;
    }
}

}  // namespace
}  // namespace testserver
