// Start-up: the renderer's initialisation (first start and after a lost GL
// context), launch, the crash-dump set-up, background and foreground with
// the heartbeat thread.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>

#include "AppCoreTestSupport.h"
#include "LoopbackPeer.h"
#include "app/AppDelegate.h"
#include "common/crash/CrashDump.h"
#include "common/crash/GoogleBreakPad.h"
#include "engine/GL.h"
#include "engine/GLRenderer.h"
#include "engine/GLView.h"
#include "engine/NotificationCenter.h"
#include "engine/NullGLView.h"
#include "engine/OffscreenGLView.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/HeapBlocks.h"

using testsupport::CoreFixture;
using testsupport::LoopbackPeer;

// JNI finds native methods by name, built from package, class and method, so these names have to
// match the Java side exactly. The tests call them directly in place of the Java part.
extern "C" void Java_com_velqomart_quorvel_Java2C_ChangeState(JNIEnv*, jclass, jint);
extern "C" void Java_com_velqomart_quorvel_Quorvel_setPlatform(JNIEnv*, jclass, jint);

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kC2Java2 = "com/velqomart/quorvel/C2Java2";
constexpr const char* kQuorvel = "com/velqomart/quorvel/Quorvel";

// Hears the foreground notification.
class ForegroundListener : public eng::Ref {
public:
    // Counts the posts and runs onPost during each one, so a test can look at the state in the
    // middle of a reload and not only after it.
    explicit ForegroundListener(std::function<void()> onPost = nullptr) : m_onPost(std::move(onPost))
    {
        eng::NotificationCenter::getInstance()->addObserver(
            this,
            [this](eng::Ref*) {
                ++posts;
                if (m_onPost)
                    m_onPost();
            },
            "event_come_to_foreground", nullptr);
    }
    // The registered callback holds this, so it has to go before the listener does. Otherwise a
    // later post would call into a destroyed object.
    ~ForegroundListener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    int posts = 0;

private:
    std::function<void()> m_onPost;
};

// Runs the real start-up through rendererInit, with recorded handlers in place of Java and a fresh
// folder as the SD card. The base fixture's scene, log and view are kept out of the way, so that
// what a test finds was made by the app itself.
class AppDelegateTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which would otherwise start a root scene. Here the
        // app's own launch has to create it.
        startScene = false;
        CoreFixture::SetUp();
        // The base fixture has opened its own log. It is closed so that the app can open the one
        // that logText() reads below the SD card folder.
        Log::GetInstance()->closeLogFile();
        eng::GLView::setShared(nullptr);
        sdcard = testsupport::freshDir("sdcard");
        // The log goes into this folder. The dumps folder is not made here: the createdumpFile
        // handler makes it when the app asks for it.
        ASSERT_EQ(0, ::mkdir((sdcard + "/quorvel").c_str(), 0770));
        dumps = sdcard + "/dumps";
        installJava();
    }
    void TearDown() override
    {
        // The director still refers to the view, so it is reset first. Then the shared pointer is
        // cleared, and only then is the view deleted, so that nothing can reach it afterwards.
        eng::Director::getInstance()->reset();
        eng::GLView* view = eng::GLView::getShared();
        eng::GLView::setShared(nullptr);
        delete view;
        // The background flag and the pause hook are global and would carry over into the next
        // test.
        isBackground = false;
        setHeartbeatThreadPause(nullptr);
        CoreFixture::TearDown();
    }
    // The Java part as the app has it; the calls are recorded.
    void installJava(bool withMac = true)
    {
        // The old handlers go first, so a test can call this again to swap the whole set. With
        // withMac false, getMacAddress is then really missing.
        bridge::clearHandlers();
        bridge::registerHandler(kQuorvel, "getPlatformID", "()I", [this](const std::vector<bridge::Arg>&) {
            calls.push_back("getPlatformID");
            return bridge::Value(0);
        });
        if (withMac) {
            bridge::registerHandler(kC2Java, "getMacAddress", "()Ljava/lang/String;",
                                    [this](const std::vector<bridge::Arg>&) {
                                        calls.push_back("getMacAddress");
                                        return bridge::Value(std::string("02:00:00:aa:bb:cc"));
                                    });
        }
        bridge::registerHandler(kC2Java2, "getPlatDump", "()Ljava/lang/String;",
                                [this](const std::vector<bridge::Arg>&) {
                                    calls.push_back("getPlatDump");
                                    return bridge::Value(std::string("phone-x"));
                                });
        bridge::registerHandler(kC2Java2, "createdumpFile", "()V", [this](const std::vector<bridge::Arg>&) {
            calls.push_back("createdumpFile");
            ::mkdir(dumps.c_str(), 0700);
            return bridge::Value();
        });
        bridge::registerHandler(kC2Java2, "getDumpPatch", "()Ljava/lang/String;",
                                [this](const std::vector<bridge::Arg>&) {
                                    calls.push_back("getDumpPatch");
                                    return bridge::Value(dumps);
                                });
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::string logText() const { return testsupport::readFile(sdcard + "/quorvel/quorvel_log.txt"); }

    std::string sdcard;
    std::string dumps;
    std::vector<std::string> calls;
};

TEST_F(AppDelegateTest, FirstInitialisationLaunchesTheGame)
{
    const int delegates = AppDelegate::createdCount();
    rendererInit(1280, 720, sdcard);
    // The delegate is created once per process, and an earlier test may have done it already. A
    // count of 0 must become 1, while a count of 1 must stay.
    EXPECT_EQ(delegates + (delegates == 0 ? 1 : 0), AppDelegate::createdCount());
    EXPECT_EQ(sdcard, updateGlobal::getInstance()->get_sdCardPath_android());
    EXPECT_EQ("02:00:00:aa:bb:cc", updateGlobal::getInstance()->m_macAddress);

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(eng::Size(1280.f, 720.f), view->getFrameSize());
    // The design height is fixed at 640 and the width follows the screen's shape: 1280 x 640 / 720
    // = 1137.78.
    EXPECT_NEAR(1137.78f, view->getDesignResolutionSize().width, 0.01f);
    EXPECT_EQ(640.f, view->getDesignResolutionSize().height);
    EXPECT_EQ(eng::ResolutionPolicy::ShowAll, view->getResolutionPolicy());
    EXPECT_DOUBLE_EQ(1.0 / 60.0, director->getAnimationInterval());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(eng::Projection::ThreeD, director->getProjection());

    // rendererInit only queues the scene. It starts running with the first main loop pass, so
    // GetScene() is asked after that.
    director->mainLoop(0.f);
    GameScene* scene = GameScene::GetScene();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(GAME_STATE_ZHONGGAO, scene->getGameState());
    EXPECT_NE(std::string::npos, logText().find("ChangeState m_eGameState:0 eState:2")) << "the log is open";

    // The crash-dump set-up ran before anything else and named the dumps.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{"getPlatDump", "createdumpFile", "getDumpPatch"}),
              std::vector<std::string>(calls.begin(), calls.begin() + 3));
    EXPECT_TRUE(CrashDump::isInstalled());
    // The last part of the name is the answer of the getPlatDump handler, and the folder in the
    // dump path below is that of getDumpPatch.
    EXPECT_NE(std::string::npos, CrashDump::currentName().find("_v60_phone-x")) << CrashDump::currentName();
    EXPECT_EQ(dumps + "/" + CrashDump::currentName() + ".dmp", CrashDump::dumpPath());
}

// From the start, pictures' pixel buffers never grow the heap: once its free room is
// used, each is a mapping of its own, given back to the system when it is freed.
TEST_F(AppDelegateTest, AfterTheStartPictureBuffersNeverGrowTheHeap)
{
    SKIP_WITHOUT_GLIBC_HEAP();
    // This has to come first, because the rule applies only once the app has started. The block
    // tried below has 256 x 256 x 4 = 262144 bytes.
    rendererInit(640, 480, sdcard);
    // A 256 x 256 picture's pixels.
    EXPECT_FALSE(testsupport::blocksGrowTheHeap(std::size_t(256) * 256 * 4));
}

TEST_F(AppDelegateTest, MissingMacAddressGivesAnEmptyOneAndOneErrorLine)
{
    installJava(false);
    // An old value is planted, so that the empty one below shows that it was overwritten and not
    // just never set.
    updateGlobal::getInstance()->m_macAddress = "stale";
    rendererInit(800, 480, sdcard);
    EXPECT_EQ("", updateGlobal::getInstance()->m_macAddress);
    // Asked before the log is read, so this call must not add a second error line either.
    EXPECT_EQ("", getMacAddress());
    const std::string log = logText();
    size_t first = log.find("getMacAddress");
    // Without this check a missing line would make first + 1 wrap round to 0, and the next search
    // would pass for the wrong reason.
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, log.find("getMacAddress", first + 1)) << "one line";
    // No main loop pass has run, so the launched scene is still waiting as the next one.
    EXPECT_NE(nullptr, eng::Director::getInstance()->getNextScene()) << "launch went on";
}

TEST_F(AppDelegateTest, MissingDumpMethodsEndTheSetUpQuietly)
{
    // Listed in the order in which the set-up calls them; the comparison below depends on it.
    const std::vector<std::string> steps = {"getPlatDump", "createdumpFile", "getDumpPatch"};
    for (size_t missing = 0; missing < steps.size(); ++missing) {
        calls.clear();
        bridge::clearHandlers();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (i == missing)
                continue;
            const bool isVoid = steps[i] == "createdumpFile";
            bridge::registerHandler(kC2Java2, steps[i].c_str(), isVoid ? "()V" : "()Ljava/lang/String;",
                                    [this, isVoid, name = steps[i]](const std::vector<bridge::Arg>&) {
                                        calls.push_back(name);
                                        return isVoid ? bridge::Value() : bridge::Value(dumps);
                                    });
        }
        EXPECT_FALSE(initGoogleBreakPad()) << steps[missing];
        // Only the steps before the missing one may have been called: without createdumpFile that
        // is just getPlatDump. The steps after it do have handlers, so their absence from calls
        // shows that the set-up stopped.
        EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + missing), calls)
            << "nothing after the missing " << steps[missing];
    }
    installJava();
    EXPECT_TRUE(initGoogleBreakPad());
    // The world name replaces the start name until the next set-up.
    setCrashDumpWorldName("world_name");
    EXPECT_EQ("world_name", CrashDump::currentName());
    EXPECT_TRUE(initGoogleBreakPad());
    EXPECT_NE("world_name", CrashDump::currentName());
}

TEST_F(AppDelegateTest, SecondInitialisationReloadsAndPostsForegroundOnce)
{
    ForegroundListener listener;
    rendererInit(1280, 720, sdcard);
    // The scene has to be running before the second initialisation, so that there is one to
    // compare with afterwards.
    eng::Director::getInstance()->mainLoop(0.f);
    const int delegates = AppDelegate::createdCount();
    GameScene* scene = GameScene::GetScene();
    EXPECT_EQ(0, listener.posts);
    // How often the first start asks is not fixed here. The number is only a baseline, to show
    // that a reload does not ask again.
    const int platformAsks = count("getPlatformID");
    EXPECT_GE(platformAsks, 1);

    rendererInit(1280, 720, sdcard);
    EXPECT_EQ(delegates, AppDelegate::createdCount()) << "no second delegate";
    EXPECT_EQ(1, listener.posts);
    EXPECT_EQ(scene, GameScene::GetScene()) << "the same scene goes on";
    // The address is asked for at launch, so its count shows how many launches there were.
    EXPECT_EQ(1, count("getMacAddress")) << "no second launch";
    EXPECT_EQ(platformAsks, count("getPlatformID"));
    EXPECT_EQ(2, count("getPlatDump")) << "the crash-dump set-up runs every time";
    rendererInit(1280, 720, sdcard);
    EXPECT_EQ(2, listener.posts) << "once per reload";
}

TEST_F(AppDelegateTest, ReloadAfterARealContextLossPostsBetweenTexturesAndGLDefaults)
{
    auto* view = new eng::OffscreenGLView();
    ASSERT_TRUE(view->init(320, 180)) << "no off-screen GL context";
    // Set before rendererInit, which then takes this view and does not make its own. TearDown
    // finds it through the shared pointer and deletes it.
    eng::GLView::setShared(view);
    rendererInit(320, 180, sdcard);
    ASSERT_EQ(view, eng::Director::getInstance()->getOpenGLView());
    ASSERT_TRUE(eng::GLRenderer::install(view)) << "as the host does once the game started";
    // A colour unlike the 0 of a new GL context, so it can be seen below whether and when it is
    // restored.
    eng::GLRenderer::getInstance()->setClearColor({0.25f, 0.5f, 0.75f, 1.f});
    eng::Director::getInstance()->mainLoop(0.f);

    // A cached texture that must come back with the context.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    // The test keeps its own reference from new until the release at the end, so the pointer stays
    // valid whatever the cache does with the texture.
    auto* texture = new eng::Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, 4, 4, eng::Size(4, 4), false));
    eng::TextureCache::getInstance()->addTexture(texture, "probe");

    bool texturesBack = false;
    // -1 is no possible clear colour, so it would show that the listener never ran.
    float clearAtPost[4] = {-1, -1, -1, -1};
    ForegroundListener listener([&] {
        // Both are checked: the texture's own record must belong to the current context, and GL
        // must really know its name there.
        texturesBack = texture->isCurrentGeneration() && glIsTexture(texture->getName()) == GL_TRUE;
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearAtPost);
    });
    ASSERT_TRUE(view->recreateContext());
    rendererInit(320, 180, sdcard);
    EXPECT_EQ(1, listener.posts);
    EXPECT_TRUE(texturesBack) << "textures are reloaded before the notification";
    // The new context starts with a clear colour of 0. Reading 0 during the post and 0.25
    // afterwards proves the order: textures, notification, GL defaults.
    EXPECT_EQ(0.f, clearAtPost[0]) << "the GL defaults are restored after it";
    float clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(0.25f, clear[0]);
    EXPECT_FLOAT_EQ(0.75f, clear[2]);

    eng::TextureCache::getInstance()->removeTexture(texture);
    texture->release();
}

// A pause of the heartbeat thread that the test steps: each pause stands
// for 20 s passing on the device clock.
struct SteppedPause {
    // The heartbeat thread and the test share these counters, and m guards them. They are static
    // because the hook is a plain function without an object.
    static std::mutex m;
    static std::condition_variable cv;
    static int pauses;
    static int released;
    static int returned;
    static void pause(int seconds)
    {
        std::unique_lock<std::mutex> lock(m);
        // Each pause takes the next number and waits until that many releases have been given. One
        // release therefore ends exactly one pause, and a release that comes early is not lost.
        const int mine = ++pauses;
        cv.notify_all();
        cv.wait(lock, [mine] { return released >= mine; });
        // No real time passes. Moving the last heartbeat back by the length of the pause makes it
        // that much older, just as waiting would.
        g_lastHeartTime -= seconds;
        ++returned;
        cv.notify_all();
    }
    // After the n-th pause has returned, the thread touches nothing the next test uses.
    static void waitForReturns(int n)
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [n] { return returned >= n; });
    }
    // When the n-th pause has begun, the thread has finished the pass before it, so what it sent
    // can be checked without a race.
    static void waitForPauses(int n)
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [n] { return pauses >= n; });
    }
    static void release()
    {
        std::lock_guard<std::mutex> lock(m);
        ++released;
        cv.notify_all();
    }
};
std::mutex SteppedPause::m;
std::condition_variable SteppedPause::cv;
int SteppedPause::pauses = 0;
int SteppedPause::released = 0;
int SteppedPause::returned = 0;

TEST_F(AppDelegateTest, BackgroundHeartbeatThreadKeepsTheConnectionAlive)
{
    // The counters are static and have to be back at 0 before the thread starts, because pauses
    // are numbered from 1.
    SteppedPause::pauses = SteppedPause::released = SteppedPause::returned = 0;
    setHeartbeatThreadPause(&SteppedPause::pause);
    rendererInit(1280, 720, sdcard);
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(0.f);
    GameScene::GetScene()->ChangeState(GAME_STATE_CHARLOBBY);
    LoopbackPeer server;
    ASSERT_TRUE(server.connect());
    // Puts the last heartbeat 5 s back, so that the thread's first pass finds it too recent to
    // send another.
    g_lastHeartTime = static_cast<int>(std::time(nullptr)) - 5;  // the lobby sent one 5 s ago

    eng::Application* app = eng::Application::getInstance();
    ASSERT_NE(nullptr, app);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(isBackground);
    EXPECT_TRUE(director->isPaused());
    // Waits until the first pass is over. Without this, an empty result could just mean that the
    // thread had not run yet.
    SteppedPause::waitForPauses(1);
    EXPECT_TRUE(server.received(30).empty()) << "called at once, but only 5 s after the last heartbeat";
    for (int pass = 2; pass <= 3; ++pass) {  // 20 s and 40 s in
        // Each release lets 20 s pass, so after the first one the last heartbeat is 25 s old.
        // Exactly one message is expected per pass, neither none nor two.
        SteppedPause::release();
        SteppedPause::waitForPauses(pass);
        EXPECT_EQ(std::vector<int>{1013}, LoopbackPeer::ids(server.received(30))) << pass;
    }

    app->applicationWillEnterForeground();
    EXPECT_FALSE(isBackground);
    EXPECT_FALSE(director->isPaused());
    // The flag has already changed when the thread is released, so it must end here without
    // sending, although another 20 s seem to have passed.
    SteppedPause::release();  // the thread wakes, sees the foreground and ends
    // Three pauses were begun and three released, so the third return is the last.
    SteppedPause::waitForReturns(3);
    EXPECT_TRUE(server.received(30).empty());
}

TEST_F(AppDelegateTest, NativeEntriesOfTheJavaPart)
{
    // The platform id may come before the scene runs; the scene takes it up.
    Java_com_velqomart_quorvel_Quorvel_setPlatform(nullptr, nullptr, 2111);
    rendererInit(640, 480, sdcard);
    eng::Director::getInstance()->mainLoop(0.f);
    ASSERT_NE(nullptr, GameScene::GetScene());
    // The getPlatformID handler answers 0, so 2111 can only come from the native call made before
    // the scene existed.
    EXPECT_EQ(2111, GameScene::GetScene()->getPlatformID());
    // On the running scene the Java thread's id is taken up at the next frame.
    Java_com_velqomart_quorvel_Quorvel_setPlatform(nullptr, nullptr, 30);
    eng::Director::getInstance()->mainLoop(0.f);
    EXPECT_EQ(30, GameScene::GetScene()->getPlatformID());

    // The channel's re-login request only sets the flag; the next frame acts on it.
    GameScene::mChangeState = 0;
    Java_com_velqomart_quorvel_Java2C_ChangeState(nullptr, nullptr, 1);
    // No main loop pass runs after the request, so the flag is set while the state is still the
    // old one.
    EXPECT_EQ(1, GameScene::mChangeState);
    EXPECT_EQ(GAME_STATE_ZHONGGAO, GameScene::GetScene()->getGameState());
}

}  // namespace
