// The play-mode server with one account, and the steps of a login as the client takes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "netsupport/PlayServer.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "testserver/TestClient.h"
#include "tools/wire/Wire.h"

namespace testserver {

inline const std::string kAccount = "alice";
inline const std::string kPassword = "correct horse";

// The channel login request of platform ids 1 and 3: the account, the channel's code, the
// SDK's text (here the password) and the tail.
inline pk::U2LS_Login_Orvik loginRequest(const std::string& account, const std::string& password)
{
    pk::U2LS_Login_Orvik r;
    r.account = account;
    r.code = 111;
    r.token1 = password;
    r.tail1 = 1;
    r.appVersion = 100;
    r.tail3 = 1;
    r.tail4 = 1;
    return r;
}

// The frame of a channel login request, as the client's sender writes it.
inline std::string loginFrame(int seq = 0)
{
    const pk::U2LS_Login_Orvik r = loginRequest(kAccount, kPassword);
    std::string body(pk::SizeOfU2LS_Login_Orvik(r), '\0');
    char* out = body.data();
    pk::WriteU2LS_Login_Orvik(out, r);
    return wire::frame(pk::MSG_U2LS_Login_Orvik, seq, body);
}

// A message body as hex text, for the server's "send" command.
template <class T>
std::string bodyHex(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    std::string body(size(msg), '\0');
    char* out = body.data();
    write(out, msg);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : body) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The server and the login steps over a fixture of the test's choice (the
// client's toolkit, say); its set-up runs first.
template <class Base>
class ServerFixtureOn : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(server.start(storePath()));
        ASSERT_TRUE(server.ok("account " + kAccount + " " + kPassword));
    }

    // ":memory:" unless a test needs the store on disk.
    virtual std::string storePath() { return ":memory:"; }

    // Connects to the login server and reads its greeting.
    void connectLogin(TestClient& c)
    {
        ASSERT_TRUE(c.connect(server.loginPort));
        pk::LS2U_ServerInfo info;
        ASSERT_TRUE(EXPECT_PK(c, LS2U_ServerInfo, info));
        EXPECT_EQ(info.clientIp, "127.0.0.1");
    }

    // A channel login on a fresh login connection; the result code.
    int login(TestClient& c, const std::string& account = kAccount, const std::string& password = kPassword)
    {
        connectLogin(c);
        EXPECT_TRUE(SEND_PK(c, U2LS_Login_Orvik, loginRequest(account, password)));
        pk::LS2U_LoginResult result{};
        if (!EXPECT_PK(c, LS2U_LoginResult, result))
            return 1000;
        return result.result;
    }

    // Chooses a game server after a login; the login server's answer.
    pk::LS2U_SelGameServerResult select(TestClient& c, const std::string& serverId = "1")
    {
        pk::U2LS_RequestSelGameServer choice;
        choice.serverId = serverId;
        EXPECT_TRUE(SEND_PK(c, U2LS_RequestSelGameServer, choice));
        pk::LS2U_SelGameServerResult answer;
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(c, LS2U_SelGameServerResult, answer));
        return answer;
    }

    // The server list after a login.
    pk::LS2U_GameServerList serverList(TestClient& c)
    {
        pk::U2LS_RequestGameServerList ask{};
        EXPECT_TRUE(SEND_PK(c, U2LS_RequestGameServerList, ask));
        pk::LS2U_GameServerList list;
        EXPECT_TRUE(EXPECT_PK(c, LS2U_GameServerList, list));
        return list;
    }

    // Sends the re-login of a lost connection with an account id and login key.
    void relogin(TestClient& c, std::int64_t accountId, const std::string& key)
    {
        pk::U2LS_Disconnection_Login request;
        request.accountId = accountId;
        request.loginKey = key;
        EXPECT_TRUE(SEND_PK(c, U2LS_Disconnection_Login, request));
    }

    // Connects to the game server and sends the game login with the login server's answer.
    void startGameLogin(TestClient& game, const pk::LS2U_SelGameServerResult& ticket)
    {
        ASSERT_TRUE(game.connect(ticket.port));
        pk::U2GS_RequestLogin request;
        request.accountId = ticket.accountId;
        request.loginKey = ticket.loginKey;
        request.mode = 3;
        ASSERT_TRUE(SEND_PK(game, U2GS_RequestLogin, request));
    }

    // The game login; GS2U_LoginResult's code (queue places, when any, are skipped).
    int gameLogin(TestClient& game, const pk::LS2U_SelGameServerResult& ticket)
    {
        startGameLogin(game, ticket);
        pk::GS2U_LoginResult result{};
        result.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_LoginResult, result));
        return result.result;
    }

    // The whole way to the character lobby; the character list.
    pk::GS2U_UserPlayerList toLobby(TestClient& game, const std::string& account = kAccount,
                                    const std::string& password = kPassword)
    {
        TestClient loginConn;
        pk::GS2U_UserPlayerList list;
        EXPECT_EQ(login(loginConn, account, password), 0);
        const pk::LS2U_SelGameServerResult ticket = select(loginConn);
        EXPECT_EQ(ticket.result, 0);
        loginConn.close();  // the client moves its one socket to the game server
        EXPECT_EQ(gameLogin(game, ticket), 0);
        EXPECT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, list));
        return list;
    }

    pk::GS2U_CreatePlayerResult create(TestClient& game, const std::string& name, int camp = 0, int job = 0,
                                       int sex = 0)
    {
        pk::U2GS_RequestCreatePlayer request;
        request.name = name;
        request.camp = static_cast<std::int8_t>(camp);
        request.job = static_cast<std::int8_t>(job);
        request.sex = static_cast<std::int8_t>(sex);
        EXPECT_TRUE(SEND_PK(game, U2GS_RequestCreatePlayer, request));
        pk::GS2U_CreatePlayerResult result{};
        result.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_CreatePlayerResult, result));
        return result;
    }

    netsupport::PlayServer server;
};

using ServerFixture = ServerFixtureOn<::testing::Test>;

}  // namespace testserver
