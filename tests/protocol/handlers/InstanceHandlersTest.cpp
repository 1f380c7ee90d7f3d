// The timed instances' messages from a loopback peer: bad frames of the random dungeon,
// the guard and the gate challenge dropped with a log line while the connection stays.
#include "gameui/teamfight/TeamFightPoints.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"

namespace {

using handlertest::rawFrame;

class InstanceHandlers : public handlertest::HandlerWorld {
protected:
    void TearDown() override
    {
        // The gate count lives in a singleton, so it is dropped here before the world goes and
        // cannot reach the next test.
        TeamFightPoints::getInstance()->destory();
        HandlerWorld::TearDown();
    }
};

}  // namespace

TEST_F(InstanceHandlers, BadFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    // A valid frame first sets the count to 4, a known value that the bad frames must leave alone.
    pk::GS2U_tianguanNum_Result good{};
    good.gate = 2;
    good.count = 4;
    deliver(QV_FRAME(GS2U_tianguanNum_Result, good));
    ASSERT_EQ(4, TeamFightPoints::getInstance()->getGateCount());
    // The bodies are built with an explicit length because they hold zero bytes, at which a plain
    // C string would end.
    const struct {
        const char* what;
        int id;
        std::string body;
    } cases[] = {
        {"1257 cut short", pk::MSG_GS2U_RequestEnterRandCopyMap, std::string(5, '\0')},
        {"1255 cut short", pk::MSG_GS2U_EnterRandCopyMap, std::string("\xff\xff", 2)},
        {"1136 cut short", pk::MSG_GS2U_EnterShouHuResult, std::string("\x01", 1)},
        {"1137 cut short", pk::MSG_GS2U_ShouHuResult, std::string(12, '\x01')},
        {"1407 cut short", pk::MSG_GS2U_tianguanNum_Result, std::string("\x03\x00\x00\x00\x09", 5)},
        {"1409 cut short", pk::MSG_GS2U_tianguanChallenge_Result, std::string("\x00", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The searched text is common to all six drops, so only the rise by one tells that this
        // frame was logged.
        const int before = logCount("dropped: body of");
        deliver(rawFrame(c.id, c.body));
        EXPECT_EQ(before + 1, logCount("dropped: body of"));
        EXPECT_TRUE(g_Net.IsConnected());
    }
    EXPECT_EQ(4, TeamFightPoints::getInstance()->getGateCount()) << "nothing taken from a bad frame";
    EXPECT_TRUE(TeamFightPoints::getInstance()->isIdle()) << "no countdown from a bad result";
    // 5 differs from the 4 already stored, so the last check passes only if this frame was really
    // read.
    good.count = 5;
    deliver(QV_FRAME(GS2U_tianguanNum_Result, good));
    EXPECT_EQ(5, TeamFightPoints::getInstance()->getGateCount()) << "the connection reads on";
}
