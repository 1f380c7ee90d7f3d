/*
 * Starts the game when the first renderer surface appears and restores the graphics when a later
 * one does; whether the director already has a view decides which. A first start runs from
 * rendererInit through the delegate to the launch step, which gives the director its view and so
 * turns later calls into reloads. Entering the background pauses the director and starts a
 * detached heartbeat thread; returning resumes the director and lets that thread run out. The two
 * sides coordinate through atomics and never wait for each other.
 */
#include "app/AppDelegate.h"

#include <pthread.h>

#include <chrono>
#include <thread>

#include "PelmoFriend/CRemoteResource.h"
#include "Statistics/CStatistics.h"
#include "app/CGameState.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/crash/GoogleBreakPad.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/GLView.h"
#include "engine/HeapPolicy.h"
#include "engine/NotificationCenter.h"
#include "engine/NullGLView.h"
#include "engine/ThreadSignalStack.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

std::atomic<bool> isBackground{false};

namespace {

constexpr int kHeartbeatThreadSeconds = 20;
constexpr float kDesignHeight = 640.f;
constexpr const char* kForegroundNotification = "event_come_to_foreground";

std::atomic<int> s_created{0};
// Each background entry starts a thread of its own; an older thread that
// wakes in a later background stay ends instead of sending beside it.
std::atomic<unsigned> s_backgroundStay{0};
// Null selects sleepSeconds, so passing null to the setter brings back the real pause.
std::atomic<void (*)(int)> s_pause{nullptr};

void sleepSeconds(int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

AppDelegate* s_delegate = nullptr;

// The heartbeat thread: an alternate signal stack for the crash handler, then updateMsg.
void* heartbeatThread(void* arg)
{
    eng::ThreadSignalStack signalStack;
    return updateMsg(arg);
}

}  // namespace

// ---- Java part ---------------------------------------------------------------------

int getPlatformID()
{
    int id = 0;
    if (!bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id))
        return 0;
    return id;
}

namespace {

// Reports failure apart from the text, which lets launch log it; getMacAddress turns failure into
// an empty string.
bool askMacAddress(std::string& mac)
{
    return bridge::callStaticString("com/velqomart/quorvel/C2Java", "getMacAddress", "()Ljava/lang/String;", mac);
}

}  // namespace

std::string getMacAddress()
{
    std::string mac;
    return askMacAddress(mac) ? mac : std::string();
}

// ---- delegate ------------------------------------------------------------------------

AppDelegate::AppDelegate() { ++s_created; }

AppDelegate::~AppDelegate() = default;

int AppDelegate::createdCount() { return s_created.load(); }

bool AppDelegate::initInstance() { return true; }

void AppDelegate::setAndroid_sdcardpath(std::string path)
{
    updateGlobal::getInstance()->set_sdCardPath_android(std::move(path));
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Log* log = Log::GetInstance();
    log->setDevice(updateGlobal::getInstance());
    log->createLogFile();
    updateGlobal* global = updateGlobal::getInstance();
    global->m_platformId = getPlatformID();
    std::string mac;
    if (!askMacAddress(mac)) {
        log->error_out("getMacAddress: the Java method is missing");
        mac.clear();
    }
    global->m_macAddress = mac;

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getShared();
    director->setOpenGLView(view);
    director->setDisplayStats(false);
    if (view) {
        const eng::Size frame = view->getFrameSize();
        view->setFrameSize(frame.width, frame.height);
        // The height is fixed at 640 and the width follows the screen's shape, so a 1280 x 800
        // frame gives 1024 x 640. The test keeps a frame without height from dividing by zero.
        if (frame.height > 0.f)
            view->setDesignResolutionSize(kDesignHeight * frame.width / frame.height, kDesignHeight,
                                          eng::ResolutionPolicy::ShowAll);
    }
    director->setAnimationInterval(1.0 / 60.0);

    GameScene::create();
    CStatistics::instance()->begin(10, 101);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    CStatistics::instance()->end(10, 101);
    // Must be set before the thread starts, or its first test could fail and end it without a
    // heartbeat.
    isBackground = true;
    // The number lives on the heap because the thread outlasts this call. updateMsg frees it; when
    // no thread starts, it is freed here.
    unsigned* stay = new unsigned(++s_backgroundStay);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, heartbeatThread, stay) == 0)
        pthread_detach(thread);
    else
        delete stay;
    eng::Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    CStatistics::instance()->begin(10, 101);
    eng::Director::getInstance()->resume();
    // The thread is not joined: it may sleep on for up to 20 s before it sees the flag.
    isBackground = false;
}

// ---- heartbeat thread ----------------------------------------------------------------

void setHeartbeatThreadPause(void (*pause)(int seconds)) { s_pause = pause; }

void* updateMsg(void* arg)
{
    const unsigned stay = arg ? *static_cast<unsigned*>(arg) : s_backgroundStay.load();
    delete static_cast<unsigned*>(arg);
    // The flag alone would not stop an old thread: if stay 1 sleeps while the app returns and
    // leaves again as stay 2, it wakes with the flag true, but 1 differs from 2 and it ends. The
    // first heartbeat goes out at once, before any pause.
    while (isBackground && stay == s_backgroundStay.load()) {
        ClientToGSOnHeart();
        // Loaded once per round, so the null test and the call use the same pointer even if the
        // setter runs in between.
        void (*pause)(int) = s_pause.load();
        (pause ? pause : sleepSeconds)(kHeartbeatThreadSeconds);
    }
    return nullptr;
}

// ---- renderer initialisation ---------------------------------------------------------

namespace {

// What the features make anew after the renderer's context was lost.
const core::Listed kRestored[] = {
    {"CShortcut::updateSetting"},
    {"CShortPage::udpateSevenStartSeting"},
    {"CSpecialSkillUI::Update"},
};
const core::Order restoredOrder(core::Phase::Restored, kRestored);

}  // namespace

void reloadAfterContextLoss()
{
    eng::ContextLossHooks hooks;
    hooks.afterStateInvalidate = [] { CRemoteResource::instance()->releaseAllRTRes(); };
    hooks.beforeGLDefaults = [] {
        eng::NotificationCenter::getInstance()->postNotification(kForegroundNotification, nullptr);
    };
    // The hooks run inside this call; the features' step waits until it returns, since it builds
    // on the restored GL state.
    eng::reloadAfterContextLoss(hooks);
    core::run(core::Phase::Restored);
}

void rendererInit(int width, int height, const std::string& sdcard)
{
    initGoogleBreakPad();
    eng::applyHeapPolicy();
    eng::Director* director = eng::Director::getInstance();
    // On a reload the size and the path passed in are not used.
    if (director->getOpenGLView()) {
        reloadAfterContextLoss();
        return;
    }
    eng::GLView* view = eng::GLView::getShared();
    if (!view) {
        // No platform view was set up (a VM without a surface): draw nowhere.
        view = new eng::NullGLView();
        eng::GLView::setShared(view);
    }
    // Launch derives the design resolution from the frame size, so this must come before run.
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!s_delegate)
        s_delegate = new AppDelegate();
    s_delegate->setAndroid_sdcardpath(sdcard);
    s_delegate->run();
}
