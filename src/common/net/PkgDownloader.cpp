/*
 * Downloads files over HTTP below the working directory, either singly with resume and callbacks,
 * or from a list checked by MD5. For a single file startDownloadFile sends a HEAD, and sizeProbed
 * turns the answer into a full or ranged GET. For a list startUpdatePkgs fetches the list, and
 * each file's response starts the next one. Bodies are written to a ".temp" file beside the
 * target, which onFinalize moves into place before the follow-up handler runs. The finish callback
 * passes from the probe to the request and then to the response. tick must be called regularly,
 * because it drives the client's update.
 */
#include "common/net/PkgDownloader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>
#include <vector>

#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "common/util/StringUtil.h"
#include "engine/FileUtils.h"

namespace net {

namespace {

// The tag marks which of the three flows a GET belongs to; the follow-up handlers check it before
// they act on a response.
const char* const kListTag = "DOWNLIST";
const char* const kFileTag = "DOWNFILE";
const char* const kSingleFileTag = "DOWNSFILE";

bool sameTag(const HttpResponse* response, const char* tag)
{
    return std::strcmp(response->getHttpRequest()->getTag(), tag) == 0;
}

bool sameMd5(const std::string& a, const std::string& b)
{
    // An empty hash matches nothing, not even another empty one, so a file without a computed MD5
    // counts as out of date. Case is ignored because hex digits may be written either way.
    return !a.empty() && StringUtil::stricmp(a.c_str(), b.c_str()) == 0;
}

// Downloads land below the working directory.
const char* const kRoot = "";

// The HTTP status of a header line "HTTP/1.1 200 OK", or 0 for any other line.
int statusOfLine(const char* line, size_t size)
{
    // 12 is the length of "HTTP/1.1 200". The size includes the line end, so "HTTP/2 200 " with
    // its CR LF, 13 bytes, passes as well.
    if (size < 12 || std::strncmp(line, "HTTP/", 5) != 0)
        return 0;
    const char* space = static_cast<const char*>(std::memchr(line, ' ', size));
    // The line is not null-terminated, so the three digits after the space must be known to lie
    // inside it: in "HTTP/1.1 200" the space is at 8, and 8 + 4 = 12 just fits.
    if (space == nullptr || static_cast<size_t>(space - line) + 4 > size)
        return 0;
    int code = 0;
    for (int i = 1; i <= 3; ++i) {
        char c = space[i];
        if (c < '0' || c > '9')
            return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

// The HEAD request that learns a single download's full length on the
// client's worker, so that startDownloadFile never waits on the network.
class HttpSizeRequest : public HttpRequest {
public:
    // The probe carries the path and both callbacks along, so that sizeProbed can build the real
    // download from them.
    HttpSizeRequest(const std::string& path, DownloadProgress progress, DownloadFinish finish)
        : m_path(path), m_progress(progress), m_finish(finish)
    {
    }

    // CURLOPT_NOBODY makes libcurl send a HEAD for an HTTP URL, so the answer brings headers and
    // no file content.
    bool configureCURL(CURL* handle) override
    {
        return curl_easy_setopt(handle, CURLOPT_NOBODY, 1L) == CURLE_OK &&
               curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpSizeRequest::onHeader) == CURLE_OK &&
               curl_easy_setopt(handle, CURLOPT_HEADERDATA, this) == CURLE_OK;
    }

    // The last answer's Content-Length (after redirects), -1 when it had none.
    int32_t length() const { return m_length; }

    const std::string m_path;
    const DownloadProgress m_progress;
    const DownloadFinish m_finish;

private:
    // libcurl calls this once per header line and takes any return value other than the line's
    // size as an error, so lines of no interest also return n.
    static size_t onHeader(char* line, size_t size, size_t count, void* data)
    {
        HttpSizeRequest* self = static_cast<HttpSizeRequest*>(data);
        const size_t n = size * count;
        static const char kName[] = "content-length:";
        if (statusOfLine(line, n) != 0) {
            // Without the reset a redirect's own length could survive: a 302 with Content-Length
            // 154, followed by a 200 without one, must give -1 and not 154.
            self->m_length = -1;  // a new answer begins
        } else if (n > sizeof kName - 1 && strncasecmp(line, kName, sizeof kName - 1) == 0) {
            long long v = 0;
            size_t i = sizeof kName - 1;
            while (i < n && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            // Stopping at 12 digits keeps v far from overflowing.
            size_t digits = 0;
            for (; i < n && line[i] >= '0' && line[i] <= '9' && digits < 12; ++i, ++digits)
                v = v * 10 + (line[i] - '0');
            // A length that does not fit int32_t counts as unknown: 3000000000 is above 2147483647
            // and gives -1, as does a header without digits.
            self->m_length = digits > 0 && v <= INT32_MAX ? static_cast<int32_t>(v) : -1;
        }
        return n;
    }

    int32_t m_length = -1;
};

}  // namespace

// ---- HttpDownloadRequest ---------------------------------------------------

HttpDownloadRequest::HttpDownloadRequest(int32_t expectedTotal, int32_t resumeOffset, DownloadProgress progress,
                                         DownloadFinish finish)
    : m_expectedTotal(expectedTotal > 0 ? expectedTotal : 0), m_resumeOffset(resumeOffset > 0 ? resumeOffset : 0),
      m_progress(progress), m_finish(finish)
{
}

HttpDownloadRequest::~HttpDownloadRequest()
{
    // The callback is still here only when no response took it over, so this is where such a
    // download is reported as failed.
    if (!m_finish.empty()) {
        DownloadFinish finish = m_finish;
        // Cleared before the call so that the request no longer holds the callback while it runs.
        m_finish.clear();
        finish(false);
    }
}

// The response built here writes the body to disk and takes the finish callback out of this
// request.
HttpResponse* HttpDownloadRequest::createResponse() { return new HttpDownloadResponse(this); }

void HttpDownloadRequest::setTargetPath(const std::string& path)
{
    m_targetPath = path;
    // The user data points into m_targetPath itself, so it stays valid while the request lives and
    // the path is not set again. getFileName and the follow-up handlers read the path from there.
    setUserData(const_cast<char*>(m_targetPath.c_str()));
}

// A resume offset of 500 becomes the range "500-", which means from byte 500 to the end. The
// temporary string may die right after the call because libcurl copies string options.
bool HttpDownloadRequest::configureCURL(CURL* handle)
{
    // An error status must not leave its page in the file.
    if (curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L) != CURLE_OK)
        return false;
    // The status tells a ranged answer (206) from a whole body (200).
    if (curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpDownloadRequest::onHeader) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this) != CURLE_OK)
        return false;
    // A plain range rather than libcurl's resume, which fails the whole
    // transfer when the server answers with the whole file.
    if (m_resumeOffset != 0 &&
        curl_easy_setopt(handle, CURLOPT_RANGE, (std::to_string(m_resumeOffset) + "-").c_str()) != CURLE_OK)
        return false;
    return true;
}

int HttpDownloadRequest::onProgress(curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                                    curl_off_t uploaded)
{
    // Without a known total there is no percentage to report; 0 is the value that lets a libcurl
    // transfer go on.
    return m_expectedTotal != 0 ? _getProgressValue(this, downloadTotal, downloaded, uploadTotal, uploaded) : 0;
}

size_t HttpDownloadRequest::onHeader(char* line, size_t size, size_t count, void* data)
{
    // Each status line overwrites the one before, so after a redirect m_status holds the final
    // answer: 302 then 206 leaves 206. onReceiveData relies on it when the first body bytes come.
    const size_t n = size * count;
    if (int status = statusOfLine(line, n))
        static_cast<HttpDownloadRequest*>(data)->m_status = status;
    return n;
}

int HttpDownloadRequest::_getProgressValue(void* data, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    HttpDownloadRequest* request = static_cast<HttpDownloadRequest*>(data);
    // Guards the division below, also when this static function is called without going through
    // onProgress.
    if (request->m_expectedTotal == 0)
        return 0;
    // downloaded counts this transfer alone, so the bytes kept from before are added: 600 kept and
    // 200 new of 1000 give 80 percent. Working in double keeps the product with 100 from
    // overflowing an int.
    double done = static_cast<double>(request->m_resumeOffset) + static_cast<double>(downloaded);
    int percent = static_cast<int>(static_cast<float>(done * 100.0 / request->m_expectedTotal));
    // Each report of libcurl is passed on, also one of the same percent.
    Misc::trace("Download progress: %02d / 100\n", percent);
    if (!request->m_progress.empty())
        request->m_progress(percent);
    return 0;
}

// ---- HttpDownloadResponse --------------------------------------------------

HttpDownloadResponse::HttpDownloadResponse(HttpDownloadRequest* request)
    : HttpResponse(request), m_expectedTotal(request->m_expectedTotal), m_resumeOffset(request->m_resumeOffset),
      m_finish(request->m_finish)
{
    // Moves the callback rather than sharing it: otherwise the request's destructor would report a
    // failure for a download that the response reports itself.
    request->m_finish.clear();
}

HttpDownloadResponse::~HttpDownloadResponse()
{
    // moveIntoPlace clears m_open, so this cleans up a transfer that has not got that far, such as
    // a failed or a short one.
    if (m_open) {
        if (m_file) {
            // Closing first writes out the buffered bytes before the file is renamed and measured.
            std::fclose(m_file);
            m_file = nullptr;
        }
        if (m_expectedTotal != 0) {
            // All the expected bytes are on disk although the file was not finalised, so it is
            // still moved: with 600 kept and 400 received of 1000, the sum matches.
            if (m_started && m_received + m_resumeOffset == m_expectedTotal) {
                if (moveIntoPlace())
                    Misc::trace("Download succeeded! total size: %d\n", m_received);
            } else {
                Misc::trace("Download not finished, %d remained.\n", m_expectedTotal - (m_received + m_resumeOffset));
            }
        }
        if (!m_finish.empty())
            m_finish(m_succeeded);
    }
}

const char* HttpDownloadResponse::getFileName() const { return static_cast<const char*>(m_request->getUserData()); }

bool HttpDownloadResponse::openTemp()
{
    // Set before anything can fail, so the file is tried once: after a failed open, later data
    // finds m_file null and is refused.
    m_started = true;
    const char* target = getFileName();
    if (target == nullptr || *target == '\0')
        return false;
    // Missing folders along the path are made; nothing outside the root is written.
    m_tempPath = std::string(target) + ".temp";
    // A resume appends behind the bytes kept from the earlier attempt, while a fresh start cuts
    // any older ".temp" file to nothing.
    m_file = Misc::openFileBelow(kRoot, m_tempPath, m_resumeOffset != 0 ? "ab+" : "wb");
    if (m_file == nullptr)
        Log::GetInstance()->error_out("Download cannot write %s", m_tempPath.c_str());
    return m_file != nullptr;
}

size_t HttpDownloadResponse::onReceiveData(const char* data, size_t size)
{
    // Opening waits for the first body bytes because only then is the status known that decides
    // between appending and starting over.
    if (!m_started) {
        HttpDownloadRequest* request = static_cast<HttpDownloadRequest*>(m_request);
        if (m_resumeOffset != 0 && request->m_status == 200) {
            // The server ignored the range and sends the whole file: start it over.
            Log::GetInstance()->info_out("Download of %s restarts: the server sent the whole file", getFileName());
            m_resumeOffset = 0;
            // The request's copy must follow, since the progress calculation adds it to the
            // downloaded bytes.
            request->m_resumeOffset = 0;
        }
        openTemp();
    }
    // Returning less than size is how a libcurl write callback reports failure, so an unwritable
    // file ends the transfer.
    if (m_file == nullptr)
        return 0;
    if (size != 0 && std::fwrite(data, 1, size, m_file) != size)
        return 0;
    // Counts this transfer only; every comparison with the expected total adds m_resumeOffset.
    m_received += static_cast<int32_t>(size);
    return size;
}

// Replaces the target with the ".temp" file; a file of the wrong length is removed.
bool HttpDownloadResponse::moveIntoPlace()
{
    // Cleared whatever the outcome below, so the destructor does not try the move or report a
    // result a second time.
    m_open = false;
    const char* target = getFileName();
    // An older target makes way first, so from here until the rename succeeds there is no file
    // under the final name.
    Misc::deleteFileBelow(kRoot, target);
    if (!Misc::renameFileBelow(kRoot, m_tempPath, target)) {
        Log::GetInstance()->error_out("Download cannot move %s into place", m_tempPath.c_str());
        return false;
    }
    // Measures the file on disk rather than trusting m_received, which also covers the bytes of a
    // resumed ".temp" file. An expected total of 0 means unknown and skips the check.
    int64_t length = Misc::fileLengthBelow(kRoot, target);
    if (m_expectedTotal != 0 && length != m_expectedTotal) {
        Log::GetInstance()->error_out("Download of %s has %lld bytes, %d expected", target,
                                      static_cast<long long>(length), m_expectedTotal);
        Misc::deleteFileBelow(kRoot, target);
        return false;
    }
    m_succeeded = true;
    eng::FileUtils::getInstance()->noteFileArrived();
    return true;
}

// Called by onHttpResponse after a successful transfer; true means that the file stands under its
// final name.
bool HttpDownloadResponse::onFinalize()
{
    // A whole transfer with an empty body still makes its (empty) file.
    if (!m_started)
        openTemp();
    if (m_file == nullptr)
        return false;
    // Must come before the move, so that the buffered bytes are in the file when its length is
    // checked.
    std::fclose(m_file);
    m_file = nullptr;
    // A wrong count leaves m_finish in place, and the destructor reports the failure through it.
    if (m_expectedTotal != 0 && m_received + m_resumeOffset != m_expectedTotal)
        return false;  // the ".temp" file stays for a resume

    bool moved = moveIntoPlace();
    // Copied and cleared before it is called, so nothing remains in the response to run a second
    // time.
    DownloadFinish finish = m_finish;
    m_finish.clear();
    if (!moved) {
        if (!finish.empty())
            finish(false);
        return false;
    }
    Misc::trace("Download succeeded! total size: %d\n", static_cast<int>(Misc::fileLengthBelow(kRoot, getFileName())));
    if (!finish.empty())
        finish(true);
    return true;
}

// ---- PkgDownloader ---------------------------------------------------------

PkgDownloader::PkgDownloader() : m_baseUrl("http://127.0.0.1/"), m_client(new HttpClient) {}

PkgDownloader::~PkgDownloader() = default;

// Paths are appended to the URL as they are, so it should end with a slash like the default. A
// null or non-HTTP URL leaves the old base in place.
bool PkgDownloader::setURL(const char* url)
{
    if (url == nullptr || !StringUtil::startsWith(url, "http://", true))
        return false;
    m_baseUrl = url;
    return true;
}

// True means that a request was sent or that the file already exists; in the second case no
// request is made and neither callback runs. A refused path gives false.
bool PkgDownloader::startDownloadFile(const char* path, bool force, DownloadProgress progress, DownloadFinish finish)
{
    // The path becomes both part of the URL and a place on disk, so it is checked before either
    // use.
    if (path == nullptr || !Misc::isSafeListPath(path)) {
        Log::GetInstance()->error_out("PkgDownloader refuses the download path %s", path ? path : "(null)");
        return false;
    }
    if (force) {
        // The partial file has to go too, or sizeProbed would resume from its old bytes.
        Misc::deleteFileBelow(kRoot, std::string(path) + ".temp");
        Misc::deleteFileBelow(kRoot, path);
    } else if (Misc::fileLengthBelow(kRoot, path) >= 0) {
        return true;
    }
    // The full length comes from a HEAD on the client's worker; the download
    // itself starts when its answer is delivered (sizeProbed).
    HttpSizeRequest* request = new HttpSizeRequest(path, progress, finish);
    request->setRequestType(HttpRequest::kHttpGet);
    request->setUrl((m_baseUrl + path).c_str());
    request->responseEvent += HttpResponseCallback(this, &PkgDownloader::sizeProbed);
    m_client->send(request);
    return true;
}

void PkgDownloader::sizeProbed(HttpClient*, HttpResponse* response)
{
    const HttpSizeRequest* probe = static_cast<const HttpSizeRequest*>(response->getHttpRequest());
    const std::string& path = probe->m_path;
    const std::string temp = path + ".temp";
    // A failed probe does not end the download: it goes on with an unknown length, which means no
    // progress reports and no length check.
    int32_t expected = response->isSucceed() ? probe->length() : -1;
    if (expected < 0)
        expected = 0;  // unknown
    int32_t resume = 0;
    // A missing ".temp" file has a negative length, which becomes 0 here.
    int64_t have = std::max<int64_t>(Misc::fileLengthBelow(kRoot, temp), 0);
    if (have != 0) {
        // With 1000 expected, 600 bytes resume at 600, while 1200 cannot belong to this file and
        // are deleted. With an unknown length (0) any partial file is larger, so the download
        // starts afresh.
        if (have < expected) {
            resume = static_cast<int32_t>(have);
        } else if (have > expected) {
            Misc::deleteFileBelow(kRoot, temp);
        } else {
            if (Misc::renameFileBelow(kRoot, temp, path))
                eng::FileUtils::getInstance()->noteFileArrived();
            return;
        }
    }
    HttpDownloadRequest* request = new HttpDownloadRequest(expected, resume, probe->m_progress, probe->m_finish);
    sendDownload(request, path, kSingleFileTag, &PkgDownloader::updateSingleFileResponsed);
}

void PkgDownloader::startUpdatePkgs(const char* listName)
{
    const std::string name = listName ? listName : "file_list.txt";
    // Gives up a list still being worked through; a late answer for one of its files then finds no
    // entry to advance.
    m_list.clear();
    // The old list goes before the new one is requested, so a failed fetch leaves no outdated list
    // on disk.
    Misc::deleteFileBelow(kRoot, name);

    sendDownload(new HttpDownloadRequest(0, 0, DownloadProgress(), DownloadFinish()), name, kListTag,
                 &PkgDownloader::startUpdateFileListResponsed);
    m_list.clear();
}

void PkgDownloader::updateOneFile(const char* path)
{
    if (path == nullptr)
        return;
    // No expected length is given because the list supplies an MD5 instead, which
    // updateOneFileResponsed compares after the move.
    sendDownload(new HttpDownloadRequest(0, 0, DownloadProgress(), DownloadFinish()), path, kFileTag,
                 &PkgDownloader::updateOneFileResponsed);
}

// A GET of base URL + path into path; onHttpResponse finalises it, then `done` runs.
void PkgDownloader::sendDownload(HttpDownloadRequest* request, const std::string& path, const char* tag,
                                 void (PkgDownloader::*done)(HttpClient*, HttpResponse*))
{
    request->setRequestType(HttpRequest::kHttpGet);
    request->setUrl((m_baseUrl + path).c_str());
    request->setTag(tag);
    request->setTargetPath(path);
    request->responseEvent += HttpResponseCallback(this, &PkgDownloader::onHttpResponse);
    request->finalResponseEvent += HttpResponseCallback(this, done);
    m_client->send(request);
}

void PkgDownloader::onHttpResponse(HttpClient* client, HttpResponse* response)
{
    // The order matters: the file must be in place before the follow-up handler reads it or
    // computes its MD5. When either step fails, that handler is not called.
    if (response->isSucceed() && response->onFinalize())
        response->getHttpRequest()->finalResponseEvent(client, response);
}

bool PkgDownloader::parseList(const char* path)
{
    std::vector<char> bytes;
    if (!Misc::readFileAllBelow(kRoot, path, bytes))
        return true;  // an empty list
    // The first line that is not blank is skipped; the entries begin after it.
    bool header = true;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // CR and LF each end a line, so CR LF yields an extra empty line, which is dropped below.
        size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        size_t start = pos;
        // Only leading blanks are removed; trailing ones stay part of the entry.
        while (start < end && (bytes[start] == ' ' || bytes[start] == '\t'))
            ++start;
        if (start < end) {
            if (header) {
                header = false;
            } else {
                m_list.emplace_back(bytes.data() + start, end - start);
                // Entries alternate between path and MD5, so an odd count means that the one just
                // added is a path: entries 1, 3 and 5 are checked, 2 and 4 are hashes.
                if (m_list.size() % 2 == 1 && !Misc::isSafeListPath(m_list.back())) {
                    Log::GetInstance()->error_out("PkgDownloader list %s names a path outside its folder: %s", path,
                                                  m_list.back().c_str());
                    return false;
                }
            }
        }
        // Steps over the line end; after a last line without one, pos passes the size and the loop
        // stops.
        pos = end + 1;
    }
    return true;
}

void PkgDownloader::startUpdateFileListResponsed(HttpClient*, HttpResponse* response)
{
    m_list.clear();
    const char* name = static_cast<const char*>(response->getHttpRequest()->getUserData());
    bool valid = true;
    if (response->isSucceed() && sameTag(response, kListTag) && name != nullptr) {
        m_listName = name;
        valid = parseList(name);
    }
    // A path without its MD5 or a refused path drops the whole list, including the entries parsed
    // before it, so no part of a malformed list is downloaded.
    if (!valid || m_list.size() % 2 != 0) {
        m_list.clear();
        m_listName.clear();
    } else if (!m_listName.empty()) {
        updateOneFileFromList();
    }
}

void PkgDownloader::updateOneFileFromList()
{
    // Skips the files that are up to date and requests the first that is not. The rest wait for
    // updateOneFileResponsed to call this again, so the list has one file under way at a time.
    while (m_list.size() >= 2) {
        std::string local;
        Misc::md5Below(kRoot, m_list[0], local);
        if (sameMd5(local, m_list[1])) {
            m_list.pop_front();
            m_list.pop_front();
            continue;
        }
        // The entry stays at the front while its download runs, because updateOneFileResponsed
        // needs both its path and its MD5.
        updateOneFile(m_list[0].c_str());
        return;
    }
}

void PkgDownloader::updateOneFileResponsed(HttpClient*, HttpResponse* response)
{
    if (m_list.size() < 2 || m_list.size() % 2 != 0) {
        m_list.clear();
        return;
    }
    const char* path = static_cast<const char*>(response->getHttpRequest()->getUserData());
    // A response of a list that was replaced meanwhile does not move this one on.
    if (path == nullptr || m_list[0] != path)
        return;
    if (response->isSucceed() && sameTag(response, kFileTag)) {
        std::string md5;
        Misc::md5Below(kRoot, path, md5);
        if (!sameMd5(md5, m_list[1])) {
            // Nothing downloaded stays in place unless its MD5 matches.
            Log::GetInstance()->error_out("PkgDownloader %s has MD5 %s, the list says %s", path, md5.c_str(),
                                          m_list[1].c_str());
            Misc::deleteFileBelow(kRoot, path);
        }
    }
    // The pair is removed after a mismatch as well, so a bad file is not retried and the list
    // moves on. path points into the request, not into m_list, so removing the entry does not
    // affect it.
    m_list.pop_front();
    m_list.pop_front();
    updateOneFileFromList();
}

void PkgDownloader::updateSingleFileResponsed(HttpClient*, HttpResponse* response)
{
    // Only reports to the console; onFinalize has already run the caller's finish callback by now.
    const char* path = static_cast<const char*>(response->getHttpRequest()->getUserData());
    if (response->isSucceed() && sameTag(response, kSingleFileTag) && path != nullptr) {
        std::printf("file : %s download done.\n", path);
        std::fflush(stdout);
    }
}

void PkgDownloader::tick()
{
    // The old value is compared, so the counter runs from 0 to 15 and one call in 16 reaches the
    // client.
    if (m_tickCount++ == 15) {
        m_tickCount = 0;
        if (m_client)
            m_client->update();
    }
}

bool PkgDownloader::isWorking() const { return m_client && m_client->isWorking(); }

int PkgDownloader::getURLFileSize(const char* path) const
{
    // A null path asks for the size of the base URL itself.
    return HttpClient::getURLFileSize((m_baseUrl + (path ? path : "")).c_str());
}

}  // namespace net
