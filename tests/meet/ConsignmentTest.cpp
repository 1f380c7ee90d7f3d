// The consignment sale between two players on one test server: Alice puts one of her five
// red potions up for 50 money from her bag, through the sale's screens; Bob then finds it
// by name, buys it, and the potion and the money move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWithAny;
using meet::serverSaw;

// The sale from the main menu of the hero's portrait.
const char* const kOpenSale = "tap PlayerHead.ui HeroIcon\n"
                              "wait settled MenuUI1.ui AH\n"
                              "tap MenuUI1.ui AH\n"
                              "wait settled AHMainUI.ui Button12\n";

// "send game N " of the connection whose hero is named so.
std::string sentTo(netsupport::PlayServer& server, const std::string& name)
{
    const std::string connection = meet::connectionOf(server, name);
    return connection.empty() ? "no connection of " + name : "send game " + connection + " ";
}

// The server's lines of the sale and of the purse and bag, to explain a failure.
std::string saleLines(netsupport::PlayServer& server) { return linesWithAny(server, {"ConSales", "Money", "Item"}); }

}  // namespace

TEST(Consignment, OneListsAnItemAndAnotherFindsItByNameAndBuysIt)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account alice alice-password", "character alice Alice level=10",
                             "account bob bob-password", "character bob Bob level=10"})
        ASSERT_TRUE(server.ok(line)) << line;

    // Alice: the sell window, the red potions of her first bag cell (five), one of them
    // through the quantity dialog, a price of 50 on the keypad, listed for money (a fee of 1).
    testsupport::HostSession alice;
    const std::string sell = std::string(kOpenSale) +
                             "tap AHMainUI.ui Button12\n"
                             "wait settled AHSellUI.ui Cell_1\n"
                             "tap AHSellUI.ui Cell_1\n"
                             "wait settled AHSellUI.ui Button12\n"
                             "tap AHSellUI.ui Button12\n"
                             "wait settled DialogItem.ui Button12\n"
                             "tap DialogItem.ui Button12\n"
                             "wait settled AHSellUI.ui Ah_SellInputGrid1\n"
                             "tap AHSellUI.ui Ah_SellInputGrid1\n"
                             "wait settled NumInput.ui Button5\n"
                             "tap NumInput.ui Button5\n"
                             "wait settled NumInput.ui Button0\n"
                             "tap NumInput.ui Button0\n"
                             "wait settled NumInput.ui ok\n"
                             "tap NumInput.ui ok\n"
                             "wait text AHSellUI.ui Ah_SellInputGrid1 50\n"
                             "wait settled AHSellUI.ui Ah_SellInputGrid1\n"
                             "shot {DIR}/sell.png\n"
                             "tap AHSellUI.ui Button11\n"
                             "wait line {SERVER_LOG} ConSales_GroundingItem_Result\n"
                             "tap AHSellUI.ui CloseButton1\n"
                             "wait settled AHMainUI.ui WorldScenceClose\n"
                             "tap AHMainUI.ui WorldScenceClose\n" +
                             testsupport::kUntilReleased;
    // Alice stays in the world until Bob has bought (her money changes then); her
    // frames are only the bound past which her session fails.
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", sell, 12000));
    // The listing is in the server's store before Bob looks.
    bool listed = false;
    for (int i = 0; i < 600 && !listed; ++i)
        listed = serverSaw(server, "ConSales_GroundingItem_Result", "result=0");
    ASSERT_TRUE(listed) << alice.output();

    // Bob: the name typed in the search field; the first tap on the search button closes
    // the text input, the second (past the two seconds that follow the search of the
    // opening) searches; the one row found, bought (the host presses YES on the confirm box).
    testsupport::HostSession bob;
    const std::string buy = std::string(kOpenSale) + "tap AHMainUI.ui Ah_SearchInput1\n"
                                                     "type Red potion\n"
                                                     "wait settled AHMainUI.ui Button21\n"
                                                     "tap AHMainUI.ui Button21\n"
                                                     "wait frames 240\n"
                                                     "tap AHMainUI.ui Button21\n"
                                                     "wait settled AHMainUI.ui RowBack\n"
                                                     "tap AHMainUI.ui RowBack\n"
                                                     "wait settled AHMainUI.ui RowBack\n"
                                                     "shot {DIR}/found.png\n"
                                                     "tap AHMainUI.ui Button11\n"
                                                     "wait line {SERVER_LOG} ConSales_BuyItem_Result\n"
                                                     "tap AHMainUI.ui WorldScenceClose\n"
                                                     "wait hidden AHMainUI.ui WorldScenceClose\n"
                                                     "wait settled PlayerHead.ui HeroIcon\n";
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", buy));
    EXPECT_TRUE(bob.finish()) << bob.output();
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();

    // What the server heard and answered, in its own log lines: the listing, the search by
    // the name's item, the purchase; Bob's five potions became six and his 1000 money 950,
    // Alice's 999 (after the fee) 1049.
    EXPECT_TRUE(serverSaw(server, "ConSales_GroundingItem id=845", "count=1 price=50 duration=0 currency=0"))
        << saleLines(server);
    EXPECT_TRUE(serverSaw(server, "ConSales_FindItems id=851", "byName=1 itemDataIds=[1001]")) << saleLines(server);
    EXPECT_TRUE(serverSaw(server, "ConSales_FindItems_Result", "seller=\"Alice\" unused7=0 itemDataId=1001 count=1"))
        << saleLines(server);
    EXPECT_TRUE(serverSaw(server, "ConSales_BuyItem_Result", "result=0")) << saleLines(server);
    const std::string toAlice = sentTo(server, "Alice"), toBob = sentTo(server, "Bob");
    EXPECT_TRUE(serverSaw(server, toBob + "PlayerItemAmountChanged", "amount=6")) << saleLines(server);
    EXPECT_TRUE(serverSaw(server, toBob + "PlayerMoneyChanged", "amount=950")) << saleLines(server);
    EXPECT_TRUE(serverSaw(server, toAlice + "PlayerMoneyChanged", "amount=1049")) << saleLines(server);
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/sell.png").empty());
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/found.png").empty());
}
