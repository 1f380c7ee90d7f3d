// The game server keeps the team's automatic-answer switch and gives it back on the next
// world entry, before the hero's data that the client's team window reads it with.
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class TeamSettingsServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=10"));
    }
    // Enters the world; the value of player variant 8 sent before the hero's data (-1: none).
    int enterAndReadSwitch(TestClient& game)
    {
        pk::GS2U_UserPlayerList list = toLobby(game);
        if (list.players.empty()) {
            ADD_FAILURE() << "no character";
            return -1;
        }
        pk::U2GS_SelPlayerEnterGame enter{};
        enter.playerId = list.players[0].playerId;
        EXPECT_TRUE(SEND_PK(game, U2GS_SelPlayerEnterGame, enter));
        pk::GS2U_VariantDataSet variants;
        if (!EXPECT_PK(game, GS2U_VariantDataSet, variants))
            return -1;
        int value = -1;
        for (const pk::VariantData& v : variants.variants)
            if (variants.set == 1 && v.index == 8)
                value = v.value;
        pk::PlayerBaseInfo hero;
        EXPECT_TRUE(EXPECT_PK(game, PlayerBaseInfo, hero)) << "the hero's data comes after the variants";
        pk::ChangeMap map{};
        EXPECT_TRUE(EXPECT_PK(game, ChangeMap, map));
        return value;
    }
    void setSwitch(TestClient& game, bool on)
    {
        pk::beenInviteState state{};
        state.on = on ? 1 : 0;
        ASSERT_TRUE(SEND_PK(game, beenInviteState, state));
        // Answered after the switch, so the server has stored it when this returns.
        pk::U2GS_Experience ask{};
        ASSERT_TRUE(SEND_PK(game, U2GS_Experience, ask));
        pk::GS2U_Experience answer{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_Experience, answer));
    }
};

TEST_F(TeamSettingsServer, TheAutomaticAnswerSwitchComesBackAsBitOneOfVariantEight)
{
    struct Step {
        bool set;
        int sentNext;
    };
    const Step steps[] = {{true, 2}, {false, 0}, {true, 2}};
    {
        TestClient game;
        EXPECT_EQ(0, enterAndReadSwitch(game)) << "off until the player switches it on";
    }
    for (const Step& step : steps) {
        {
            TestClient game;
            enterAndReadSwitch(game);
            setSwitch(game, step.set);
        }
        TestClient again;
        EXPECT_EQ(step.sentNext, enterAndReadSwitch(again)) << "switched " << (step.set ? "on" : "off");
    }
}

}  // namespace
}  // namespace testserver
