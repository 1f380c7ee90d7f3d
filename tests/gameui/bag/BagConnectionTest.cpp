// Bad bag and equipment messages from a server on loopback: each is dropped
// with a log line, and the connection stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/item/CPlayerEquipment.h"
#include "gameui/ItemTestSupport.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_items.h"
#include "tools/wire/Wire.h"

using itemtest::itemInfo;

namespace {
// Encodes a message into exactly size(msg) bytes. The writer moves the pointer it is given, so it
// gets a copy and the string keeps its own start.
template <class T>
std::string body(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}
using BagConnection = itemtest::ItemWorld;
}  // namespace

// Sends the bad messages and one good one in a single batch. The good one is last, so once its
// item shows, those before it have been handled and their effects can be checked.
TEST_F(BagConnection, BadMessagesAreDroppedAndTheConnectionKept)
{
    connectPeer();
    // Empties the equipment so that a later lookup of equipment 3 can only find what this test's
    // message added.
    CPlayerEquipment::instance()->Uninitialize();
    std::string bytes;
    int seq = 0;
    // Each frame takes the next sequence number, which wraps to 0 after 31.
    auto add = [&](int id, const std::string& b) { bytes += wire::frame(id, seq++ % 32, b); };

    // Item 1 is valid and must still be placed although the entry after it is refused; the move
    // below needs it.
    pk::PlayerBagInit init;
    init.items = {itemInfo(1, 1, 0, 0, 4), itemInfo(2, 1, 7, 0, 1)};  // the second: location 7
    add(pk::MSG_PlayerBagInit, body(init, pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit));
    pk::PlayerDestroyItem destroy{};
    destroy.itemId = 99;  // an unknown database id
    add(pk::MSG_PlayerDestroyItem, body(destroy, pk::SizeOfPlayerDestroyItem, pk::WritePlayerDestroyItem));
    // The location stays 0 from the braces, so this names cell 500 of the bag.
    pk::PlayerItemLocationCellChanged move{};
    move.itemId = 1;
    move.cell = 500;
    add(pk::MSG_PlayerItemLocationCellChanged,
        body(move, pk::SizeOfPlayerItemLocationCellChanged, pk::WritePlayerItemLocationCellChanged));
    pk::PlayerEquipInit equips;
    pk::PlayerEquipNetData bad{};
    bad.equipId = 3;
    bad.equipDataId = 1;
    bad.enhanceType = 40;
    equips.equips = {bad};
    add(pk::MSG_PlayerEquipInit, body(equips, pk::SizeOfPlayerEquipInit, pk::WritePlayerEquipInit));
    // A body cut short does not decode at all.
    add(pk::MSG_PlayerItemAmountChanged, std::string(3, '\0'));
    // Item 4 with amount 2 goes to bag cell 1, the cell the wait below watches.
    pk::PlayerGetItem good;
    good.item = itemInfo(4, 1, 0, 1, 2);
    add(pk::MSG_PlayerGetItem, body(good, pk::SizeOfPlayerGetItem, pk::WritePlayerGetItem));
    ASSERT_TRUE(peer.sendAll(bytes));

    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return shown(0, 1) == 4; }));
    EXPECT_TRUE(g_Net.IsConnected());
    // The move is not simply ignored: item 1 leaves cell 0 even though its new cell does not
    // exist.
    EXPECT_EQ(shown(0, 0), 0) << "moved to a cell the bag lacks";
    EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(2), nullptr);
    EXPECT_EQ(CPlayerEquipment::instance()->findPlayerEquip(3), nullptr);
    // Exactly one line each: a message handled twice would fail as well as one dropped silently.
    for (const char* line : {"OnPlayerBagInit item[2] error location[7]", "OnPlayerDestroyItem unknown item[99]",
                             "OnPlayerItemLocationCellChanged item[1] in no cell: location[0] cell[500]",
                             "onMsgPlayerEquipInit dbID[3] error type[40]"})
        EXPECT_EQ(logCount(line), 1) << line;
}
