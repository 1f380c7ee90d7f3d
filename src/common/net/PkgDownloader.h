// File downloads over the HTTP client (streamed into "<target>.temp", resumed
// with an HTTP range, moved into place when whole) and the package downloader,
// which fetches a list file and then every listed file whose MD5 differs.
// Target paths are relative to the working directory and resolved below it
// without following links (Misc::openFileBelow).
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "common/HttpClient/XHttpClient.h"
#include "common/util/FastDelegate.h"

namespace net {

using DownloadProgress = fastdelegate::FastDelegate1<int>;  // percent, on the worker thread
using DownloadFinish = fastdelegate::FastDelegate1<bool>;   // true when the file is in place

class HttpDownloadRequest : public HttpRequest {
public:
    // expectedTotal: the file's full size, 0 when unknown; resumeOffset: bytes
    // already in the ".temp" file.
    HttpDownloadRequest(int32_t expectedTotal, int32_t resumeOffset, DownloadProgress progress, DownloadFinish finish);
    // Calls the finish callback with false when no response took it over.
    ~HttpDownloadRequest() override;

    HttpResponse* createResponse() override;
    bool configureCURL(CURL* handle) override;
    // Reports through _getProgressValue while a length is expected.
    int onProgress(curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                   curl_off_t uploaded) override;

    // The download's target; the request keeps its own copy (as user data).
    void setTargetPath(const std::string& path);

    static int _getProgressValue(void* request, curl_off_t totalToDownload, curl_off_t downloaded,
                                 curl_off_t totalToUpload, curl_off_t uploaded);
    // Records the status of each answer (worker thread).
    static size_t onHeader(char* line, size_t size, size_t count, void* request);

    int32_t getExpectedTotal() const { return m_expectedTotal; }
    int32_t getResumeOffset() const { return m_resumeOffset; }

private:
    friend class HttpDownloadResponse;

    int32_t m_expectedTotal;
    int32_t m_resumeOffset;
    DownloadProgress m_progress;
    DownloadFinish m_finish;
    std::string m_targetPath;
    int m_status = 0;  // of the last answer's status line
};

class HttpDownloadResponse : public HttpResponse {
public:
    explicit HttpDownloadResponse(HttpDownloadRequest* request);
    // A download still open is closed here: moved into place when it is
    // whole, else its ".temp" file stays for a resume. Then the finish callback.
    ~HttpDownloadResponse() override;

    size_t onReceiveData(const char* data, size_t size) override;
    // Polling thread, for succeeded transfers: moves the whole file into place.
    bool onFinalize() override;

    // The target path (null when the request has none).
    const char* getFileName() const;

private:
    bool openTemp();
    bool moveIntoPlace();

    FILE* m_file = nullptr;
    std::string m_tempPath;
    int32_t m_received = 0;
    int32_t m_expectedTotal;
    int32_t m_resumeOffset;
    bool m_succeeded = false;
    DownloadFinish m_finish;
    bool m_open = true;      // not yet finalised
    bool m_started = false;  // the ".temp" file was opened once
};

class PkgDownloader {
public:
    PkgDownloader();
    ~PkgDownloader();
    PkgDownloader(const PkgDownloader&) = delete;
    PkgDownloader& operator=(const PkgDownloader&) = delete;

    // Accepts only "http://" URLs (any case); the prefix of every request.
    bool setURL(const char* url);
    // Fetches the list file (null: "file_list.txt"), then every listed file
    // whose local MD5 differs, one after another. The list gives each MD5 as
    // 32 hexadecimal digits (either case); a downloaded file whose MD5 is not
    // the list's is deleted.
    void startUpdatePkgs(const char* listName);
    // Downloads one file, resuming its ".temp" file; true also when nothing
    // had to be fetched. Never waits on the network: the file's length is
    // asked on the client's worker, and the rest happens in tick(). The
    // finish callback runs there once a transfer ended (not when the target
    // was already there or the ".temp" file was whole); isWorking() is true
    // until then. False for a path that is absolute, holds ".." or a NUL.
    bool startDownloadFile(const char* path, bool force, DownloadProgress progress, DownloadFinish finish);
    void updateOneFile(const char* path);
    // Once per frame on the owner's thread; responses are delivered every 16th call.
    void tick();
    bool isWorking() const;
    int getURLFileSize(const char* path) const;

    void onHttpResponse(HttpClient* client, HttpResponse* response);
    void startUpdateFileListResponsed(HttpClient* client, HttpResponse* response);
    void updateOneFileResponsed(HttpClient* client, HttpResponse* response);
    void updateSingleFileResponsed(HttpClient* client, HttpResponse* response);
    // The length of a single download is known: resume, move or fetch it.
    void sizeProbed(HttpClient* client, HttpResponse* response);

    const std::string& getListName() const { return m_listName; }
    size_t getListSize() const { return m_list.size(); }

private:
    void updateOneFileFromList();
    void sendDownload(HttpDownloadRequest* request, const std::string& path, const char* tag,
                      void (PkgDownloader::*done)(HttpClient*, HttpResponse*));
    bool parseList(const char* path);

    std::string m_baseUrl;
    std::string m_listName;
    std::deque<std::string> m_list;  // path, MD5, path, MD5 ...
    int32_t m_tickCount = 0;
    std::unique_ptr<HttpClient> m_client;
};

}  // namespace net
