// Bad artifact and fashion messages from a server on loopback: counts past the
// body drop the frame, unknown ids are logged, each with a log line; the
// connection stays and a sound artifact detail after them reaches the window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/fashion/CFashionUI.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_artifacts.h"
#include "tools/wire/Wire.h"

namespace {

// Encodes a message on its own, without a frame. The buffer takes its length from `size` and
// `write` advances `out` through it unchecked, so both functions must belong to the same message
// type.
template <class T>
std::string body(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}

// The body with its int16 count at `at` raised by `more`: a count past the body.
std::string overCounted(std::string bytes, std::size_t at, int more)
{
    // The count goes through memcpy because its offset may be odd, as 13 is below, and an int16
    // cannot be read there directly. Only the count changes: one card counted as 1 becomes 5 with
    // `more` 4, while the body keeps its single card.
    int16_t count = 0;
    std::memcpy(&count, bytes.data() + at, 2);
    count = static_cast<int16_t>(count + more);
    std::memcpy(bytes.data() + at, &count, 2);
    return bytes;
}

using ArtifactConnection = itemtest::ItemWorld;

TEST_F(ArtifactConnection, BadFramesAreDroppedWithALogLineAndTheConnectionKept)
{
    CMagicSystemUI::instance()->unInit();
    CMagicCardConfig::instance()->init();
    CMagicFashionConfig::instance()->init();
    connectPeer();
    std::string bytes;
    int seq = 0;
    // All frames gather in one buffer and leave in a single send, so they arrive in the order they
    // are added here. The sequence number runs from 0 and wraps after 31.
    auto add = [&](int id, const std::string& b) { bytes += wire::frame(id, seq++ % 32, b); };

    pk::GS2U_TrumpDetail detail{};
    // The level differs from the 4 of the last message, so the wait below cannot be ended by this
    // frame.
    detail.level = 2;
    detail.cards = {{1, 1, 3}};
    const std::string detailBody = body(detail, pk::SizeOfGS2U_TrumpDetail, pk::WriteGS2U_TrumpDetail);
    add(pk::MSG_GS2U_TrumpDetail, overCounted(detailBody, 13, 4));
    pk::GS2U_BatchCardRecastResult batch{};
    batch.cards = {{8101}};
    add(pk::MSG_GS2U_BatchCardRecastResult,
        overCounted(body(batch, pk::SizeOfGS2U_BatchCardRecastResult, pk::WriteGS2U_BatchCardRecastResult), 4, 2));
    pk::GS2U_AllFashion all;
    all.fashions = {{1, 0, 1}};
    add(pk::MSG_GS2U_AllFashion, overCounted(body(all, pk::SizeOfGS2U_AllFashion, pk::WriteGS2U_AllFashion), 0, 1));
    pk::GS2U_TrumpFashionList looks;
    looks.fashions = {{2}};
    add(pk::MSG_GS2U_TrumpFashionList,
        overCounted(body(looks, pk::SizeOfGS2U_TrumpFashionList, pk::WriteGS2U_TrumpFashionList), 0, 3));
    // Unknown ids: a card, a fashion and an artifact fashion that no table has.
    pk::GS2U_AllFashion unknownFashion;
    unknownFashion.fashions = {{77, 0, 0}};
    add(pk::MSG_GS2U_AllFashion, body(unknownFashion, pk::SizeOfGS2U_AllFashion, pk::WriteGS2U_AllFashion));
    pk::GS2U_TrumpFashionList unknownLook;
    unknownLook.fashions = {{88}};
    add(pk::MSG_GS2U_TrumpFashionList,
        body(unknownLook, pk::SizeOfGS2U_TrumpFashionList, pk::WriteGS2U_TrumpFashionList));
    // This message goes last on purpose: once its level shows, every frame before it has been
    // handled. It pairs a known card with an unknown one, so the known one must still be kept.
    pk::GS2U_TrumpDetail good{};
    good.level = 4;
    good.cards = {{1, 1, 3}, {999, 0, 1}};
    add(pk::MSG_GS2U_TrumpDetail, body(good, pk::SizeOfGS2U_TrumpDetail, pk::WriteGS2U_TrumpDetail));
    ASSERT_TRUE(peer.sendAll(bytes));

    CMagicSystemUI* window = CMagicSystemUI::instance();
    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return window->getMagicWeaponLevel() == 4; }));
    EXPECT_TRUE(g_Net.IsConnected());
    // Progress 3 was sent for card 1; the window keeps one less.
    EXPECT_EQ(2, window->getProgress(1));
    // Each line must appear exactly once, so a frame handled twice fails here as well as one
    // passed over in silence.
    for (const char* line :
         {"GS2U_TrumpDetail(1116) dropped", "GS2U_BatchCardRecastResult(1123) dropped", "GS2U_AllFashion(1280) dropped",
          "GS2U_TrumpFashionList(1323) dropped", "OnGS2U_TrumpDetail card not in the card table[999] kept",
          "OnGS2U_AllFashion fashion not in the table[77] kept",
          "OnGS2U_TrumpFashionList fashion not in the table[88] kept"})
        EXPECT_EQ(1, logCount(line)) << line;
    EXPECT_TRUE(CMagicFashionConfig::instance()->isActived(88)) << "kept, as the server sent it";
    // The over-counted list named fashion 1. Had any of it been applied, fashion 1 would have been
    // owned at some point; only 77 may remain.
    ASSERT_EQ(1u, CFashionUI::instance()->getOwned().size());
    EXPECT_EQ(77, CFashionUI::instance()->getOwned().front().fashionId);
    // Both singletons outlive the test, so the unknown fashion 88 and the level are removed before
    // another test reads them.
    CMagicFashionConfig::instance()->clear();
    CMagicSystemUI::instance()->unInit();
}

}  // namespace
