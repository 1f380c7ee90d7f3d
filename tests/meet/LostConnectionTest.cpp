// One player whose server goes away: the test server stops while the hero is in the
// world. The lost-connection box says so and counts its seconds down, then confirms
// itself; the re-login state tries again, and once the server is back (on the same
// ports, with the same store) its attempts bring the hero into the world again.
#include <gtest/gtest.h>

#include <string>

#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

// When the server comes back: what the host has shown by then, and the steps the
// session plays in the re-login state before it waits for the world.
struct Return {
    const char* name;
    const char* shownBefore;
    const char* reLoginSteps;
};

class LostConnection : public ::testing::TestWithParam<Return> {};

TEST_P(LostConnection, TheBoxCountsDownAndTheReLoginEntersTheWorldOnceTheServerIsBack)
{
    const Return& back = GetParam();
    const std::string db = testsupport::freshDir("store") + "/testserver.db";
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start(db));
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}}));
    testsupport::HostSession alice;
    alice.confirmBoxes = false;  // the box confirms itself
    const std::string steps = std::string("write {DIR}/events in the world\n"
                                          "wait text MessageBoxUI.ui_1 textBox Connection to the server lost.\n"
                                          "wait text MessageBoxUI.ui_1 textBox Reconnecting in 5 s\n"
                                          "shot {DIR}/lost.png\n"
                                          "wait state 10\n"
                                          "wait settled DisconnectionLogin.ui Button11\n"
                                          "shot {DIR}/relogin.png\n") +
                              back.reLoginSteps +
                              "wait state 8\n"
                              "wait settled PlayerHead.ui HeroIcon\n"
                              "shot {DIR}/back.png\n";
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", steps, 20000));
    ASSERT_TRUE(alice.waitFor("wrote 'in the world'")) << alice.output();
    server.process.stop();

    // Back while the re-login's attempts are still to come or under way.
    ASSERT_TRUE(alice.waitFor(back.shownBefore)) << alice.output();
    netsupport::PlayServer again;
    ASSERT_TRUE(again.start(
        db, {"--login-port", std::to_string(server.loginPort), "--game-port", std::to_string(server.gamePort)}));
    EXPECT_TRUE(alice.finish()) << alice.output();
    // The box's text in its two lines, counted down to 5 seconds.
    EXPECT_TRUE(alice.saw("sees \"Connection to the server lost.")) << alice.output();
    EXPECT_TRUE(alice.saw("Reconnecting in 5 s\"")) << alice.output();
    EXPECT_TRUE(again.shows("U2LS_Disconnection_Login ")) << "the re-login with the key from before the stop";
    EXPECT_TRUE(again.shows("U2GS_SelPlayerEnterGame")) << "the hero entered the world again";
}

INSTANTIATE_TEST_SUITE_P(Returns, LostConnection,
                         ::testing::Values(Return{"AtTheFirstAttempt", "host: run state 10", ""},
                                           // The first attempt finds no server (its line goes as the next attempt's
                                           // count-down starts a new log): the server is back for the second.
                                           Return{
                                               "AfterAFailedAttempt", "Reconnecting in 5 s (attempt 2)",
                                               "wait text DisconnectionLogin.ui text Reconnecting in 5 s (attempt 2)\n"
                                               "shot {DIR}/relogin-second.png\n"}),
                         [](const ::testing::TestParamInfo<Return>& info) { return std::string(info.param.name); });

}  // namespace
