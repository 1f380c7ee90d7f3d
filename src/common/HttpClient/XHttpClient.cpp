/*
 * Runs GET and POST transfers on one worker thread and hands the results back through a polled
 * queue. send() appends a request and raises the wake count; doWork uses up one count per request,
 * performs the transfer with libcurl and appends a response; update() pops one response, runs its
 * callback and deletes it. The request queue, the response queue and the wake count have a lock
 * each. The destructor sets the cancel flag and the quit count, joins the worker and only then
 * deletes what was not delivered.
 */
#include "common/HttpClient/XHttpClient.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/HttpClient/CurlEasy.h"
#include "common/util/Log.h"

namespace net {

namespace {

constexpr size_t kErrorBufferSize = CURL_ERROR_SIZE + 1;
// A GET gives up after this many redirects (a loop ends as a failed transfer).
constexpr long kMaxRedirects = 10;

void initCurlOnce()
{
    static std::once_flag once;
    // Both the constructor and getURLFileSize come through here, so libcurl is set up once even
    // when a size is asked for without a client.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeToResponse(char* data, size_t size, size_t count, void* target)
{
    return static_cast<HttpResponse*>(target)->onReceiveData(data, size * count);
}

}  // namespace

HttpResponse* HttpRequest::createResponse() { return new HttpResponse(this); }

bool HttpRequest::configureCURL(CURL* /*handle*/) { return true; }

int HttpRequest::onProgress(curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return 0; }

void HttpRequest::setRequestData(const char* data, size_t size)
{
    if (data == nullptr)
        size = 0;
    m_requestData.assign(data, data + size);
}

// The response owns its request, so code that deletes a response must not delete the request as
// well.
HttpResponse::~HttpResponse() { delete m_request; }

size_t HttpResponse::onReceiveData(const char* data, size_t size)
{
    m_responseData.insert(m_responseData.end(), data, data + size);
    return size;
}

HttpClient::HttpClient() { initCurlOnce(); }

HttpClient::~HttpClient()
{
    if (m_worker) {
        // Set before the worker is woken and joined: without it, join would wait until the running
        // transfer ended or timed out.
        m_cancelled = true;
        {
            tthread::lock_guard<tthread::mutex> lock(m_wakeLock);
            // Replaces the pending count instead of adding to it, so the worker stops at its next
            // check without starting the requests still waiting.
            m_wakeCount = kQuit;
            m_wakeCondition.notify_one();
        }
        m_worker->join();
        delete m_worker;
        m_worker = nullptr;
    }
    // The worker has been joined, so the queues are read without their locks.
    for (HttpResponse* response : m_responses)
        delete response;
    m_responses.clear();
    for (HttpRequest* request : m_requests)
        delete request;
    m_requests.clear();
}

void HttpClient::send(HttpRequest* request)
{
    if (request == nullptr)
        return;
    if (m_worker == nullptr)
        m_worker = new tthread::thread(&HttpClient::networkThread, this);
    {
        tthread::lock_guard<tthread::mutex> lock(m_requestLock);
        m_requests.push_back(request);
    }
    // The count goes up only after the request is queued, so a worker woken by it finds the
    // request there.
    tthread::lock_guard<tthread::mutex> lock(m_wakeLock);
    // Adding one to kQuit would wrap 0xFFFFFFFF to 0 and lose the order to stop.
    if (m_wakeCount != kQuit)
        ++m_wakeCount;
    m_wakeCondition.notify_one();
}

void HttpClient::update()
{
    HttpResponse* response = nullptr;
    {
        tthread::lock_guard<tthread::mutex> lock(m_responseLock);
        if (m_responses.empty())
            return;
        response = m_responses.front();
        m_responses.pop_front();
    }
    // The callback runs after the lock is released, so it may call send() or isWorking(), and the
    // worker can queue further responses meanwhile.
    HttpRequest* request = response->getHttpRequest();
    if (request) {
        if (!request->responseEvent.empty())
            request->responseEvent(this, response);
        else if (!request->finalResponseEvent.empty())
            request->finalResponseEvent(this, response);
    }
    // This deletes the request too, so a callback must copy what it wants to keep from either
    // object.
    delete response;
}

bool HttpClient::isWorking() const
{
    // In this order: the worker counts a request as in transfer before it
    // leaves the queue's lock, and stops counting only after queueing its response.
    {
        tthread::lock_guard<tthread::mutex> lock(m_requestLock);
        if (!m_requests.empty())
            return true;
    }
    if (m_inTransfer.load() != 0)
        return true;
    tthread::lock_guard<tthread::mutex> lock(m_responseLock);
    return !m_responses.empty();
}

bool HttpClient::configureCURL(CURL* handle)
{
    if (handle == nullptr)
        return false;
    // The buffer is a member because doWork reads the text after the transfer's handle is gone;
    // zeroing it makes a failure without libcurl text read as empty.
    m_errorBuffer.assign(kErrorBufferSize, '\0');
    // The progress callback runs during every transfer, also while nothing
    // arrives: it lets the destructor stop a stalled one.
    return curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, m_errorBuffer.data()) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &HttpClient::progressOf) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_XFERINFODATA, static_cast<void*>(this)) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(m_readTimeout.load())) == CURLE_OK &&
           curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout.load())) == CURLE_OK;
}

// Reads the status after the transfer: success only for a whole transfer answered 200.
bool HttpClient::finishTask(CURL* handle, int32_t* responseCode)
{
    // The status is read even after a failed transfer: a body cut off after a 200 returns false
    // with code 200, while a connection that was never made has status 0 and reports -1.
    CURLcode code = curl_easy_perform(handle);
    long status = 0;
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        code = CURLE_HTTP_RETURNED_ERROR;
        status = 0;
    } else if (status != 200) {
        // Other success statuses count as failures too, for example 204 or 206.
        code = CURLE_HTTP_RETURNED_ERROR;
    }
    *responseCode = status > 0 ? static_cast<int32_t>(status) : -1;
    return code == CURLE_OK;
}

// The URL, redirects followed or not, the body to the response.
bool HttpClient::setTransferOptions(CURL* h, HttpRequest* request, bool followRedirects, WriteFunction write,
                                    void* target)
{
    return curl_easy_setopt(h, CURLOPT_URL, request->getUrl()) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, write) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_WRITEDATA, target) == CURLE_OK;
}

bool HttpClient::processGetTask(HttpRequest* request, WriteFunction write, void* target, int32_t* responseCode)
{
    CurlEasy curl;
    CURL* h = curl.handle();
    // The request sets its options first and the client second, so for an option both set, such as
    // the time-out, the client's value wins.
    if (h == nullptr || !request->configureCURL(h) || !configureCURL(h))
        return false;
    if (curl.error() != CURLE_OK || !setTransferOptions(h, request, true, write, target))
        return false;
    return finishTask(h, responseCode);
}

bool HttpClient::processPostTask(HttpRequest* request, WriteFunction write, void* target, int32_t* responseCode)
{
    CurlEasy curl;
    CURL* h = curl.handle();
    if (h == nullptr || !configureCURL(h))
        return false;
    // Unlike a GET, a POST does not follow redirects or call the request's configureCURL. libcurl
    // keeps only a pointer to the body, which stays valid because the request lives until its
    // response is deleted. The explicit size lets the body contain zero bytes.
    if (curl.error() != CURLE_OK || !setTransferOptions(h, request, false, write, target) ||
        curl_easy_setopt(h, CURLOPT_POST, 1L) != CURLE_OK ||
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request->getRequestData()) != CURLE_OK ||
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->getRequestDataSize())) != CURLE_OK)
        return false;
    return finishTask(h, responseCode);
}

void HttpClient::doWork()
{
    Log::GetInstance()->debug_out("XHttpClient dowork +++");
    for (;;) {
        {
            tthread::lock_guard<tthread::mutex> lock(m_wakeLock);
            // A condition wait can return without a notification, so the count is tested again
            // each time.
            while (m_wakeCount == 0)
                m_wakeCondition.wait(m_wakeLock);
            // kQuit has the top bit set, which an ordinary count of waiting requests does not
            // reach.
            if (m_wakeCount & 0x80000000u)
                break;
            --m_wakeCount;
        }

        HttpRequest* request = nullptr;
        {
            tthread::lock_guard<tthread::mutex> lock(m_requestLock);
            if (m_requests.empty())
                continue;
            request = m_requests.front();
            m_requests.pop_front();
            ++m_inTransfer;
        }

        // Made before the transfer because the write callback appends to it; from here on the
        // request belongs to the response.
        HttpResponse* response = request->createResponse();
        m_current = request;
        // Stays -1 when the options cannot be set and the transfer never starts.
        int32_t responseCode = -1;
        bool ok = false;
        switch (request->getRequestType()) {
        case HttpRequest::kHttpGet: ok = processGetTask(request, &writeToResponse, response, &responseCode); break;
        case HttpRequest::kHttpPost: ok = processPostTask(request, &writeToResponse, response, &responseCode); break;
        // A new request has type kHttpUnknown, so setRequestType must be called before send();
        // otherwise the process ends here.
        default:
            Log::GetInstance()->error_out("HttpClient: unkown request type, only GET and POSt are supported");
            std::fprintf(
                stderr,
                "common/HttpClient/XHttpClient: HttpClient: unkown request type, only GET and POSt are supported\n");
            std::abort();
        }

        m_current = nullptr;
        response->setResponseCode(responseCode);
        if (ok) {
            response->setSucceed(true);
        } else {
            response->setSucceed(false);
            response->setErrorBuffer(m_errorBuffer.empty() ? "" : m_errorBuffer.data());
            Log::GetInstance()->debug_out("XHttpClient fail!!!");
        }
        {
            tthread::lock_guard<tthread::mutex> lock(m_responseLock);
            m_responses.push_back(response);
        }
        --m_inTransfer;
    }

    {
        tthread::lock_guard<tthread::mutex> lock(m_requestLock);
        // Requests that never started have no response to own them, so they are deleted directly.
        for (HttpRequest* request : m_requests)
            delete request;
        m_requests.clear();
    }
    Log::GetInstance()->debug_out("XHttpClient dowork ---");
}

void HttpClient::networkThread(void* client) { static_cast<HttpClient*>(client)->doWork(); }

int HttpClient::progressOf(void* transfer, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                           curl_off_t uploaded)
{
    auto* client = static_cast<HttpClient*>(transfer);
    // A result other than 0 makes libcurl abort the transfer, which brings doWork back to its
    // check of the wake count.
    if (client->m_cancelled.load())
        return 1;
    return client->m_current ? client->m_current->onProgress(downloadTotal, downloaded, uploadTotal, uploaded) : 0;
}

// Uses a handle of its own and no client state. Redirects are not followed, so a 302 answer gives
// -1.
int HttpClient::getURLFileSize(const char* url)
{
    initCurlOnce();
    CurlEasy curl;
    CURL* h = curl.handle();
    if (h == nullptr || url == nullptr)
        return -1;
    // Time-outs keep a silent server from blocking the caller for ever.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_URL, url);
    curl_easy_setopt(h, CURLOPT_HEADER, 1L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    // Header lines are passed to the write callback as well; this one discards them, where
    // libcurl's default would print them to standard output.
    curl_easy_setopt(
        h, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    if (curl_easy_perform(h) != CURLE_OK)
        return -1;
    long status = 0;
    curl_off_t length = -1;
    if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200 ||
        curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
        return -1;
    // libcurl reports an unknown length as -1, and a length above INT_MAX, such as 3,000,000,000
    // bytes, does not fit the result and also gives -1.
    return length >= 0 && length <= INT_MAX ? static_cast<int>(length) : -1;
}

}  // namespace net
