// Bad shop messages from a server on loopback: lists whose count runs past the body
// are dropped with a log line, nothing of them is shown, and the connection stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gameui/ShopTestSupport.h"
#include "gameui/mall/CBazzar.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_shops.h"
#include "tools/wire/Wire.h"

namespace {

// The string is sized by the size function and then filled in place, with the writer moving `out`
// forward by reference. Both functions must belong to the same message type, or the bytes written
// would not match the length.
template <class T>
std::string body(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}

// The body of a message whose list (its last field) holds one record, with the list's
// count raised to three: the count runs past the body's end.
template <class T, class Record>
std::string countPastBody(T msg, std::vector<Record> T::*list, std::size_t (*size)(const T&),
                          void (*write)(char*&, const T&))
{
    (msg.*list).clear();
    // With the list emptied, the encoding ends in the list's two-byte count, so the count starts
    // two bytes before the end: in a 6-byte body, at offset 4. This holds only while the list is
    // the last field.
    const std::size_t countAt = size(msg) - 2;
    (msg.*list).resize(1);
    std::string bytes = body(msg, size, write);
    // Low byte first, 3 and 0 read as a count of three, while the bytes after it hold one record.
    bytes[countAt] = 3;
    bytes[countAt + 1] = 0;
    return bytes;
}

using ShopConnection = shoptest::ShopScreenTest;

}  // namespace

TEST_F(ShopConnection, ListsWhoseCountRunsPastTheBodyAreDroppedAndTheConnectionKept)
{
    CBazzar* mall = CBazzar::instance();
    mall->Show(true);
    // The mall waits for its list before it opens, and this pending state is what the test later
    // watches to learn that the good list got through.
    ASSERT_TRUE(mall->isOpenPending());

    const struct {
        int id;
        const char* name;
        std::string bytes;
    } bad[] = {
        {pk::MSG_BazzarItemList, "BazzarItemList",
         countPastBody(pk::BazzarItemList{}, &pk::BazzarItemList::items, pk::SizeOfBazzarItemList,
                       pk::WriteBazzarItemList)},
        {pk::MSG_ConSales_FindItems_Result, "ConSales_FindItems_Result",
         countPastBody(pk::ConSales_FindItems_Result{}, &pk::ConSales_FindItems_Result::items,
                       pk::SizeOfConSales_FindItems_Result, pk::WriteConSales_FindItems_Result)},
        {pk::MSG_ConSales_GetSelfSell_Result, "ConSales_GetSelfSell_Result",
         countPastBody(pk::ConSales_GetSelfSell_Result{}, &pk::ConSales_GetSelfSell_Result::items,
                       pk::SizeOfConSales_GetSelfSell_Result, pk::WriteConSales_GetSelfSell_Result)},
        {pk::MSG_GS2U_CheckPlayerConSalesItem_Result, "GS2U_CheckPlayerConSalesItem_Result",
         countPastBody(pk::GS2U_CheckPlayerConSalesItem_Result{}, &pk::GS2U_CheckPlayerConSalesItem_Result::items,
                       pk::SizeOfGS2U_CheckPlayerConSalesItem_Result, pk::WriteGS2U_CheckPlayerConSalesItem_Result)},
        {pk::MSG_GS2U_PointShopCfgList, "GS2U_PointShopCfgList",
         countPastBody(pk::GS2U_PointShopCfgList{}, &pk::GS2U_PointShopCfgList::items, pk::SizeOfGS2U_PointShopCfgList,
                       pk::WriteGS2U_PointShopCfgList)},
    };
    std::string bytes;
    int seq = 0;
    // Frames carry a sequence number that wraps at 32; the five bad ones take 0 to 4 and the good
    // one below takes 5.
    for (const auto& b : bad)
        bytes += wire::frame(b.id, seq++ % 32, b.bytes);
    // Last, a good list: the mall opens on it.
    pk::BazzarItemList good;
    good.stamp = 7;
    pk::BazzarItem offer{};
    offer.entryId = 1;
    offer.itemId = 1001;
    offer.tab = 1;
    offer.goldPrice = 5;
    offer.bindGoldPrice = 5;
    offer.iconCount = -1;
    offer.timeLeft = -1;
    offer.sortOrder = 1;
    offer.discount = 100;
    good.items = {offer};
    bytes +=
        wire::frame(pk::MSG_BazzarItemList, seq++ % 32, body(good, pk::SizeOfBazzarItemList, pk::WriteBazzarItemList));
    // Everything goes out in one send, the good list last, so the client has to get past each bad
    // body to reach it.
    ASSERT_TRUE(peer.sendAll(bytes));

    // Once the pending state clears, the bad messages ahead in the stream have been handled too,
    // so the log can be checked without further waiting.
    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return !mall->isOpenPending(); }));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_TRUE(opened(mall->getWindow()));
    for (const auto& b : bad) {
        const std::string line = std::string("message ") + b.name + "(" + std::to_string(b.id) + ") dropped";
        EXPECT_EQ(logCount(line), 1) << line;
    }
}
