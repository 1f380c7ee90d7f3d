// The shared record of one run of the application updater: version data,
// progress, errors, the package being worked on, the download speed and the
// confirmation handshake between the steps (worker thread) and the update
// screen (main thread). Each group of values has a lock of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/AppUpdater/UpdateTool.h"
#include "common/util/FastDelegate.h"
#include "common/util/Log.h"
#include "common/util/tthread.h"

namespace UpdateTool {

// The phase last reached: odd when a phase starts, the next even one when it ends.
enum ProgressId : int32_t {
    PROGRESS_NONE = 0,
    PROGRESS_COPY_RES_BEGIN = 1,
    PROGRESS_COPY_RES_END = 2,
    PROGRESS_COPY_APP_VERSION_BEGIN = 3,
    PROGRESS_COPY_APP_VERSION_END = 4,
    PROGRESS_COPY_LOCAL_VERSION_BEGIN = 5,
    PROGRESS_COPY_LOCAL_VERSION_END = 6,
    PROGRESS_VERSION_DOWNLOAD_BEGIN = 7,
    PROGRESS_VERSION_DOWNLOAD_END = 8,
    PROGRESS_VERSION_READ_BEGIN = 9,
    PROGRESS_VERSION_READ_END = 10,
    PROGRESS_APP_VERSION_READ_BEGIN = 11,
    PROGRESS_APP_VERSION_READ_END = 12,
    PROGRESS_RES_VERSION_READ_BEGIN = 13,
    PROGRESS_RES_VERSION_READ_END = 14,
    PROGRESS_APP_DOWNLOAD_BEGIN = 15,
    PROGRESS_APP_DOWNLOAD_END = 16,
    PROGRESS_APP_INSTALL_BEGIN = 17,
    PROGRESS_APP_INSTALL_END = 18,
    PROGRESS_BASE_DOWNLOAD_BEGIN = 19,
    PROGRESS_BASE_DOWNLOAD_END = 20,
    PROGRESS_BASE_UNPACK_BEGIN = 21,
    PROGRESS_BASE_UNPACK_END = 22,
    PROGRESS_PATCH_DOWNLOAD_BEGIN = 23,
    PROGRESS_PATCH_DOWNLOAD_END = 24,
    PROGRESS_PATCH_UNPACK_BEGIN = 25,
    PROGRESS_PATCH_UNPACK_END = 26,
    PROGRESS_FINISHED = 27,
};

enum ErrorId : int32_t {
    ERROR_NONE = 0,
    ERROR_NO_SDCARD = 1,
    ERROR_COPY_FROM_APP = 2,
    ERROR_NO_SPACE = 3,
    ERROR_DOWNLOAD = 4,
    ERROR_MD5 = 5,
    ERROR_WRITE_VERSION = 6,
};

enum ConfirmType : int32_t {
    CONFIRM_NONE = 0,
    CONFIRM_INSTALL_APP = 1,
    CONFIRM_START_UPDATE = 2,
    CONFIRM_RETRY = 3,
};

// -1 while a step waits; 0 no answer; 1 and 5 go on; 2 accepts; 3 refuses; 4 retries.
enum ConfirmValue : int32_t {
    CONFIRM_WAITING = -1,
    CONFIRM_NO_ANSWER = 0,
    CONFIRM_CONTINUE = 1,
    CONFIRM_ACCEPT = 2,
    CONFIRM_REFUSE = 3,
    CONFIRM_RETRY_STEP = 4,
    CONFIRM_SKIP = 5,
};

enum VersionPatchType : int32_t { PATCH_NONE = 0, PATCH_PATCH = 1, PATCH_BASE = 2 };

// 1: findBase also looks a base package up by the recorded local base version.
enum UserPurpose : int32_t { PURPOSE_DEFAULT = 0, PURPOSE_BASE_BY_VERSION = 1 };

class Context {
public:
    Context(const std::string& appDir, const std::string& resDir, const std::string& docDir,
            const std::string& tempDir);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Start values of the run (the caller holds m_infoLock).
    void reset_LockFree();
    // After the remote file was read: reset, then the installed application version.
    bool init();

    std::string getLoginIp();
    int getLoginPort();
    LocalResVersionInfo getLocalResVersionInfo();
    int getAppVersion();
    int getLatestAppVersion();
    int getLatestAppFileSize();
    std::string getLatestAppURL();
    const std::vector<VersionPatch>& getPatchList();
    bool needUpdateApp();
    bool needUpdateRes();
    const VersionPatch* findPatch(const std::string& fromVersion);
    const VersionPatch* findBase(const std::string& baseVersion);

    bool hasCopiedResToDoc();
    bool markResHasCopiedToDoc(bool copied);
    bool updateLocalBaseVersion(const std::string& version);
    bool updateLocalResVersion(const std::string& version);

    void setCurProgress(int progress);
    int getCurProgress();
    void setCurProgressId(ProgressId id);
    ProgressId getCurProgressId();
    // The text (at most 1019 characters, a newline added) goes to the log.
    void setErrorCode(ErrorId id, const char* format, ...) QV_PRINTF_LIKE(3, 4);
    ErrorId getErrorCode(std::string* text);
    void terminateDownloading();
    bool downloadingTerminated();
    void setCurUpdatingPatch(VersionPatchType type, const VersionPatch* patch);
    VersionPatchType getCurUpdatingPatch(VersionPatch* out);
    void updateDownloadSize(int bytes, int total);
    float getDownloadSpeed(int* recentBytes);
    void setUserPurpose(UserPurpose purpose);
    UserPurpose getUserPurpose();

    void setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void> callback);
    // Calls the callback and waits for the answer; 0 at once without a callback.
    ConfirmValue waitConfirm(ConfirmType type);
    // False (the answer dropped) while no step waits.
    bool setConfirmValue(ConfirmValue value);
    bool isWaitingConfirm();

    // Paths, fixed at construction.
    std::string m_appDir, m_resDir, m_docDir, m_tempDir;
    std::string m_remoteVersionFile, m_docLocalVersionFile, m_appLocalVersionFile, m_docAppVersionFile,
        m_appAppVersionFile;
    // Client facts and version data (m_infoLock).
    std::string m_machineGuid, m_ip, m_loginIp;
    int m_loginPort = -1;
    ResourceVersionInfo m_remoteInfo;
    LocalResVersionInfo m_localInfo;
    int m_appVersion = 0;
    bool m_useTestTag = false;
    tthread::mutex m_infoLock;

private:
    bool writeLocal(const std::map<std::string, std::string>& values);
    const std::vector<VersionPatch>& patchList_LockFree();

    tthread::mutex m_speedLock;
    int m_recentBytes = 0;
    int m_downloadTotal = 0;
    int64_t m_lastSampleTime = 0;
    float m_downloadSpeed = 0.f;
    tthread::mutex m_progressLock;
    int m_progress = 0;
    tthread::mutex m_progressIdLock;
    ProgressId m_progressId = PROGRESS_NONE;
    tthread::mutex m_errorLock;
    ErrorId m_errorId = ERROR_NONE;
    std::string m_errorText;
    tthread::mutex m_terminateLock;
    bool m_terminate = false;
    tthread::mutex m_confirmCallbackLock;
    fastdelegate::FastDelegate1<ConfirmType, void> m_needConfirmCallback;
    ConfirmValue m_confirmValue = CONFIRM_NO_ANSWER;
    tthread::condition_variable m_confirmCondition;
    tthread::mutex m_confirmLock;
    VersionPatchType m_curPatchType = PATCH_NONE;
    VersionPatch m_curPatch;
    tthread::mutex m_curPatchLock;
    UserPurpose m_userPurpose = PURPOSE_DEFAULT;
    tthread::mutex m_userPurposeLock;
};

}  // namespace UpdateTool
