// Whole sessions in the window on an X server of the test's own: the update
// fails (no update server), Skip leads to the login and on into the world,
// whose frame shows the map and the hero where the update screen was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XvfbSupport.h"
#include "engine/PNGCodec.h"
#include "netsupport/PlayServer.h"
#include "support/HostProcess.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HostProcess;

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Picture readPicture(const std::string& path)
{
    Picture p;
    const std::string bytes = testsupport::readFile(path);
    if (!eng::decodePNG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), p.width, p.height, p.rgba))
        p = Picture{};
    return p;
}

// The update screen's back: a dark blue gradient from #10203c to #06101e.
bool updateBack(const uint8_t* px)
{
    return px[0] <= 0x12 && px[1] >= 0x0e && px[1] <= 0x22 && px[2] >= 0x1c && px[2] <= 0x3e;
}

// How many of a grid of points over the frame's middle (left of the HUD's
// right column, between its top and bottom bars) pass the test.
template <class Test>
int countInMiddle(const Picture& p, Test test, int& points)
{
    int n = 0;
    points = 0;
    for (uint32_t y = p.height / 4; y < p.height * 3 / 4; y += 8)
        for (uint32_t x = p.width / 6; x < p.width * 2 / 3; x += 8, ++points)
            n += test(p.at(x, y)) ? 1 : 0;
    return n;
}

// The sample figures' skin (the hero's, and the other players' of the same
// sprite) somewhere below the HUD's top bar, whose portrait shows skin too.
bool figureDrawn(const Picture& p)
{
    for (uint32_t y = 130; y < p.height - 40; ++y) {
        for (uint32_t x = 0; x < p.width * 3 / 4; ++x) {
            const uint8_t* c = p.at(x, y);
            if (std::abs(c[0] - 0xf0) <= 6 && std::abs(c[1] - 0xc8) <= 6 && std::abs(c[2] - 0xa0) <= 6)
                return true;
        }
    }
    return false;
}

// The columns (x from, x to) and rows (y from, y to, rows top-down) of the
// pixels in a rectangle that pass the test; empty (from > to) when none does.
struct Extent {
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    bool empty() const { return x0 > x1; }
    double midX() const { return (x0 + x1) / 2.0; }
    double midY() const { return (y0 + y1) / 2.0; }
};
template <class Test>
Extent extentOf(const Picture& p, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, Test test)
{
    Extent e;
    for (uint32_t y = top; y < bottom && y < p.height; ++y) {
        for (uint32_t x = left; x < right && x < p.width; ++x) {
            if (test(p.at(x, y))) {
                e.x0 = std::min(e.x0, int(x));
                e.x1 = std::max(e.x1, int(x));
                e.y0 = std::min(e.y0, int(y));
                e.y1 = std::max(e.y1, int(y));
            }
        }
    }
    return e;
}

class SessionWindowTest : public xtest::XvfbTest {
protected:
    // The packaged resources of the build with version files that point at
    // an update server nobody runs: every download fails at once.
    std::string resourcesWithoutUpdateServer()
    {
        const fs::path from = QV_RUN_RESOURCES;
        const fs::path to = testsupport::freshDir("resources");
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path package = from.parent_path().parent_path() / "update" / "sample" / "package";
        std::string version = testsupport::readFile((package / "localVersion.xml.in").string());
        for (size_t at; (at = version.find("{BASE_URL}")) != std::string::npos;)
            version.replace(at, 10, "http://127.0.0.1:9");  // the discard port: nothing listens
        std::ofstream(to / "localVersion.xml") << version;
        fs::copy_file(package / "appVersion.xml", to / "appVersion.xml", fs::copy_options::overwrite_existing);
        return to.string();
    }
};

TEST_F(SessionWindowTest, SkippingAFailedUpdateTakesItsScreenAwayForTheLoginAndTheWorld)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.ok("account demo demo-password"));
    const std::string out = testsupport::freshDir("shots");
    const std::string script = out + "/session.input";
    std::ofstream(script) << "wait state 1\n"
                             "wait settled Update.ui skip\n"
                             "shot " +
                                 out +
                                 "/update.png\n"
                                 "tap Update.ui skip\n"
                                 "wait state 4\n"
                                 "wait settled LoginInSTART.ui ToStart1\n"
                                 "wait settled ServerNotice.ui Frame\n"
                                 "shot " +
                                 out +
                                 "/login.png\n"
                                 "tap LoginInSTART.ui ToStart1\n"
                                 "wait state 5\n"
                                 "wait settled ServerSelectUI.ui LoginButtonLServer1\n"
                                 "tap ServerSelectUI.ui LoginButtonLServer1\n"
                                 "wait state 6\n"
                                 "wait settled LoginPlayerSelect.ui LoginPlayerSelect2\n"
                                 "tap LoginPlayerSelect.ui LoginPlayerSelect2\n"
                                 "wait state 7\n"
                                 "wait settled ChooseCamp.ui tianji\n"
                                 "tap ChooseCamp.ui tianji\n"
                                 "wait settled CreateCharacter.ui CreatePlayerOK\n"
                                 "tap CreateCharacter.ui CreatePlayerOK\n"
                                 "wait state 6\n"
                                 "wait settled LoginPlayerSelect.ui LoginButtonLIngame1\n"
                                 "tap LoginPlayerSelect.ui LoginButtonLIngame1\n"
                                 "wait state 8\n"
                                 "wait settled PlayerHead.ui HeroIcon\n"
                                 "wait hidden LoginPlayerSelect.ui playerList\n"
                                 "shot " +
                                 out +
                                 "/world.png\n"
                                 "stop\n";
    env.set("QV_PASSWORD", "demo-password");
    HostProcess host({"--window", "--update", "--sdcard", testsupport::freshDir("sdcard"), "--resources",
                      resourcesWithoutUpdateServer(), "--platform-id", "24", "--frames", "5000", "--account", "demo",
                      "--login-server", "127.0.0.1:" + std::to_string(server.loginPort), "--input", script});
    ASSERT_TRUE(host.started());
    EXPECT_EQ(0, host.finish(120000)) << host.output();

    const Picture update = readPicture(out + "/update.png");
    const Picture world = readPicture(out + "/world.png");
    ASSERT_GT(update.width, 0u) << host.output();
    ASSERT_GT(world.width, 0u) << host.output();
    int points = 0;
    const int backBefore = countInMiddle(update, updateBack, points);
    ASSERT_GT(backBefore, points / 2) << "the update screen covers the middle of its frame";
    const int backInWorld = countInMiddle(world, updateBack, points);
    EXPECT_LT(backInWorld, points / 20) << "the update screen's back still shows in the world";
    // The map's tiles: the middle of the world frame is neither the update
    // screen nor one flat colour.
    const uint8_t* first = world.at(world.width / 6, world.height / 4);
    const int sameAsFirst = countInMiddle(
        world, [&](const uint8_t* c) { return c[0] == first[0] && c[1] == first[1] && c[2] == first[2]; }, points);
    EXPECT_LT(sameAsFirst, points * 9 / 10) << "the world's middle is one flat colour";
    EXPECT_TRUE(figureDrawn(world)) << "the hero and the players near him are drawn";
    const Picture login = readPicture(out + "/login.png");
    ASSERT_GT(login.width, 0u);
    EXPECT_LT(countInMiddle(login, updateBack, points), points / 20) << "the update screen under the login screen";
    // The server notice at the first start has its frame: the gold border 320
    // units left of the centre, on the row through it (640 units high).
    const double unit = login.height / 640.0;
    const auto left = uint32_t(login.width / 2.0 - 330 * unit), right = uint32_t(login.width / 2.0 - 300 * unit);
    const Extent border =
        extentOf(login, left, login.height / 2 - 2, right, login.height / 2 + 2, [](const uint8_t* c) {
            return std::abs(c[0] - 0xc8) <= 30 && std::abs(c[1] - 0xa0) <= 30 && std::abs(c[2] - 0x50) <= 30;
        });
    EXPECT_FALSE(border.empty()) << "the notice's frame on the first login screen";
}

TEST_F(SessionWindowTest, TheUpdateScreensSkipButtonShowsItsPictureUnderItsCentredCaption)
{
    const std::string out = testsupport::freshDir("shots");
    const std::string script = out + "/update.input";
    std::ofstream(script) << "wait state 1\n"
                             "wait settled Update.ui skip\n"
                             "shot " +
                                 out +
                                 "/update.png\n"
                                 "stop\n";
    HostProcess host({"--window", "--update", "--sdcard", testsupport::freshDir("sdcard"), "--resources",
                      resourcesWithoutUpdateServer(), "--frames", "3000", "--input", script});
    ASSERT_TRUE(host.started());
    EXPECT_EQ(0, host.finish()) << host.output();
    const Picture update = readPicture(out + "/update.png");
    ASSERT_EQ(1280u, update.width) << host.output();
    ASSERT_EQ(720u, update.height);

    // The skip button at the bottom left: 120 x 44 points, 1.125 pixels a
    // point (the design area is 640 points high in the 720 rows).
    const auto blue = [](const uint8_t* c) { return c[2] > c[0] + 60 && c[2] > 120; };
    const auto white = [](const uint8_t* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const Extent button = extentOf(update, 0, 600, 320, 720, blue);
    ASSERT_FALSE(button.empty()) << "the skip button's picture is drawn";
    EXPECT_NEAR(135, button.x1 - button.x0 + 1, 2) << "120 points wide";
    EXPECT_NEAR(50, button.y1 - button.y0 + 1, 2) << "44 points high";
    const Extent caption = extentOf(update, button.x0, button.y0, button.x1 + 1, button.y1 + 1, white);
    ASSERT_FALSE(caption.empty()) << "the caption lies on the button";
    EXPECT_GT(caption.x1 - caption.x0, 30) << "\"Skip\"";
    EXPECT_NEAR(button.midX(), caption.midX(), 2) << "centred across the button, as a label of code 17";
    EXPECT_NEAR(button.midY(), caption.midY(), 4) << "and up and down";
    EXPECT_TRUE(extentOf(update, 0, 600, button.x0, 720, white).empty()) << "nothing of it left of the button";
}

}  // namespace
