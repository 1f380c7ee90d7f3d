// The login server: channel logins against the account store, the game-server list, the
// choice of a game server with its login key, and the re-login with that key.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <zlib.h>

#include "PlayServer.h"
#include "protocol/pk_login.h"

namespace {

// LS2U_LoginResult codes.
constexpr std::int8_t kLoginOk = 0;
constexpr std::int8_t kUnknownAccount = -1;
constexpr std::int8_t kWrongPassword = -2;
constexpr std::int8_t kLoginServerFull = -4;
constexpr std::int8_t kEmptyAccount = -6;
// U2LS_Disconnection_Login_Result codes: give up, or try again later.
constexpr std::int8_t kReloginRefused = -1;
constexpr std::int8_t kReloginLater = 0;
// LS2U_SelGameServerResult code for a server id the list does not hold.
constexpr std::int32_t kUnknownServer = -1;

// A channel request's password: its first SDK token (requests without one have none).
template <class T>
std::string passwordOf(const T& request)
{
    // The test is settled at compile time for each request type, so one template serves the
    // messages with a token1 and those without it.
    if constexpr (requires { request.token1; })
        return request.token1;
    else
        return {};
}

// One compressed value of U2LS_Login_PeLmo; empty when it does not inflate.
std::string inflated(const std::string& z)
{
    // The buffer is also the limit: a value that would inflate to more than 1024 bytes makes
    // uncompress fail, as damaged input does, and both come back empty. An empty account is then
    // answered with kEmptyAccount in channelLogin.
    std::string out(1024, '\0');
    // This goes in as the room available and comes back as the bytes written, to which the string
    // is cut below.
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.data()),
                   static_cast<uLong>(z.size())) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

}  // namespace

// acceptOn calls this once for each new login connection, before a frame of it is read. If
// getpeername fails, the address stays the empty string and the message still goes out.
void PlayServer::onLoginConnected(Conn& c)
{
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    char address[INET_ADDRSTRLEN] = "";
    if (getpeername(c.fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0)
        inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    pk::LS2U_ServerInfo info;
    info.loginServerId = loginServerId_;
    info.clientIp = address;
    SEND(c, LS2U_ServerInfo, info);
}

// Makes one case of the switch below: the name is pasted into both the message id and the reader's
// name, so a new channel needs both in the protocol header. It uses c and in of the function
// around it.
#define CHANNEL_LOGIN(Name)                                                                                            \
    case pk::MSG_##Name:                                                                                               \
        take(in, pk::Read##Name, [&](const auto& m) { channelLogin(c, m.account, passwordOf(m)); });                   \
        break;

// onFrame has decoded the body once before it calls this, and hands over a fresh reader at the
// start of the body. A login must come first on a connection: the list and the server choice are
// ignored until accountId is set.
void PlayServer::onLoginMessage(Conn& c, int id, pk::Reader& in)
{
    switch (id) {
        CHANNEL_LOGIN(U2LS_Login_Zyq)
        CHANNEL_LOGIN(U2LS_Login_Jorv)
        CHANNEL_LOGIN(U2LS_Login_Quillet)
        CHANNEL_LOGIN(U2LS_Login_Orvik)
        CHANNEL_LOGIN(U2LS_Login_Fenlo)
        CHANNEL_LOGIN(U2LS_Login_Tesma)
        CHANNEL_LOGIN(U2LS_Login_Brunn)
        CHANNEL_LOGIN(U2LS_Login_KELTO)
        CHANNEL_LOGIN(U2LS_Login_Halcor)
        CHANNEL_LOGIN(U2LS_Login_Nuvet)
        CHANNEL_LOGIN(U2LS_Login_Dremos)
        CHANNEL_LOGIN(U2LS_Login_VORN)
        CHANNEL_LOGIN(U2LS_Login_Pimbra)
        CHANNEL_LOGIN(U2LS_Login_Sorvil)
        CHANNEL_LOGIN(U2LS_Login_Trandel)
        CHANNEL_LOGIN(U2LS_Login_Wexmor)
        CHANNEL_LOGIN(U2LS_Login_Brolwick)
        CHANNEL_LOGIN(U2LS_Login_Culdro)
        CHANNEL_LOGIN(U2LS_Login_Farnet)
        CHANNEL_LOGIN(U2LS_Login_Gostrel)
        CHANNEL_LOGIN(U2LS_Login_Ambrik)
        CHANNEL_LOGIN(U2LS_Login_Ostrevel)
        CHANNEL_LOGIN(U2LS_Login_Plindor)
        CHANNEL_LOGIN(U2LS_Login_Korea)
        CHANNEL_LOGIN(U2LS_Login_Brasko)
        CHANNEL_LOGIN(U2LS_Login_Rumbeck)
        CHANNEL_LOGIN(U2LS_Login_Saldoma)
        CHANNEL_LOGIN(U2LS_Login_Tevrik)
        CHANNEL_LOGIN(U2LS_Login_Umbrose)
        CHANNEL_LOGIN(U2LS_Login_Velisk)
        CHANNEL_LOGIN(U2LS_Login_Carvesh)
        CHANNEL_LOGIN(U2LS_Login_Elbrond)
        CHANNEL_LOGIN(U2LS_Login_Ferrocq)
        CHANNEL_LOGIN(U2LS_Login_Glimmick)
        CHANNEL_LOGIN(U2LS_Login_Pondrel)
        CHANNEL_LOGIN(U2LS_Login_Trisba)
        CHANNEL_LOGIN(U2LS_Login_Drovask)
        CHANNEL_LOGIN(U2LS_Login_Mabbot)
        CHANNEL_LOGIN(U2LS_Login_HalvurenEnter)
        CHANNEL_LOGIN(U2LS_Login_Halvuren)
        CHANNEL_LOGIN(U2LS_Login_Lustrab)
        CHANNEL_LOGIN(U2LS_Login_Win8)
        CHANNEL_LOGIN(U2LS_Login_Drovask_Pexa)
        CHANNEL_LOGIN(U2LS_Login_Zandro)
        CHANNEL_LOGIN(U2LS_Login_Sterrin)
        CHANNEL_LOGIN(U2LS_Login_Tobrek)
        CHANNEL_LOGIN(U2LS_Login_Facebook)
    case pk::MSG_U2LS_Login_PeLmo:
        // Account and password travel compressed in this one request.
        take(in, pk::ReadU2LS_Login_PeLmo,
             [&](const auto& m) { channelLogin(c, inflated(m.account), inflated(m.token1)); });
        break;
    case pk::MSG_U2LS_RequestGameServerList:
        take(in, pk::ReadU2LS_RequestGameServerList, [&](const auto&) { sendServerList(c); });
        break;
    case pk::MSG_U2LS_RequestSelGameServer:
        take(in, pk::ReadU2LS_RequestSelGameServer, [&](const auto& m) { selectServer(c, m.serverId); });
        break;
    case pk::MSG_U2LS_Disconnection_Login:
        take(in, pk::ReadU2LS_Disconnection_Login, [&](const auto& m) { relogin(c, m.accountId, m.loginKey); });
        break;
    default: break;  // reported, not played (the machine-facts report among them)
    }
}

#undef CHANNEL_LOGIN

// The checks run from the cheapest to the store lookup, and the first that fails gives the answer.
// A refused client keeps its connection and may try again, since accountId stays 0 until the end.
void PlayServer::channelLogin(Conn& c, const std::string& account, const std::string& password)
{
    if (c.accountId != 0) {
        ignore(c, "login request", "this connection is logged in already");
        return;
    }
    // A preset answer serves one login only, so it is copied and cleared before use. A refusal
    // code is sent without a look at the account; kLoginOk is used up too, but the login then goes
    // through the usual checks.
    if (nextLogin_) {
        const std::int8_t code = *nextLogin_;
        nextLogin_.reset();
        if (code != kLoginOk) {
            answerLogin(c, code);
            return;
        }
    }
    if (account.empty()) {
        answerLogin(c, kEmptyAccount);
        return;
    }
    // This connection is not counted yet, as its accountId is still 0. With a capacity of 2 and
    // two logged in, 2 >= 2 refuses the third.
    if (loggedInAtLogin() >= loginCapacity_) {
        answerLogin(c, kLoginServerFull);
        return;
    }
    std::int64_t id = 0;
    switch (store_.checkLogin(account, password, id)) {
    case Store::Login::UnknownAccount: answerLogin(c, kUnknownAccount); return;
    case Store::Login::WrongPassword: answerLogin(c, kWrongPassword); return;
    case Store::Login::Ok: break;
    }
    // Set before the answer, because answerLogin copies accountId into the message; the refusals
    // above therefore carry 0.
    c.accountId = id;
    answerLogin(c, kLoginOk);
}

void PlayServer::answerLogin(Conn& c, std::int8_t result)
{
    pk::LS2U_LoginResult answer{};
    answer.result = result;
    answer.unused2 = c.accountId;
    SEND(c, LS2U_LoginResult, answer);
}

void PlayServer::sendServerList(Conn& c)
{
    if (c.accountId == 0) {
        ignore(c, "U2LS_RequestGameServerList", "not logged in");
        return;
    }
    pk::LS2U_GameServerList list;
    for (const ServerEntry& s : servers_) {
        pk::GameServerInfo info;
        info.logId = "server-" + s.id;
        info.name = s.name;
        info.recommended = s.recommended;
        info.ranking = s.ranking;
        info.isNew = s.isNew;
        info.status = s.status;
        info.serverId = s.id;
        list.servers.push_back(info);
    }
    SEND(c, LS2U_GameServerList, list);
}

void PlayServer::selectServer(Conn& c, const std::string& serverId)
{
    if (c.accountId == 0) {
        ignore(c, "U2LS_RequestSelGameServer", "not logged in");
        return;
    }
    pk::LS2U_SelGameServerResult answer;
    // Stands unless an entry matches. A known server answers with its own configured result, which
    // may be a refusal as well; if two entries share an id, the later one decides, as the loop
    // does not stop at the first.
    answer.result = kUnknownServer;
    for (const ServerEntry& s : servers_)
        if (s.id == serverId)
            answer.result = s.result;
    // Only result 0 brings an address and a key; with another result those fields keep their
    // defaults.
    if (answer.result == 0) {
        unsigned char raw[16];
        randombytes_buf(raw, sizeof raw);
        // Two hex digits for each of the 16 bytes and the closing NUL make 33 characters, the
        // least sodium_bin2hex accepts here.
        char hex[2 * sizeof raw + 1];
        sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
        // The key is stored before the answer leaves, so a client that comes back with it at once
        // finds it known.
        store_.keepLoginKey(c.accountId, hex);
        answer.accountId = c.accountId;
        answer.host = "127.0.0.1";
        // The port the game socket is really bound to, filled in by listenOn, so it is right even
        // when the system chose the port.
        answer.port = gamePort_;
        answer.loginKey = hex;
    }
    SEND(c, LS2U_SelGameServerResult, answer);
}

// Logs a connection in by account id and key instead of a password. Refusals go out as
// U2LS_Disconnection_Login_Result, while success is told with the ordinary login result through
// answerLogin.
void PlayServer::relogin(Conn& c, std::int64_t accountId, const std::string& key)
{
    if (c.accountId != 0) {
        ignore(c, "U2LS_Disconnection_Login", "this connection is logged in already");
        return;
    }
    pk::U2LS_Disconnection_Login_Result refusal{};
    // The key is checked before the room, so only a client with a matching key is told to try
    // later. The account id comes from the client and is taken over only after this check.
    if (!keyMatches(accountId, key)) {
        refusal.result = kReloginRefused;
        SEND(c, U2LS_Disconnection_Login_Result, refusal);
        return;
    }
    if (loggedInAtLogin() >= loginCapacity_) {
        refusal.result = kReloginLater;
        SEND(c, U2LS_Disconnection_Login_Result, refusal);
        return;
    }
    c.accountId = accountId;
    answerLogin(c, kLoginOk);
}

bool PlayServer::keyMatches(std::int64_t accountId, const std::string& key)
{
    return store_.loginKeyMatches(accountId, key);
}

int PlayServer::loggedInAtLogin() const
{
    int n = 0;
    // Closed connections stay in the map until reap() runs, so they are left out here; otherwise a
    // player who has just left would still take up a place.
    for (const auto& [id, c] : conns_)
        n += c.side == Side::Login && !c.closed && c.accountId != 0;
    return n;
}
