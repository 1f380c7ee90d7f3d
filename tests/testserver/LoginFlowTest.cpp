// The login server and the game server from the first login to the world, and the ways
// each step refuses.
#include <zlib.h>

#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

using LoginFlow = ServerFixture;

// Drives the login server and the game server over client connections of the test's own and checks
// their answers field by field. A connection logs in, asks for the server list and selects a
// server; the answer to the selection is a ticket whose account id and login key a second
// connection presents to the game server, which then serves the lobby and the world. The steps
// depend on that order, because later requests carry ids or keys taken from earlier answers.
// Refusals are provoked by altered credentials or by text commands sent to the server beforehand.
TEST_F(LoginFlow, FromLoginToTheWorld)
{
    // The world is set before anyone connects. The ids 7, 70, 50, 60, 11 and 12 and the name Rook
    // come back in the entry messages decoded below, so a change here has to be made there too.
    ASSERT_TRUE(server.ok("world map=7 mapid=70 x=50 y=60 monster=11 npc=12 player=Rook"));
    TestClient loginConn;
    ASSERT_EQ(login(loginConn), 0);

    const pk::LS2U_GameServerList list = serverList(loginConn);
    ASSERT_EQ(list.servers.size(), 1u);
    EXPECT_EQ(list.servers[0].serverId, "1");
    EXPECT_EQ(list.servers[0].name, "Loopback");

    const pk::LS2U_SelGameServerResult ticket = select(loginConn);
    ASSERT_EQ(ticket.result, 0);
    EXPECT_GT(ticket.accountId, 0);
    EXPECT_EQ(ticket.host, "127.0.0.1");
    EXPECT_EQ(ticket.port, server.gamePort);
    EXPECT_EQ(ticket.loginKey.size(), 32u);
    loginConn.close();

    TestClient game;
    ASSERT_EQ(gameLogin(game, ticket), 0);
    pk::GS2U_UserPlayerList characters;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, characters));
    // The account has no character yet, so the one entry in the next list can only be the
    // character created in between.
    EXPECT_TRUE(characters.players.empty());

    const pk::GS2U_CreatePlayerResult created = create(game, "Aria", 1, 2, 1);
    ASSERT_EQ(created.result, 0);
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, characters));
    ASSERT_EQ(characters.players.size(), 1u);
    // A reference into characters: that list must not be read into again while aria is in use.
    const pk::UserPlayerData& aria = characters.players[0];
    EXPECT_EQ(aria.playerId, created.playerId);
    EXPECT_EQ(aria.name, "Aria");
    EXPECT_EQ(aria.level, 1);
    EXPECT_EQ(aria.job, 2);
    EXPECT_EQ(aria.sex, 1);
    EXPECT_EQ(aria.camp, 1);
    EXPECT_EQ(aria.rename, 0);

    pk::U2GS_SelPlayerEnterGame enter{};
    enter.playerId = created.playerId;
    ASSERT_TRUE(SEND_PK(game, U2GS_SelPlayerEnterGame, enter));
    // The world entry, in this order, ending with the map change: the player variants the
    // hero's set-up reads come before the hero's data.
    const std::vector<int> entry = {
        pk::MSG_GS2U_SelPlayerResult, pk::MSG_GS2U_VariantDataSet, pk::MSG_PlayerBaseInfo, pk::MSG_LookInfoPlayerList,
        pk::MSG_LookInfoMonsterList,  pk::MSG_LookInfoNpcList,     pk::MSG_ChangeMap};
    // The messages are collected raw and decoded afterwards, so that the order check covers all
    // seven, also the variants at index 1, whose body is not decoded. Since next takes whatever
    // arrives, an extra message in between shifts the rest and fails the id check.
    std::vector<Received> got(entry.size());
    for (std::size_t i = 0; i < entry.size(); ++i) {
        ASSERT_TRUE(game.next(got[i]));
        EXPECT_EQ(got[i].id, entry[i]) << "message " << i;
    }
    // Hands back the read function's own success flag. The caller has to pair index and type by
    // hand: got[2] is the hero's data because entry[2] is MSG_PlayerBaseInfo.
    auto decode = [](const Received& r, auto& out, auto read) {
        pk::Reader in(r.body.data(), r.body.data() + r.body.size());
        return read(in, out);
    };
    pk::GS2U_SelPlayerResult selected{};
    ASSERT_TRUE(decode(got[0], selected, pk::ReadGS2U_SelPlayerResult));
    EXPECT_EQ(selected.result, 0);
    pk::PlayerBaseInfo hero;
    ASSERT_TRUE(decode(got[2], hero, pk::ReadPlayerBaseInfo));
    EXPECT_EQ(hero.playerId, created.playerId);
    EXPECT_EQ(hero.name, "Aria");
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.sex, 1);
    EXPECT_EQ(hero.camp, 1);
    EXPECT_GT(hero.maxLife, 0);
    pk::LookInfoPlayerList players;
    ASSERT_TRUE(decode(got[3], players, pk::ReadLookInfoPlayerList));
    // Only Rook is listed: the hero does not appear in its own list of players in view.
    ASSERT_EQ(players.players.size(), 1u);
    EXPECT_EQ(players.players[0].name, "Rook");
    EXPECT_NE(players.players[0].playerId, created.playerId);
    pk::LookInfoMonsterList monsters;
    ASSERT_TRUE(decode(got[4], monsters, pk::ReadLookInfoMonsterList));
    ASSERT_EQ(monsters.monsters.size(), 1u);
    EXPECT_EQ(monsters.monsters[0].monsterDataId, 11);
    pk::LookInfoNpcList npcs;
    ASSERT_TRUE(decode(got[5], npcs, pk::ReadLookInfoNpcList));
    ASSERT_EQ(npcs.npcs.size(), 1u);
    EXPECT_EQ(npcs.npcs[0].npcDataId, 12);
    pk::ChangeMap map{};
    ASSERT_TRUE(decode(got[6], map, pk::ReadChangeMap));
    EXPECT_EQ(map.mapDataId, 7);
    EXPECT_EQ(map.mapId, 70);
    EXPECT_EQ(map.x, 50);
    EXPECT_EQ(map.y, 60);

    // A message the test scripts: the monster leaves the view.
    pk::ActorDisapearList gone;
    // The message names the monster by the id the server gave it in the list, not by the data id
    // 11 of the set-up command.
    gone.actorIds.push_back(monsters.monsters[0].monsterId);
    ASSERT_TRUE(server.ok("send game " + std::to_string(pk::MSG_ActorDisapearList) + " " +
                          bodyHex(gone, pk::SizeOfActorDisapearList, pk::WriteActorDisapearList)));
    pk::ActorDisapearList left;
    ASSERT_TRUE(EXPECT_PK(game, ActorDisapearList, left));
    EXPECT_EQ(left.actorIds, gone.actorIds);

    pk::U2GS_HeartBeat beat{};
    ASSERT_TRUE(SEND_PK(game, U2GS_HeartBeat, beat));
    pk::GS2U_HeartBeatAck ack{};
    EXPECT_TRUE(EXPECT_PK(game, GS2U_HeartBeatAck, ack));

    EXPECT_TRUE(game.stampsInOrder());
    // What the server received is on its output, decoded.
    EXPECT_TRUE(server.shows("U2GS_RequestCreatePlayer id=837 seq=1 name=\"Aria\" camp=1 job=2 sex=1"));
    // The sequence numbers count messages of this connection, the creation being 1 and the entry
    // 2. Another message sent between them would change the text expected here.
    EXPECT_TRUE(server.shows("U2GS_SelPlayerEnterGame id=836 seq=2 playerId=" + std::to_string(created.playerId)));
}

// The rows run against one server and share its state, so their order counts. The scripted -5 is
// set by one row and has to be gone in the next, and a row placed after login-capacity 0 would
// find the server full.
TEST_F(LoginFlow, LoginResultCodes)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    // setup is a command sent before the login, and empty means none. The codes tell an account
    // that does not exist (-1) from a known one with the wrong password (-2).
    struct Case {
        const char* what;
        std::string setup;
        std::string account;
        std::string password;
        int result;
    } cases[] = {
        {"right password", "", kAccount, kPassword, 0},
        {"wrong password", "", kAccount, "correct horse ", -2},
        {"unknown account", "", "carol", kPassword, -1},
        {"empty account", "", "", kPassword, -6},
        {"another account's password", "", "bob", kPassword, -2},
        {"scripted answer", "answer login -5", kAccount, kPassword, -5},
        {"the scripted answer is used once", "", kAccount, kPassword, 0},
        {"full login server", "login-capacity 0", "bob", "hunter2", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.setup.empty()) {
            ASSERT_TRUE(server.ok(c.setup));
        }
        // A fresh connection for each row, so that no row logs in on a connection that was already
        // answered.
        TestClient conn;
        EXPECT_EQ(login(conn, c.account, c.password), c.result);
    }
}

// With room for one, first takes the place and second gets -4. The refused second is still open
// when third logs in, which shows that a refused connection takes no place.
TEST_F(LoginFlow, LoginServerFullCountsLoggedInConnections)
{
    ASSERT_TRUE(server.ok("login-capacity 1"));
    TestClient first, second, third;
    ASSERT_EQ(login(first), 0);
    EXPECT_EQ(login(second), -4);
    first.close();
    // The server has to notice the close before third logs in, or the place would still count as
    // taken; this line of output is the sign of it.
    ASSERT_TRUE(server.shows("closed login"));
    EXPECT_EQ(login(third), 0);
}

TEST_F(LoginFlow, PasswordOfTheCompressedChannelLogin)
{
    // The one channel whose account and SDK value travel zlib-compressed.
    auto squeeze = [](const std::string& text) {
        // compress takes the room available in size and writes back the length it used. Without
        // the resize the string would keep its trailing zero bytes up to 256.
        std::string out(256, '\0');
        uLongf size = out.size();
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
        out.resize(size);
        return out;
    };
    TestClient conn;
    connectLogin(conn);
    pk::U2LS_Login_PeLmo request;
    request.account = squeeze(kAccount);
    request.token1 = squeeze(kPassword);
    request.code = 165;
    ASSERT_TRUE(SEND_PK(conn, U2LS_Login_PeLmo, request));
    pk::LS2U_LoginResult result{};
    ASSERT_TRUE(EXPECT_PK(conn, LS2U_LoginResult, result));
    EXPECT_EQ(result.result, 0);
}

TEST_F(LoginFlow, ServerListAndChoiceNeedALogin)
{
    TestClient conn;
    connectLogin(conn);
    pk::U2LS_RequestGameServerList ask{};
    ASSERT_TRUE(SEND_PK(conn, U2LS_RequestGameServerList, ask));
    pk::U2LS_RequestSelGameServer choice;
    choice.serverId = "1";
    ASSERT_TRUE(SEND_PK(conn, U2LS_RequestSelGameServer, choice));
    // Both are left unanswered: the next message is the answer to the login after them.
    ASSERT_TRUE(SEND_PK(conn, U2LS_Login_Orvik, loginRequest(kAccount, kPassword)));
    // Read with next and not with EXPECT_PK, which passes over other messages on its way to the
    // one named: an unwanted answer to the first two requests would go unseen.
    Received next;
    ASSERT_TRUE(conn.next(next));
    EXPECT_EQ(next.id, pk::MSG_LS2U_LoginResult);
    EXPECT_TRUE(server.shows("ignored login"));
}

TEST_F(LoginFlow, ServerChoiceAnswers)
{
    ASSERT_TRUE(server.ok("server 1 North status=1 recommended=1 ranking=5"));
    // result=-2 is what choosing this server answers. Server 1 has no such option and accepts with
    // 0.
    ASSERT_TRUE(server.ok("server 2 South new=1 result=-2"));
    TestClient conn;
    ASSERT_EQ(login(conn), 0);
    const pk::LS2U_GameServerList list = serverList(conn);
    ASSERT_EQ(list.servers.size(), 2u);  // the configured list replaces the default one
    EXPECT_EQ(list.servers[0].name, "North");
    EXPECT_EQ(list.servers[0].status, 1);
    EXPECT_EQ(list.servers[0].recommended, 1);
    EXPECT_EQ(list.servers[0].ranking, 5);
    EXPECT_EQ(list.servers[1].isNew, 1);

    const pk::LS2U_SelGameServerResult closed = select(conn, "2");
    EXPECT_EQ(closed.result, -2);
    // A refused choice carries no key, so there is nothing to present to a game server.
    EXPECT_TRUE(closed.loginKey.empty());
    // An id that is not in the list gives -1, apart from the -2 set for server 2.
    EXPECT_EQ(select(conn, "9").result, -1);
    EXPECT_EQ(select(conn, "1").result, 0);  // the list stays open for another choice
}

TEST_F(LoginFlow, GameServerRefusesLogins)
{
    TestClient conn;
    ASSERT_EQ(login(conn), 0);
    const pk::LS2U_SelGameServerResult ticket = select(conn);
    ASSERT_EQ(ticket.result, 0);

    pk::LS2U_SelGameServerResult forged = ticket;
    // Picks a character sure to differ: '0' becomes '1' and anything else becomes '0'. The key
    // keeps its length and is wrong in one place only.
    forged.loginKey[0] = forged.loginKey[0] == '0' ? '1' : '0';
    TestClient game1;
    EXPECT_EQ(gameLogin(game1, forged), -1);
    // Starts again from the real ticket, so that this time the key is right and only the account
    // id is wrong.
    forged = ticket;
    forged.accountId += 1;
    TestClient game2;
    EXPECT_EQ(gameLogin(game2, forged), -1);

    // Overrides a login that would pass, and for one attempt only: the same ticket gets -3 here
    // and 0 right after.
    ASSERT_TRUE(server.ok("answer game-login -3"));
    TestClient game3;
    EXPECT_EQ(gameLogin(game3, ticket), -3);
    TestClient game4;
    EXPECT_EQ(gameLogin(game4, ticket), 0);  // the key stays good after a refused attempt
}

// Both connections log in with the same default account. The newcomer is let in and the older
// connection is the one dropped.
TEST_F(LoginFlow, ANewGameLoginReplacesTheOldConnection)
{
    TestClient first;
    toLobby(first);
    TestClient second;
    toLobby(second);
    EXPECT_TRUE(first.closedByServer());
    EXPECT_TRUE(server.shows("replaced by a new login"));
}

// The key handed out with the server choice also stands in for the password on the login server,
// after the connection that got it has closed. Acceptance and refusal come as different messages,
// so the two halves read different types.
TEST_F(LoginFlow, ReloginWithTheLastKey)
{
    TestClient conn;
    ASSERT_EQ(login(conn), 0);
    const pk::LS2U_SelGameServerResult ticket = select(conn);
    conn.close();

    TestClient again;
    connectLogin(again);
    relogin(again, ticket.accountId, ticket.loginKey);
    pk::LS2U_LoginResult accepted{};
    ASSERT_TRUE(EXPECT_PK(again, LS2U_LoginResult, accepted));
    EXPECT_EQ(accepted.result, 0);

    TestClient stranger;
    connectLogin(stranger);
    // The account exists and the key has the usual 32 characters, so only the key's content can be
    // the ground for the refusal.
    relogin(stranger, ticket.accountId, std::string(32, 'f'));
    pk::U2LS_Disconnection_Login_Result refused{};
    ASSERT_TRUE(EXPECT_PK(stranger, U2LS_Disconnection_Login_Result, refused));
    EXPECT_EQ(refused.result, -1);
}

}  // namespace
}  // namespace testserver
