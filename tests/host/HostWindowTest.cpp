// quorvel --window: the host plays the game in a desktop window on an X
// server of the test's own, with the mouse and keyboard scripted by xdotool;
// without any display it refuses at once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "XvfbSupport.h"
#include "support/HostProcess.h"
#include "support/TestFiles.h"

namespace {

using testsupport::HostProcess;

// Width and height from a PNG's header; zeros when it is not one.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path)
{
    const std::string b = testsupport::readFile(path);
    if (b.size() < 24 || b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
               (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
    };
    return {be32(16), be32(20)};
}

std::string tag(unsigned long n) { return std::to_string(n); }

class HostWindowTest : public xtest::XvfbTest {
protected:
    // Starts the host in its window and finds the window.
    unsigned long open(HostProcess& host)
    {
        if (!host.started() || !host.waitFor("host: running"))
            return 0;
        return xtest::findWindow("quorvel");
    }
};

TEST_F(HostWindowTest, EscapeOpensTheQuitBoxAndAClickOnItsConfirmButtonEndsTheGame)
{
    const std::string sdcard = testsupport::freshDir("sdcard");
    // The box slides into its place after it opens: the host's script says when
    // its confirm button stands still, and the click comes after that.
    const std::string script = testsupport::freshDir("script") + "/steps.txt";
    testsupport::writeFile(script, "wait settled MessageBoxUI.ui_1 YES\nwrite " + sdcard +
                                       "/script.log the box stands still\n");
    HostProcess host({"--window", "--sdcard", sdcard, "--screenshot", sdcard + "/shot.png", "--input", script});
    const unsigned long window = open(host);
    ASSERT_NE(0u, window) << host.output();
    EXPECT_NE(host.output().find("host: window 1280x720 (x11, "), std::string::npos) << host.output();

    // The first run state is entered after the window is up: a back key before it is taken
    // by a scene that the state's entry then replaces, quit box and all.
    ASSERT_TRUE(host.waitFor("host: run state 1")) << host.output();
    ASSERT_EQ(0, xtest::xdotool({"mousemove", "--window", tag(window), "4", "4", "key", "Escape"}));
    ASSERT_TRUE(host.waitFor("host: the game took the back key")) << host.output();
    ASSERT_TRUE(host.waitFor("host: script line 2 wrote 'the box stands still'")) << host.output();
    // The box sits at the centre of the 1137.8 x 640 design area, its confirm
    // button 182..52 units left of the centre and 72..116 below it; the frame
    // has 1.125 pixels a unit. The sample atlas is not loaded before the
    // start-up screens exist, so the box is not drawn, but its elements take
    // touches all the same.
    ASSERT_EQ(0, xtest::xdotool({"mousemove", "--window", tag(window), "508", "466", "click", "1"}));
    EXPECT_TRUE(host.waitFor("host: the game asked to exit")) << host.output();

    EXPECT_EQ(0, host.finish()) << host.output();
    EXPECT_NE(host.output().find("(the game exited)"), std::string::npos) << host.output();
    EXPECT_EQ((std::pair<uint32_t, uint32_t>{1280, 720}), pngSize(sdcard + "/shot.png")) << host.output();
}

TEST_F(HostWindowTest, ClosingTheWindowStopsTheHostWithAScreenshotOfItsLastFrame)
{
    const std::string sdcard = testsupport::freshDir("sdcard");
    HostProcess host({"--window", "--sdcard", sdcard, "--screenshot", sdcard + "/shot.png"});
    const unsigned long window = open(host);
    ASSERT_NE(0u, window) << host.output();
    // A frame has been presented: the host names the run state after its first.
    ASSERT_TRUE(host.waitFor("host: run state ")) << host.output();
    ASSERT_TRUE(xtest::requestClose(xvfb.display(), window));
    EXPECT_EQ(0, host.finish()) << host.output();
    EXPECT_NE(host.output().find("(window closed)"), std::string::npos) << host.output();
    EXPECT_EQ((std::pair<uint32_t, uint32_t>{1280, 720}), pngSize(sdcard + "/shot.png")) << host.output();
}

// A display number no X server listens on.
std::string unusedDisplay()
{
    for (int n = 900 + int(::getpid() % 50);; ++n) {
        struct stat st {};
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (::stat(socket.c_str(), &st) != 0 && ::stat(lock.c_str(), &st) != 0)
            return ":" + std::to_string(n);
    }
}

// A display that takes connections and never answers: a listener on
// 127.0.0.1 at an X display's port (6000 + number) that accepts nothing.
class SilentDisplay {
public:
    SilentDisplay()
    {
        for (int n = 200 + int(::getpid() % 100); n < 600 && m_fd < 0; ++n) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(uint16_t(6000 + n));
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(fd, 8) == 0) {
                m_fd = fd;
                m_name = "127.0.0.1:" + std::to_string(n);
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    ~SilentDisplay()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const std::string& name() const { return m_name; }

private:
    int m_fd = -1;
    std::string m_name;
};

TEST(HostWindowWithoutDisplay, FailsAtOnceWithAClearMessageAndExitCodeTwo)
{
    struct Case {
        const char* display;  // null: unset
        const char* driver;   // SDL_VIDEODRIVER, null: unset
        const char* says;
    };
    const std::string unused = unusedDisplay();
    const SilentDisplay silent;
    ASSERT_FALSE(silent.name().empty()) << "no free display port on 127.0.0.1";
    const std::string silentSays = "the display " + silent.name() + " does not answer";
    for (const Case& c : {Case{nullptr, nullptr, "no display to open a window on"},
                          Case{unused.c_str(), nullptr, "cannot open the display"},
                          Case{silent.name().c_str(), nullptr, silentSays.c_str()},
                          Case{nullptr, "offscreen", "the SDL video driver 'offscreen' shows no window"},
                          Case{nullptr, "dummy", "the SDL video driver 'dummy' shows no window"}}) {
        xtest::ScopedEnv env;
        env.unset("WAYLAND_DISPLAY");
        if (c.display)
            env.set("DISPLAY", c.display);
        else
            env.unset("DISPLAY");
        if (c.driver)
            env.set("SDL_VIDEODRIVER", c.driver);
        else
            env.unset("SDL_VIDEODRIVER");
        HostProcess host({"--window", "--sdcard", testsupport::freshDir("sdcard"), "--frames", "1"});
        ASSERT_TRUE(host.started());
        // finish() gives up (and fails the exit code) after 10 s: no waiting for a display.
        EXPECT_EQ(2, host.finish()) << c.says << "\n" << host.output();
        EXPECT_NE(host.output().find(std::string("quorvel: --window: ") + c.says), std::string::npos) << host.output();
        EXPECT_EQ(host.output().find("host: running"), std::string::npos) << "the game never starts";
    }
}

}  // namespace
