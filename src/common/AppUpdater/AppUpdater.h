// The application updater's front, driven from the main thread: it owns the
// step machine (Updater with its Context), runs it on a worker thread of its
// own, and lets the owner start and stop the run, read progress, speed,
// errors and version data, and answer the steps' questions.
//
// The application updater is switched off (isEnabled() is false): start-up
// runs the resource updater and its update state instead.
#pragma once

#include <string>

#include "common/AppUpdater/UpdateFlow.h"
#include "common/util/FastDelegate.h"
#include "common/util/tthread.h"

namespace UpdateTool {

class AppUpdaterImp;

class AppUpdater {
public:
    static const char* const sResourceVersionXMLFileName;
    static const char* const sLocalVersionXMLFileName;
    static const char* const sAppVersionXMLFileName;
    static const char* const sAppResFileListFileName;
    static const char* const sDefaultResourceFolderName;

    // On the main thread: the main-thread call queue belongs to it.
    AppUpdater();
    ~AppUpdater();
    AppUpdater(const AppUpdater&) = delete;
    AppUpdater& operator=(const AppUpdater&) = delete;

    // Runs the Java calls that the steps queued; once per frame.
    void tick();
    void start();
    // Stops the run (download, copy and unpack asked to stop, waiting calls
    // and questions released) and empties the machine.
    void kill();
    void reStart();

    FlowId getCurrentStateId() const;
    void setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void> callback);
    bool setConfirmResult(ConfirmValue value);
    bool isWaitingConfirm() const;
    ProgressId getCurProgressId() const;
    int getCurProgress() const;
    float getDownloadSpeed(int* recentBytes) const;
    ErrorId getErrorCode(std::string* text) const;
    std::string getLoginIp() const;
    int getLoginPort() const;
    LocalResVersionInfo getLocalResVersionInfo() const;
    int getAppVersion() const;
    VersionPatchType getCurUpdatingPatch(VersionPatch* patch) const;
    void setUserPurpose(UserPurpose purpose);
    UserPurpose getUserPurpose() const;

    static bool isEnabled() { return false; }
    // True when the documents folder holds "localVersion.xml".
    static bool isNewInstallApp();
    // The packaged "appVersion.xml" over the documents' one, then its version (0 when unreadable).
    static int loadAppVersion();
    static LocalResVersionInfo loadLocalResVersionInfo();

private:
    mutable tthread::mutex m_lock;
    AppUpdaterImp* m_imp;
};

}  // namespace UpdateTool
