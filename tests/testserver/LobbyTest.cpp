// The game server's login queue and character lobby.
#include "testserver/ServerFixture.h"

#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "support/WorldEntry.h"

namespace testserver {
namespace {

using Lobby = ServerFixture;

// Tests of the login queue. The commands game-capacity and crowd set up a full game before the
// test's clients arrive, ticket() gets what a game login needs, and place() reads the position the
// server reports.
class QueueTest : public ServerFixture {
protected:
    // The login connection lives only for this call; the returned result is then passed to
    // startGameLogin() on a separate game connection.
    pk::LS2U_SelGameServerResult ticket(const std::string& account, const std::string& password)
    {
        TestClient conn;
        EXPECT_EQ(login(conn, account, password), 0);
        return select(conn);
    }
    int place(TestClient& game)
    {
        pk::GS2U_LoginQueueResult q{};
        // Place 0 is a real answer, the one that ends the queue, so the preset has to be something
        // else.
        q.place = -1;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_LoginQueueResult, q));
        return q.place;
    }
};

TEST_F(QueueTest, PlacesCountDownToTheLobby)
{
    ASSERT_TRUE(server.ok("game-capacity 1"));
    ASSERT_TRUE(server.ok("crowd 3"));  // one in the game, two waiting
    TestClient game;
    startGameLogin(game, ticket(kAccount, kPassword));
    EXPECT_EQ(place(game), 3);
    // Each leave frees one place and moves the queue by one, from 3 to 2 and then to 1.
    for (int expected : {2, 1}) {
        ASSERT_TRUE(server.ok("leave"));
        EXPECT_EQ(place(game), expected);
    }
    ASSERT_TRUE(server.ok("leave"));
    // Place 0 ends the queue; the login result and the character list follow.
    Received r;
    std::vector<int> ids;
    // Takes the next three packets whatever they are, so the comparison checks their order and
    // that nothing comes between them.
    for (int i = 0; i < 3 && game.next(r); ++i)
        ids.push_back(r.id);
    EXPECT_EQ(ids,
              (std::vector<int>{pk::MSG_GS2U_LoginQueueResult, pk::MSG_GS2U_LoginResult, pk::MSG_GS2U_UserPlayerList}));
}

TEST_F(QueueTest, TheTimedStepLetsOnePlayerInAtATime)
{
    ASSERT_TRUE(server.ok("game-capacity 1"));
    ASSERT_TRUE(server.ok("crowd 3"));
    TestClient game;
    startGameLogin(game, ticket(kAccount, kPassword));
    EXPECT_EQ(place(game), 3);
    // One command is enough for all the steps: the places fall 2, 1, 0 with no leave command
    // given.
    ASSERT_TRUE(server.ok("queue-step 20"));
    EXPECT_EQ(place(game), 2);
    EXPECT_EQ(place(game), 1);
    EXPECT_EQ(place(game), 0);
    pk::GS2U_LoginResult result{};
    result.result = 1000;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_LoginResult, result));
    EXPECT_EQ(result.result, 0);
}

// The crowd of one fills the only place in the game, so the first client waits at 1 and the second
// at 2. When the first closes, the second moves up although nobody has left the game; only the
// leave command then lets it in.
TEST_F(QueueTest, CancelLeavesTheQueueAndMovesTheOthersUp)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("game-capacity 1"));
    ASSERT_TRUE(server.ok("crowd 1"));
    TestClient first, second;
    startGameLogin(first, ticket(kAccount, kPassword));
    EXPECT_EQ(place(first), 1);
    startGameLogin(second, ticket("bob", "hunter2"));
    EXPECT_EQ(place(second), 2);

    first.close();  // the cancel button: the client closes the game connection
    EXPECT_EQ(place(second), 1);
    EXPECT_TRUE(server.shows("closed game"));

    ASSERT_TRUE(server.ok("leave"));
    EXPECT_EQ(place(second), 0);
    pk::GS2U_UserPlayerList list;
    EXPECT_TRUE(EXPECT_PK(second, GS2U_UserPlayerList, list));
}

TEST_F(QueueTest, APlayerLeavingTheGameLetsTheFirstWaitingIn)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("game-capacity 1"));
    TestClient inside, waiting;
    // No crowd here: a real client that has reached the lobby already takes up the single place.
    toLobby(inside);
    startGameLogin(waiting, ticket("bob", "hunter2"));
    EXPECT_EQ(place(waiting), 1);
    // Closing the connection must free the place without any control command.
    inside.close();
    EXPECT_EQ(place(waiting), 0);
}

TEST_F(Lobby, CharacterNameChecks)
{
    // Raised so that the accepted names below, together with Aria, never run into the limit on
    // characters.
    ASSERT_TRUE(server.ok("max-characters 20"));
    ASSERT_TRUE(server.ok("forbid dragon"));
    TestClient game;
    toLobby(game);
    // This one must exist first, as the two "taken" cases compare against it.
    ASSERT_EQ(create(game, "Aria").result, 0);
    // Five Chinese characters take 15 bytes in UTF-8 and are accepted, while 15 ASCII letters are
    // too long, so the limit does not count bytes. In the malformed case a lead byte has no
    // continuation byte after it; the overlong case spells a slash in two bytes. The added
    // forbidden word is found inside a name and in another case, and "admin" is refused without
    // having been added.
    struct Case {
        const char* what;
        std::string name;
        int result;
    } cases[] = {
        {"taken", "Aria", -1},
        {"taken in another case", "ARIA", -1},
        {"too long", "Abcdefghijklmno", -3},  // 15 characters
        {"longest", "Abcdefghijklmn", 0},     // 14 characters
        {"too short", "A", -3},
        {"markup", "a<b>c", -2},
        {"a space", "two words", -2},
        {"ends in _ and digits", "abc_123", -2},
        {"_ and not only digits", "abc_12x", 0},
        {"a forbidden word", "xxDragonxx", -2},
        {"a default forbidden word", "theAdmin", -2},
        {"five Chinese characters", "\xe9\xbe\x99\xe9\xbe\x99\xe9\xbe\x99\xe9\xbe\x99\xe9\xbe\x99", 0},
        {"malformed UTF-8", "ab\xc3", -2},
        {"an overlong form", "ab\xc0\xafxy", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(create(game, c.name).result, c.result);
        // An accepted name is also followed by a character list.
        if (c.result == 0) {
            pk::GS2U_UserPlayerList list;
            EXPECT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, list));
        }
    }
}

// The three numbers passed to create() are camp, class and sex, and each refused call has just one
// of them out of range. The accepted call uses the highest allowed values, 1, 3 and 1. It reuses
// the name "Hero" under a limit of one character, so the refusals must have used up neither the
// name nor the place.
TEST_F(Lobby, CreationLimitsAndChoices)
{
    ASSERT_TRUE(server.ok("max-characters 1"));
    TestClient game;
    toLobby(game);
    EXPECT_EQ(create(game, "Hero", 0, 4, 0).result, -4);  // classes are 0 to 3
    EXPECT_EQ(create(game, "Hero", 0, 0, 2).result, -4);  // sex is 0 or 1
    EXPECT_EQ(create(game, "Hero", 2, 0, 0).result, -4);  // camps are 0 and 1
    EXPECT_EQ(create(game, "Hero", 1, 3, 1).result, 0);
    EXPECT_EQ(create(game, "Second").result, -4);  // the account is full
}

TEST_F(Lobby, DeleteRenameAndEnterOnlyOwnCharacters)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character bob Bobby"));
    // Only this character carries the mark that allows a rename; Fixed is there to show the
    // refusal without it.
    ASSERT_TRUE(server.ok("character alice Alix rename=1"));
    ASSERT_TRUE(server.ok("character alice Fixed"));
    TestClient game;
    const pk::GS2U_UserPlayerList list = toLobby(game);
    ASSERT_EQ(list.players.size(), 2u);
    // The list is expected in order of creation, Alix before Fixed, which the checks of the rename
    // marks confirm.
    const pk::UserPlayerData alix = list.players[0];
    const pk::UserPlayerData fixed = list.players[1];
    EXPECT_EQ(alix.rename, 1);
    EXPECT_EQ(fixed.rename, 0);

    // Bobby is bob's: its id comes from bob's own lobby.
    TestClient bobGame;
    const pk::GS2U_UserPlayerList bobs = toLobby(bobGame, "bob", "hunter2");
    ASSERT_EQ(bobs.players.size(), 1u);
    const std::int64_t bobby = bobs.players[0].playerId;

    // Delete, enter and rename are each tried with bob's character id from alice's connection, and
    // each has its own refusal: -2, -1 and -4.
    pk::U2GS_RequestDeletePlayer del{};
    del.playerId = bobby;
    ASSERT_TRUE(SEND_PK(game, U2GS_RequestDeletePlayer, del));
    pk::GS2U_DeletePlayerResult deleted{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_DeletePlayerResult, deleted));
    EXPECT_EQ(deleted.playerId, bobby);
    EXPECT_EQ(deleted.result, -2);

    pk::U2GS_SelPlayerEnterGame enter{};
    enter.playerId = bobby;
    ASSERT_TRUE(SEND_PK(game, U2GS_SelPlayerEnterGame, enter));
    pk::GS2U_SelPlayerResult entered{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_SelPlayerResult, entered));
    EXPECT_EQ(entered.result, -1);

    // Sends one rename and returns its result. The 1000 is there because 0 means success.
    auto rename = [&](std::int64_t id, const std::string& name) {
        pk::U2GS_ChangePlayerName request;
        request.playerId = id;
        request.name = name;
        EXPECT_TRUE(SEND_PK(game, U2GS_ChangePlayerName, request));
        pk::GS2U_ChangePlayerNameResult result{};
        result.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_ChangePlayerNameResult, result));
        return result.result;
    };
    EXPECT_EQ(rename(fixed.playerId, "Fresh"), -4);  // not marked renamable
    EXPECT_EQ(rename(bobby, "Fresh"), -4);           // not this account's
    // Bobby belongs to another account, so names are unique across accounts and not just within
    // one.
    EXPECT_EQ(rename(alix.playerId, "Bobby"), -1);   // taken
    EXPECT_EQ(rename(alix.playerId, "x"), -3);
    // The refused attempts before this must not have used up the mark, or this rename would fail.
    EXPECT_EQ(rename(alix.playerId, "Alixandra"), 0);
    // A granted rename is followed by a new list, which must show both the new name and the mark
    // cleared.
    pk::GS2U_UserPlayerList renamed;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, renamed));
    ASSERT_EQ(renamed.players.size(), 2u);
    EXPECT_EQ(renamed.players[0].name, "Alixandra");
    EXPECT_EQ(renamed.players[0].rename, 0);
    EXPECT_EQ(rename(alix.playerId, "Again"), -4);  // one rename per mark

    del.playerId = fixed.playerId;
    ASSERT_TRUE(SEND_PK(game, U2GS_RequestDeletePlayer, del));
    // The record still holds -2 from the refusal above, so the 0 below can only come from this
    // answer.
    ASSERT_TRUE(EXPECT_PK(game, GS2U_DeletePlayerResult, deleted));
    EXPECT_EQ(deleted.result, 0);
    pk::GS2U_UserPlayerList after;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, after));
    ASSERT_EQ(after.players.size(), 1u);
    EXPECT_EQ(after.players[0].name, "Alixandra");
}

TEST_F(Lobby, LobbyRequestsNeedTheGameLogin)
{
    TestClient game;
    // Connects without a game login, so the creation request comes from a connection that belongs
    // to no account.
    ASSERT_TRUE(game.connect(server.gamePort));
    pk::U2GS_RequestCreatePlayer create;
    create.name = "Sneaky";
    ASSERT_TRUE(SEND_PK(game, U2GS_RequestCreatePlayer, create));
    // Waiting for this log line makes sure the request was handled before the character list is
    // checked.
    ASSERT_TRUE(server.shows("ignored game"));
    TestClient other;
    EXPECT_TRUE(toLobby(other).players.empty());  // nothing was created
}

TEST_F(Lobby, FactionChangeHasACooldown)
{
    ASSERT_TRUE(server.ok("character alice Aria"));
    TestClient game;
    const pk::GS2U_UserPlayerList list = toLobby(game);
    ASSERT_EQ(list.players.size(), 1u);
    ASSERT_NE(worldentry::enterWithFirstCharacter(game, list), 0);

    pk::U2GS_ChangeFaction change{};
    ASSERT_TRUE(SEND_PK(game, U2GS_ChangeFaction, change));
    pk::U2GS_ChangeFactionResult result{};
    ASSERT_TRUE(EXPECT_PK(game, U2GS_ChangeFactionResult, result));
    EXPECT_EQ(result.result, 0);
    ASSERT_TRUE(SEND_PK(game, U2GS_ChangeFaction, change));
    // The record is reused with 0 from the first change, so the 2 must come from the second
    // answer.
    ASSERT_TRUE(EXPECT_PK(game, U2GS_ChangeFactionResult, result));
    EXPECT_EQ(result.result, 2);
    // The second request follows at once, so nearly the whole cooldown of 86400 must remain; the
    // lower bound leaves slack for a slow run.
    EXPECT_GT(result.cooldown, 86000);
    EXPECT_LE(result.cooldown, 86400);
}

TEST_F(Lobby, PhoneBindingTakesTheCodeIssuedForTheNumber)
{
    ASSERT_TRUE(server.ok("character alice Aria"));
    // Fixes the code in advance, so the test knows it without having to receive it.
    ASSERT_TRUE(server.ok("phone-code Qw3rty12"));
    TestClient game;
    const pk::GS2U_UserPlayerList list = toLobby(game);
    ASSERT_EQ(list.players.size(), 1u);
    // Asks for a code for one number: 0 means issued, 1 a number of the wrong form, and 3 that a
    // phone is already bound.
    auto ask = [&](const std::string& phone) {
        pk::BoundPhoneRequestCodeRequest request;
        request.phone = phone;
        EXPECT_TRUE(SEND_PK(game, BoundPhoneRequestCodeRequest, request));
        pk::BoundPhoneRequestCodeResult result{};
        result.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, BoundPhoneRequestCodeResult, result));
        return result.result;
    };
    // Tries to bind with a code: 4 means none was issued for that number, 5 a wrong code, and 3
    // that a phone is already bound.
    auto bind = [&](const std::string& phone, const std::string& code) {
        pk::BoundPhoneBoundCodeRequest request;
        request.phone = phone;
        request.code = code;
        EXPECT_TRUE(SEND_PK(game, BoundPhoneBoundCodeRequest, request));
        pk::BoundPhoneBoundCodeResult result{};
        result.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, BoundPhoneBoundCodeResult, result));
        return result.result;
    };
    pk::BoundPhoneRequestCodeRequest early;
    early.phone = "13800138000";
    // Sent from the lobby, this request gets no answer, so the server's log line is what shows
    // that it was dropped.
    ASSERT_TRUE(SEND_PK(game, BoundPhoneRequestCodeRequest, early));
    ASSERT_TRUE(server.shows("ignored game")) << "only in the world";

    ASSERT_NE(worldentry::enterWithFirstCharacter(game, list), 0);

    // The code is the right one, so the refusal also shows that the ignored request from the lobby
    // issued nothing.
    EXPECT_EQ(bind("13800138000", "Qw3rty12"), 4) << "no code was issued";
    EXPECT_EQ(ask("1380013800"), 1) << "10 digits";
    EXPECT_EQ(ask("1380013800x"), 1);
    EXPECT_EQ(ask("13800138000"), 0);
    EXPECT_EQ(bind("13900139000", "Qw3rty12"), 4) << "the code was for another number";
    // Differs only in the case of one letter, so codes are compared exactly. The wrong try does
    // not use up the issued code: the next line binds with no new request.
    EXPECT_EQ(bind("13800138000", "qw3rty12"), 5);
    EXPECT_EQ(bind("13800138000", "Qw3rty12"), 0);
    EXPECT_EQ(ask("13800138000"), 3) << "bound already";
    EXPECT_EQ(bind("13800138000", "Qw3rty12"), 3);
    // Checked last, after the code has been set, issued, mistyped and accepted, so that each of
    // these steps had its chance to log it.
    EXPECT_FALSE(server.saw("Qw3rty12")) << "the code never reaches the log";
}

}  // namespace
}  // namespace testserver
