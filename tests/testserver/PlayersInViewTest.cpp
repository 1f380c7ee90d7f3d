// The characters in the game server's world as they see themselves and each other:
// the faction of the camp chosen at creation, and the camp and sex others see.
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Brings characters into one world over separate connections and compares what a player is told
// about itself with what another player or the lobby shows. createAndEnter returns the hero's base
// record, which then serves as the expected value for the look that lookOf finds on the other
// client. SetUp adds a second account because a new login on the same account would drop the first
// connection.
class PlayersInView : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // A fatal failure in the base set-up returns from that function only. Without this check
        // the command would go to a server that may not have started.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("account bob hunter2"));
    }

    // Creates the account's one character in the lobby and enters the world with it;
    // the hero's base record.
    pk::PlayerBaseInfo createAndEnter(TestClient& game, const std::string& account, const std::string& password,
                                      const std::string& name, int camp, int job, int sex)
    {
        toLobby(game, account, password);
        pk::PlayerBaseInfo base{};
        const pk::GS2U_CreatePlayerResult created = create(game, name, camp, job, sex);
        EXPECT_EQ(created.result, 0) << name;
        pk::GS2U_UserPlayerList list;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, list));
        EXPECT_EQ(list.players.size(), 1u);
        // The size check above records a failure but does not stop, since a function that returns
        // a value cannot use ASSERT. This guard keeps the index valid.
        if (!list.players.empty()) {
            EXPECT_EQ(list.players[0].camp, camp) << "the lobby shows the camp chosen";
        }
        pk::U2GS_SelPlayerEnterGame enter{};
        enter.playerId = created.playerId;
        EXPECT_TRUE(SEND_PK(game, U2GS_SelPlayerEnterGame, enter));
        EXPECT_TRUE(EXPECT_PK(game, PlayerBaseInfo, base));
        // The map change ends the entry, so after this read the character is in the world.
        pk::ChangeMap map{};
        EXPECT_TRUE(EXPECT_PK(game, ChangeMap, map));
        return base;
    }

    // The look of the character of that id in the next list of players in view.
    static pk::LookInfoPlayer lookOf(TestClient& game, std::int64_t id)
    {
        pk::LookInfoPlayerList list;
        // Lists without the id are passed over, such as one sent before the other player came. The
        // loop ends when no further list can be read.
        while (EXPECT_PK(game, LookInfoPlayerList, list)) {
            for (const pk::LookInfoPlayer& p : list.players)
                if (p.playerId == id)
                    return p;
        }
        ADD_FAILURE() << "no look of " << id;
        return pk::LookInfoPlayer{};
    }
};

TEST_F(PlayersInView, ACharacterWearsTheFactionOfItsCampAndOthersSeeItsCampAndSex)
{
    TestClient aria, bram;
    const pk::PlayerBaseInfo ariaBase = createAndEnter(aria, kAccount, kPassword, "Aria", 1, 2, 1);
    EXPECT_EQ(ariaBase.faction, 1) << "created in camp 1, the faction of the name tag's text 230";
    EXPECT_EQ(ariaBase.camp, 1);
    const pk::PlayerBaseInfo bramBase = createAndEnter(bram, "bob", "hunter2", "Bram", 0, 0, 0);
    EXPECT_EQ(bramBase.faction, 0);

    struct Seen {
        TestClient* viewer;
        const pk::PlayerBaseInfo* of;
    };
    for (const Seen& s : {Seen{&bram, &ariaBase}, Seen{&aria, &bramBase}}) {
        SCOPED_TRACE(s.of->name);
        const pk::LookInfoPlayer look = lookOf(*s.viewer, s.of->playerId);
        EXPECT_EQ(look.name, s.of->name);
        // Aria has sex 1 and camp 1, which sets bits 1 and 2, 2 + 4 = 6; Bram has 0 for both,
        // which leaves bits 1 to 3 clear. The cast to unsigned keeps a sign out of the shifts.
        const unsigned bits = static_cast<unsigned>(look.bits);
        EXPECT_EQ((bits >> 1) & 1u, static_cast<unsigned>(s.of->sex)) << "bit 1: the sex";
        EXPECT_EQ((bits >> 2) & 3u, static_cast<unsigned>(s.of->camp)) << "bits 2-3: the camp the hero has";
        EXPECT_EQ(look.faction, s.of->faction);
    }
}

TEST_F(PlayersInView, TheLobbyShowsTheFactionAChangeGaveTheCharacter)
{
    TestClient game;
    // Created in camp 0, so the camp 1 in the second lobby can only come from the change.
    const pk::PlayerBaseInfo base = createAndEnter(game, kAccount, kPassword, "Aria", 0, 0, 0);
    EXPECT_EQ(base.faction, 0);
    pk::U2GS_ChangeFaction change{};
    ASSERT_TRUE(SEND_PK(game, U2GS_ChangeFaction, change));
    pk::U2GS_ChangeFactionResult result{};
    result.result = 1000;
    ASSERT_TRUE(EXPECT_PK(game, U2GS_ChangeFactionResult, result));
    ASSERT_EQ(result.result, 0);
    game.close();

    TestClient again;
    const pk::GS2U_UserPlayerList list = toLobby(again);
    ASSERT_EQ(list.players.size(), 1u);
    EXPECT_EQ(list.players[0].camp, 1) << "the faction by its name, as the name tag shows it";
}

}  // namespace
}  // namespace testserver
