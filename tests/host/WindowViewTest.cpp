// The window back end beside the off-screen one, under an X server of the
// test's own. The game runs as the host starts it, with the sample UI atlas
// loaded (the start-up screens' part) and its quit box opened by the back
// key: the window shows the same pixels as the off-screen view, letterboxed
// alike after a resize, a mouse press and release scripted with xdotool
// press the box's button and run its callback, and keys typed in the window
// reach the field attached to the input method.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIManager.h"
#include "XvfbSupport.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/InputMethod.h"
#include "engine/KeypadDispatcher.h"
#include "engine/LabelBMFont.h"
#include "engine/PNGCodec.h"
#include "engine/TextureCache.h"
#include "engine/window/WindowGLView.h"
#include "host/EngineDriver.h"
#include "host/HostWindow.h"
#include "platform/bridge/JavaBridge.h"
#include "support/TestFiles.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The text table with the quit box's texts: title 36, message 598, buttons
// 659 and 660 (characters the sample fonts hold).
std::string quitBoxTexts()
{
    std::string data;
    for (int id = 0; id <= 660; ++id) {
        switch (id) {
        case 36: data += "提示"; break;
        case 598: data += "是否退出游戏？"; break;
        case 659: data += "确定"; break;
        case 660: data += "取消"; break;
        default: data += "-"; break;  // entries are never empty
        }
        data += '^';
    }
    return data;
}

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* row(uint32_t y) const { return rgba.data() + size_t(y) * width * 4; }
};

Picture readPNG(const std::string& path)
{
    Picture p;
    const std::string bytes = testsupport::readFile(path);
    if (!eng::decodePNG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), p.width, p.height, p.rgba))
        ADD_FAILURE() << "cannot read " << path;
    return p;
}

// Pixels that differ between two pictures of one size.
size_t differences(const Picture& a, const Picture& b)
{
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2] ||
            a.rgba[i + 3] != b.rgba[i + 3])
            ++n;
    }
    return n;
}

size_t litPixels(const Picture& p)
{
    size_t n = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        if (p.rgba[i] > 16 || p.rgba[i + 1] > 16 || p.rgba[i + 2] > 16)
            ++n;
    return n;
}

class WindowViewTest : public xtest::XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        if (IsSkipped())
            return;
        eng::Director::getInstance()->reset();
        g_bQuitBoxShow = false;
        bridge::registerHandler("com/velqomart/quorvel/C2Java", "exitGame", "()V", [this](const auto&) {
            ++exits;
            return bridge::Value();
        });
    }
    void TearDown() override
    {
        releaseGame();
        bridge::clearHandlers();
    }

    // After a game has ended: what it cached of its GL context goes too.
    void releaseGame()
    {
        eng::Director::getInstance()->reset();
        MessageBoxUI::deleteAllBox();
        UIManager::Instance()->clear();
        ImageCenter::instance().UnInitialize();
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        g_bQuitBoxShow = false;
    }

    std::unique_ptr<eng::WindowGLView> openWindow()
    {
        auto view = std::make_unique<eng::WindowGLView>();
        std::string error;
        EXPECT_TRUE(view->init(kWidth, kHeight, "quorvel", error)) << error;
        view->setKeepPresentedFrame(true);
        return view;
    }

    // What the start-up screens leave behind: the shared atlas and the texts.
    void prepareScreens()
    {
        ASSERT_NE(nullptr, ImageCenter::instance().LoadResource("UI/Res/ui_common.bui"));
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(quitBoxTexts());
    }

    static UI* quitBox()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() ? nullptr : boxes.back()->getWindow();
    }

    // Runs frames until the quit box has slid, grown and faded into its place; false
    // after 10 s.
    static bool settleQuitBox(host::EngineDriver& engine)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            UI* box = quitBox();
            if (!box)
                return false;
            const eng::Point before = box->getPosition();
            engine.frame();
            if (box->getColor().a == 254 && box->getScale() == 1.f && box->getPosition() == before)
                return true;
        }
        return false;
    }

    // The centre of an element in window points (the window has one pixel per point).
    static eng::Point centreInWindow(UI* element)
    {
        const eng::Point world = element->convertToWorldSpace(
            eng::Point(float(element->getWidth()) / 2.f, float(element->getHeight()) / 2.f));
        const eng::GLView* view = eng::GLView::getShared();
        const eng::Rect px = view->convertDesignRectToPixels(eng::Rect(world.x, world.y, 0, 0));
        return eng::Point(px.origin.x, view->getFrameSize().height - px.origin.y);
    }

    // Delivers the window's events until `done` holds; false after 10 s.
    template <class Done>
    bool pumpUntil(host::HostWindow& window, Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            EXPECT_EQ(nullptr, window.waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
        }
        return true;
    }

    static std::string tag(int x) { return std::to_string(x); }

    int exits = 0;
};

TEST_F(WindowViewTest, TheWindowShowsTheFramesOfTheOffscreenViewAlsoLetterboxed)
{
    const std::string dir = testsupport::freshDir();
    // The same frames twice: the quit box at the launch size, then with the
    // surface 180 pixels taller (letterboxed by the show-all policy).
    auto run = [&](const std::string& name, std::unique_ptr<eng::WindowGLView> window) {
        host::EngineDriver engine;
        eng::WindowGLView* view = window.get();
        const bool started = window ? engine.start(std::move(window), testsupport::freshDir(name), QV_RUN_RESOURCES)
                                    : engine.start(kWidth, kHeight, testsupport::freshDir(name), QV_RUN_RESOURCES);
        ASSERT_TRUE(started);
        prepareScreens();
        engine.frame();
        ASSERT_TRUE(engine.backKey());
        ASSERT_NE(nullptr, quitBox());
        ASSERT_TRUE(settleQuitBox(engine));
        ASSERT_TRUE(engine.saveScreenshot(dir + "/" + name + "_launch.png"));
        if (view) {
            host::HostWindow input(view);
            SDL_SetWindowSize(view->sdlWindow(), kWidth, kHeight + 180);
            ASSERT_TRUE(pumpUntil(input, [&] { return view->getFrameSize().height == kHeight + 180; }));
        } else {
            eng::GLView::getShared()->setFrameSize(kWidth, kHeight + 180);
        }
        engine.frame();
        ASSERT_TRUE(engine.saveScreenshot(dir + "/" + name + "_taller.png"));
    };
    run("offscreen", nullptr);
    releaseGame();
    run("window", openWindow());
    if (HasFatalFailure())
        return;

    const Picture offscreen = readPNG(dir + "/offscreen_launch.png"), window = readPNG(dir + "/window_launch.png");
    ASSERT_EQ(uint32_t(kWidth), window.width);
    ASSERT_EQ(uint32_t(kHeight), window.height);
    EXPECT_EQ(0u, differences(offscreen, window)) << "of " << size_t(kWidth) * kHeight << " pixels";
    // Not an empty frame: the box's frame and buttons cover a good part of it.
    EXPECT_GT(litPixels(window), size_t(400 * 250));

    const Picture offscreenTall = readPNG(dir + "/offscreen_taller.png"),
                  windowTall = readPNG(dir + "/window_taller.png");
    ASSERT_EQ(uint32_t(kHeight + 180), windowTall.height);
    EXPECT_EQ(0u, differences(offscreenTall, windowTall));
    // The design area keeps its scale, centred between black bars of 90 rows.
    size_t moved = 0, barsLit = 0;
    for (uint32_t y = 0; y < windowTall.height; ++y) {
        const uint8_t* r = windowTall.row(y);
        if (y < 90 || y >= 90 + uint32_t(kHeight)) {
            for (uint32_t x = 0; x < windowTall.width; ++x)
                barsLit += (r[x * 4] | r[x * 4 + 1] | r[x * 4 + 2]) != 0;
        } else if (!std::equal(r, r + size_t(kWidth) * 4, window.row(y - 90))) {
            ++moved;
        }
    }
    EXPECT_EQ(0u, barsLit);
    EXPECT_EQ(0u, moved) << "rows of the taller frame that are not the launch frame's, 90 rows down";
}

// Window sizes: the launch size, letterboxed (taller: the same scale),
// pillarboxed (wider) and letterboxed at a smaller scale (narrower).
class WindowPressTest : public WindowViewTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowPressTest, AScriptedMousePressAndReleasePressTheButtonUnderThePointer)
{
    const int width = GetParam().first, height = GetParam().second;
    host::EngineDriver engine;
    std::unique_ptr<eng::WindowGLView> window = openWindow();
    eng::WindowGLView* view = window.get();
    ASSERT_TRUE(engine.start(std::move(window), testsupport::freshDir("sdcard"), QV_RUN_RESOURCES));
    host::HostWindow input(view);
    prepareScreens();
    engine.frame();
    const unsigned long id = xtest::findWindow("quorvel");
    ASSERT_NE(0u, id);
    if (width != kWidth || height != kHeight) {
        ASSERT_EQ(0, xtest::xdotool({"windowsize", tag(id), tag(width), tag(height)}));
        ASSERT_TRUE(pumpUntil(input, [&] {
            return view->getFrameSize().width == float(width) && view->getFrameSize().height == float(height);
        }));
    }

    // Escape in the window is the back key: the game opens its quit box.
    ASSERT_EQ(0, xtest::xdotool({"mousemove", "--window", tag(id), "4", "4", "key", "Escape"}));
    ASSERT_TRUE(pumpUntil(input, [] { return quitBox() != nullptr; }));
    ASSERT_TRUE(settleQuitBox(engine));
    UI* yes = quitBox()->findUI("YES");
    ASSERT_NE(nullptr, yes);
    const eng::Point at = centreInWindow(yes);

    ASSERT_EQ(0, xtest::xdotool({"mousemove", "--window", tag(id), tag(int(at.x)), tag(int(at.y)), "mousedown", "1"}));
    ASSERT_TRUE(pumpUntil(input, [&] { return input.input().isTouching(); }));
    EXPECT_TRUE(UIManager::Instance()->isTouched(yes)) << "pressed by the touch";
    EXPECT_TRUE(yes->isSelected());
    engine.frame();

    ASSERT_EQ(0, xtest::xdotool({"mouseup", "1"}));
    ASSERT_TRUE(pumpUntil(input, [&] { return !input.input().isTouching(); }));
    EXPECT_FALSE(yes->isSelected());
    EXPECT_EQ(0, exits) << "callbacks never run inside the touch handling";
    engine.frame();
    EXPECT_EQ(1, exits) << "the confirm button's callback asked the Java part to exit";
    EXPECT_FALSE(g_bQuitBoxShow);
}

// A text-input field: what the input method hands it.
struct TypedInto : eng::InputMethodClient {
    void insertText(const char* text, size_t length) override { typed += std::string(text, length); }
    void deleteBackward() override
    {
        if (!typed.empty())
            typed.pop_back();
        ++deletions;
    }
    std::string typed;
    int deletions = 0;
};

TEST_F(WindowViewTest, KeysTypedInTheWindowReachTheAttachedFieldOnly)
{
    std::unique_ptr<eng::WindowGLView> view = openWindow();
    ASSERT_TRUE(view->isOpenGLReady());
    host::HostWindow window(view.get());
    const unsigned long id = xtest::findWindow("quorvel");
    ASSERT_NE(0u, id);
    TypedInto field;
    struct BackKey : eng::KeypadDelegate {
        void keyBackClicked() override { ++presses; }
        int presses = 0;
    } back;
    eng::Director::getInstance()->getKeypadDispatcher()->addDelegate(&back);
    // Nothing attached: the keys reach no field. The back key behind them
    // tells when they were delivered.
    ASSERT_EQ(0, xtest::xdotool({"mousemove", "--window", tag(int(id)), "4", "4", "type", "--delay", "5", "zz"}));
    ASSERT_EQ(0, xtest::xdotool({"key", "Escape"}));
    ASSERT_TRUE(pumpUntil(window, [&] { return back.presses == 1; }));
    EXPECT_EQ("", field.typed);

    ASSERT_TRUE(field.attachWithIME());
    ASSERT_EQ(0, xtest::xdotool({"type", "--delay", "5", "ab9"}));
    ASSERT_EQ(0, xtest::xdotool({"key", "BackSpace", "Return"}));
    ASSERT_TRUE(pumpUntil(window, [&] { return !field.typed.empty() && field.typed.back() == '\n'; })) << field.typed;
    EXPECT_EQ("ab\n", field.typed) << "typed, one deleted, the line break of Enter";
    EXPECT_EQ(1, field.deletions);
    ASSERT_TRUE(field.detachWithIME());
    eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&back);
    eng::InputMethod::instance().reset();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPressTest,
                         ::testing::Values(std::pair{kWidth, kHeight}, std::pair{kWidth, kHeight + 180},
                                           std::pair{kWidth + 320, kHeight}, std::pair{kWidth * 3 / 4, kHeight}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
