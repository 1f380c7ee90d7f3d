// Bad forge answers from a server on loopback: each is dropped with a log line, the
// waiting indicator is closed where its request opened it, and the connection stays.
#include <gtest/gtest.h>

#include <string>

#include "gameui/ItemTestSupport.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_equip.h"
#include "protocol/pk_player_items.h"
#include "tools/wire/Wire.h"

using itemtest::itemInfo;

namespace {
// Encodes one message into its bytes on the wire. size must give exactly what write puts out,
// since the buffer is allocated once and write is given no bound to stop at. write moves the
// cursor it gets, so it is handed the local out and not the start of bytes.
template <class T>
std::string body(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}
using ForgeConnection = itemtest::ItemWorld;
}  // namespace

// Seven bad answers go between two good messages in a single send. The last good one marks the
// end: once its item shows, the frames before it have been handled and the log can be counted.
TEST_F(ForgeConnection, BadAnswersAreDroppedAndTheConnectionKept)
{
    connectPeer();
    std::string bytes;
    int seq = 0;
    // Frame numbers start at 0 and wrap after 31; the nine frames here take 0 to 8. The number is
    // taken at the call, so the calls must stay in the order the frames are sent.
    auto add = [&](int id, const std::string& b) { bytes += wire::frame(id, seq++ % 32, b); };

    pk::PlayerBagInit init;
    init.items = {itemInfo(1, 1, 0, 0, 4)};
    add(pk::MSG_PlayerBagInit, body(init, pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit));
    pk::GetPlayerEquipEnhanceByTypeBack state{};
    state.equipType = 40;
    add(pk::MSG_GetPlayerEquipEnhanceByTypeBack,
        body(state, pk::SizeOfGetPlayerEquipEnhanceByTypeBack, pk::WriteGetPlayerEquipEnhanceByTypeBack));
    // Slot 1 is in range, so it is the quality 9 that gets this answer dropped and stands in the
    // log's brackets.
    pk::GetPlayerEquipQualityByTypeBack quality{};
    quality.equipType = 1;
    quality.quality = 9;
    add(pk::MSG_GetPlayerEquipQualityByTypeBack,
        body(quality, pk::SizeOfGetPlayerEquipQualityByTypeBack, pk::WriteGetPlayerEquipQualityByTypeBack));
    pk::GetEquipOldPropertyByType lines{};
    lines.equipType = 40;
    add(pk::MSG_GetEquipOldPropertyByType,
        body(lines, pk::SizeOfGetEquipOldPropertyByType, pk::WriteGetEquipOldPropertyByType));
    pk::EquipEnhanceByTypeBack enhance{};
    enhance.result = 9;
    add(pk::MSG_EquipEnhanceByTypeBack,
        body(enhance, pk::SizeOfEquipEnhanceByTypeBack, pk::WriteEquipEnhanceByTypeBack));
    pk::EquipOnceEnhanceByTypeBack once{};
    once.result = 4;
    add(pk::MSG_EquipOnceEnhanceByTypeBack,
        body(once, pk::SizeOfEquipOnceEnhanceByTypeBack, pk::WriteEquipOnceEnhanceByTypeBack));
    pk::EquipQualityFastUPByTypeBack fast{};
    fast.result = 8;
    add(pk::MSG_EquipQualityFastUPByTypeBack,
        body(fast, pk::SizeOfEquipQualityFastUPByTypeBack, pk::WriteEquipQualityFastUPByTypeBack));
    pk::PlayerEquipActiveFailReason reason{};
    reason.reason = 7;
    add(pk::MSG_PlayerEquipActiveFailReason,
        body(reason, pk::SizeOfPlayerEquipActiveFailReason, pk::WritePlayerEquipActiveFailReason));
    pk::PlayerGetItem good;
    good.item = itemInfo(4, 1, 0, 1, 2);
    add(pk::MSG_PlayerGetItem, body(good, pk::SizeOfPlayerGetItem, pk::WritePlayerGetItem));
    ASSERT_TRUE(peer.sendAll(bytes));

    // The 0, 1 and 4 looked for are those of the last item, so the bag of the first message cannot
    // end the wait early.
    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return shown(0, 1) == 4; }));
    EXPECT_TRUE(g_Net.IsConnected());
    // Exactly one line each: none would mean a silent drop, two a frame handled twice.
    for (const char* line : {"OnGetPlayerEquipEnhanceByTypeBack slot out of range[40] dropped",
                             "OnGetPlayerEquipQualityByTypeBack slot or quality out of range[9] dropped",
                             "OnGetEquipOldPropertyByType slot out of range[40] dropped",
                             "OnEquipEnhanceByTypeBack unknown result[9] dropped",
                             "OnEquipOnceEnhanceByTypeBack unknown result[4] dropped",
                             "OnEquipQualityFastUPByTypeBack unknown result[8] dropped",
                             "OnPlayerEquipActiveFailReason unknown reason[7] dropped"})
        EXPECT_EQ(logCount(line), 1) << line;
}
