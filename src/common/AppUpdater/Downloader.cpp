/*
 * Downloads files in two stages split between the caller's thread and a worker. postDownloadFile()
 * asks the server for the size, settles what the disk already answers, and otherwise queues a
 * DownloadFile record and raises the wake count. The worker takes the front record through
 * download(), which runs one short transfer after another, with onReceiveData() appending the
 * bytes and flush() judging the total after each. The record then moves to m_finished, where
 * tick() reports it and deletes it. The pending list, the finished list and the wake count have a
 * lock each, and every record guards its own flags and progress.
 */
#include "common/AppUpdater/Downloader.h"

#include <cstring>
#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/HttpClient/CurlEasy.h"
#include "common/HttpClient/XHttpClient.h"
#include "common/util/Misc.h"
#include "engine/FileUtils.h"
#include "update/AnswerCheck.h"

namespace net {

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

// The count of failed transfers in a row that ends a download; a transfer that brings new bytes
// restores it.
constexpr int kAttempts = 10;

// -1 stands for a missing path or something other than a regular file, so an empty file (0) still
// counts as existing.
int64_t lengthOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1;
}

// Bridges libcurl's integer counters to the double-based progress method. A nonzero result would
// make libcurl abort the transfer.
int xferInfo(void* record, curl_off_t total, curl_off_t now, curl_off_t upTotal, curl_off_t upNow)
{
    return DownloadFile::__progressValue(static_cast<const char*>(record), static_cast<double>(total),
                                         static_cast<double>(now), static_cast<double>(upTotal),
                                         static_cast<double>(upNow));
}

size_t writeData(char* data, size_t size, size_t count, void* record)
{
    return DownloadFile::__writeData(data, static_cast<unsigned>(size), static_cast<unsigned>(count), record);
}

}  // namespace

// ---- one download -------------------------------------------------------------------------

DownloadFile::DownloadFile(const std::string& url, const std::string& localPath, int32_t targetSize, int32_t resumeBase,
                           int32_t timeout, int32_t connectTimeout, DownloadFinishCallback onFinished,
                           DownloadProgressCallback onProgress)
    : m_url(url), m_localPath(localPath), m_timeout(timeout), m_connectTimeout(connectTimeout),
      m_targetSize(targetSize), m_resumeBase(resumeBase), m_onProgress(onProgress), m_onFinished(onFinished)
{
}

DownloadFile::~DownloadFile()
{
    flush();
    if (m_file)
        std::fclose(m_file);
}

// Raises a flag and nothing more: download() looks at it before each attempt, so a running
// transfer first ends by itself or by its timeout.
void DownloadFile::interrupt()
{
    Guard guard(m_lock);
    m_interrupted = true;
}

bool DownloadFile::isInterrupted()
{
    Guard guard(m_lock);
    return m_interrupted;
}

void DownloadFile::setProgress(long progress)
{
    Guard guard(m_lock);
    m_progress = static_cast<int32_t>(progress);
}

long DownloadFile::getProgress()
{
    Guard guard(m_lock);
    return m_progress;
}

void DownloadFile::markDownloading(bool downloading)
{
    Guard guard(m_lock);
    m_downloading = downloading;
}

bool DownloadFile::isDownloading()
{
    Guard guard(m_lock);
    return m_downloading;
}

// A size that is not positive is asked from the server, which blocks the calling thread. A failed
// answer is not kept as final: the next call asks again.
int32_t DownloadFile::getTargetFileSize()
{
    if (m_targetSize <= 0)
        m_targetSize = static_cast<int32_t>(Downloader::getURLFileSize(m_url.c_str()));
    return m_targetSize;
}

// libcurl treats any result other than the block's length as a write error and ends the transfer.
// A block that m_answer turns down is therefore reported as taken but not stored, and the status
// check after the transfer decides what it meant.
size_t DownloadFile::onReceiveData(const char* data, unsigned length)
{
    // Read before take(), so that the start-over below is considered on the answer's first block
    // and cannot wipe bytes written by later blocks.
    const bool first = !m_answer.checked;
    if (!m_answer.take(m_handle))
        return length;
    if (first && m_answer.code == 200 && m_resumeFrom > 0) {
        // A whole file (a server that ignores the range) starts the file over.
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        Misc::deleteFile(tempPath().c_str());
        m_resumeBase = 0;
        m_received = 0;
        m_resumeFrom = 0;
    }
    if (m_file == nullptr) {
        const size_t slash = m_localPath.rfind('/');
        if (slash != std::string::npos && slash > 0)
            Misc::createDirectories(m_localPath.substr(0, slash).c_str());
        // Appending keeps the bytes of earlier attempts or of an earlier run; without any, "wb"
        // truncates whatever lies there. The file stays open between attempts, so this runs once
        // unless flush() or a start-over closed it.
        m_file = std::fopen(tempPath().c_str(), m_resumeBase > 0 || m_received > 0 ? "ab+" : "wb");
    }
    if (m_file == nullptr)
        return 0;
    // Flushing each block keeps the file on disk as long as m_received says, which a later run
    // relies on when it resumes from the file's length.
    if (std::fwrite(data, 1, length, m_file) != length || std::fflush(m_file) != 0)
        return 0;
    m_received += static_cast<int32_t>(length);
    return length;
}

// Compares resume base plus received bytes with the size. For a size of 1000, 400 + 350 leaves 250
// to fetch and keeps the file open, 400 + 600 renames it, and 400 + 700 deletes it. After a
// success m_file is null, so the destructor's extra call changes nothing.
bool DownloadFile::flush()
{
    m_discarded = false;
    if (m_file == nullptr)
        return false;
    const int64_t have = static_cast<int64_t>(m_received) + m_resumeBase;
    int32_t size = m_targetSize > 0 ? m_targetSize : getTargetFileSize();
    if (size <= 0)
        return false;
    if (have < size) {
        m_succeeded = false;
        Misc::trace("Download not finished, %d remained\n", static_cast<int>(size - have));
        return true;
    }
    if (have == size) {
        std::fclose(m_file);
        m_file = nullptr;
        // An older file is removed first: if the rename failed, one of the same length would
        // otherwise pass the length check below.
        Misc::deleteFile(m_localPath.c_str());
        Misc::renameFile(tempPath().c_str(), m_localPath.c_str());
        if (lengthOf(m_localPath) == size) {
            Misc::trace("Download succeeded! total size: %d\n", size);
            m_succeeded = true;
            eng::FileUtils::getInstance()->noteFileArrived();
            setProgress(100);
            return true;
        }
    }
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    Misc::deleteFile(tempPath().c_str());
    Misc::deleteFile(m_localPath.c_str());
    // The offset reached stays: a next attempt asks from there.
    m_discarded = true;
    return true;
}

size_t DownloadFile::__writeData(void* data, unsigned size, unsigned count, void* record)
{
    return static_cast<DownloadFile*>(record)->onReceiveData(static_cast<const char*>(data), size * count);
}

// libcurl counts the bytes of the current attempt, so the offset it began at is added: from 400,
// with 100 received of 1000, the result is 50 percent. The callback still gets the 100 as its
// third argument.
int DownloadFile::__progressValue(const char* record, double, double downloadedNow, double, double)
{
    DownloadFile* self = reinterpret_cast<DownloadFile*>(const_cast<char*>(record));
    const double received = self->m_resumeFrom + downloadedNow;
    const int32_t target = self->getTargetFileSize();
    const int percent = target > 0 ? static_cast<int>(static_cast<float>(received * 100.0 / target)) : 0;
    self->setProgress(percent);
    if (!self->m_onProgress.empty())
        self->m_onProgress(self->m_url.c_str(), percent, static_cast<int>(downloadedNow));
    else
        Misc::trace("Download progress %02d / 100\n", percent);
    return 0;
}

// ---- the downloader ---------------------------------------------------------------------

Downloader::Downloader() = default;

Downloader::~Downloader() { close(); }

long Downloader::getURLFileSize(const char* url) { return HttpClient::getURLFileSize(url); }

const char* Downloader::getFileNameFromURL(const char* url)
{
    if (url == nullptr || std::strstr(url, "http://") == nullptr)
        return nullptr;
    const char* slash = std::strrchr(url, '/');
    if (slash == nullptr || slash[1] == '\0')
        return nullptr;
    const char* name = slash + 1;
    const char* back = std::strrchr(name, '\\');
    if (back != nullptr && back[1] != '\0')
        name = back + 1;
    return name;
}

bool Downloader::postDownloadFile(const char* url, const char* localPath, bool restart,
                                  DownloadFinishCallback onFinished, DownloadProgressCallback onProgress,
                                  long* fileSize)
{
    const char* local = localPath ? localPath : getFileNameFromURL(url);
    if (fileSize)
        *fileSize = -1;
    if (local == nullptr || *local == '\0') {
        Misc::trace("Error download file's URL\n");
        return false;
    }
    // This request runs on the calling thread and comes before the look at the disk, so even a
    // file that is already there needs a server that answers.
    const long size = getURLFileSize(url);
    if (size <= 0)
        return false;
    if (fileSize)
        *fileSize = size;
    const std::string target = local;
    const std::string temp = target + ".temp";
    int32_t resumeBase = 0;
    if (restart) {
        Misc::deleteFile(temp.c_str());
        Misc::deleteFile(target.c_str());
    } else {
        // The local name is given to finished files, so its presence is enough. The completion is
        // reported from inside this call, not by tick(), so the caller's callback must be ready
        // for that.
        if (lengthOf(target) >= 0) {
            if (!onFinished.empty())
                onFinished(url, true);
            return true;
        }
        // With an announced size of 1000, a temporary file of 400 bytes gives a resume base of
        // 400, while one of 1200 cannot belong to this file and is deleted, so the download begins
        // at 0.
        const int64_t part = lengthOf(temp);
        if (part >= 0 && part < size) {
            resumeBase = static_cast<int32_t>(part);
        } else if (part > size) {
            Misc::deleteFile(temp.c_str());
        } else if (part == size) {
            if (Misc::renameFile(temp.c_str(), target.c_str()))
                eng::FileUtils::getInstance()->noteFileArrived();
            if (!onFinished.empty())
                onFinished(url, true);
            return true;
        }
    }
    auto* record = new DownloadFile(url, target, static_cast<int32_t>(size), resumeBase, m_timeout, m_connectTimeout,
                                    onFinished, onProgress);
    {
        Guard guard(m_pendingLock);
        m_pending.push_back(record);
    }
    notifyToWorker();
    return true;
}

// True with an empty queue or once the running download is flagged; false when the front record
// has not begun, in which case nothing is flagged.
bool Downloader::interrupt()
{
    Guard guard(m_pendingLock);
    if (m_pending.empty())
        return true;
    DownloadFile* head = m_pending.front();
    if (!head->isDownloading())
        return false;
    head->interrupt();
    return true;
}

void Downloader::discardAll()
{
    Guard guard(m_pendingLock);
    // A front record marked as downloading is in the worker's hands, so it is flagged and left for
    // the worker to move to the finished list. The records behind it are deleted without a
    // completion call.
    if (!m_pending.empty() && m_pending.front()->isDownloading()) {
        m_pending.front()->interrupt();
        while (m_pending.size() > 1) {
            delete m_pending.back();
            m_pending.pop_back();
        }
        return;
    }
    for (DownloadFile* record : m_pending)
        delete record;
    m_pending.clear();
}

int Downloader::getCurProgress()
{
    Guard guard(m_pendingLock);
    return m_pending.empty() ? -1 : static_cast<int>(m_pending.front()->getProgress());
}

int Downloader::getDownloadQueueSize()
{
    Guard guard(m_pendingLock);
    return static_cast<int>(m_pending.size());
}

bool Downloader::isIdle()
{
    Guard guard(m_pendingLock);
    return m_pending.empty();
}

void Downloader::tick()
{
    // The counter passes 15 on the 16th call and starts again from 0.
    if (m_tickCount++ != 15)
        return;
    m_tickCount = 0;
    // Swapping the list out lets the callbacks run without the lock, so they may post further
    // downloads and do not hold up the worker.
    std::deque<DownloadFile*> done;
    {
        Guard guard(m_finishedLock);
        done.swap(m_finished);
    }
    for (DownloadFile* record : done) {
        if (!record->m_onFinished.empty())
            record->m_onFinished(record->m_url.c_str(), record->m_succeeded);
        delete record;
    }
    Guard guard(m_pendingLock);
    // A surplus wake does no harm: the worker finds an empty queue and waits again.
    if (!m_pending.empty() && !m_pending.front()->isDownloading())
        notifyToWorker();
}

void Downloader::close()
{
    // Flagging the running download first limits the join below to the end of its current attempt.
    // Records still undelivered at the end are deleted without their callbacks.
    discardAll();
    if (m_worker) {
        {
            Guard guard(m_wakeLock);
            m_wakeCount = kStop;
            m_wakeCondition.notify_one();
        }
        m_worker->join();
        delete m_worker;
        m_worker = nullptr;
        Guard guard(m_wakeLock);
        m_wakeCount = 0;  // a later post starts a worker afresh
    }
    {
        Guard guard(m_pendingLock);
        for (DownloadFile* record : m_pending)
            delete record;
        m_pending.clear();
    }
    Guard guard(m_finishedLock);
    for (DownloadFile* record : m_finished)
        delete record;
    m_finished.clear();
}

void Downloader::notifyToWorker()
{
    // The worker starts with the first wake. m_worker has no lock of its own, so posting, tick()
    // and close() belong on one thread.
    if (m_worker == nullptr)
        m_worker = new tthread::thread(&Downloader::workerThread, this);
    Guard guard(m_wakeLock);
    // Adding one to kStop (0xFFFFFFFF) would wrap to 0 and the stop request would be lost.
    if (m_wakeCount != kStop)
        ++m_wakeCount;
    m_wakeCondition.notify_one();
}

void Downloader::workerThread(void* downloader) { static_cast<Downloader*>(downloader)->doWork(); }

void Downloader::doWork()
{
    for (;;) {
        {
            Guard guard(m_wakeLock);
            // The count remembers wakes sent while a download was running, and the loop covers
            // wakes without cause.
            while (m_wakeCount == 0)
                m_wakeCondition.wait(m_wakeLock);
            if (m_wakeCount & 0x80000000u)
                return;
            --m_wakeCount;
        }
        // The record stays at the front during its download, which is how getCurProgress() and
        // interrupt() reach it.
        DownloadFile* head = nullptr;
        {
            Guard guard(m_pendingLock);
            if (!m_pending.empty())
                head = m_pending.front();
        }
        if (head == nullptr)
            continue;
        download(head);
        {
            Guard guard(m_finishedLock);
            m_finished.push_back(head);
        }
        Guard guard(m_pendingLock);
        if (!m_pending.empty() && m_pending.front() == head)
            m_pending.pop_front();
    }
}

void Downloader::download(DownloadFile* record)
{
    // The handle goes before the record stops counting as downloading.
    {
        CurlEasy curl;
        // Without a handle the record goes back with m_succeeded still false and is reported as
        // failed.
        if (!curl)
            return;
        record->markDownloading(true);
        int attempts = kAttempts;
        while (attempts > 0) {
            if (record->isInterrupted())
                break;
            const int32_t before = record->m_received;
            // Fixed for the whole attempt, since m_received grows while bytes arrive. A base of
            // 400 and 250 received bytes ask for the range "650-".
            record->m_resumeFrom = record->m_resumeBase + record->m_received;
            record->m_handle = curl.handle();
            record->m_answer.reset();
            char range[32];
            std::snprintf(range, sizeof range, "%d-", record->m_resumeFrom);
            // Clears the previous attempt's options; otherwise its range would stay set when a
            // start-over has brought the offset back to 0.
            curl.reset();
            curl.set(CURLOPT_URL, record->m_url.c_str())
                .set(CURLOPT_HEADER, 0L)
                .set(CURLOPT_TIMEOUT, static_cast<long>(record->m_timeout))
                .set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(record->m_connectTimeout))
                .set(CURLOPT_WRITEFUNCTION, &writeData)
                .set(CURLOPT_WRITEDATA, static_cast<void*>(record))
                .set(CURLOPT_NOPROGRESS, 0L)
                .set(CURLOPT_XFERINFOFUNCTION, &xferInfo)
                .set(CURLOPT_XFERINFODATA, static_cast<void*>(record));
            // The rest as a range (libcurl's resume would fail on a server that ignores ranges).
            if (record->m_resumeFrom > 0)
                curl.set(CURLOPT_RANGE, range);
            CURLcode code = curl.error();
            if (code == CURLE_OK)
                code = curl.perform();
            // libcurl reports a 404 page as a success here, so the status is checked too. A
            // transfer cut short counts as good because its bytes are kept and the next attempt
            // asks for the rest.
            if (code == CURLE_OK || code == CURLE_PARTIAL_FILE) {
                long status = 0;
                if (curl_easy_getinfo(curl.handle(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
                    (status != 200 && status != 206))
                    code = CURLE_HTTP_RETURNED_ERROR;
            }
            record->m_handle = nullptr;
            const int left = attempts;
            if (code == CURLE_OK || code == CURLE_PARTIAL_FILE) {
                attempts = kAttempts;
            } else {
                // The timeout covers the whole transfer, so a large file arrives in slices that
                // each end in a timeout. A slice that gained bytes sets the count to 10, then the
                // decrement makes it 9; one without gain just loses an attempt.
                if (code == CURLE_OPERATION_TIMEDOUT && record->m_received > before)
                    attempts = kAttempts;
                --attempts;
                if (attempts > 0)
                    Misc::trace("download %s failed[%d]! retry", record->m_url.c_str(), static_cast<int>(code));
                else if (code == CURLE_WRITE_ERROR) {
                    Misc::trace("download %s failed[%d]! maybe is the disk full!", record->m_url.c_str(),
                                static_cast<int>(code));
                } else {
                    Misc::trace("download %s failed[%d]! please check network!", record->m_url.c_str(),
                                static_cast<int>(code));
                }
            }
            // Needed after failed attempts as well, because the bytes that did arrive may complete
            // the file.
            record->flush();
            if (record->m_discarded) {
                // A file deleted for its wrong size is a failed attempt, so a
                // server that always sends more than it announced uses them up.
                attempts = left - 1;
                if (attempts == 0)
                    Misc::trace("download %s failed! it is longer than its size", record->m_url.c_str());
            }
            if (record->m_succeeded || attempts == 0)
                break;
        }
    }
    record->markDownloading(false);
}

}  // namespace net
