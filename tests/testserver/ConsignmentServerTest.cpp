// The game server's consignment search on a connection of the test's own: the page
// number it answers with for a market without listings, on the search and on turns,
// and the listings a made-up seller puts up through the control pipe.
#include <string>
#include <vector>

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

    // The screen's opening search: every category and quality, unsorted.
    static pk::ConSales_FindItems openingSearch()
    {
        pk::ConSales_FindItems search{};
        search.noFilter = 1;
        search.category = 19;
        search.quality = 6;
        search.sortColumn = 2;
        search.sortOrder = 2;
        return search;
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

    ASSERT_TRUE(SEND_PK(game, ConSales_FindItems, openingSearch()));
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

TEST_F(ConsignmentServer, AMadeUpSellersListingsAreFoundByTheSearchAndBadOnesRefused)
{
    // Sellers that no character could be named: a control byte, bytes that are no UTF-8.
    const std::string controlByte = std::string("consign Tra") + char(1) + "der 1001 1 10";
    const std::string notUtf8 = std::string("consign ") + char(0xff) + char(0xfe) + "Trader 1001 1 10";
    for (const std::string& bad : std::vector<std::string>{
             "consign", "consign Trader 1001 5", "consign Trader 9999 1 10", "consign Trader 1001 0 10",
             "consign Trader 1001 100 10", "consign Trader 1001 1 0", "consign Trader 1001 1 2147483648",
             "consign Trader 1001 1 10 silver", "consign Trader x 1 10",
             // an id past int32 that narrows to a sample item's, 1001
             "consign Trader 4294968297 1 10", controlByte, notUtf8, "consign T 1001 1 10"})
        EXPECT_EQ(0u, server.command(bad).rfind("error consign", 0)) << bad;
    ASSERT_TRUE(server.ok("consign Trader 1001 5 120"));
    ASSERT_TRUE(server.ok("consign Herald 1003 1 3 gold"));

    TestClient game;
    ASSERT_NE(0, worldentry::enterWithFirstCharacter(game, toLobby(game)));
    ASSERT_TRUE(SEND_PK(game, ConSales_FindItems, openingSearch()));
    const pk::ConSales_FindItems_Result found = answer(game);
    EXPECT_EQ(0, found.result);
    EXPECT_EQ(2, found.found);
    EXPECT_EQ(1, found.page);
    ASSERT_EQ(2u, found.items.size());
    const pk::ConSalesItem* potions = nullptr;
    const pk::ConSalesItem* elixir = nullptr;
    for (const pk::ConSalesItem& item : found.items)
        (item.itemDataId == 1001 ? potions : elixir) = &item;
    ASSERT_NE(nullptr, potions);
    ASSERT_NE(nullptr, elixir);
    EXPECT_EQ("Trader", potions->seller);
    EXPECT_EQ(5, potions->count);
    EXPECT_EQ(120, potions->price);
    EXPECT_EQ(0, potions->currency);
    EXPECT_EQ("Herald", elixir->seller);
    EXPECT_EQ(1003, elixir->itemDataId);
    EXPECT_EQ(1, elixir->currency);
    EXPECT_EQ(10, elixir->level) << "the sample item's level";
}

}  // namespace
}  // namespace testserver
