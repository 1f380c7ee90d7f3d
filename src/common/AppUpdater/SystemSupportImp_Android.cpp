/*
 * Answers the updater's questions about the device, partly from updateGlobal and the running scene
 * and partly by calling Java. Those Java calls are wrapped in JniClosure objects and handed to
 * JniAsyncExc, which runs them at once on the thread that created it. From another thread they are
 * queued, and the caller sleeps until the owner's tick() has run them. A worker that asks for such
 * a value therefore depends on the owner thread ticking.
 */
#include "common/AppUpdater/SystemSupportImp_Android.h"

#include <cstdio>
#include <mutex>

#include "app/GameScene.h"
#include "common/AppUpdater/UpdateTool.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "common/util/StringUtil.h"
#include "engine/FileUtils.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

namespace UpdateTool {

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

}  // namespace

namespace {

// Reached from the update workers too.
using SupportInstance = eng::DroppableInstance<SystemSupport_Android, eng::AtExit::Destroy, std::mutex>;

}  // namespace

SystemSupport* SystemSupport::instance() { return SupportInstance::get(); }

void SystemSupport::reset() { SupportInstance::drop(); }

const char* SystemSupport_Android::channelSuffix(int platformId) { return logChannelSuffix(platformId); }

SystemSupport_Android::SystemSupport_Android()
{
    updateGlobal* global = updateGlobal::getInstance();
    global->getimei();
    // Without an SD card the folders stay empty for this object's whole life; reset() is needed
    // before a card inserted later is noticed.
    if (!global->isScardExist_android())
        return;
    m_platformId = global->m_platformId;
    // 0 means that the id is not known yet. Asking for it from a worker blocks this constructor
    // until the owner thread ticks.
    if (m_platformId == 0) {
        PlatformIdGeter getter;
        JniAsyncExc::instance()->call(&getter);
        m_platformId = getter.m_platformId;
    }
    // Must come before the documents folder below, whose name ends in this suffix.
    global->m_channelSuffix = channelSuffix(m_platformId);
    m_sdCardRoot = StringUtil::standardisePath(global->get_sdCardPath_android());
    m_documentsDir = StringUtil::standardisePath(m_sdCardRoot + "quorvel" + global->m_channelSuffix);
    m_resDir = StringUtil::standardisePath(m_documentsDir + "Release_Res");
    m_tempDir = m_documentsDir;
    m_appDir.clear();
    m_bundleFilePath = eng::FileUtils::getInstance()->getPackagePath();
    Misc::createDirectories(m_documentsDir.c_str());
    std::printf("docPath: %s\n", m_documentsDir.c_str());
    std::printf("tmpPath: %s\n", m_tempDir.c_str());
    std::printf("appPath: %s\n", m_appDir.c_str());
    std::printf("resPath: %s\n", m_resDir.c_str());
    std::printf("bundleName: %s\n", m_bundleFilePath.c_str());
}

bool SystemSupport_Android::wifiEnabled() { return updateGlobal::getInstance()->isEnableWifi(); }

bool SystemSupport_Android::hasSDCard() { return updateGlobal::getInstance()->isScardExist_android(); }

int64_t SystemSupport_Android::getSDCardFreeSpace()
{
    // The closure can live on the stack because call() returns after it has run.
    SDCardFreeSpaceGeter getter;
    JniAsyncExc::instance()->call(&getter);
    return getter.m_freeSpace;
}

std::string SystemSupport_Android::getIp()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getClientIP() : std::string();
}

std::string SystemSupport_Android::getMachineGUID() { return updateGlobal::getInstance()->getimei(); }

std::string SystemSupport_Android::getPlatformGUID()
{
    GameScene* scene = GameScene::GetScene();
    const std::string id = channelIdOfPlatform(scene ? scene->getPlatformID() : 0);
    return id.empty() ? "unknown" : id;
}

bool SystemSupport_Android::copyFile(const char* source, const char* destination, bool overwrite)
{
    return copyAppFile(source, destination, overwrite);
}

// True says that the request was passed on, not that the package was installed.
bool SystemSupport_Android::installApp(const std::string& packagePath)
{
    updateGlobal::getInstance()->callSetupAPK(packagePath);
    return true;
}

// ---- main-thread calls -----------------------------------------------------------------------

void JniClosure::immediateCall()
{
    onCall();
    m_done = true;
}

void JniClosure::call()
{
    // The Java call runs before the lock is taken; m_done follows under the lock, so a waiter that
    // sees it also sees the result.
    onCall();
    Guard guard(m_lock);
    m_done = true;
    m_doneCondition.notify_one();
}

void JniClosure::waitForDone()
{
    Guard guard(m_lock);
    // Checking the flag first covers a closure that ran before the wait began, and the loop covers
    // wakes without cause.
    while (!m_done)
        m_doneCondition.wait(m_lock);
}

void SDCardFreeSpaceGeter::onCall()
{
    int megabytes = 0;
    if (!bridge::callStaticInt("com/velqomart/quorvel/C2Java", "getUsedSdcardSpace", "()I", megabytes)) {
        Misc::trace("%s %d: error to get methodInfo", "jni/../../../../L/common/AppUpdater/SystemSupportImp_Android",
                    24);
        // A failed call reports 1 GiB (1024 x 1048576) instead of no space.
        m_freeSpace = 1073741824;
        return;
    }
    // Widened before multiplying: 4096 megabytes give 4294967296 bytes, which does not fit in 32
    // bits.
    m_freeSpace = static_cast<int64_t>(megabytes) * 1048576;
}

void PlatformIdGeter::onCall()
{
    int id = -1;
    if (!bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id)) {
        Misc::trace("%s %d: error to get methodInfo", "jni/../../../../L/common/AppUpdater/SystemSupportImp_Android",
                    45);
        // m_platformId keeps the value it had before the call.
        return;
    }
    m_platformId = id;
}

JniAsyncExc* JniAsyncExc::instance() { return eng::DroppableInstance<JniAsyncExc>::get(); }

void JniAsyncExc::destory() { eng::DroppableInstance<JniAsyncExc>::drop(); }

// The creating thread becomes the owner, so the first instance() call has to come from the thread
// that will call tick().
JniAsyncExc::JniAsyncExc() : m_ownerThread(tthread::this_thread::get_id()) {}

JniAsyncExc::~JniAsyncExc()
{
    Guard guard(m_lock);
    m_queue.clear();
}

bool JniAsyncExc::call(JniClosure* closure)
{
    if (closure == nullptr)
        return false;
    // Queueing here would block for good, since the owner would wait for a tick() that it has to
    // make itself.
    if (tthread::this_thread::get_id() == m_ownerThread) {
        closure->immediateCall();
        return true;
    }
    {
        // Released before the wait, because tick() needs the same lock to reach the closure.
        Guard guard(m_lock);
        m_queue.push_back(closure);
    }
    closure->waitForDone();
    return true;
}

// The lock is held for the whole round, so other threads cannot add closures until it ends. Once a
// closure has run, its waiting caller may destroy it, so the list is cleared without touching the
// pointers again.
void JniAsyncExc::tick()
{
    Guard guard(m_lock);
    for (JniClosure* closure : m_queue)
        JniClosure::_caller()(closure);
    m_queue.clear();
}

void JniAsyncExc::clear()
{
    Guard guard(m_lock);
    m_queue.clear();
}

}  // namespace UpdateTool
