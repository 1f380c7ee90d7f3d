// The item mall with the gold password, one player on the test server, all by taps: Carol
// buys an offer from the mall's first page, sets a gold password from the mall's button
// and buys again (the stay that set it is unlocked). Logged in anew, her purchase asks for
// the password first; once it is typed, the purchase goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;
using meet::serverLines;

// The server's lines of the mall, the purse, the bag and the password, to explain a failure.
std::string mallLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Bazzar", "Gold", "Item", "PassWord"});
}

// The mall from the menu of the hero's portrait (its entry opens at level 12), and a
// purchase of its first offer (the great elixir at 48 gold) through the buy dialog.
const char* const kOpenMall = "tap PlayerHead.ui HeroIcon\n"
                              "wait settled MenuUI1.ui Shop\n"
                              "tap MenuUI1.ui Shop\n"
                              "wait settled Shop.ui CloseButton1\n";
const char* const kBuyFirstOffer = "tap Shop.ui BuyButton\n"
                                   "wait settled ShopBuy.ui Button12\n"
                                   "tap ShopBuy.ui Button12\n"
                                   "wait hidden ShopBuy.ui Button12\n"
                                   "wait line {SERVER_LOG} BazzarBuyResult\n";
const char* const kCloseMall = "tap Shop.ui CloseButton1\n"
                               "wait hidden Shop.ui CloseButton1\n"
                               "wait settled PlayerHead.ui HeroIcon\n";

// A tap on a box and the text typed into it.
std::string typeInto(const std::string& window, const std::string& box, const std::string& text)
{
    return "tap " + window + " " + box + "\ntype " + text + "\n";
}

// While a box has the text input, the first tap elsewhere only lets it go: the element
// is tapped twice.
std::string pressAfterTyping(const std::string& window, const std::string& element)
{
    const std::string tap = "tap " + window + " " + element + "\n";
    return tap + tap;
}

}  // namespace

TEST(MallPassword, APurchaseAsksForTheGoldPasswordAfterANewLogin)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account carol carol-password", "character carol Carol level=12"})
        ASSERT_TRUE(server.ok(line)) << line;
    const std::string password = "gold7788";

    // First stay: a purchase with no password, the password set, a purchase again.
    {
        testsupport::HostSession carol;
        const std::string steps = std::string(kOpenMall) + kBuyFirstOffer +
                                  "tap Shop.ui PassWord\n"
                                  "wait settled StoragePassword.ui LoginInputBox1\n" +
                                  typeInto("StoragePassword.ui", "LoginInputBox1", password) +
                                  pressAfterTyping("StoragePassword.ui", "LoginInputBox2") + "type " + password + "\n" +
                                  pressAfterTyping("StoragePassword.ui", "YES") +
                                  "wait hidden StoragePassword.ui LoginInputBox1\n"
                                  "wait line {SERVER_LOG} PlayerGoldPassWordChanged\n" +
                                  kBuyFirstOffer + "shot {DIR}/bought.png\n" + kCloseMall;
        ASSERT_TRUE(carol.start(server, "carol", "carol", "carol-password", testsupport::kCloseWelfareCentre + steps));
        EXPECT_TRUE(carol.finish()) << carol.output();
        EXPECT_FALSE(testsupport::readFile(carol.dir() + "/bought.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " RequestChangeGoldPassWord ", "mode=0").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerGoldPassWordChanged ", "result=0").size()) << mallLines(server);
    EXPECT_EQ(2u, linesWith(server, " BazzarBuyResult ", "result=0").size()) << mallLines(server);
    // The elixirs land in the bag, the second on the first; 500 gold less 48 for each.
    EXPECT_EQ(1u, linesWith(server, " PlayerGetItem ", "itemDataId=1004").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerItemAmountChanged ", "amount=2").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerMoneyChanged ", "kind=2 amount=404").size()) << mallLines(server);
    EXPECT_TRUE(linesWith(server, " PlayerImportPassWord ").empty()) << "the stay that set it is unlocked";
    EXPECT_TRUE(linesWith(server, " BazzarBuyResult ", "result=-9").empty()) << "nothing was bought locked";
    for (const std::string& l : serverLines(server))
        EXPECT_EQ(std::string::npos, l.find(password)) << "the password never shows: " << l;

    // Logged in anew: the buy dialog's button opens the password entry instead of buying;
    // the password typed there unlocks, and the purchase goes through.
    {
        testsupport::HostSession carol;
        const std::string steps = std::string(kOpenMall) +
                                  "tap Shop.ui BuyButton\n"
                                  "wait settled ShopBuy.ui Button12\n"
                                  "tap ShopBuy.ui Button12\n"
                                  "wait settled StoragePasswordConfirm.ui LoginInputBox1\n"
                                  "shot {DIR}/asked.png\n" +
                                  typeInto("StoragePasswordConfirm.ui", "LoginInputBox1", password) +
                                  pressAfterTyping("StoragePasswordConfirm.ui", "YES") +
                                  "wait hidden StoragePasswordConfirm.ui LoginInputBox1\n"
                                  // Unlocked; the log's next purchase is this one.
                                  "wait line {SERVER_LOG} PlayerImportGoldPassWordResult\n"
                                  // The buy dialog stayed open behind the entry.
                                  "tap ShopBuy.ui Button12\n"
                                  "wait hidden ShopBuy.ui Button12\n"
                                  "wait line {SERVER_LOG} BazzarBuyResult\n" +
                                  kCloseMall;
        ASSERT_TRUE(carol.start(server, "carol2", "carol", "carol-password", testsupport::kCloseWelfareCentre + steps));
        EXPECT_TRUE(carol.finish()) << carol.output();
        EXPECT_FALSE(testsupport::readFile(carol.dir() + "/asked.png").empty());
    }
    EXPECT_EQ(1u, linesWith(server, " PlayerImportPassWord ").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerImportGoldPassWordResult ", "result=0").size()) << mallLines(server);
    EXPECT_EQ(3u, linesWith(server, " BazzarBuyResult ", "result=0").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerItemAmountChanged ", "amount=3").size()) << mallLines(server);
    EXPECT_EQ(1u, linesWith(server, " PlayerMoneyChanged ", "kind=2 amount=356").size()) << mallLines(server);
    EXPECT_TRUE(linesWith(server, " BazzarBuyResult ", "result=-9").empty())
        << "the client asked before it sent the purchase";
    for (const std::string& l : serverLines(server))
        EXPECT_EQ(std::string::npos, l.find(password)) << "the password never shows: " << l;
}
