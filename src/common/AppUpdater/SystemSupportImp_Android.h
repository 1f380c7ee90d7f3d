// Android's platform support of the application updater, and the hand-over
// of Java calls that must run on the main thread: a worker queues a closure
// and waits; the main thread runs the queue once per frame.
#pragma once

#include <deque>
#include <string>

#include "common/AppUpdater/SystemSupport.h"
#include "common/util/tthread.h"
#include "engine/LazyInstance.h"

namespace UpdateTool {

class SystemSupport_Android final : public SystemSupport {
public:
    SystemSupport_Android();

    bool wifiEnabled() override;
    bool hasSDCard() override;
    int64_t getSDCardFreeSpace() override;
    std::string getDocumentsDir() override { return m_documentsDir; }
    std::string getTempDir() override { return m_tempDir; }
    std::string getAppDir() override { return m_appDir; }
    std::string getBundleFilePath() override { return m_bundleFilePath; }
    std::string getResDir() override { return m_resDir; }
    std::string getIp() override;
    std::string getMachineGUID() override;
    std::string getPlatformGUID() override;
    bool copyFile(const char* source, const char* destination, bool overwrite) override;
    bool installApp(const std::string& packagePath) override;

    // The product folder's suffix of a platform id ("" for the others).
    static const char* channelSuffix(int platformId);

private:
    std::string m_sdCardRoot;
    std::string m_documentsDir;
    std::string m_tempDir;
    std::string m_appDir;
    std::string m_bundleFilePath;
    std::string m_resDir;
    int m_platformId = 0;
};

// One Java call to run on the main thread.
class JniClosure {
public:
    virtual ~JniClosure() = default;
    // Performs the call and keeps its result.
    virtual void onCall() = 0;

    // On the main thread already: the call at once.
    void immediateCall();
    // The call, then the waiter is woken.
    void call();
    void waitForDone();

    struct _caller {
        void operator()(JniClosure* closure) const { closure->call(); }
    };

protected:
    tthread::condition_variable m_doneCondition;
    tthread::mutex m_lock;
    bool m_done = false;
};

class SDCardFreeSpaceGeter : public JniClosure {
public:
    void onCall() override;
    int64_t m_freeSpace = 0;
};

class PlatformIdGeter : public JniClosure {
public:
    void onCall() override;
    int m_platformId = -1;
};

class JniAsyncExc {
public:
    // Made by the first call, which must come from the main thread.
    static JniAsyncExc* instance();
    static void destory();

    // On the owner's thread the closure runs at once; from any other thread
    // it is queued and the caller waits until the owner's next tick.
    bool call(JniClosure* closure);
    // Runs every queued closure, in queue order (owner's thread, each frame).
    void tick();
    void clear();

    ~JniAsyncExc();

private:
    JniAsyncExc();

    tthread::thread::id m_ownerThread;
    tthread::mutex m_lock;
    std::deque<JniClosure*> m_queue;

    friend class eng::LazyInstance<JniAsyncExc>;
};

}  // namespace UpdateTool
