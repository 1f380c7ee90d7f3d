/*
 * Carries an update through its steps: version files are put in place and read, the remote version
 * file is fetched and parsed, and packages are downloaded, checked and unpacked. A step works in
 * onEnter or onUpdate and leaves its outcome in m_result: 1 for done, 0 for failed, 2 while
 * waiting. The steps share the Context, which holds paths, version records, progress and error
 * codes; the records are written under m_infoLock. Order matters: the URL of the remote file comes
 * from the local version record, and resource packages are looked up by the local versions
 * recorded so far.
 */
#include "common/AppUpdater/UpdateSteps.h"

#include <cstring>

#include "common/AppUpdater/AppUpdater.h"
#include "update/CupdateProcess.h"

namespace UpdateTool {

namespace {

// CheckSDCard refuses this many bytes or fewer, so 20480 is the smallest free space that passes.
constexpr int64_t kLeastFreeSpace = 0x4FFF;

SystemSupport* support() { return SystemSupport::instance(); }

// The folder serves twice: as the subfolder for the resource copy and as the prefix that
// unpackResPkg demands of package entries. Both uses must go through here, or unpacked files would
// not match the copied ones.
std::string resourceFolder(Context* context)
{
    const std::string folder = context->getLocalResVersionInfo().m_localResPath;
    return folder.empty() ? AppUpdater::sDefaultResourceFolderName : folder;
}

// Gives -1 for a missing file, which keeps it apart from an empty one with length 0. The 32-bit
// length is widened unsigned, so a file above 2 GiB does not turn negative.
int64_t fileLength(const std::string& path)
{
    const uint32_t length = Misc::getFileLength(path.c_str());
    return Misc::isFile(path.c_str()) ? static_cast<int64_t>(length) : -1;
}

// The local file of a package URL, or "" when the URL names no bare file.
std::string packagePath(Context* context, const std::string& url)
{
    const char* name = net::Downloader::getFileNameFromURL(url.c_str());
    if (name == nullptr || !isBareFileName(name))
        return std::string();
    // The two parts are joined without a separator, so m_tempDir has to end with one.
    // PackageDownload::run reports the empty result above as a download error.
    return context->m_tempDir + name;
}

}  // namespace

// ---- preparation -----------------------------------------------------------------------------

CheckSDCard::CheckSDCard(const FlowId& next) : UpdateStep(next) { m_result = 1; }

// This step has no work of its own in onEnter: the constructor presets m_result to 1 and the
// checks run when the flow asks for the transition. A failed check answers FLOW_IDLE instead of
// the next step, with the reason in the context.
FlowId CheckSDCard::checkTrans_impl() const
{
    Context* context = const_cast<CheckSDCard*>(this)->getContext();
    if (!support()->hasSDCard()) {
        context->setErrorCode(ERROR_NO_SDCARD, "No SDCard found!");
        return FLOW_IDLE;
    }
    if (support()->getSDCardFreeSpace() <= kLeastFreeSpace) {
        context->setErrorCode(ERROR_NO_SPACE, "Disk space is not enough!");
        return FLOW_IDLE;
    }
    return UpdateStep::checkTrans_impl();
}

// Replaces the doc copy on each entry, unlike CopyLocalVersionXmlToDoc, which keeps a readable
// one. After a new application package is installed, the doc copy therefore shows that package's
// version.
void CopyAppVersionXmlToDoc::onEnter()
{
    Context* context = getContext();
    // With equal paths the delete below would remove the source itself, so the copy is skipped and
    // the file is read where it lies.
    if (context->m_docAppVersionFile != context->m_appAppVersionFile) {
        context->setCurProgressId(PROGRESS_COPY_APP_VERSION_BEGIN);
        Misc::deleteFile(context->m_docAppVersionFile.c_str());
        if (support()->copyFile(context->m_appAppVersionFile.c_str(), context->m_docAppVersionFile.c_str(), true)) {
            m_result = 1;
        } else {
            m_result = 0;
            context->setErrorCode(ERROR_COPY_FROM_APP, "copy app version to doc failed!");
        }
        context->setCurProgressId(PROGRESS_COPY_APP_VERSION_END);
    } else {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "no need to copy app resource version file");
    }
    context->setCurProgressId(PROGRESS_APP_VERSION_READ_BEGIN);
    if (m_result == 1) {
        int version = 0;
        // The file is parsed before the lock is taken, so other threads wait only for the
        // assignment. On a failed read version is 0, and that 0 is stored as well.
        const bool read = getAppVersionFromXML(context->m_docAppVersionFile.c_str(), &version);
        {
            tthread::lock_guard<tthread::mutex> guard(context->m_infoLock);
            context->m_appVersion = version;
        }
        m_result = read ? 1 : 0;
    }
    context->setCurProgressId(PROGRESS_APP_VERSION_READ_END);
}

// A doc file that can be read completely is kept; a missing or unreadable one is replaced by the
// copy from the application. Either way the result is read once more into the context, and a
// failed read makes the step fail.
void CopyLocalVersionXmlToDoc::onEnter()
{
    Context* context = getContext();
    if (context->m_docLocalVersionFile != context->m_appLocalVersionFile) {
        // This read only tests whether the doc file is usable. The context gets its values from
        // the second read below, which covers a freshly copied file too.
        m_docInfoRead = getResVersionFromXML(context->m_docLocalVersionFile.c_str(), &m_docInfo);
        if (m_docInfoRead) {
            m_result = 1;
            context->setErrorCode(ERROR_NONE, "there is already a version file.");
        } else {
            context->setCurProgressId(PROGRESS_COPY_LOCAL_VERSION_BEGIN);
            Misc::deleteFile(context->m_docLocalVersionFile.c_str());
            if (support()->copyFile(context->m_appLocalVersionFile.c_str(), context->m_docLocalVersionFile.c_str(),
                                    true)) {
                m_result = 1;
            } else {
                m_result = 0;
                context->setErrorCode(ERROR_COPY_FROM_APP, "copy local resource version to doc failed!");
            }
            context->setCurProgressId(PROGRESS_COPY_LOCAL_VERSION_END);
        }
    } else {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "no need to copy local resource version file");
    }
    if (m_result != 1)
        return;
    context->setCurProgressId(PROGRESS_RES_VERSION_READ_BEGIN);
    LocalResVersionInfo info;
    const bool read = getResVersionFromXML(context->m_docLocalVersionFile.c_str(), &info);
    // getResVersionFromXML may fill part of its record before it fails, so it works on a local
    // one. The context's record changes only after a complete read.
    if (read) {
        tthread::lock_guard<tthread::mutex> guard(context->m_infoLock);
        context->m_localInfo = info;
    }
    m_result = read ? 1 : 0;
    context->setCurProgressId(PROGRESS_RES_VERSION_READ_END);
}

// Posts the download and returns; _onFinal settles the result later. The old remote file is
// deleted first, so a failed transfer cannot leave an earlier one behind to be taken for new.
void VersionCheckDownload::onEnter()
{
    Context* context = getContext();
    context->setCurProgressId(PROGRESS_VERSION_DOWNLOAD_BEGIN);
    // Set before the post, because a finish callback that ran early would otherwise have its
    // result overwritten with 2.
    m_result = 2;
    Misc::deleteFile(context->m_remoteVersionFile.c_str());
    const std::string url = context->getLocalResVersionInfo().m_versionUrl;
    if (!m_downloader.postDownloadFile(url.c_str(), context->m_remoteVersionFile.c_str(), true,
                                       net::DownloadFinishCallback(this, &VersionCheckDownload::_onFinal),
                                       net::DownloadProgressCallback(), nullptr))
        m_result = 0;
}

void VersionCheckDownload::onUpdate(const float&) { m_downloader.tick(); }

// A transfer that succeeded is not enough for m_result 1: the file must also parse. If it does
// not, the result set here goes back to 0 and m_remoteInfo keeps its earlier content.
void VersionCheckDownload::_onFinal(const char*, bool succeeded)
{
    Context* context = getContext();
    context->setCurProgressId(PROGRESS_VERSION_DOWNLOAD_END);
    m_result = succeeded ? 1 : 0;
    if (!succeeded)
        return;
    context->setCurProgressId(PROGRESS_VERSION_READ_BEGIN);
    ResourceVersionInfo remote;
    if (loadResourceVersionInfoFromXML(context->m_remoteVersionFile.c_str(), &remote, true)) {
        {
            tthread::lock_guard<tthread::mutex> guard(context->m_infoLock);
            context->m_remoteInfo = remote;
        }
        // Called after the guard's scope has ended, so init can take m_infoLock itself. It has to
        // follow the assignment to see the new remote record.
        context->init();
    } else {
        m_result = 0;
        context->setErrorCode(ERROR_NONE, "parse local res version xml failed!");
    }
    context->setCurProgressId(PROGRESS_VERSION_READ_END);
}

void VersionCheckDownload::onExit()
{
    // The downloader is closed before the file is deleted, since a transfer still open could write
    // the file again.
    m_downloader.close();
    Misc::deleteFile(getContext()->m_remoteVersionFile.c_str());
}

// Copies the packaged resources to the doc folder by a file list stored in the application. Two
// cases end it early with success: nothing to update without m_forceCopy, and a copy already
// marked as done. A list that cannot be loaded or parsed ends it with failure before any file is
// copied.
void CopyResToDoc_Android::onEnter()
{
    Context* context = getContext();
    if (!m_forceCopy && !context->needUpdateRes() && !context->needUpdateApp()) {
        m_result = 1;
        return;
    }
    if (context->hasCopiedResToDoc()) {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "res has already copied to doc!");
        return;
    }
    context->setCurProgressId(PROGRESS_COPY_RES_BEGIN);
    std::vector<char> data;
    Misc::FileList list;
    bool loaded = false;
    if (!readFileAllFromApp((context->m_appDir + AppUpdater::sAppResFileListFileName).c_str(), data)) {
        context->setErrorCode(ERROR_COPY_FROM_APP, "load filelist from APK failed!");
    } else if (!Misc::readFileListFileFromMemory(data, &list)) {
        context->setErrorCode(ERROR_COPY_FROM_APP, "parse filelist failed! maybe this file has been collapsed.");
    } else {
        loaded = true;
        context->setErrorCode(ERROR_NONE, "load filelist succeeded.");
    }
    if (!loaded) {
        m_result = 0;
        return;
    }

    class CopyReporter : public Misc::TreeMoveReporter {
    public:
        CopyReporter(Context* context, int total) : m_context(context), m_total(total) {}
        bool copyFile(const char* source, const char* destination, bool overwrite) override
        {
            // Drops one leading slash so the source is passed on as a relative path; by the
            // convention of readFileAllFromApp that means an entry of the application package.
            if (source && *source == '/')
                ++source;
            return support()->copyFile(source, destination, overwrite);
        }
        void operator()(const char* path, bool succeeded) override
        {
            m_context->setErrorCode(ERROR_NONE, "copy file: %s %s\n", path, succeeded ? "succeeded" : "failed");
            if (!succeeded)
                return;
            ++m_copied;
            // Failed files returned above, so they do not move the progress. With 2 of 3 files
            // copied the value is 66.67 plus 0.01, cut to 66. A total of 0 is left out to avoid
            // dividing by it.
            if (m_total > 0)
                m_context->setCurProgress(static_cast<int>(m_copied * 100.0 / m_total + 0.01));
        }
        int copied() const { return m_copied; }

    private:
        Context* m_context;
        int m_total;
        int m_copied = 0;
    } reporter(context, list.m_fileCount);

    const std::string folder = resourceFolder(context);
    const Misc::OpResult result = Misc::treeMoveWithList(list, context->m_appDir.c_str(), context->m_docDir.c_str(),
                                                         folder.c_str(), true, &reporter);
    if (!result) {
        context->setErrorCode(ERROR_COPY_FROM_APP, "copy res to doc failed: %d/%d", result.m_succeededCount,
                              result.m_attemptedCount);
    } else {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "copy res to doc succeeded: %d/%d", result.m_succeededCount,
                              result.m_attemptedCount);
    }
    if (context->markResHasCopiedToDoc(true)) {
        m_result = 1;
    } else {
        m_result = 0;
        context->setErrorCode(ERROR_WRITE_VERSION, "markResHasCopiedToDoc failed!");
    }
    context->setCurProgressId(PROGRESS_COPY_RES_END);
}

// Leaves the question to onUpdate by setting 2. With nothing to update it redirects m_nextId to
// FLOW_FINAL, so the update steps are passed over.
void StartUpdateConfirm::onEnter()
{
    Context* context = getContext();
    if (context->needUpdateRes() || context->needUpdateApp()) {
        m_result = 2;
    } else {
        m_nextId = FLOW_FINAL;
        m_result = 1;
    }
}

void StartUpdateConfirm::onUpdate(const float&)
{
    // Asks once: the result turns 1 after the answer, and later updates return here.
    if (m_result != 2)
        return;
    getContext()->waitConfirm(CONFIRM_START_UPDATE);  // the screen ends the game on a refusal
    m_result = 1;
}

// ---- downloads ------------------------------------------------------------------------------

bool PackageDownload::run(Context* context, const std::string& url, const std::string& localPath, bool restart,
                          bool resourcePackage, const char* failText, net::DownloadProgressCallback progress,
                          long* size)
{
    // failText is used as a printf format, so a caller's text must take exactly one %s, the URL.
    if (localPath.empty()) {
        context->setErrorCode(ERROR_DOWNLOAD, failText, url.c_str());
        return false;
    }
    *size = -1;
    // *size is read straight after this call, so the announced length must be there when it
    // returns. If it is still -1, a resource package fails at the next check; for the application
    // package the caller compares the size itself.
    m_downloader.postDownloadFile(url.c_str(), localPath.c_str(), restart, net::DownloadFinishCallback(), progress,
                                  size);
    if (resourcePackage && *size < 1) {
        context->setErrorCode(ERROR_DOWNLOAD, "download failed: %s", url.c_str());
        return false;
    }
    context->updateDownloadSize(-1, static_cast<int>(*size));
    // Both sides are compared as unsigned 64-bit numbers. A size still at -1 becomes 2^64 - 1 and
    // so counts as larger than the free space.
    if (static_cast<uint64_t>(support()->getSDCardFreeSpace()) < static_cast<uint64_t>(static_cast<int64_t>(*size))) {
        context->setErrorCode(ERROR_NO_SPACE, "Disk space is not enough!");
        return false;
    }
    // Blocks the calling step until the downloader is idle. A termination request only interrupts
    // the transfer; ticking goes on until the downloader has come to rest. The method returns true
    // after a broken or interrupted transfer too, so callers must check the file by length or
    // digest.
    while (!m_downloader.isIdle()) {
        if (context->downloadingTerminated())
            m_downloader.interrupt();
        m_downloader.tick();
        Misc::sleep(100);
    }
    return true;
}

// m_result is 1 once the transfer has run, goes back to 0 for the check, and returns to 1 only
// when the length on disk equals both the listed and the announced size. With 5000 listed and
// announced but 4200 on disk, the step fails.
void UpdateApp_Android::onUpdate(const float&)
{
    Context* context = getContext();
    if (!context->needUpdateApp()) {
        m_result = 1;
        return;
    }
    const std::string url = context->getLatestAppURL();
    const std::string local = packagePath(context, url);
    const int expected = context->getLatestAppFileSize();
    if (expected == -1)
        return;
    context->setCurProgressId(PROGRESS_APP_DOWNLOAD_BEGIN);
    long size = -1;
    if (PackageDownload(m_downloader)
            .run(context, url, local, true, false, "download latest app failed! URL: %s", progress(), &size))
        m_result = 1;
    context->setCurProgressId(PROGRESS_APP_DOWNLOAD_END);
    if (m_result != 1)
        return;
    m_result = 0;
    const int64_t length = fileLength(local);
    if (length == expected && length == size) {
        m_result = 1;
        // A refused installation still leaves m_result at 1: the download succeeded and declining
        // is no error.
        if (context->waitConfirm(CONFIRM_INSTALL_APP) == CONFIRM_ACCEPT) {
            context->setCurProgressId(PROGRESS_APP_INSTALL_BEGIN);
            support()->installApp(local);
            context->setCurProgressId(PROGRESS_APP_INSTALL_END);
        }
    } else {
        context->setErrorCode(ERROR_DOWNLOAD, "download latest app failed! URL: %s", url.c_str());
    }
}

// Progress follows the position in the package, not the number of entries: position 750 in a
// package of 1000 gives 75. A size of 0 gives 0 instead of a division by zero.
void ContextUnpackReporter::curProgress(const char* entryName, int, int position, int packageSize)
{
    const int percent = packageSize > 0 ? static_cast<int>(position * 100.0 / packageSize + 0.01) : 0;
    m_context->setCurProgress(percent);
    Misc::trace("[%03d/100] unpack %s succeeded", percent, entryName ? entryName : "");
}

namespace {

// The package being worked on, shown by the screen while the guard lives.
class InfoGuard {
public:
    InfoGuard(Context* context, VersionPatchType type, const VersionPatch* patch) : m_context(context)
    {
        m_context->setCurUpdatingPatch(type, patch);
    }
    // Runs on each way out of the steps, early returns included, so the screen does not go on
    // showing a package that is no longer worked on.
    ~InfoGuard() { m_context->setCurUpdatingPatch(PATCH_NONE, nullptr); }

private:
    Context* m_context;
};

// Unpacks a package whose digest matched: true when every entry came out.
bool unpackPackage(Context* context, const std::string& local, UnpackReporter& reporter, bool* spaceFailed)
{
    // Asks for a fifth more than the package's own length: 1000 bytes need 1200 free. The product
    // is computed in float, so it is approximate for large files.
    const int64_t length = fileLength(local);
    const int64_t needed = static_cast<int64_t>(static_cast<float>(length) * 1.2f);
    if (support()->getSDCardFreeSpace() < needed) {
        context->setErrorCode(ERROR_NO_SPACE, "Disk space is not enough!");
        *spaceFailed = true;
        return false;
    }
    int count = 0;
    // The true turns on the digest check of single entries, on top of the digest of the whole
    // package. An entry that failed all its attempts is in count but not in unpacked, so the two
    // differ.
    const int unpacked = unpackResPkg(local.c_str(), context->m_docDir.c_str(), true, &count, &reporter,
                                      resourceFolder(context).c_str());
    return count == unpacked;
}

}  // namespace

// Looks for a base that starts from the recorded base version; finding none counts as success.
// Otherwise the package is fetched if needed, checked by digest and unpacked, and only then is the
// new version recorded.
void UpdateBaseRes::onUpdate(const float&)
{
    Context* context = getContext();
    const VersionPatch* found = context->findBase(context->getLocalResVersionInfo().m_localBaseResVersion);
    if (found == nullptr) {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "no need to update base version here.");
        return;
    }
    // The entry is copied so that the long download and unpack do not depend on the pointer
    // obtained from the context. It is declared before the guard and therefore outlives it.
    const VersionPatch base = *found;
    InfoGuard guard(context, PATCH_BASE, &base);
    m_result = 0;
    const std::string local = packagePath(context, base.m_patchFile);
    // A package left in the temp folder by an earlier run is used again if its digest matches. A
    // missing file gives an empty digest, which differs from a listed MD5 and leads to the
    // download.
    std::string digest = local.empty() || !Misc::isFile(local.c_str()) ? std::string() : fileDigest(local.c_str());
    if (digest != base.m_patchFileMD5) {
        context->setCurProgressId(PROGRESS_BASE_DOWNLOAD_BEGIN);
        long size = -1;
        if (!PackageDownload(m_downloader)
                 .run(context, base.m_patchFile, local, false, true, "download failed: %s", progress(), &size))
            return;
        // Computed anew because run returns true even when the transfer broke off; this digest
        // tells whether the file is complete.
        digest = fileDigest(local.c_str());
        context->setCurProgressId(PROGRESS_BASE_DOWNLOAD_END);
    }
    context->setCurProgressId(PROGRESS_BASE_UNPACK_BEGIN);
    if (digest == base.m_patchFileMD5) {
        _UnpackReporter reporter(context);
        bool spaceFailed = false;
        const bool whole = unpackPackage(context, local, reporter, &spaceFailed);
        if (spaceFailed)
            return;
        // The version is written last. If the unpack stops halfway, the old version stays recorded
        // and the next run finds the same base again.
        if (whole && context->updateLocalBaseVersion(base.m_toVersion))
            m_result = 1;
    } else {
        context->setErrorCode(ERROR_MD5, "download base pkg failed: error md5 code.");
    }
    context->setCurProgressId(PROGRESS_BASE_UNPACK_END);
}

// Takes one patch through download, digest check, unpack and version record. m_result starts at 0,
// so each early return counts as a failure.
int UpdatePatchRes::applyPatch(const VersionPatch& patch)
{
    Context* context = getContext();
    InfoGuard guard(context, PATCH_PATCH, &patch);
    m_result = 0;
    const std::string local = packagePath(context, patch.m_patchFile);
    std::string digest = local.empty() || !Misc::isFile(local.c_str()) ? std::string() : fileDigest(local.c_str());
    if (digest != patch.m_patchFileMD5) {
        context->setCurProgressId(PROGRESS_PATCH_DOWNLOAD_BEGIN);
        long size = -1;
        if (!PackageDownload(m_downloader)
                 .run(context, patch.m_patchFile, local, false, true, "download failed: %s", progress(), &size))
            return 0;
        digest = fileDigest(local.c_str());
        context->setCurProgressId(PROGRESS_PATCH_DOWNLOAD_END);
    }
    context->setCurProgressId(PROGRESS_PATCH_UNPACK_BEGIN);
    if (digest == patch.m_patchFileMD5) {
        _UnpackReporter reporter(context);
        bool spaceFailed = false;
        const bool whole = unpackPackage(context, local, reporter, &spaceFailed);
        if (spaceFailed)
            return 0;
        if (whole) {
            // The recorded version is what onUpdate searches by for the next link of the chain.
            // m_patched keeps onExit from writing the packaged version over it.
            if (context->updateLocalResVersion(patch.m_toVersion)) {
                m_result = 1;
                m_patched = true;
            } else {
                context->setErrorCode(ERROR_WRITE_VERSION, "update local res version xml failed!");
            }
        }
    } else {
        context->setErrorCode(ERROR_MD5, "download patch pkg failed: error md5 code.");
    }
    context->setCurProgressId(PROGRESS_PATCH_UNPACK_END);
    return m_result;
}

void UpdatePatchRes::onUpdate(const float&)
{
    Context* context = getContext();
    const LocalResVersionInfo local = context->getLocalResVersionInfo();
    const VersionPatch* found = context->findPatch(local.m_localResVersion);
    if (found == nullptr) {
        m_result = 1;
        context->setErrorCode(ERROR_NONE, "no matched patch found.");
        return;
    }
    // The chain goes on while an entry starts from the version just reached,
    // one leading to "Last" or past update_to included; no more passes than
    // entries, so a loop in the list ends too.
    const size_t most = context->getPatchList().size();
    for (size_t pass = 0; found != nullptr && pass < most; ++pass) {
        const VersionPatch patch = *found;
        if (applyPatch(patch) != 1)
            return;
        found = context->findPatch(context->getLocalResVersionInfo().m_localResVersion);
    }
}

void UpdatePatchRes::onExit()
{
    PackageStep::onExit();
    Context* context = getContext();
    if (m_patched)
        return;
    // Set here as well, so the packaged version is written back once at most; a later exit of the
    // same object returns above.
    m_patched = true;
    LocalResVersionInfo packaged;
    getResVersionFromXML(context->m_appLocalVersionFile.c_str(), &packaged);
    if (!context->updateLocalResVersion(packaged.m_localResVersion))
        context->setErrorCode(ERROR_WRITE_VERSION, "update local res version xml failed!");
}

}  // namespace UpdateTool
