// The battlefield's result list and the tower's state from a loopback peer:
// a good result list fills the members; bad frames of both messages (cut
// short, counts past the body, a storey the tower does not have) are dropped
// with a log line while the connection stays.
#include "gameui/battle/CBattleUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_dungeons.h"

namespace {

using handlertest::rawFrame;

class BattleTowerHandlers : public handlertest::HandlerWorld {};

pk::BattleResultList resultList(int count)
{
    pk::BattleResultList msg;
    for (int i = 0; i < count; ++i) {
        pk::battleResult r{};
        r.name = "fighter";
        r.playerId = 100 + i;
        r.kills = int16_t(i);
        msg.results.push_back(r);
    }
    return msg;
}

}  // namespace

TEST_F(BattleTowerHandlers, BadResultListsAndTowerStatesAreDroppedAndTheConnectionStays)
{
    deliver(QV_FRAME(BattleResultList, resultList(2)));
    ASSERT_EQ(2u, CBattleUI::instance()->getMembers().size());
    EXPECT_EQ(101, CBattleUI::instance()->getMembers()[1].playerId);

    // One record: a name of 1 byte "a", camp, kills, deaths, id, damage, value.
    const std::string record = std::string("\x01\x00"
                                           "a",
                                           3) +
                               std::string(1 + 2 + 2 + 8 + 4 + 4, '\0');
    pk::GS2U_RequestZXTDataResult tower{};
    tower.storey = 99;
    tower.pass = 1;
    // One bad frame of each kind: the log writes the first of a message's lines each second.
    const struct {
        const char* what;
        std::string frame;
        const char* line;
    } cases[] = {
        {"1071 with a count past the body", rawFrame(pk::MSG_BattleResultList, std::string("\x05\x00", 2) + record),
         "dropped: body of"},
        {"1108 cut short", rawFrame(pk::MSG_GS2U_RequestZXTDataResult, std::string(20, '\x01')), "dropped: body of"},
        {"1108 naming a storey the tower lacks", QV_FRAME(GS2U_RequestZXTDataResult, tower), "no pass storey 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logCount(c.line);
        deliver(c.frame);
        EXPECT_EQ(before + 1, logCount(c.line));
        EXPECT_TRUE(g_Net.IsConnected());
    }
    EXPECT_EQ(2u, CBattleUI::instance()->getMembers().size()) << "nothing taken from a bad frame";
}
