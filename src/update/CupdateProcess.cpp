// The resource updater's data model: construction, the locked accessors and
// the values the screen and the worker share.
#include "update/CupdateProcess.h"

#include "update/UpdateLog.h"
#include "update/updateGlobal.h"

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

}  // namespace

CupdateProcess::CupdateProcess()
{
    updateGlobal* global = updateGlobal::getInstance();
    if (global->isScardExist_android()) {
        m_documentsPath = global->get_sdCardPath_android() + "/" + "quorvel" + global->m_channelSuffix + "/";
        genPath(m_documentsPath);
        m_packageResPath.clear();
    }
    setLogPath(m_documentsPath.c_str());
    m_unZipedSize = 0;
}

CupdateProcess::~CupdateProcess() = default;

void CupdateProcess::clearData()
{
    m_patchList.clear();
    m_bundleFileList.clear();
    m_baseList.clear();
    m_threadNodeList.clear();
    Guard guard(m_downloadFileLock);
    m_need_download_file_list.clear();
}

bool CupdateProcess::tryBeginFlow()
{
    bool expected = false;
    return m_flowRunning.compare_exchange_strong(expected, true);
}

void CupdateProcess::endFlow() { m_flowRunning.store(false); }

// ---- locked accessors ---------------------------------------------------------------

void CupdateProcess::setUpdateProgress(tag_UPDATE_PROGRESS progress)
{
    Guard guard(updateProgressLock());
    m_updateProgress = progress;
}

tag_UPDATE_PROGRESS CupdateProcess::getUpdateProgress() const
{
    Guard guard(updateProgressLock());
    return m_updateProgress;
}

void CupdateProcess::setUpdateResult(tag_UPDATE_RESULT result)
{
    Guard guard(updateProgressLock());
    m_updateResult = result;
}

tag_UPDATE_RESULT CupdateProcess::getUpdateResult() const
{
    Guard guard(updateProgressLock());
    return m_updateResult;
}

void CupdateProcess::setFrom(const std::string& from)
{
    Guard guard(updateProgressLock());
    m_from = from;
}

std::string CupdateProcess::getFrom() const
{
    Guard guard(updateProgressLock());
    return m_from;
}

void CupdateProcess::setTo(const std::string& to)
{
    Guard guard(updateProgressLock());
    m_to = to;
}

std::string CupdateProcess::getTo() const
{
    Guard guard(updateProgressLock());
    return m_to;
}

void CupdateProcess::setUpdateFileSize(int32_t size)
{
    Guard guard(updateProgressLock());
    m_updateFileSize = size;
}

int32_t CupdateProcess::getAllDownload() const
{
    Guard guard(updateProgressLock());
    return m_updateFileSize;
}

void CupdateProcess::setDownloadedUpdateFileSize(int32_t size)
{
    Guard guard(updateProgressLock());
    m_downloadedUpdateFileSize = size;
}

int32_t CupdateProcess::gethaveDownload() const
{
    Guard guard(updateProgressLock());
    return m_downloadedUpdateFileSize;
}

void CupdateProcess::setDownLoadPercentage(int32_t percent)
{
    Guard guard(updateProgressLock());
    m_downLoadPercentage = percent;
}

int32_t CupdateProcess::getDownLoadPercentage()
{
    Guard guard(updateProgressLock());
    if (m_updateFileSize != 0)
        m_downLoadPercentage = static_cast<int32_t>(static_cast<float>(m_downloadedUpdateFileSize) /
                                                    static_cast<float>(m_updateFileSize) * 100.f);
    return m_downLoadPercentage;
}

void CupdateProcess::setInsatllPercentage(int32_t percent)
{
    Guard guard(updateProgressLock());
    m_installPercentage = percent;
}

int32_t CupdateProcess::getInstallPercentage()
{
    Guard guard(updateProgressLock());
    if (m_unpackTotalSize != 0)
        m_installPercentage =
            static_cast<int32_t>(static_cast<float>(m_unZipedSize) / static_cast<float>(m_unpackTotalSize) * 100.f);
    return m_installPercentage;
}

void CupdateProcess::set_copy_file_percent(int32_t percent)
{
    Guard guard(updateProgressLock());
    m_copyFilePercent = percent >= 100 ? 100 : percent;
}

int32_t CupdateProcess::get_copy_file_percent() const
{
    Guard guard(updateProgressLock());
    return m_copyFilePercent;
}

void CupdateProcess::set_login_ip(const std::string& ip)
{
    Guard guard(updateProgressLock());
    m_loginIp = ip;
}

std::string CupdateProcess::get_login_ip() const
{
    Guard guard(updateProgressLock());
    return m_loginIp;
}

void CupdateProcess::set_login_port(int32_t port)
{
    Guard guard(updateProgressLock());
    m_loginPort = port;
}

int32_t CupdateProcess::get_login_port() const
{
    Guard guard(updateProgressLock());
    return m_loginPort;
}

std::string CupdateProcess::get_last_app_version() const
{
    Guard guard(updateProgressLock());
    return m_lastAppVersion;
}

std::string CupdateProcess::get_last_app_version_url() const
{
    Guard guard(updateProgressLock());
    return m_lastAppVersionUrl;
}

std::string CupdateProcess::get_net_protocol_version() const
{
    Guard guard(updateProgressLock());
    return m_netProtocolVersion;
}

void CupdateProcess::setUnZipedSize(int32_t size)
{
    Guard guard(updateProgressLock());
    m_unZipedSize = size;
}

void CupdateProcess::addUnZipedSize(int32_t size)
{
    Guard guard(updateProgressLock());
    m_unZipedSize += size;
}

void CupdateProcess::setUnpackTotalSize(int32_t size)
{
    Guard guard(updateProgressLock());
    m_unpackTotalSize = size;
}

// ---- shared values ------------------------------------------------------------------

void CupdateProcess::setUpdateError(tag_UPDATE_ERROR error)
{
    Guard guard(updateProgressLock());
    m_update_error = error;
    m_updateError = error;
}

tag_UPDATE_ERROR CupdateProcess::getUpdateError() const
{
    Guard guard(updateProgressLock());
    return m_update_error;
}

int CupdateProcess::getScreenError() const
{
    Guard guard(updateProgressLock());
    return m_updateError;
}

void CupdateProcess::setFailTag(int code)
{
    Guard guard(updateProgressLock());
    m_updateResult = UPDATE_RESULT_FAILED;
    m_updateError = code;
}

std::string CupdateProcess::getHasCopyRes() const
{
    Guard guard(updateProgressLock());
    return m_hasCopyRes;
}

std::string CupdateProcess::getClientIpServerIp() const
{
    Guard guard(updateProgressLock());
    return m_clientIpServerIp;
}

int32_t CupdateProcess::getClientIpServerPort() const
{
    Guard guard(updateProgressLock());
    return m_clientIpServerPort;
}

void CupdateProcess::setClientIp(const std::string& ip)
{
    Guard guard(updateProgressLock());
    m_clientIp = ip;
}

std::string CupdateProcess::getClientIp() const
{
    Guard guard(updateProgressLock());
    return m_clientIp;
}

void CupdateProcess::setUserWantUpdate(bool want)
{
    Guard guard(updateProgressLock());
    m_userWantUpdate = want;
}

bool CupdateProcess::getUserWantUpdate() const
{
    Guard guard(updateProgressLock());
    return m_userWantUpdate;
}

void CupdateProcess::setMachineId(const std::string& id)
{
    Guard guard(updateProgressLock());
    m_machineId = id;
}

std::string CupdateProcess::getMachineId() const
{
    Guard guard(updateProgressLock());
    return m_machineId;
}

void CupdateProcess::setRootPlatformId(int id)
{
    Guard guard(updateProgressLock());
    m_rootPlatformId = id;
}

int CupdateProcess::getRootPlatformId() const
{
    Guard guard(updateProgressLock());
    return m_rootPlatformId;
}

std::string CupdateProcess::getAppPackagePath() const
{
    Guard guard(updateProgressLock());
    return m_documentsPath + m_appPackageName;
}

std::string CupdateProcess::getGameNoticeTitle() const
{
    Guard guard(updateProgressLock());
    return m_gameNoticeTitle;
}

std::string CupdateProcess::getGameNoticeMessage() const
{
    Guard guard(updateProgressLock());
    return m_gameNoticeMessage;
}

std::vector<std::string> CupdateProcess::getNoticeList() const
{
    Guard guard(updateProgressLock());
    return m_noticeList;
}

void CupdateProcess::update_next_base_res() { m_updateToNextBaseRes = true; }

void CupdateProcess::replace_str(std::string& text, char from, char to)
{
    if (text.empty() || from == 0 || to == 0)
        return;
    for (char& c : text)
        if (c == from)
            c = to;
}
