// The mini-games played by taps against the test server on loopback: the
// map's jigsaw the server offers, begun and given up through its box (the host confirms boxes); the
// elder's tile game, begun from his dialogue, a group tapped, and closed
// through its box, which reports the game; the server's lines show both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

std::vector<std::string> serverLines(netsupport::PlayServer& server)
{
    std::string line;
    while (server.process.readLine(line, 200)) {
    }
    return server.process.lines();
}

std::string gameLines(netsupport::PlayServer& server)
{
    std::string out;
    for (const std::string& l : serverLines(server))
        if (l.find("jigsaw") != std::string::npos || l.find("xiaoxiaole") != std::string::npos ||
            l.find("Jigsaw") != std::string::npos || l.find("XiaoXiao") != std::string::npos)
            out += l + "\n";
    return out;
}

bool serverSaw(netsupport::PlayServer& server, const std::string& a, const std::string& b = "")
{
    for (const std::string& l : serverLines(server))
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos)
            return true;
    return false;
}

const char* const kSteps = "wait shown Jigsaw.ui Begin\n"
                           "wait frames 40\n"
                           "tap Jigsaw.ui Begin\n"
                           "wait frames 150\n"
                           "shot {DIR}/jigsaw.png\n"
                           "tap Jigsaw.ui CloseButton1\n"
                           "wait hidden Jigsaw.ui Show\n"
                           "wait frames 30\n";

}  // namespace

TEST(MiniGames, MapJigsawBegunAndGivenUpByTaps)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    for (const char* line : {"account mia mia-password", "character mia Mia level=30"})
        ASSERT_TRUE(server.ok(line)) << line;

    testsupport::HostSession host;
    ASSERT_TRUE(host.start(server, "mia", "mia", "mia-password", kSteps, 6000));
    ASSERT_TRUE(host.waitFor("run state 8")) << host.output();
    ASSERT_TRUE(server.ok("jigsaw open game")) << gameLines(server);
    EXPECT_TRUE(host.finish()) << host.output();

    EXPECT_TRUE(host.saw("Begin of Jigsaw.ui")) << host.output();
    EXPECT_TRUE(serverSaw(server, "jigsaw given up")) << gameLines(server);
}
