// The start-up resource updater: the version data of the local and remote
// version files, the lists of version steps, the paths on the SD card, and
// the progress, result and error that the update screen shows.
//
// One object lives for the whole process (the root scene makes it). The
// update worker runs a flow on it (updateProgress or repairProgress) and is
// the only writer of the version data, the lists and the paths while it
// runs; the screen reads the progress values every frame through the locked
// accessors; the Java part's copy of the packaged resources reports through
// setInsatllPercentage and setFailTag. Every shared value is guarded by the
// process-wide updateProgressLock(), never held while waiting or downloading.
//
// Names taken from outside data (bundle entries, file-map records, the file
// names of URLs) are refused unless they stay inside the documents folder,
// and every file they name is opened, replaced or deleted below that folder
// without following links.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/util/tthread.h"

namespace tinyxml2 {
class XMLElement;
}

// One version step of the remote version file.
struct _tagUpdateInfo {
    std::string from;         // FromVersion
    std::string to;           // ToVersion
    std::string fileName;     // PatchFile after its last "/"
    std::string mapFileName;  // mapFile after its last "/"
    std::string fileUrl;      // PatchFile
    std::string mapFileUrl;   // mapFile (base steps only)
    std::string fileMd5;      // PatchFileMD5
    std::string mapFileMd5;   // mapFileMD5
    int32_t fileSize = 0;     // FileSize
    int32_t mapFileSize = 0;  // mapFileSize
};

// One file of an unpacked bundle.
struct _tagFileInfo {
    std::string name;
    std::string destPath;  // the folder it was written to
    std::string md5;
    int32_t size = 0;
};

// One byte range of a ranged download; begin and end are inclusive.
struct tag_THREADNODEINFO {
    int32_t begin = 0;
    int32_t end = 0;
    std::string url;
    std::string partName;  // the range file's name
    std::string folder;    // the range file's folder
};

// One file of a file map that has to be fetched again.
struct _tagFileInfo2 {
    int32_t begin = 0;  // its entry's offset in the base package
    int32_t end = 0;    // just after its entry's data
    int32_t reserved = 0;
    std::string destPath;  // the folder on the SD card
    std::string md5;
    std::string fileName;
    std::string packageUrl;  // the base package that holds it
    std::string relPath;     // the folder text of the file map
};

enum tag_UPDATE_PROGRESS {
    UPDATE_PROGRESS_CHECK = 1,
    UPDATE_PROGRESS_VERSION_READY = 2,
    UPDATE_PROGRESS_DOWNLOADING = 3,
    UPDATE_PROGRESS_DOWNLOADED = 4,
    UPDATE_PROGRESS_INSTALLING = 5,
    UPDATE_PROGRESS_INSTALLED = 6,
    UPDATE_PROGRESS_COPYING = 7,
    UPDATE_PROGRESS_COPIED = 8,
    UPDATE_PROGRESS_MAP_CHECK = 9,
    UPDATE_PROGRESS_MAP_REPAIR = 10,
};

enum tag_UPDATE_RESULT {
    UPDATE_RESULT_RUNNING = 1,
    UPDATE_RESULT_NO_UPDATE = 2,
    UPDATE_RESULT_APP_UPDATE = 3,
    UPDATE_RESULT_FAILED = 4,
    UPDATE_RESULT_UPDATED = 5,
};

enum tag_UPDATE_ERROR {
    // The update server's host did not answer (its own code, so the screen
    // never shows the text of an older failure).
    UPDATE_ERROR_HOST_UNREACHABLE = -1,
    UPDATE_ERROR_DOWNLOAD = 0,
    UPDATE_ERROR_NO_SDCARD = 1,
    UPDATE_ERROR_LOCAL_FILE = 2,
    UPDATE_ERROR_LOCAL_VERSION = 3,
    UPDATE_ERROR_BAD_DATA = 4,
};

using UpdateInfoList = std::list<std::unique_ptr<_tagUpdateInfo>>;

// A file name without any folder: not empty, not "." or "..", no separator
// and no NUL byte.
bool isBareFileName(const std::string& name);

class CupdateProcess {
public:
    CupdateProcess();
    virtual ~CupdateProcess();
    CupdateProcess(const CupdateProcess&) = delete;
    CupdateProcess& operator=(const CupdateProcess&) = delete;

    // Empties the live step lists, the bundle records, the ranges and the
    // repair queue; each flow calls it first.
    void clearData();

    // ---- flows (worker thread) -------------------------------------------------
    // 0 when the flow ended normally (result 2, 3 or 5), 1 when a step brought
    // an application package, negative on failure.
    int updateProgress();
    int repairProgress();
    // Applies one step: kind 1 base, 2 patch. 0 applied, 2 an application
    // package, -1 download, -2 MD5, -3 unpack, -10 free space.
    int updateVersion(_tagUpdateInfo* step, int kind);
    // True while a flow runs on this object; tryBeginFlow claims the object
    // for one flow (false when one already runs), endFlow releases it.
    bool isFlowRunning() const { return m_flowRunning.load(); }
    bool tryBeginFlow();
    void endFlow();

    // ---- single-file download (worker thread) ---------------------------------
    // Into m_documentsPath under the URL's last path element, resuming a
    // partial file. 0 complete, 1 transfer failed, -1 empty URL or host not
    // answering, -10 too little free space. The file never passes the
    // expected size (setUpdateFileSize; kMaxListFileBytes when none is
    // given) nor a cap above 0: an answer that would is refused and its
    // file removed.
    int downloadbycurl(const std::string& url, int64_t cap = 0);
    int download(const std::string& url) { return downloadbycurl(url); }
    // The cap of the version and file-map files.
    static constexpr int64_t kMaxListFileBytes = 16 * 1024 * 1024;
    bool isGetHost(const std::string& url);
    int getDownloadFileLength(const char* url);
    // The progress report of a transfer: the size of the file being written.
    void downloadProgress_call();
    // Seconds without a byte after which a transfer is given up.
    int m_stallSeconds = 20;
    // A transfer of n bytes is given up after m_transferSeconds seconds and
    // one more for every m_transferFloorBytes bytes of n.
    int m_transferSeconds = 60;
    int m_transferFloorBytes = 4096;
    long transferDeadline(int64_t bytes) const;
    // Pause between two looks of a wait, and between starting two workers.
    int m_pollMs = 50;
    int m_threadStartDelayMs = 1000;

    // ---- version files (worker thread) -----------------------------------------
    int paraVersionXml(const std::string& path);
    int getLocalResVersion(const std::string& path);
    int getLocalAppVersion(const std::string& path);
    void updateLocalVersion(const std::string& key, const std::string& value);
    void updateLocalVersion2();
    void change_tag_update_to(const std::string& value);
    // 1 when a is newer than b, 2 when it is older or the same.
    static int compareVersion(const std::string& a, const std::string& b);
    bool isUpdate();
    bool isUpdateApp();
    _tagUpdateInfo* findUpdateInfo(const std::string& from);
    _tagUpdateInfo* findUpdateInfoFromBase(const std::string& from);
    bool isLegalIp(const std::string& address);
    bool isTestUser(const std::string& user);
    bool isTestMachine(const std::string& machine);
    static double getFileSize(const std::string& path);

    std::string getDestRelativePath() const { return m_localResPath; }
    std::string get_local_res_version() const { return m_localPatchResVersion; }
    std::string get_local_app_version() const { return m_localAppVersion; }
    std::string get_test_last_app_version() const { return m_testAppCurrentVersion; }
    std::string get_test_last_app_version_url() const { return m_testAppUpdateUrl; }

    // ---- bundles and paths (worker thread) --------------------------------------
    // Unpacks a bundle into the documents folder; 0, or -1, -2, -3, -5 (and -4
    // for an entry whose name or folder is refused).
    int unbindRes(const std::string& bundlePath, int isBase);
    // Completes or undoes an install that a crash interrupted; each flow does it first.
    void finishInterruptedInstall();
    // The list of the files patches installed, below the documents folder.
    static constexpr const char* kPatchedListFile = "patched_files.txt";
    static void genPath(const std::string& path);
    std::string splitPath(const std::string& path) const;
    std::string genRealPath(const std::string& path) const;
    std::string genTmpPath(const std::string& path) const;
    std::string genABSResPath(const std::string& path) const;
    static std::string FileDigest(const std::string& path);
    static bool checkResource(const std::string& path, const std::string& md5);
    static bool isEqualMd5(const unsigned char* a, const unsigned char* b);
    int overWriteRes();
    int overWriteFile(const std::string& name, const std::string& sourceFolder);

    // ---- ranged and repair downloads (worker thread) -------------------------
    int downloadbycurlmutil(const std::string& url, int fileSize, const std::string& destFolder);
    static void* downloadbycurlThread(void* range);
    bool downloadbycurlThread(tag_THREADNODEINFO* range);
    void muti_downloadProgress_call();
    bool isDownloadSuccessBythread(int fileSize);
    int combineFile(const std::string& path, int fileSize);
    int downloadfiles();
    static void* downloadfileFromABigFile(void* process);

    // ---- file map and repair (worker thread) ------------------------------------
    int checkMap();
    int checkResourceByMaps(const std::vector<_tagUpdateInfo*>& steps);
    int checkResourceByMap(const std::string& mapPath, const std::string& packageUrl);
    static std::string findMaxVersion(const std::vector<_tagUpdateInfo*>* steps);
    static std::string findMaxVersion(const UpdateInfoList* steps);

    // ---- copy from the application package (worker thread) -----------------
    int copyLocalVersionToResource();
    int copyAppVersionToResource();
    int copyFile_apk_to_sdcard(const std::string& source, const std::string& destination);
    int copyFile(const std::string& source, const std::string& destination);
    int copyResToDoc();
    int copyDir(const std::string& folder, int);
    static void fileNumAtPath(const std::string& folder, int* count);
    static int getPathFreeSpace(const std::string& path);
    bool isOldVersion0621();
    bool isFinishedUpdateFullResource() const;
    int copyAssest_apk_to_sdcard(const std::string& destinationRoot);
    static void* copyAssest_apk_to_sdcard_thread(void* args);
    std::string get_a_Assest_file_path();

    // ---- locked accessors (any thread) ------------------------------------------
    void setUpdateProgress(tag_UPDATE_PROGRESS progress);
    tag_UPDATE_PROGRESS getUpdateProgress() const;
    void setUpdateResult(tag_UPDATE_RESULT result);
    tag_UPDATE_RESULT getUpdateResult() const;
    void setFrom(const std::string& from);
    std::string getFrom() const;
    void setTo(const std::string& to);
    std::string getTo() const;
    void setUpdateFileSize(int32_t size);
    int32_t getAllDownload() const;
    void setDownloadedUpdateFileSize(int32_t size);
    int32_t gethaveDownload() const;
    void setDownLoadPercentage(int32_t percent);
    int32_t getDownLoadPercentage();
    void setInsatllPercentage(int32_t percent);
    int32_t getInstallPercentage();
    void set_copy_file_percent(int32_t percent);
    int32_t get_copy_file_percent() const;
    void set_login_ip(const std::string& ip);
    std::string get_login_ip() const;
    void set_login_port(int32_t port);
    int32_t get_login_port() const;
    std::string get_last_app_version() const;
    std::string get_last_app_version_url() const;
    std::string get_net_protocol_version() const;

    // Values the screen and the worker share (any thread, under the lock).
    void setUpdateError(tag_UPDATE_ERROR error);
    tag_UPDATE_ERROR getUpdateError() const;  // the last error a flow set
    int getScreenError() const;               // m_updateError: also what the Java part reported
    std::string getHasCopyRes() const;
    std::string getClientIpServerIp() const;
    int32_t getClientIpServerPort() const;
    void setClientIp(const std::string& ip);
    std::string getClientIp() const;
    void setUserWantUpdate(bool want);
    bool getUserWantUpdate() const;
    void setMachineId(const std::string& id);
    std::string getMachineId() const;
    // The root scene's platform id, which the flows consult (4: consent).
    void setRootPlatformId(int id);
    int getRootPlatformId() const;
    std::string getDocumentsPath() const { return m_documentsPath; }
    std::string getAppPackagePath() const;  // documents folder + package name
    // The game notice read from the remote version file (replaced per read).
    std::string getGameNoticeTitle() const;
    std::string getGameNoticeMessage() const;
    std::vector<std::string> getNoticeList() const;

    // The Java part's copy of the packaged resources failed with this code.
    void setFailTag(int code);

    void update_next_base_res();
    static void replace_str(std::string& text, char from, char to);

    // ---- version data (worker thread while a flow runs) -----------------------
    std::string m_patchFilePos;
    std::string m_patchFilePath;
    std::string m_localResPath;
    std::string m_versionUrl;
    std::string m_lastAppVersion;
    std::string m_lastAppVersionUrl;
    std::atomic<bool> m_updateToNextBaseRes{false};
    int32_t m_appPackageSize = 0;
    std::string m_localAppVersion;
    UpdateInfoList m_patchList;
    UpdateInfoList m_baseList;
    std::list<std::unique_ptr<_tagFileInfo>> m_bundleFileList;
    std::string m_localPatchResVersion;
    std::string m_localBaseResVersion;
    std::string m_updateTo;
    std::string m_packageResPath;
    std::string m_hasCopyRes = "no";  // guarded
    std::string m_documentsPath;
    std::string m_appPackageName;
    std::string m_language;
    std::string m_testLanguage;
    std::string m_loginIp;     // guarded
    int32_t m_loginPort = -1;  // guarded
    std::string m_netProtocolVersion;
    int32_t m_unpackTotalSize = 0;  // guarded
    std::list<std::unique_ptr<tag_THREADNODEINFO>> m_threadNodeList;
    std::string m_testBigAppVersion;
    std::string m_testSmallAppVersion;
    std::string m_testAppUpdateUrl;
    UpdateInfoList m_testPatchList;
    UpdateInfoList m_testBaseList;
    std::list<std::string> m_legalClientIpList;
    std::list<std::string> m_legalClientMachineList;
    std::string m_testAppCurrentVersion;
    std::list<std::string> m_legalClientUserList;
    std::string m_clientIp;             // guarded
    std::string m_clientIpServerIp;     // guarded
    int32_t m_clientIpServerPort = -1;  // guarded
    std::string m_testLoginIp;
    int32_t m_testLoginPort = -1;
    int m_test_size = 0;

    // Ordinary members in place of the class-wide ones.
    std::string m_current_download_path;
    std::string m_currentDownloadName;  // its name below the documents folder
    int32_t m_unZipedSize = 0;          // guarded
    std::list<std::unique_ptr<_tagFileInfo2>> m_need_download_file_list;
    std::atomic<bool> is_need_download_file_list_ok{true};
    int32_t has_download_files_sum = 0;        // under m_downloadFileLock
    std::vector<std::string> m_assetFileList;  // the package copy's queue, guarded
    int32_t m_copyFileTotal = 0;               // files the copy step reports

private:
    int runFlow(bool repair);
    int runSteps(bool repair);
    int copyVersionFiles(bool repair);
    int fetchRemoteVersion(bool repair);
    void applyTestSwitch();
    int updateApplication(bool repair);
    int patchChain(int* outcome);
    bool waitForInstall();
    bool waitForConsent();
    void setUnZipedSize(int32_t size);
    void addUnZipedSize(int32_t size);
    void setUnpackTotalSize(int32_t size);
    // The path below the documents folder of a stored folder and file name,
    // false when it is refused (absolute, "..", a separator in the name, or
    // outside the resource folder).
    bool resourceRelPath(const std::string& folder, const std::string& name, std::string& rel) const;
    std::string localNameOfUrl(const std::string& url) const;
    bool removeDocFile(const std::string& name) const;
    int readLocalXml(const std::string& path, const char* const* keys, std::string* const* fields, size_t count);
    int readRemoteSteps(const tinyxml2::XMLElement* parent, const char* element, UpdateInfoList& list, bool lenient,
                        bool withMap);
    // The range file below the documents folder; false when it lies elsewhere.
    bool rangeRelPath(const tag_THREADNODEINFO* range, std::string& rel) const;
    // A part of the ranged download of one file (with progress), or the data
    // of a file repaired out of its package.
    enum class RangeForm { Part, Repair };
    // 0 when the range is on disk.
    int transferRange(tag_THREADNODEINFO* range, RangeForm form);
    bool takeRepairRecord(std::unique_ptr<_tagFileInfo2>& out);
    // Files that patch bundles installed, kept in "patched_files.txt".
    void loadPatchedFiles();
    // The list once a bundle's files are in: a patch's added, a base's taken out.
    std::set<std::string> patchedFilesAfter(const std::vector<std::string>& installed, bool byPatch);
    bool isPatchedFile(const std::string& rel);
    // Writes the list beside its file, on the card, and names it in the journal.
    bool stagePatchedFiles(const std::set<std::string>& files, FILE* journal);
    int unpackBundle(const std::string& bundlePath, int isBase);
    // Writes and checks every entry beside its target; 0, or unbindRes's codes.
    int stageBundle(FILE* in, const std::string& bundlePath, long total, FILE* journal,
                    std::vector<std::string>& staged, std::vector<std::unique_ptr<_tagFileInfo>>& records);
    // Moves the checked files over their targets; true when all moved (the journal goes).
    bool replaceStaged(const std::vector<std::string>& staged);
    bool sdcardSpaceFails(int32_t size, double factor) const;

    int32_t m_updateFileSize = -1;
    int32_t m_downloadedUpdateFileSize = 0;
    int32_t m_downLoadPercentage = 0;
    int32_t m_installPercentage = 0;
    tag_UPDATE_PROGRESS m_updateProgress = UPDATE_PROGRESS_CHECK;
    tag_UPDATE_RESULT m_updateResult = UPDATE_RESULT_RUNNING;
    std::string m_from;
    std::string m_to;
    int32_t m_copyFilePercent = 0;
    tag_UPDATE_ERROR m_update_error = UPDATE_ERROR_BAD_DATA;  // the last error a flow set
    int m_updateError = UPDATE_ERROR_BAD_DATA;                // what the screen explains
    std::string m_machineId;
    bool m_userWantUpdate = false;
    int m_rootPlatformId = 0;
    std::string m_gameNoticeTitle;
    std::string m_gameNoticeMessage;
    std::vector<std::string> m_noticeList;
    std::atomic<bool> m_flowRunning{false};
    bool m_openSignal = false;
    tthread::mutex m_downloadFileLock;  // the repair queue and its sum
    std::set<std::string> m_patchedFiles;
    bool m_patchedLoaded = false;
};
