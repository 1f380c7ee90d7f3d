/*
 * Runs the update as a chain of flow states on a worker thread, behind a front that other threads
 * can query and steer. start builds the chain and launches the worker, which steps it until it
 * reaches the idle state or is told to stop; kill ends the worker and clears the chain, and has to
 * come before another start. The front's m_lock orders its callers and guards m_imp, while the
 * worker loop itself takes only m_stopLock, so kill can hold m_lock while it waits. The load
 * functions at the end read the version files directly, without the worker.
 */
#include "common/AppUpdater/AppUpdater.h"

#include <atomic>

#include "common/AppUpdater/SystemSupportImp_Android.h"
#include "common/AppUpdater/UpdateSteps.h"
#include "common/util/Misc.h"

namespace UpdateTool {

const char* const AppUpdater::sResourceVersionXMLFileName = "ResourceVersion.xml";
const char* const AppUpdater::sLocalVersionXMLFileName = "localVersion.xml";
const char* const AppUpdater::sAppVersionXMLFileName = "appVersion.xml";
const char* const AppUpdater::sAppResFileListFileName = "base_res";
const char* const AppUpdater::sDefaultResourceFolderName = "Release_Res";

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

}  // namespace

class AppUpdaterImp {
public:
    AppUpdaterImp() = default;
    ~AppUpdaterImp() { kill(); }

    void start();
    void kill();
    static void workerThread(void* imp);

    tthread::thread* m_worker = nullptr;
    Updater m_updater;
    tthread::mutex m_stopLock;
    bool m_stopRequested = false;
    std::atomic<bool> m_workerDone{true};
};

void AppUpdaterImp::start()
{
    // The pointer stays set after the worker has ended by itself, so a finished run is not started
    // again until kill has cleared it; reStart does both.
    if (m_worker)
        return;
    // The id given to a state names the flow that comes after it: CheckSDCard leads to
    // FLOW_COPY_APP_VERSION, whose state leads to FLOW_COPY_LOCAL_VERSION, and so on to
    // FLOW_FINAL. A new step therefore needs its predecessor's id changed, not just a place in
    // this list.
    m_updater.addState(new Idle());
    m_updater.addState(new Translation());
    m_updater.addState(new CheckSDCard(FLOW_COPY_APP_VERSION));
    m_updater.addState(new CopyAppVersionXmlToDoc(FLOW_COPY_LOCAL_VERSION));
    m_updater.addState(new CopyLocalVersionXmlToDoc(FLOW_VERSION_CHECK));
    m_updater.addState(new VersionCheckDownload(FLOW_COPY_RES));
    m_updater.addState(new CopyResToDoc_Android(FLOW_UPDATE_APP, false));
    m_updater.addState(new UpdateApp_Android(FLOW_START_CONFIRM));
    m_updater.addState(new StartUpdateConfirm(FLOW_UPDATE_BASE));
    m_updater.addState(new UpdateBaseRes(FLOW_UPDATE_PATCH));
    m_updater.addState(new UpdatePatchRes(FLOW_FINAL));
    m_updater.addState(new Final());
    m_updater.setDefaultStateId(FLOW_CHECK_SDCARD);
    m_updater.init();
    {
        Guard guard(m_stopLock);
        m_stopRequested = false;
    }
    // Cleared before the thread exists. Cleared afterwards, it could overwrite the true set by a
    // worker that ended quickly, and kill would then wait forever.
    m_workerDone = false;
    m_worker = new tthread::thread(&AppUpdaterImp::workerThread, this);
}

void AppUpdaterImp::workerThread(void* argument)
{
    AppUpdaterImp* imp = static_cast<AppUpdaterImp*>(argument);
    Misc::trace("AppUpdate start...");
    for (;;) {
        imp->m_updater.update(0.f);
        Misc::sleep(10);
        // The stop flag is looked at only between updates, so a long step has to be cut short by
        // the terminate calls in kill.
        bool stop;
        {
            Guard guard(imp->m_stopLock);
            stop = imp->m_stopRequested;
        }
        FlowState* current = imp->m_updater.getCurrentState();
        if (stop || (current && current->getId() == FLOW_IDLE))
            break;
    }
    Misc::trace("AppUpdate end.");
    // Set last, because kill stops serving the worker's calls as soon as it reads true and then
    // blocks in join.
    imp->m_workerDone = true;
}

// Must run on the thread that serves the main-thread calls, since it ticks them while it waits.
// Without a worker it only clears the states.
void AppUpdaterImp::kill()
{
    if (m_worker) {
        Context& context = m_updater.m_context;
        // These calls interrupt the work in progress; the flag below then keeps the loop from
        // going on to another update.
        context.terminateDownloading();
        Misc::terminateTreeMoving();
        terminateUnpacking();
        {
            Guard guard(m_stopLock);
            m_stopRequested = true;
        }
        // A step may wait for a main-thread call or for an answer: both are
        // served here until the worker has ended, so the join cannot hang.
        while (!m_workerDone) {
            JniAsyncExc::instance()->tick();
            if (context.isWaitingConfirm())
                context.setConfirmValue(CONFIRM_REFUSE);
            // Repeated on each pass because the worker may begin another download after the first
            // call and before it sees the stop flag.
            context.terminateDownloading();
            Misc::sleep(1);
        }
        m_worker->join();
        delete m_worker;
        m_worker = nullptr;
    }
    // Only after the join, since the worker uses the states without a lock.
    m_updater.destroy();
}

// ---- the front -------------------------------------------------------------------------------

AppUpdater::AppUpdater()
{
    JniAsyncExc::instance();
    m_imp = new AppUpdaterImp();
}

AppUpdater::~AppUpdater()
{
    {
        // Deleting the implementation runs kill, which still ticks JniAsyncExc, so that instance
        // has to be destroyed afterwards.
        Guard guard(m_lock);
        delete m_imp;
        m_imp = nullptr;
    }
    JniAsyncExc::destory();
}

void AppUpdater::tick() { JniAsyncExc::instance()->tick(); }

void AppUpdater::start()
{
    Guard guard(m_lock);
    m_imp->start();
}

void AppUpdater::kill()
{
    Guard guard(m_lock);
    m_imp->kill();
}

// Works on m_imp directly: calling the front's own kill and start would lock m_lock for each, and
// another caller could get in between them.
void AppUpdater::reStart()
{
    Guard guard(m_lock);
    m_imp->kill();
    m_imp->start();
}

FlowId AppUpdater::getCurrentStateId() const
{
    Guard guard(m_lock);
    FlowState* current = m_imp->m_updater.getCurrentState();
    // FLOW_UPDATER stands for having no current state.
    return current ? current->getId() : FLOW_UPDATER;
}

void AppUpdater::setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void> callback)
{
    Guard guard(m_lock);
    m_imp->m_updater.m_context.setNeedConfirmCallback(callback);
}

bool AppUpdater::setConfirmResult(ConfirmValue value)
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.setConfirmValue(value);
}

bool AppUpdater::isWaitingConfirm() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.isWaitingConfirm();
}

ProgressId AppUpdater::getCurProgressId() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getCurProgressId();
}

int AppUpdater::getCurProgress() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getCurProgress();
}

float AppUpdater::getDownloadSpeed(int* recentBytes) const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getDownloadSpeed(recentBytes);
}

ErrorId AppUpdater::getErrorCode(std::string* text) const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getErrorCode(text);
}

std::string AppUpdater::getLoginIp() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getLoginIp();
}

int AppUpdater::getLoginPort() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getLoginPort();
}

LocalResVersionInfo AppUpdater::getLocalResVersionInfo() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getLocalResVersionInfo();
}

int AppUpdater::getAppVersion() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getAppVersion();
}

VersionPatchType AppUpdater::getCurUpdatingPatch(VersionPatch* patch) const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getCurUpdatingPatch(patch);
}

void AppUpdater::setUserPurpose(UserPurpose purpose)
{
    Guard guard(m_lock);
    m_imp->m_updater.m_context.setUserPurpose(purpose);
}

UserPurpose AppUpdater::getUserPurpose() const
{
    Guard guard(m_lock);
    return m_imp->m_updater.m_context.getUserPurpose();
}

bool AppUpdater::isNewInstallApp()
{
    const std::string path = SystemSupport::instance()->getDocumentsDir() + sLocalVersionXMLFileName;
    return Misc::isFile(path.c_str());
}

int AppUpdater::loadAppVersion()
{
    SystemSupport* support = SystemSupport::instance();
    const std::string doc = support->getDocumentsDir() + sAppVersionXMLFileName;
    // Copied on every call, unlike the local version file below, and then read from the documents
    // folder; 0 means the version could not be read.
    copyAppFile((support->getAppDir() + sAppVersionXMLFileName).c_str(), doc.c_str(), true);
    int version = 0;
    if (!getAppVersionFromXML(doc.c_str(), &version))
        return 0;
    return version;
}

LocalResVersionInfo AppUpdater::loadLocalResVersionInfo()
{
    SystemSupport* support = SystemSupport::instance();
    const std::string doc = support->getDocumentsDir() + sLocalVersionXMLFileName;
    // The packaged file only fills a gap: an existing copy in the documents folder is kept, so the
    // version recorded there is the one reported.
    if (!Misc::isFile(doc.c_str()))
        copyAppFile((support->getAppDir() + sLocalVersionXMLFileName).c_str(), doc.c_str(), true);
    LocalResVersionInfo info;
    if (!getResVersionFromXML(doc.c_str(), &info))
        return LocalResVersionInfo();
    return info;
}

}  // namespace UpdateTool
