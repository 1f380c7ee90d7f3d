// Both servers refuse frames they cannot read and go on serving the other clients.
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

using BadInput = ServerFixture;

// The four bytes of a number as the wire code writes them, for frame lengths set by hand that do
// not match what follows.
std::string u32(std::uint32_t v)
{
    std::string s;
    wire::putU32(s, v);
    return s;
}

// Two good clients are opened before the bad ones and used again after them, which shows that each
// refusal ended only the connection it came from.
TEST_F(BadInput, MalformedFramesCloseOnlyTheirConnection)
{
    // A client in the middle of a frame, and one logged in: both must stay served.
    TestClient halfway;
    connectLogin(halfway);
    const std::string request = loginFrame();
    // Three bytes are less than the four-byte length field, so the server has to keep an
    // unfinished length while it refuses the others.
    ASSERT_TRUE(halfway.sendRaw(request.substr(0, 3)));
    TestClient steady;
    ASSERT_EQ(login(steady), 0);

    // The flag picks the port and the expected log text. Bodies with zero bytes give their size,
    // as a plain literal would end at the first zero. The string length 0a 00 reads as 10 with
    // only three bytes behind it; its literal is split because "\x00abc" would be taken as one
    // long hex escape. The count ff 7f reads as 32767 with nothing after it.
    struct Case {
        const char* what;
        bool game;
        std::string bytes;
    } cases[] = {
        {"length below the head", false, u32(3) + std::string(2, '\0')},
        {"length zero", false, u32(0) + std::string(2, '\0')},
        {"a huge length", false, u32(0x7FFFFFFF) + std::string(2, '\0')},
        {"the compressed bit", false, u32(0x8000000A) + std::string(6, '\0')},
        {"one byte over the frame limit", true, u32(65537) + std::string(2, '\0')},
        {"an unknown id", false, wire::frame(999, 0)},
        {"a record number", false, wire::frame(pk::MSG_LS2U_GameServerList - 1, 0, std::string(15, '\0'))},
        {"a string longer than the body", false,
         wire::frame(pk::MSG_U2LS_RequestSelGameServer, 0,
                     std::string("\x0a\x00"
                                 "abc",
                                 5))},
        {"a negative string length", false,
         wire::frame(pk::MSG_U2LS_RequestSelGameServer, 0, std::string("\xff\xff", 2))},
        {"a login cut after the account", false,
         wire::frame(pk::MSG_U2LS_Login_Orvik, 0,
                     std::string("\x05\x00"
                                 "alice",
                                 7))},
        {"a game login without its key", true, wire::frame(pk::MSG_U2GS_RequestLogin, 0, std::string(8, '\x01'))},
        {"a vector count past the body", true,
         wire::frame(pk::MSG_PlayerMoveTo, 0, std::string("\x01\x00\x02\x00\xff\x7f", 6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestClient bad;
        // Each case needs a new connection, since the server closes the one it refuses.
        ASSERT_TRUE(bad.connect(c.game ? server.gamePort : server.loginPort));
        ASSERT_TRUE(bad.sendRaw(c.bytes));
        EXPECT_TRUE(bad.closedByServer());
        EXPECT_TRUE(server.waitForText("refused " + std::string(c.game ? "game" : "login")));
    }

    // The logged-in client goes on, and the halfway frame completes.
    EXPECT_EQ(serverList(steady).servers.size(), 1u);
    // The rest starts at byte 3, just where the first part stopped, so the two make one whole
    // login frame.
    ASSERT_TRUE(halfway.sendRaw(request.substr(3)));
    pk::LS2U_LoginResult result{};
    // Success is 0, so the field starts at 100: a 0 afterwards can only have come from the reply.
    result.result = 100;
    ASSERT_TRUE(EXPECT_PK(halfway, LS2U_LoginResult, result));
    EXPECT_EQ(result.result, 0);
}

TEST_F(BadInput, FramesSplitAnywhereAndRunsOfFramesAreRead)
{
    TestClient conn;
    connectLogin(conn);
    const std::string bytes = loginFrame(0) + wire::frame(pk::MSG_U2LS_RequestGameServerList, 1, std::string(4, '\0'));
    // Each byte goes in a send of its own, so lengths, heads and bodies can all arrive in pieces,
    // and the second frame starts right after the first one's last byte.
    for (char b : bytes)
        ASSERT_TRUE(conn.sendRaw(std::string(1, b)));
    pk::LS2U_LoginResult result{};
    result.result = 100;
    ASSERT_TRUE(EXPECT_PK(conn, LS2U_LoginResult, result));
    EXPECT_EQ(result.result, 0);
    pk::LS2U_GameServerList list;
    EXPECT_TRUE(EXPECT_PK(conn, LS2U_GameServerList, list));
}

TEST_F(BadInput, AMessageForTheOtherServerIsReportedNotAnswered)
{
    TestClient conn;
    connectLogin(conn);
    pk::U2GS_RequestLogin wrongPlace;
    wrongPlace.accountId = 1;
    wrongPlace.loginKey = "x";
    ASSERT_TRUE(SEND_PK(conn, U2GS_RequestLogin, wrongPlace));
    // A valid login follows the misplaced message on the same connection. Its result must be the
    // first thing received: an answer to the earlier message would come before it, and a closed
    // connection would bring nothing.
    ASSERT_TRUE(SEND_PK(conn, U2LS_Login_Orvik, loginRequest(kAccount, kPassword)));
    Received next;
    ASSERT_TRUE(conn.next(next));
    EXPECT_EQ(next.id, pk::MSG_LS2U_LoginResult);
    EXPECT_TRUE(server.shows("recv login"));
}

}  // namespace
}  // namespace testserver
