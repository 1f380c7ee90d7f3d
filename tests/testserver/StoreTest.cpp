// The account and character store on disk: what a killed server has answered stays, and
// no password or login key is kept or printed in the clear.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "protocol/pk_login.h"
#include "protocol/pk_player_login.h"
#include "support/TestFiles.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

namespace fs = std::filesystem;

// Runs the fixture's server on a database file in a fresh folder, so that a test can start a
// second server on the same file or search its raw bytes. ServerFixture's set-up calls storePath()
// before it makes the account, so path_ is set by the time a test body runs. One test kills the
// server and logs in through a successor; the other ends it by command and searches store and
// output for the secrets.
class StoreOnDisk : public ServerFixture {
protected:
    std::string storePath() override
    {
        const fs::path dir = testsupport::freshDir();
        path_ = (dir / "store.db").string();
        return path_;
    }

    // The bytes of the store and its write-ahead log.
    std::string storeBytes() const
    {
        std::string all;
        // Recent writes may be in the log alone, so both are searched; a file that is absent adds
        // no bytes.
        for (const std::string& p : {path_, path_ + "-wal"}) {
            std::ifstream in(p, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    std::string path_;
};

TEST_F(StoreOnDisk, AKilledServerKeepsWhatItAnswered)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    TestClient game;
    toLobby(game);
    const pk::GS2U_CreatePlayerResult created = create(game, "Keeper", 1, 1, 0);
    ASSERT_EQ(created.result, 0);
    pk::GS2U_UserPlayerList list;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UserPlayerList, list));

    // SIGKILL cannot be caught, so the server gets no chance to flush or close: only what it had
    // already stored can survive.
    server.process.signal(SIGKILL);
    EXPECT_EQ(server.process.wait(), -1);  // killed, not exited
    game.close();

    netsupport::PlayServer restarted;
    ASSERT_TRUE(restarted.start(path_));
    // The login steps take their port from `server`, so this sends them to the new process.
    // Commands still need `restarted`, since the old process is gone.
    server.loginPort = restarted.loginPort;
    server.gamePort = restarted.gamePort;
    TestClient again;
    const pk::GS2U_UserPlayerList kept = toLobby(again);
    ASSERT_EQ(kept.players.size(), 1u);
    EXPECT_EQ(kept.players[0].playerId, created.playerId);
    EXPECT_EQ(kept.players[0].name, "Keeper");
    EXPECT_EQ(kept.players[0].camp, 1);
    EXPECT_EQ(kept.players[0].job, 1);
    TestClient bob;
    EXPECT_EQ(login(bob, "bob", "hunter2"), 0);
    EXPECT_EQ(restarted.command("account bob other").rfind("error", 0), 0u);  // still there
}

TEST_F(StoreOnDisk, PasswordsAreHashedAndSecretsStayOutOfTheOutput)
{
    TestClient loginConn;
    ASSERT_EQ(login(loginConn), 0);
    const pk::LS2U_SelGameServerResult ticket = select(loginConn);
    ASSERT_EQ(ticket.result, 0);
    loginConn.close();
    TestClient game;
    ASSERT_EQ(gameLogin(game, ticket), 0);
    TestClient again;
    connectLogin(again);
    // Sends the key back to the server, so that a request carrying it also reaches the output.
    // Waiting for the answer ensures it was handled before the quit.
    relogin(again, ticket.accountId, ticket.loginKey);
    pk::LS2U_LoginResult result{};
    ASSERT_TRUE(EXPECT_PK(again, LS2U_LoginResult, result));
    ASSERT_TRUE(server.ok("quit"));
    server.process.finish();

    const std::string stored = storeBytes();
    EXPECT_EQ(stored.find(kPassword), std::string::npos);
    // Guards against an empty search: a store without the account would pass the check above.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    EXPECT_EQ(stored.find(ticket.loginKey), std::string::npos);
    ASSERT_FALSE(server.process.lines().empty());
    for (const std::string& line : server.process.lines()) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(ticket.loginKey), std::string::npos) << line;
    }
    // The secret fields are shown by their length only.
    EXPECT_TRUE(server.shows("token1=<secret, " + std::to_string(kPassword.size()) + " bytes>"));
    EXPECT_TRUE(server.shows("loginKey=<secret, 32 bytes>"));
}

}  // namespace
}  // namespace testserver
