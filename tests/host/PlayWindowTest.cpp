// make play (scripts/play) on an X server of the test's own: a person's clicks,
// made by xdotool through the window, answer the update's restart and lead from
// the login screen into the world; closing the window ends the play, and every
// server it started is stopped.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "XvfbSupport.h"
#include "netsupport/ChildProcess.h"
#include "support/TestFiles.h"

namespace {

struct Point {
    int x, y;
};

class PlayWindowTest : public xtest::XvfbTest {
protected:
    void TearDown() override
    {
        play.stop();
        XvfbTest::TearDown();
    }

    // Clicks each point in turn, again and again, until the play says
    // `until` (a line starting so): a click on a screen still sliding in, or one
    // the game is not yet ready for, does nothing. False when it never does,
    // within the generous bound of a test's wait.
    bool clickUntil(unsigned long window, const std::vector<Point>& points, const std::string& until)
    {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::milliseconds(netsupport::kWaitMs);
        for (size_t i = 0; std::chrono::steady_clock::now() < bound; ++i) {
            const Point p = points[i % points.size()];
            if (xtest::xdotool({"mousemove", "--window", std::to_string(window), std::to_string(p.x),
                                std::to_string(p.y), "click", "1"}) != 0)
                // The window may have gone with the step the last click started.
                return play.waitFor(until);
            if (play.waitFor(until, nullptr, 1000))
                return true;
        }
        return false;
    }
    // The host's window, once the host says it runs.
    unsigned long hostWindow()
    {
        if (!play.waitFor("host: running"))
            return 0;
        return xtest::findWindow("quorvel");
    }
    std::string output() const
    {
        std::string out;
        for (const std::string& line : play.lines())
            out += line + "\n";
        return out;
    }

    netsupport::ChildProcess play;
};

TEST_F(PlayWindowTest, ClicksReachTheWorldAndClosingTheWindowStopsEveryServer)
{
    env.set("PLAY_DIR", testsupport::freshDir("play"));
    ASSERT_TRUE(play.start({"bash", std::string(QV_SOURCE_DIR) + "/scripts/play", QV_BINARY_DIR}, true));
    unsigned long window = hostWindow();
    ASSERT_NE(0u, window) << output();

    // The update replaces resources and asks for the restart: its box has YES
    // alone (at the centre) or beside NO; the host ends and play starts it again.
    ASSERT_TRUE(clickUntil(window, {{640, 466}, {508, 466}}, "play: the game restarts")) << output();
    window = hostWindow();
    ASSERT_NE(0u, window) << output();
    // Nothing more to update: the login screen. Its start button, the first
    // server, the lobby's first row (creation for an account without a
    // character), the camp, the creation's confirm button, then entering.
    ASSERT_TRUE(play.waitFor("host: run state 4")) << output();
    ASSERT_TRUE(clickUntil(window, {{639, 587}}, "host: run state 5")) << output();
    ASSERT_TRUE(clickUntil(window, {{640, 648}}, "host: run state 6")) << output();
    ASSERT_TRUE(clickUntil(window, {{363, 166}}, "host: run state 7")) << output();
    // The camp, then the creation's confirm button (once the camp is taken).
    ASSERT_TRUE(clickUntil(window, {{436, 349}, {1027, 616}}, "host: run state 6")) << output();
    ASSERT_TRUE(clickUntil(window, {{1027, 583}}, "host: run state 9")) << output();
    ASSERT_TRUE(play.waitFor("host: run state 8")) << output();

    ASSERT_TRUE(xtest::requestClose(xvfb.display(), window));
    EXPECT_EQ(0, play.finish()) << output();
    const std::string out = output();
    EXPECT_NE(out.find("(window closed)"), std::string::npos) << out;
    std::vector<int> pids;
    for (const std::string& line : play.lines())
        if (const size_t at = line.find("runs as process "); at != std::string::npos)
            pids.push_back(std::stoi(line.substr(at + 16)));
    EXPECT_EQ(2u, pids.size()) << "the test server and the update server\n" << out;
    for (int pid : pids)
        EXPECT_TRUE(::kill(pid, 0) != 0 && errno == ESRCH) << "process " << pid << " still runs";
}

// A play started while its X server is still starting (an Xvfb started just
// before it) waits until the display takes connections, then opens its window.
TEST_F(PlayWindowTest, APlayWaitsForAnXServerThatIsStillStarting)
{
    env.set("PLAY_DIR", testsupport::freshDir("play-late"));
    const std::string display = xtest::unusedDisplay();
    ASSERT_FALSE(display.empty());
    env.set("DISPLAY", display);
    ASSERT_TRUE(play.start({"bash", std::string(QV_SOURCE_DIR) + "/scripts/play", QV_BINARY_DIR}, true));
    ASSERT_TRUE(play.waitFor("play: waiting for the display " + display)) << output();
    xtest::Xvfb late;
    ASSERT_EQ("", late.start(display));
    const unsigned long window = hostWindow();
    ASSERT_NE(0u, window) << output();
    ASSERT_TRUE(xtest::requestClose(display, window));
    EXPECT_EQ(0, play.finish()) << output();
    EXPECT_EQ(output().find("cannot open the display"), std::string::npos) << output();
}

// The window of a second account, started beside the play as the play tells: it
// joins the play's servers, and its terminal shows what the first window's does (the
// host's progress and what went wrong), its whole log going to a file.
TEST_F(PlayWindowTest, ASecondWindowJoinsThePlayAndItsTerminalShowsWhatTheFirstsDoes)
{
    const std::string dir = testsupport::freshDir("play-two");
    env.set("PLAY_DIR", dir);
    ASSERT_TRUE(play.start({"bash", std::string(QV_SOURCE_DIR) + "/scripts/play", QV_BINARY_DIR}, true));
    const unsigned long first = hostWindow();
    ASSERT_NE(0u, first) << output();
    std::ofstream(dir + "/testserver.control") << "account bob bob-password\n" << std::flush;
    ASSERT_TRUE(xtest::waitForLine(dir + "/testserver.log", "ok account bob")) << output();

    env.set("QV_PASSWORD", "bob-password");
    netsupport::ChildProcess second;
    ASSERT_TRUE(
        second.start({"bash", std::string(QV_SOURCE_DIR) + "/scripts/play", "--join", "bob", QV_BINARY_DIR}, true));
    ASSERT_TRUE(second.waitFor("host: running")) << xtest::joined(second.lines());
    unsigned long window = 0;
    for (unsigned long w : xtest::findWindows("quorvel"))
        if (w != first)
            window = w;
    ASSERT_NE(0u, window) << xtest::joined(second.lines());
    // Its update is under way once its whole log holds the statistics' requests.
    ASSERT_TRUE(xtest::waitForLine(dir + "/host-bob.log", "SYNC Start")) << xtest::joined(second.lines());
    ASSERT_TRUE(xtest::requestClose(xvfb.display(), window));
    EXPECT_EQ(0, second.finish()) << xtest::joined(second.lines());

    bool progress = false;
    for (const std::string& line : second.lines()) {
        progress = progress || line == "host: run state 1 (update)";
        const bool shown = line.rfind("play: ", 0) == 0 || line.rfind("host: ", 0) == 0 ||
                           line.rfind("quorvel: ", 0) == 0 || line.rfind("E/", 0) == 0;
        EXPECT_TRUE(shown) << "a line of the whole log on the terminal: " << line;
    }
    EXPECT_TRUE(progress) << "the run states by their names\n" << xtest::joined(second.lines());
    ASSERT_TRUE(xtest::requestClose(xvfb.display(), first));
    EXPECT_EQ(0, play.finish()) << output();
}

}  // namespace
