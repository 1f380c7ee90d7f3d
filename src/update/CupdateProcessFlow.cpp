// The update flow and the repair flow, run on the update worker thread:
// local version files, the remote version file, the application branch or
// the chain of resource steps, and (repair) the file-map check.
#include <cstdlib>

#include "Statistics/CStatistics.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "engine/Console.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/updateGlobal.h"

namespace {

// Brings the local resource version up to the published one, or stops early when a new application
// package has to be installed. Both entry points go through runFlow, which resets the shared
// counters, and runSteps, which reads the local versions, fetches the remote list, lets the test
// switch override it and then picks a branch. On the resource branch at most one base step runs
// before the patch chain, and updateVersion carries out either kind. Results travel two ways:
// return codes, where a negative one makes runFlow report failure, and the progress, result and
// error setters called along the way. The order matters, because later steps use the versions and
// lists that earlier ones stored.
constexpr const char* kAppVersionFile = "appVersion.xml";
constexpr const char* kLocalVersionFile = "localVersion.xml";
constexpr const char* kRemoteVersionFile = "qv_android_ResourceVersion.xml";

void status(int textId) { updateGlobal::getInstance()->setStatusTextId(textId); }

}  // namespace

int CupdateProcess::updateProgress() { return runFlow(false); }

int CupdateProcess::repairProgress() { return runFlow(true); }

// Blocks the worker and looks again every m_pollMs, with no time limit of its own. Completion is
// tested before failure, so a copy that has reached 100 counts as done even if the result reads
// failed. The failure test relies on runFlow having set the result to running first; a failed
// result left from an earlier run would end the wait at once.
bool CupdateProcess::waitForInstall()
{
    // The Java part copies the packaged resources and reports its percentage;
    // a failure it reports ends the wait.
    for (;;) {
        if (getInstallPercentage() >= 100)
            return true;
        if (getUpdateResult() == UPDATE_RESULT_FAILED)
            return false;
        Misc::sleep(m_pollMs);
    }
}

// Holds the worker until the user agrees, so the flow can go on up to about a second after the
// answer. The only way out is consent, which is why the result is always true and runSteps ignores
// it.
bool CupdateProcess::waitForConsent()
{
    Log* log = Log::GetInstance();
    while (!getUserWantUpdate()) {
        Misc::sleep(1000);
        eng::Console::log("--- isUserWantUpdate  sleep");
        log->debug_out("--- isUserWantUpdate  sleep");
    }
    return true;
}

// Prepares the local side: the version files, then the packaged resources, then the application
// version. Each failure has its own negative code, which runSteps passes on unchanged. The
// application version file is a working copy, removed again once it has been read, while the local
// version file stays because updateVersion records its progress through updateLocalVersion.
int CupdateProcess::copyVersionFiles(bool repair)
{
    removeDocFile(kAppVersionFile);
    if (copyAppVersionToResource() != 0) {
        logUtil("--ERROR-1- copyAppVersionToResource error");
        setUpdateError(repair ? UPDATE_ERROR_LOCAL_FILE : UPDATE_ERROR_LOCAL_VERSION);
        return -100;
    }
    removeDocFile(kRemoteVersionFile);
    if (copyLocalVersionToResource() != 0) {
        logUtil("--ERROR-1- copyLocalVersionToResource error");
        setUpdateError(UPDATE_ERROR_LOCAL_VERSION);
        return -7;
    }
    // Only the update flow replaces a local version file that the check calls old. It is deleted
    // before the second copy, so that copy does not meet the old file.
    if (!repair && isOldVersion0621()) {
        removeDocFile(kLocalVersionFile);
        if (copyLocalVersionToResource() != 0) {
            logUtil("--ERROR-1- copyLocalVersionToResource error");
            setUpdateError(UPDATE_ERROR_LOCAL_VERSION);
            return -7;
        }
    }
    if (getLocalResVersion(m_documentsPath + kLocalVersionFile) != 0) {
        status(1101);
        logUtil("--ERROR-1- getLocalResVersion:%s", kLocalVersionFile);
        if (repair)
            setUpdateError(UPDATE_ERROR_LOCAL_VERSION);
        return -6;
    }
    logUtil("RIGHT-1- getLocalResVersion:%s", kLocalVersionFile);
    genPath(m_documentsPath + m_localResPath + "/");

    // The resource folder path is made before this wait. The local version is updated only after
    // the wait succeeds, so a failed copy is not recorded as installed.
    if (getHasCopyRes() == "no") {
        if (!repair)
            status(1104);
        setUpdateProgress(UPDATE_PROGRESS_INSTALLING);
        if (!waitForInstall()) {
            logUtil("--ERROR-1- the package's resources could not be copied");
            return -9;
        }
        updateLocalVersion2();
        // With an empty resource path the name would become "/base_res", which no longer points
        // into a resource folder, so nothing is deleted then.
        if (!m_localResPath.empty())
            Misc::deleteFileBelow(m_documentsPath.c_str(), m_localResPath + "/base_res");
        setUpdateProgress(UPDATE_PROGRESS_INSTALLED);
    }
    if (getLocalAppVersion(m_documentsPath + kAppVersionFile) != 0) {
        status(1102);
        logUtil("--ERROR-1- getLocalAppVersion:%s", kAppVersionFile);
        return -8;
    }
    removeDocFile(kAppVersionFile);
    return 0;
}

// Downloads the remote version list, checks that something arrived, parses it and deletes it.
// Download and empty-file failures give -1, a list that cannot be parsed gives -2. In the repair
// flow most status texts are held back, but the one for a bad list is shown in both.
int CupdateProcess::fetchRemoteVersion(bool repair)
{
    if (!repair)
        status(1105);
    setUpdateProgress(UPDATE_PROGRESS_CHECK);
    const std::string versionName = localNameOfUrl(m_versionUrl);
    const int64_t present = versionName.empty() ? -1 : Misc::fileLengthBelow(m_documentsPath.c_str(), versionName);
    setUpdateFileSize(present >= 0 ? static_cast<int32_t>(present) : -1);
    // The cap keeps the transfer within kMaxListFileBytes even if a larger size is expected. There
    // is one try only, unlike the steps and the application package in the update flow.
    const int rc = downloadbycurl(m_versionUrl, kMaxListFileBytes);
    if (rc != 0) {
        logUtil("--ERROR-1- download->%s faild and ret = %d", m_versionUrl.c_str(), rc);
        if (!repair)
            status(1106);
        return -1;
    }
    // downloadbycurl reads this flag only to write one more debug line; the transfer options are
    // the same either way.
    if (!repair)
        m_openSignal = true;
    const int64_t size = Misc::fileLengthBelow(m_documentsPath.c_str(), versionName);
    if (size < 0) {
        if (!repair)
            status(1107);
        logUtil("--ERROR-1- download->%s faild and not exist!", m_versionUrl.c_str());
        return -1;
    }
    // A successful download can still leave an empty file: a 200 answer without a body never
    // reaches the write callback, yet the file was already created when it was opened for
    // appending.
    if (size == 0) {
        if (!repair)
            status(1107);
        logUtil("--ERROR-1- download->%s faild and size = %d", m_versionUrl.c_str(), 0);
        return -1;
    }
    setUpdateProgress(UPDATE_PROGRESS_VERSION_READY);
    logUtil("RIGHT-1- download->%s success", m_versionUrl.c_str());

    // The download is stored under the last part of m_versionUrl, but the parser opens the fixed
    // name. The two must be equal, so a change to one needs the same change to the other.
    const int parsed = paraVersionXml(m_documentsPath + kRemoteVersionFile);
    if (parsed != 0) {
        status(1108);
        logUtil("--ERROR-1- paraVersionXml %s and ret = %d", kRemoteVersionFile, parsed);
        setUpdateError(UPDATE_ERROR_BAD_DATA);
        return -2;
    }
    logUtil("RIGHT-1- paraVersionXml->%s success", kRemoteVersionFile);
    removeDocFile(kRemoteVersionFile);
    if (removeDocFile(m_appPackageName))
        eng::Console::log("---- remove apk = %s", (m_documentsPath + m_appPackageName).c_str());
    return 0;
}

// Swaps in the test login server, language, package and step lists. Two conditions must both hold:
// the local application version is one of the two test versions, and the address, the user or the
// machine is listed. It has to run after the remote list is parsed and before isUpdateApp, so that
// the choice of branch sees the replaced values.
void CupdateProcess::applyTestSwitch()
{
    // The wait is at most ten looks one second apart, and is skipped when no address list exists.
    // If no address arrives in that time the flow goes on with an empty one, and the user or
    // machine test can still match.
    if (!m_legalClientIpList.empty())
        for (int i = 0; i < 10 && getClientIp().empty(); ++i)
            Misc::sleep(1000);  // the update screen asks the client-address server
    const bool testVersion = m_testBigAppVersion == m_localAppVersion || m_testSmallAppVersion == m_localAppVersion;
    if (!testVersion || !(isLegalIp(getClientIp()) || isTestUser("") || isTestMachine(getMachineId())))
        return;
    set_login_ip(m_testLoginIp);
    set_login_port(m_testLoginPort);
    m_language = m_testLanguage;
    {
        // These fields are changed together under the progress lock, so a thread that takes the
        // same lock never sees the new version with the old URL. The package name is what follows
        // the last slash: "a/b/c.apk" gives "c.apk", and a URL without a slash is taken whole.
        tthread::lock_guard<tthread::mutex> guard(updateProgressLock());
        m_lastAppVersion = m_testAppCurrentVersion;
        m_lastAppVersionUrl = m_testAppUpdateUrl;
        m_appPackageSize = m_test_size;
        const size_t slash = m_testAppUpdateUrl.rfind('/');
        m_appPackageName = slash == std::string::npos ? m_testAppUpdateUrl : m_testAppUpdateUrl.substr(slash + 1);
    }
    // The steps are cloned, not moved, so the test lists stay complete. Clearing the target
    // destroys the steps it owned, so no step pointer may be held across this call.
    auto copySteps = [](const UpdateInfoList& from, UpdateInfoList& to) {
        to.clear();
        for (const auto& step : from)
            to.push_back(std::make_unique<_tagUpdateInfo>(*step));
    };
    // An empty test list leaves the list from the server in force.
    if (!m_testPatchList.empty())
        copySteps(m_testPatchList, m_patchList);
    if (!m_testBaseList.empty())
        copySteps(m_testBaseList, m_baseList);
}

// Fetches the new application package and leaves installing it to whoever reads the APP_UPDATE
// result. The update flow makes up to four attempts, the repair flow one, and the expected size is
// set again before each.
int CupdateProcess::updateApplication(bool repair)
{
    if (getHasCopyRes() == "no" && copyResToDoc() != 0) {
        logUtil("--ERROR-1- copyResToDoc:%s", kAppVersionFile);
        return -9;
    }
    setUpdateProgress(UPDATE_PROGRESS_DOWNLOADING);
    if (!repair)
        status(1109);
    const std::string url = get_last_app_version_url();
    int rc = 1;
    const int tries = repair ? 1 : 4;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            logUtil("--ERROR-1- download->%s faild and ret = %d , try download again, %d time", url.c_str(), rc,
                    attempt);
        setUpdateFileSize(m_appPackageSize);
        rc = download(url);
        if (rc == 0)
            break;
    }
    if (rc != 0) {
        logUtil("--ERROR-1- download->%s faild and ret = %d", url.c_str(), rc);
        setUpdateError(UPDATE_ERROR_DOWNLOAD);
        if (!repair)
            status(1110);
        return -100;
    }
    setUpdateProgress(UPDATE_PROGRESS_DOWNLOADED);
    setUpdateResult(UPDATE_RESULT_APP_UPDATE);
    logUtil("RIGHT-1- update app !!!");
    if (!repair)
        status(558);
    return 0;
}

// Applies patch steps one after another. It works because updateVersion stores the step's target
// in m_localPatchResVersion, from which the next lookup starts. A return of 0 means the chain
// ended normally; outcome is written only when a step brought an application package, so the
// caller must set it to 0 beforehand.
int CupdateProcess::patchChain(int* outcome)
{
    // A chain visits each step at most once, so a loop in the steps ends.
    const size_t most = m_patchList.size();
    for (size_t count = 0; count < most; ++count) {
        _tagUpdateInfo* step = findUpdateInfo(m_localPatchResVersion);
        if (step == nullptr)
            return 0;
        // The chain ends at "Last" and before the step that would reach update_to.
        if (step->to == "Last" || step->to == m_updateTo) {
            logUtil("RIGHT-1- no need to update");
            return 0;
        }
        setFrom(step->from);
        setTo(step->to);
        setUpdateFileSize(step->fileSize);
        // The size is cut to whole mebibytes before the factor is applied: 10000000 bytes count as
        // 9, so at least 10.8 must be available. A file below one mebibyte asks for nothing.
        if (sdcardSpaceFails(step->fileSize, 1.2)) {
            status(1100);
            return -10;
        }
        setUnZipedSize(0);
        const std::string from = step->from, to = step->to;
        const int rc = updateVersion(step, 2);
        if (rc == 0) {
            logUtil("RIGHT-1- update success  from %s to %s", from.c_str(), to.c_str());
            continue;
        }
        // A step that carries an application package ends the chain, and the steps after it are
        // not tried in this run.
        if (rc == 2) {
            setUpdateResult(UPDATE_RESULT_APP_UPDATE);
            *outcome = 1;
            logUtil("--update app -1- update from %s to %s, name=%s, path=%s, md5=%s", step->from.c_str(),
                    step->to.c_str(), step->fileName.c_str(), step->fileUrl.c_str(), step->fileMd5.c_str());
            return 0;
        }
        logUtil("--ERROR-1- update faild  from %s to %s, name=%s, path=%s, md5=%s", step->from.c_str(),
                step->to.c_str(), step->fileName.c_str(), step->fileUrl.c_str(), step->fileMd5.c_str());
        return -1;
    }
    return 0;
}

// Clears what the last run left and turns a negative code into the failed result. Zero and 1 pass
// through, since runSteps has by then set the fitting result itself.
int CupdateProcess::runFlow(bool repair)
{
    {
        tthread::lock_guard<tthread::mutex> guard(updateProgressLock());
        m_copyFilePercent = 0;
        m_unZipedSize = 0;
        m_unpackTotalSize = 0;
        m_appPackageSize = 0;
    }
    m_copyFileTotal = 0;
    setUpdateResult(UPDATE_RESULT_RUNNING);
    clearData();
    const int rc = runSteps(repair);
    if (rc < 0)
        setUpdateResult(UPDATE_RESULT_FAILED);
    return rc;
}

int CupdateProcess::runSteps(bool repair)
{
    updateGlobal* global = updateGlobal::getInstance();
    if (!global->isScardExist_android()) {
        setUpdateError(UPDATE_ERROR_NO_SDCARD);
        if (!repair)
            status(1103);
        return -100;
    }
    finishInterruptedInstall();
    int rc = copyVersionFiles(repair);
    if (rc == 0)
        rc = fetchRemoteVersion(repair);
    if (rc != 0)
        return rc;
    applyTestSwitch();

    if (isUpdateApp())
        return updateApplication(repair);
    // Repair skips this test, so it reaches the file-map check even when the versions are already
    // up to date.
    if (!repair) {
        if (!isUpdate()) {
            setUpdateResult(UPDATE_RESULT_NO_UPDATE);
            logUtil("RIGHT-1- can't need update!!!!");
            return 0;
        }
        CStatistics::instance()->setValue(4, 41, m_localPatchResVersion.c_str());
        CStatistics::instance()->end(4, 41);
        logUtil("RIGHT-1- need update!!!!");
        if (getHasCopyRes() == "no" && copyResToDoc() != 0) {
            logUtil("--ERROR-1- copyResToDoc:%s", kAppVersionFile);
            return -9;
        }
    }

    const int platform = getRootPlatformId();
    eng::Console::log("--- isUserWantUpdate  sleep begin %d", platform);
    // The progress already reads downloading while the user is being asked. Only platform id 4
    // waits for consent.
    setUpdateProgress(UPDATE_PROGRESS_DOWNLOADING);
    if (platform == 4)
        waitForConsent();
    eng::Console::log("--- isUserWantUpdate  sleep  end");
    Log::GetInstance()->debug_out("--- isUserWantUpdate  sleep  end");

    // The base step comes before the patches and the flag is dropped only after it succeeds, so a
    // failed base step leaves the flag set.
    if (m_updateToNextBaseRes) {
        Log::GetInstance()->debug_out("--- m_is_update_to_next_base_res ");
        _tagUpdateInfo* step = findUpdateInfoFromBase(m_localBaseResVersion);
        if (step == nullptr) {
            setUpdateError(UPDATE_ERROR_BAD_DATA);
            return -1;
        }
        setFrom(step->from);
        setTo(step->to);
        setUpdateFileSize(step->fileSize);
        const std::string from = step->from, to = step->to, name = step->fileName, url = step->fileUrl,
                          md5 = step->fileMd5;
        if (updateVersion(step, 1) != 0) {
            logUtil("--ERROR-1- update faild  from %s to %s, name=%s, path=%s, md5=%s", from.c_str(), to.c_str(),
                    name.c_str(), url.c_str(), md5.c_str());
            return -1;
        }
        m_updateToNextBaseRes = false;
    }

    int outcome = 0;
    rc = patchChain(&outcome);
    if (rc != 0)
        return rc;
    if (repair && checkMap() != 0) {
        logUtil("--ERROR-1- checkMap error");
        status(1108);
        return -1;
    }
    // With outcome 1 patchChain has already set the result to APP_UPDATE, which must not be
    // overwritten here.
    if (outcome == 0)
        setUpdateResult(UPDATE_RESULT_UPDATED);
    return outcome;
}

// Downloads, checks and installs one step; kind 1 is a base step, anything else is recorded as a
// patch. It returns 0 for installed resources, 2 for an application package and a negative code on
// failure. The version is recorded last, so a step that fails earlier is still due on the next
// run.
int CupdateProcess::updateVersion(_tagUpdateInfo* step, int kind)
{
    if (step == nullptr)
        return -1;
    status(1111);
    setUpdateProgress(UPDATE_PROGRESS_DOWNLOADING);
    if (!isBareFileName(step->fileName)) {
        logUtil("--ERROR-1- download:%s", step->fileUrl.c_str());
        status(1110);
        return -1;
    }
    int rc = 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt == 1)
            logUtil("--ERROR-1- download:%s, try download again, 1 time", step->fileUrl.c_str());
        else if (attempt > 1)
            logUtil("--ERROR-1- download:%s\xA3\xAC try download again, %d time", step->fileUrl.c_str(), attempt);
        setUpdateFileSize(step->fileSize);
        rc = download(step->fileUrl);
        if (rc == 0)
            break;
    }
    const char* root = m_documentsPath.c_str();
    if (rc != 0) {
        logUtil("--ERROR-1- download:%s", step->fileUrl.c_str());
        if (Misc::fileLengthBelow(root, step->fileName) > step->fileSize)
            removeDocFile(step->fileName);  // a smaller one stays for resuming
        status(1110);
        return -1;
    }
    setUpdateProgress(UPDATE_PROGRESS_DOWNLOADED);
    logUtil("RIGHT-1- download:%s", step->fileUrl.c_str());

    const std::string file = m_documentsPath + step->fileName;
    // A file that fails its checksum must go: downloadbycurl takes a file of the expected length
    // as finished, so the same bad bytes would come back on the next try.
    if (!checkResource(file, step->fileMd5)) {
        logUtil("--ERROR-1- checkResource:name:%s; mdr:%s", step->fileName.c_str(), step->fileMd5.c_str());
        setUpdateError(UPDATE_ERROR_BAD_DATA);
        removeDocFile(step->fileName);
        return -2;
    }
    logUtil("RIGHT-1- checkResource:name:%s; mdr:%s", step->fileName.c_str(), step->fileMd5.c_str());

    CStatistics* statistics = CStatistics::instance();
    statistics->begin(2, 22);
    statistics->begin(2, 23);
    statistics->begin(3, 31);
    statistics->begin(3, 32);
    statistics->setValue(2, 21, m_localAppVersion.c_str());
    statistics->end(2, 21);

    setUpdateProgress(UPDATE_PROGRESS_INSTALLING);
    status(1104);
    updateGlobal* global = updateGlobal::getInstance();
    // Waits at most three seconds for the space figure; after that the comparison uses whatever
    // value is there.
    for (int i = 0; i < 3 && !global->m_spaceQueried; ++i)
        Misc::sleep(1000);  // the update screen asks the free space at this progress
    if (sdcardSpaceFails(step->fileSize, 1.1)) {
        status(1100);
        return -10;
    }

    int outcome = 0;
    // An application package is not unpacked. Its name is recorded under the lock, and the file is
    // kept below, where a resource archive is deleted after unpacking.
    if (step->fileName.find(".apk") != std::string::npos) {
        {
            tthread::lock_guard<tthread::mutex> guard(updateProgressLock());
            m_appPackageName = step->fileName;
        }
        setUpdateResult(UPDATE_RESULT_APP_UPDATE);
        outcome = 2;
    } else if (unbindRes(file, kind) != 0) {
        status(1112);
        logUtil("--ERROR-1- unbindRes:%s", file.c_str());
        removeDocFile(step->fileName);
        return -3;
    }
    setUpdateProgress(UPDATE_PROGRESS_INSTALLED);
    logUtil("RIGHT-1- unbindRes:%s", file.c_str());
    statistics->end(2, 22);
    if (outcome != 2)
        removeDocFile(step->fileName);

    // The member drives the next lookup in this run, and updateLocalVersion records the same
    // version under its own key, so both must change together.
    if (kind == 1) {
        m_localBaseResVersion = step->to;
        updateLocalVersion("local_base_res_version", step->to);
    } else {
        m_localPatchResVersion = step->to;
        updateLocalVersion("local_path_res_version", step->to);
    }
    logUtil("RIGHT-1- updateLocalVersion");
    global->m_resourcesReplaced = true;
    return outcome;
}
