// Bad look answers from a server on loopback: more than twelve pets or an equipment
// slot past 11 are dropped with a log line, the connection stays, and a sound answer
// after them reaches the view.
#include <gtest/gtest.h>

#include <string>

#include "gameui/ItemTestSupport.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_playerinfo.h"
#include "tools/wire/Wire.h"

namespace {

using PlayerInfoConnection = itemtest::ItemWorld;

// The body's size is worked out first and the string made that long, so the writer fills memory
// the string already owns; the size and the write must be given the same message.
std::string lookBody(const pk::RequestLookPlayer_Result& msg)
{
    std::string bytes(pk::SizeOfRequestLookPlayer_Result(msg), '\0');
    char* out = bytes.data();
    pk::WriteRequestLookPlayer_Result(out, msg);
    return bytes;
}

TEST_F(PlayerInfoConnection, BadLookAnswersAreDroppedAndTheConnectionKept)
{
    connectPeer();
    // Attribute type 0 carries a different value in each answer, so the view shows which of them
    // got through.
    auto look = [](int pets, int slot, int attack) {
        pk::RequestLookPlayer_Result m;
        m.base.playerId = 77;
        m.base.name = "Bram";
        m.base.level = 10;
        m.properties = {{0, attack}};
        m.pets.resize(static_cast<std::size_t>(pets));
        pk::PlayerEquipNetData e{};
        e.equipId = 1;
        e.equipDataId = 1;
        e.enhanceType = static_cast<std::int8_t>(slot);
        m.equips = {e};
        return m;
    };
    std::string bytes;
    int seq = 0;
    // One pet too many, then one slot too many, then both at their highest allowed values, 12 pets
    // and slot 11. The sequence number counts up from 0 per frame and wraps at 32.
    for (const pk::RequestLookPlayer_Result& m : {look(13, 1, 111), look(1, 12, 222), look(12, 11, 333)})
        bytes += wire::frame(pk::MSG_RequestLookPlayer_Result, seq++ % 32, lookBody(m));
    ASSERT_TRUE(peer.sendAll(bytes));

    CCheckPlayerUI* view = CCheckPlayerUI::instance();
    // The answers travel in order on one stream, so once 333 shows, the two before it have been
    // dealt with and their log lines can be counted.
    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return view->getPropertyValueByType(0) == 333; }));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_EQ(12u, view->getPets().size()) << "twelve pets are taken";
    for (const char* line :
         {"OnRequestLookPlayer_Result pets[13] dropped", "OnRequestLookPlayer_Result equipment slot[12] dropped"})
        EXPECT_EQ(1, logCount(line)) << line;
}

}  // namespace
