// The game server keeps what a player set and gives it back on the next world entry: the
// team's automatic-answer switch, before the hero's data that the client's team window
// reads it with, and the last system settings record, short or extended; a new character
// gets the default settings.
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Checks that a player's switch and settings outlive the connection by setting them on one client
// and reading them on the next. enterAndReadSwitch() enters the world and reads the entry packets
// up to the map change, after which a test can read the settings record. setSwitch() changes the
// switch and waits for a later answer, so tests also call it after sending settings, to be sure
// the record was handled before they disconnect.
class KeptSettingsServer : public ServerFixture {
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
        // The function returns a value, so it cannot use a fatal assertion; it records the failure
        // and leaves before indexing the empty list.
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
        // Starting at -1 tells a variant that was not sent from one sent with value 0, which means
        // the switch is off.
        int value = -1;
        for (const pk::VariantData& v : variants.variants)
            if (variants.set == 1 && v.index == 8)
                value = v.value;
        pk::PlayerBaseInfo hero;
        // Reading the hero only after the variants is what checks the order of the two.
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
        // The experience itself is not of interest; the request only serves as a marker behind the
        // switch on the same connection.
        ASSERT_TRUE(SEND_PK(game, U2GS_Experience, ask));
        pk::GS2U_Experience answer{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_Experience, answer));
    }
};

TEST_F(KeptSettingsServer, TheAutomaticAnswerSwitchComesBackAsBitOneOfVariantEight)
{
    struct Step {
        bool set;
        int sentNext;
    };
    // Bit one has the value 2, so on reads back as 2 and off as 0. Switching off comes after
    // switching on, so that its 0 must be a stored change and not the initial state.
    const Step steps[] = {{true, 2}, {false, 0}, {true, 2}};
    {
        TestClient game;
        EXPECT_EQ(0, enterAndReadSwitch(game)) << "off until the player switches it on";
    }
    for (const Step& step : steps) {
        {
            // The inner block ends this connection before the next client logs in with the same
            // character.
            TestClient game;
            enterAndReadSwitch(game);
            setSwitch(game, step.set);
        }
        TestClient again;
        EXPECT_EQ(step.sentNext, enterAndReadSwitch(again)) << "switched " << (step.set ? "on" : "off");
    }
}

TEST_F(KeptSettingsServer, ANewCharacterGetsTheDefaultSettingsUntilItSendsItsOwn)
{
    // The second entry shows that receiving the defaults does not change them: nothing was sent in
    // between, so the same values must come again.
    for (int entry = 0; entry < 2; ++entry) {
        TestClient game;
        enterAndReadSwitch(game);
        pk::GSWithU_GameSetMenu_3 got{};
        ASSERT_TRUE(EXPECT_PK(game, GSWithU_GameSetMenu_3, got)) << "entry " << entry;
        // Pairs each value with a label for the failure message. The order must match want below,
        // entry for entry; function5 is not among the checked fields.
        const std::pair<const char*, int> fields[] = {
            {"team invitations", got.function0}, {"function 1", got.function1},  {"trade requests", got.function2},
            {"guild protection", got.function3}, {"handle mode", got.function4}, {"first tap acts", got.function6},
            {"music", got.musicVolume},          {"effects", got.soundVolume},   {"shield 0", got.shield0},
            {"shield 1", got.shield1},           {"shield 2", got.shield2},      {"shield 3", got.shield3},
            {"shield 4", got.shield4},           {"shield 5", got.shield5},      {"shield 6", got.shield6},
            {"display limit", got.shield7},
        };
        // Read by position: the fifth value, 0, is the handle mode, the two 100s after the sixth
        // are the volumes, and the last 100 is the display limit. The loop takes its bound from
        // fields, so both arrays need the same length.
        const int want[] = {1, 1, 1, 1, 0, 1, 100, 100, 0, 0, 0, 0, 0, 0, 0, 100};
        for (size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ(want[i], fields[i].second) << fields[i].first << ", entry " << entry;
    }
}

TEST_F(KeptSettingsServer, TheLastSettingsRecordComesBackAsItWasSent)
{
    {
        TestClient game;
        enterAndReadSwitch(game);
        pk::GSWithU_GameSetMenu settings{};
        settings.function0 = 1;
        settings.unused4 = 1;
        settings.musicVolume = 40;
        settings.soundVolume = 100;
        settings.shield2 = 1;
        // A negative value shows that the sign survives being stored and sent back.
        settings.shield7 = -3;
        ASSERT_TRUE(SEND_PK(game, GSWithU_GameSetMenu, settings));
        setSwitch(game, false);  // answered after the record: it is stored
    }
    {
        TestClient game;
        enterAndReadSwitch(game);
        pk::GSWithU_GameSetMenu back{};
        // The record must return in the short form it was sent in, not as the extended one that
        // carries the defaults.
        ASSERT_TRUE(EXPECT_PK(game, GSWithU_GameSetMenu, back));
        EXPECT_EQ(1, back.function0);
        // The default for this field is 1, so 0 proves that the sent record came back without
        // defaults filled in.
        EXPECT_EQ(0, back.function1);
        EXPECT_EQ(40, back.musicVolume);
        EXPECT_EQ(100, back.soundVolume);
        EXPECT_EQ(1, back.shield2);
        EXPECT_EQ(-3, back.shield7);

        pk::GSWithU_GameSetMenu_3 extended{};
        extended.musicVolume = 70;
        extended.shield5 = 1;
        extended.function4 = 1;
        ASSERT_TRUE(SEND_PK(game, GSWithU_GameSetMenu_3, extended));
        // Again the wait for an answer makes sure the extended record was handled before the
        // connection ends.
        setSwitch(game, false);
    }
    TestClient game;
    enterAndReadSwitch(game);
    pk::GSWithU_GameSetMenu_3 back{};
    ASSERT_TRUE(EXPECT_PK(game, GSWithU_GameSetMenu_3, back)) << "the extended record replaced the short one";
    EXPECT_EQ(70, back.musicVolume);
    EXPECT_EQ(1, back.shield5);
    EXPECT_EQ(1, back.function4);
    // Left at 0 in the extended record, while the default is 1: the stored record is not mixed
    // with the defaults.
    EXPECT_EQ(0, back.function3);
}

}  // namespace
}  // namespace testserver
