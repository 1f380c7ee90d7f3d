// The application updater's package downloader: a queue of downloads served
// one at a time by one worker thread. Each file is written to "<local>.temp",
// which takes the local name only when it has exactly the size the server
// announced; an unfinished temporary file is resumed by a later post.
// Progress is reported from the worker while bytes arrive; completions are
// delivered on the owner's thread by tick().
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "common/util/FastDelegate.h"
#include "common/util/tthread.h"
#include "update/AnswerCheck.h"

namespace net {

// (url, percent, bytes of this attempt), on the worker thread.
using DownloadProgressCallback = fastdelegate::FastDelegate3<const char*, int, int>;
// (url, succeeded), on the owner's thread.
using DownloadFinishCallback = fastdelegate::FastDelegate2<const char*, bool>;

class DownloadFile {
public:
    DownloadFile(const std::string& url, const std::string& localPath, int32_t targetSize, int32_t resumeBase,
                 int32_t timeout, int32_t connectTimeout, DownloadFinishCallback onFinished,
                 DownloadProgressCallback onProgress);
    // Checks the file once more, then closes it: an unfinished temporary
    // file stays for a later resume.
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    void interrupt();
    bool isInterrupted();
    void setProgress(long progress);
    long getProgress();
    void markDownloading(bool downloading);
    bool isDownloading();
    int32_t getTargetFileSize();
    // One block of the body; the bytes taken (0 stops the transfer).
    size_t onReceiveData(const char* data, unsigned length);
    // Checks the temporary file against the announced size: complete, it
    // takes the local name (m_succeeded); short, it stays for the next slice;
    // too long, both files go (m_discarded) and the offset reached stays.
    // False without an open file or a known size.
    bool flush();

    static size_t __writeData(void* data, unsigned size, unsigned count, void* record);
    static int __progressValue(const char* record, double totalToDownload, double downloadedNow, double totalToUpload,
                               double uploadedNow);

    std::string tempPath() const { return m_localPath + ".temp"; }

    std::string m_url;
    std::string m_localPath;
    int32_t m_timeout;
    int32_t m_connectTimeout;
    int32_t m_targetSize;
    int32_t m_resumeBase;
    int32_t m_resumeFrom = 0;
    int32_t m_received = 0;
    int32_t m_progress = 0;
    bool m_succeeded = false;
    bool m_discarded = false;  // the last flush deleted a file of the wrong size
    bool m_downloading = false;
    bool m_interrupted = false;
    FILE* m_file = nullptr;
    tthread::mutex m_lock;
    DownloadProgressCallback m_onProgress;
    DownloadFinishCallback m_onFinished;
    void* m_handle = nullptr;  // the transfer of the running attempt
    updatecurl::AnswerCheck m_answer;
};

class Downloader {
public:
    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Queues a download (localPath null: the URL's file name in the working
    // directory). fileSize, when given, receives the announced size, or -1.
    // False when nothing was queued and no completion was reported.
    bool postDownloadFile(const char* url, const char* localPath, bool restart, DownloadFinishCallback onFinished,
                          DownloadProgressCallback onProgress, long* fileSize);
    bool interrupt();
    void discardAll();
    int getCurProgress();
    int getDownloadQueueSize();
    bool isIdle();
    // Delivers finished downloads, every 16th call.
    void tick();
    // Stops and joins the worker, deletes every record; may be called again.
    void close();

    static long getURLFileSize(const char* url);
    // A pointer into the URL to its file name, or null.
    static const char* getFileNameFromURL(const char* url);

private:
    void notifyToWorker();
    static void workerThread(void* downloader);
    void doWork();
    void download(DownloadFile* record);

    static constexpr uint32_t kStop = 0xFFFFFFFFu;

    tthread::thread* m_worker = nullptr;
    std::deque<DownloadFile*> m_pending;
    std::deque<DownloadFile*> m_finished;
    tthread::mutex m_pendingLock;
    tthread::mutex m_finishedLock;
    tthread::condition_variable m_wakeCondition;
    tthread::mutex m_wakeLock;
    uint32_t m_wakeCount = 0;
    int32_t m_connectTimeout = 0;
    int32_t m_timeout = 2;
    int32_t m_tickCount = 0;
};

}  // namespace net
