#include "common/AppUpdater/UpdateContext.h"

#include <cstdarg>
#include <cstdio>

#include "common/AppUpdater/SystemSupport.h"
#include "common/util/Misc.h"
#include "common/util/StringUtil.h"

namespace UpdateTool {

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

bool equalsNoCase(std::string text, const char* word)
{
    StringUtil::toLowerCase(text);
    return text == word;
}

bool isNoVersion(const std::string& v) { return v.empty() || equalsNoCase(v, "no") || v == "0.0"; }

}  // namespace

Context::Context(const std::string& appDir, const std::string& resDir, const std::string& docDir,
                 const std::string& tempDir)
{
    Guard guard(m_infoLock);
    reset_LockFree();
    m_appDir = StringUtil::standardisePath(appDir);
    m_resDir = StringUtil::standardisePath(resDir);
    m_docDir = StringUtil::standardisePath(docDir);
    m_tempDir = StringUtil::standardisePath(tempDir);
    for (const std::string& dir : {m_docDir, m_tempDir})
        if (!dir.empty() && !Misc::isDirectory(dir.c_str()))
            Misc::createDirectories(dir.c_str());
    m_remoteVersionFile = m_tempDir + "ResourceVersion.xml";
    m_docLocalVersionFile = m_docDir + "localVersion.xml";
    m_appLocalVersionFile = m_appDir + "localVersion.xml";
    m_docAppVersionFile = m_docDir + "appVersion.xml";
    m_appAppVersionFile = m_appDir + "appVersion.xml";
}

void Context::reset_LockFree()
{
    m_appVersion = 0;
    m_useTestTag = false;
    m_loginPort = -1;
    m_progress = 0;
    m_progressId = PROGRESS_NONE;
    m_errorId = ERROR_NONE;
    m_errorText.clear();
    m_confirmValue = CONFIRM_NO_ANSWER;
    m_terminate = false;
    m_curPatchType = PATCH_NONE;
    m_recentBytes = 0;
    m_downloadTotal = 0;
    m_lastSampleTime = 0;
    m_downloadSpeed = 0.f;
    m_userPurpose = PURPOSE_DEFAULT;
}

bool Context::init()
{
    Guard guard(m_infoLock);
    reset_LockFree();
    if (!getAppVersionFromXML(m_docAppVersionFile.c_str(), &m_appVersion)) {
        Misc::trace("error: unknown app version!");
        return false;
    }
    m_loginIp = m_remoteInfo.m_loginServer.m_loginIp;
    m_loginPort = m_remoteInfo.m_loginServer.m_loginPort;
    m_machineGuid = SystemSupport::instance()->getMachineGUID();
    m_ip = SystemSupport::instance()->getIp();
    return true;
}

std::string Context::getLoginIp()
{
    Guard guard(m_infoLock);
    return m_loginIp;
}

int Context::getLoginPort()
{
    Guard guard(m_infoLock);
    return m_loginPort;
}

LocalResVersionInfo Context::getLocalResVersionInfo()
{
    Guard guard(m_infoLock);
    return m_localInfo;
}

int Context::getAppVersion()
{
    Guard guard(m_infoLock);
    return m_appVersion;
}

int Context::getLatestAppVersion()
{
    Guard guard(m_infoLock);
    return m_useTestTag ? m_remoteInfo.m_test.m_appCurrentVersion : m_remoteInfo.m_latestApp.m_version;
}

int Context::getLatestAppFileSize()
{
    Guard guard(m_infoLock);
    return m_useTestTag ? m_remoteInfo.m_test.m_size : m_remoteInfo.m_latestApp.m_size;
}

std::string Context::getLatestAppURL()
{
    Guard guard(m_infoLock);
    return m_useTestTag ? m_remoteInfo.m_test.m_appUpdateUrl : m_remoteInfo.m_latestApp.m_url;
}

const std::vector<VersionPatch>& Context::patchList_LockFree()
{
    return m_useTestTag ? m_remoteInfo.m_test.m_patches : m_remoteInfo.m_patches;
}

const std::vector<VersionPatch>& Context::getPatchList()
{
    Guard guard(m_infoLock);
    return patchList_LockFree();
}

bool Context::needUpdateApp() { return getAppVersion() < getLatestAppVersion(); }

bool Context::needUpdateRes()
{
    std::vector<VersionPatch> patches;
    std::string local;
    {
        Guard guard(m_infoLock);
        local = m_localInfo.m_localResVersion;
        if (isNoVersion(local))
            return true;
        if (m_localInfo.m_updateTo == local)
            return false;
        patches = patchList_LockFree();
    }
    for (const VersionPatch& patch : patches)
        if (patch.m_fromVersion == local && !equalsNoCase(patch.m_toVersion, "last"))
            return true;
    return false;
}

const VersionPatch* Context::findPatch(const std::string& fromVersion)
{
    Guard guard(m_infoLock);
    for (const VersionPatch& patch : patchList_LockFree())
        if (patch == fromVersion)
            return &patch;
    return nullptr;
}

const VersionPatch* Context::findBase(const std::string& baseVersion)
{
    Guard guard(m_infoLock);
    const std::vector<VersionPatch>& bases = m_useTestTag ? m_remoteInfo.m_test.m_bases : m_remoteInfo.m_bases;
    if (!bases.empty() && isNoVersion(baseVersion))
        return &bases.front();
    if (getUserPurpose() != PURPOSE_BASE_BY_VERSION)
        return nullptr;
    for (const VersionPatch& base : bases)
        if (base == baseVersion)
            return &base;
    return nullptr;
}

bool Context::hasCopiedResToDoc()
{
    Guard guard(m_infoLock);
    LocalResVersionInfo info;
    if (!getResVersionFromXML(m_docLocalVersionFile.c_str(), &info)) {
        Misc::trace("read resource copied to doc flag failed!");
        return false;
    }
    return info.m_hasCopyRes;
}

bool Context::writeLocal(const std::map<std::string, std::string>& values)
{
    return updateToXML(m_docLocalVersionFile.c_str(), values, true);
}

bool Context::markResHasCopiedToDoc(bool copied)
{
    Guard guard(m_infoLock);
    return writeLocal({{"has_copy_res", copied ? "yes" : "no"}});
}

bool Context::updateLocalBaseVersion(const std::string& version)
{
    Guard guard(m_infoLock);
    if (!writeLocal({{"local_base_res_version", version}}))
        return false;
    m_localInfo.m_localBaseResVersion = version;
    return true;
}

bool Context::updateLocalResVersion(const std::string& version)
{
    Guard guard(m_infoLock);
    if (!writeLocal({{"local_res_version", version}, {"local_path_res_version", version}}))
        return false;
    m_localInfo.m_localResVersion = version;
    return true;
}

void Context::setCurProgress(int progress)
{
    Guard guard(m_progressLock);
    m_progress = progress < 0 ? 0 : progress > 100 ? 100 : progress;
}

int Context::getCurProgress()
{
    Guard guard(m_progressLock);
    return m_progress;
}

void Context::setCurProgressId(ProgressId id)
{
    Guard guard(m_progressIdLock);
    m_progressId = id;
}

ProgressId Context::getCurProgressId()
{
    Guard guard(m_progressIdLock);
    return m_progressId;
}

void Context::setErrorCode(ErrorId id, const char* format, ...)
{
    Guard guard(m_errorLock);
    m_errorId = id;
    if (format == nullptr) {
        m_errorText.clear();
        return;
    }
    char text[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, 1020, format, args);
    va_end(args);
    m_errorText = n < 0 ? std::string() : std::string(text);
    if (!m_errorText.empty() && m_errorText.back() != '\n')
        m_errorText += '\n';
    Log::GetInstance()->error_out("%s", m_errorText.c_str());
}

ErrorId Context::getErrorCode(std::string* text)
{
    Guard guard(m_errorLock);
    if (text)
        *text = m_errorText;
    return m_errorId;
}

void Context::terminateDownloading()
{
    Guard guard(m_terminateLock);
    m_terminate = true;
}

bool Context::downloadingTerminated()
{
    Guard guard(m_terminateLock);
    const bool asked = m_terminate;
    m_terminate = false;
    return asked;
}

void Context::setCurUpdatingPatch(VersionPatchType type, const VersionPatch* patch)
{
    Guard guard(m_curPatchLock);
    m_curPatchType = type;
    if (type != PATCH_NONE && patch)
        m_curPatch = *patch;
}

VersionPatchType Context::getCurUpdatingPatch(VersionPatch* out)
{
    Guard guard(m_curPatchLock);
    if (out)
        *out = m_curPatch;
    return m_curPatchType;
}

void Context::updateDownloadSize(int bytes, int total)
{
    Guard guard(m_speedLock);
    if (bytes < 0) {
        m_downloadTotal = total;
        m_recentBytes = 0;
        m_lastSampleTime = 0;
        m_downloadSpeed = -1.f;
        return;
    }
    const int64_t now = Misc::getGlobalTimeMS();
    if (m_lastSampleTime == 0) {
        m_lastSampleTime = now;
        return;
    }
    const int64_t elapsed = now - m_lastSampleTime;
    if (elapsed > 100) {
        m_downloadSpeed = static_cast<float>((bytes - m_recentBytes) / 1024.f) / (static_cast<float>(elapsed) / 1000.f);
        m_lastSampleTime = now;
        m_recentBytes = 0;
    } else {
        m_recentBytes = bytes;
    }
}

float Context::getDownloadSpeed(int* recentBytes)
{
    Guard guard(m_speedLock);
    if (recentBytes)
        *recentBytes = m_recentBytes;
    return m_downloadSpeed;
}

void Context::setUserPurpose(UserPurpose purpose)
{
    Guard guard(m_userPurposeLock);
    m_userPurpose = purpose;
}

UserPurpose Context::getUserPurpose()
{
    Guard guard(m_userPurposeLock);
    return m_userPurpose;
}

void Context::setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void> callback)
{
    Guard guard(m_confirmCallbackLock);
    m_needConfirmCallback = callback;
}

ConfirmValue Context::waitConfirm(ConfirmType type)
{
    {
        Guard guard(m_confirmCallbackLock);
        if (m_needConfirmCallback.empty())
            return CONFIRM_NO_ANSWER;
        {
            Guard confirm(m_confirmLock);
            m_confirmValue = CONFIRM_WAITING;
        }
        m_needConfirmCallback(type);
    }
    Guard confirm(m_confirmLock);
    while (m_confirmValue == CONFIRM_WAITING)
        m_confirmCondition.wait(m_confirmLock);
    const ConfirmValue value = m_confirmValue;
    m_confirmValue = CONFIRM_NO_ANSWER;
    return value;
}

bool Context::setConfirmValue(ConfirmValue value)
{
    Guard guard(m_confirmLock);
    if (m_confirmValue != CONFIRM_WAITING)
        return false;
    m_confirmValue = value;
    m_confirmCondition.notify_one();
    return true;
}

bool Context::isWaitingConfirm()
{
    Guard guard(m_confirmLock);
    return m_confirmValue == CONFIRM_WAITING;
}

}  // namespace UpdateTool
