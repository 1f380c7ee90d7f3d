// The single-file download: one resumable HTTP transfer into the documents
// folder, with the bytes on disk reported as progress.
#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "common/HttpClient/CurlEasy.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "update/AnswerCheck.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/UpdateSocket.h"
#include "update/UpdateTransfer.h"
#include "update/updateGlobal.h"

namespace {

constexpr size_t kMaxProbeUrl = 1271;

// The body goes to the file only when the answer is the one asked for: a
// 200 to a resume request starts the file over, and the body of an error
// answer is never added to a partial file.
//
// The file never grows past limit bytes: an answer that declares more, or
// brings more, ends the transfer.
struct WriteTarget {
    FILE* file = nullptr;
    CURL* handle = nullptr;
    bool resumed = false;
    bool restarted = false;
    int64_t onDisk = 0;  // bytes of the file
    int64_t limit = 0;
    bool past = false;           // the answer brings more than limit allows
    bool lengthChecked = false;  // its declared length was looked at
    updatecurl::AnswerCheck answer;
};

size_t writeBody(char* data, size_t size, size_t count, void* target)
{
    WriteTarget* t = static_cast<WriteTarget*>(target);
    const size_t bytes = size * count;
    if (!t->answer.take(t->handle))
        return bytes;
    if (t->answer.code == 200 && t->resumed && !t->restarted) {
        t->restarted = true;
        std::fflush(t->file);
        if (::ftruncate(fileno(t->file), 0) != 0)
            return 0;
        t->onDisk = 0;
    }
    if (!t->lengthChecked) {
        // An answer that says it brings too much is not begun.
        t->lengthChecked = true;
        curl_off_t declared = -1;
        if (curl_easy_getinfo(t->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared > 0 &&
            t->onDisk + declared > t->limit)
            t->past = true;
    }
    if (t->past || t->onDisk + static_cast<int64_t>(bytes) > t->limit) {
        t->past = true;
        return 0;  // ends the transfer
    }
    const size_t written = std::fwrite(data, 1, bytes, t->file);
    t->onDisk += static_cast<int64_t>(written);
    return written;
}

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

int downloadProgressCall(void* process, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    static_cast<CupdateProcess*>(process)->downloadProgress_call();
    return 0;
}

}  // namespace

std::string CupdateProcess::localNameOfUrl(const std::string& url) const
{
    const size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return isBareFileName(name) ? name : std::string();
}

bool CupdateProcess::removeDocFile(const std::string& name) const
{
    return isBareFileName(name) && Misc::deleteFileBelow(m_documentsPath.c_str(), name);
}

bool CupdateProcess::sdcardSpaceFails(int32_t size, double factor) const
{
    return updateGlobal::getInstance()->m_usedSdcardSpace < (size / 1048576) * factor;
}

void CupdateProcess::downloadProgress_call()
{
    const int64_t length = Misc::fileLengthBelow(m_documentsPath.c_str(), m_currentDownloadName);
    if (length >= 0)
        setDownloadedUpdateFileSize(static_cast<int32_t>(length));
}

bool CupdateProcess::isGetHost(const std::string& url)
{
    if (url.empty())
        return false;
    char port[32];
    char host[kMaxProbeUrl + 1];
    if (url.size() > kMaxProbeUrl || parse_url_1(url.c_str(), port, 4, sizeof port) != 0 ||
        parse_url_1(url.c_str(), host, 2, sizeof host) != 0) {
        std::printf("bad url.\n");
        return false;
    }
    return connect_host_1(host, static_cast<unsigned short>(std::atoi(port))) >= 0;
}

long CupdateProcess::transferDeadline(int64_t bytes) const
{
    const int64_t floor = m_transferFloorBytes > 0 ? m_transferFloorBytes : 1;
    return static_cast<long>(m_transferSeconds + (bytes > 0 ? bytes / floor : 0));
}

int CupdateProcess::downloadbycurl(const std::string& url, int64_t cap)
{
    if (url.empty()) {
        logUtil("ERROR-2  url length is 0");
        return -1;
    }
    if (!isGetHost(url)) {
        logUtil("--ERROR-2- downloadbycurl host does not answer: %s", url.c_str());
        setUpdateError(UPDATE_ERROR_HOST_UNREACHABLE);
        return -1;
    }
    const std::string name = localNameOfUrl(url);
    if (name.empty()) {
        logUtil("--ERROR-2- downloadbycurl bad file name: %s", url.c_str());
        setUpdateError(UPDATE_ERROR_DOWNLOAD);
        return 1;
    }
    m_current_download_path = m_documentsPath + name;
    m_currentDownloadName = name;
    const char* root = m_documentsPath.c_str();
    const int64_t found = Misc::fileLengthBelow(root, name);
    int64_t existing = found > 0 ? found : 0;
    const int32_t expected = getAllDownload();
    if (existing != 0 && existing == static_cast<int64_t>(expected))
        return 0;
    // A declared size bounds the file; without one, the cap of lists does.
    int64_t limit = expected > 0 ? expected : kMaxListFileBytes;
    if (cap > 0 && cap < limit)
        limit = cap;
    if (existing > limit) {
        removeDocFile(name);  // a partial file longer than the whole is no start
        existing = 0;
    }
    if (sdcardSpaceFails(expected, 1.2)) {
        updateGlobal::getInstance()->setStatusTextId(1100);
        setUpdateResult(UPDATE_RESULT_FAILED);
        return -10;
    }

    Log* log = Log::GetInstance();
    net::CurlEasy curl;
    log->debug_out("curl init----- %s", url.c_str());
    if (!curl) {
        setUpdateError(UPDATE_ERROR_DOWNLOAD);
        return 1;
    }
    char errorBuffer[CURL_ERROR_SIZE > 512 ? CURL_ERROR_SIZE : 512] = {};
    WriteTarget target;
    target.handle = curl.handle();
    target.resumed = existing != 0;
    target.onDisk = existing;
    target.limit = limit;
    log->debug_out("curl CURLOPT_HTTP_VERSION-----");
    log->debug_out("curl CURLOPT_ERRORBUFFER-----");
    log->debug_out("curl CURLOPT_URL-----");
    log->debug_out("curl CURLOPT_PROGRESSFUNCTION-----");
    log->debug_out("curl CURLOPT_FILETIME-----");
    // A server that stops sending ends the transfer instead of holding the worker.
    updatecurl::setWorkerOptions(curl, url.c_str(), errorBuffer, 10L, m_stallSeconds);
    curl.set(CURLOPT_XFERINFODATA, static_cast<void*>(this)).set(CURLOPT_XFERINFOFUNCTION, &downloadProgressCall);
    // A server that keeps sending a trickle ends it too.
    curl.set(CURLOPT_TIMEOUT, transferDeadline(expected > existing ? expected - existing : 0));
    // The rest of a partial file is asked as a range (not libcurl's resume,
    // which fails outright on a server that ignores ranges): a 206 answer is
    // appended, a 200 answer starts the file over.
    char range[32];
    std::snprintf(range, sizeof range, "%lld-", static_cast<long long>(existing));
    if (existing != 0)
        curl.set(CURLOPT_RANGE, range);
    // The worker shares the process with other threads: libcurl never uses
    // signals (a setting of every handle).
    if (m_openSignal)
        log->debug_out("curl CURLOPT_NOSIGNAL-----");
    log->debug_out("curl CURLOPT_WRITEDATA-----");
    curl.set(CURLOPT_WRITEFUNCTION, &writeBody).set(CURLOPT_WRITEDATA, static_cast<void*>(&target));
    CURLcode code = curl.error();
    if (code == CURLE_OK) {
        target.file = Misc::openFileBelow(root, name, "ab+");
        if (target.file == nullptr)
            code = CURLE_WRITE_ERROR;
    }
    if (code == CURLE_OK) {
        log->debug_out("curl curl_easy_perform-----");
        code = curl.perform();
        log->debug_out("curl curl_easy_perform code= %d ", static_cast<int>(code));
        if (code == CURLE_OK) {
            log->debug_out("curl curl_easy_perform______________");
            long status = 0;
            if (curl_easy_getinfo(curl.handle(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
                (status != 200 && status != 206)) {
                code = CURLE_HTTP_RETURNED_ERROR;
                logUtil("--ERROR-2- downloadbycurl code=:%d", static_cast<int>(code));
            }
        }
    }
    if (target.file)
        std::fclose(target.file);
    if (target.past) {
        // Nothing of an answer that passes its size is kept.
        logUtil("--ERROR-2- downloadbycurl %s passes its size of %lld bytes", url.c_str(),
                static_cast<long long>(target.limit));
        removeDocFile(name);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        logUtil("--ERROR-2- downloadbycurl %s: %s", url.c_str(), errorBuffer);
    }
    downloadProgress_call();
    if (code != CURLE_OK) {
        setUpdateError(UPDATE_ERROR_DOWNLOAD);
        return 1;
    }
    return 0;
}

int CupdateProcess::getDownloadFileLength(const char* url)
{
    net::CurlEasy curl;
    if (!curl)
        return -1;
    curl.set(CURLOPT_URL, url ? url : "")
        .set(CURLOPT_HEADER, 1L)
        .set(CURLOPT_NOBODY, 1L)
        .set(CURLOPT_FOLLOWLOCATION, 1L)
        .set(CURLOPT_CONNECTTIMEOUT, 10L)
        .set(CURLOPT_TIMEOUT, transferDeadline(0))
        .set(CURLOPT_WRITEFUNCTION, &discardBody);
    int result = -1;
    if (curl.perform() == CURLE_OK) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            result = static_cast<int>(length);
    }
    return result;
}
