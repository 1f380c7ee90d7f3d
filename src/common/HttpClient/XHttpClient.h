// Asynchronous HTTP client: one worker thread per client runs the transfers
// one after another; finished responses wait until the owner polls update()
// on its own thread, which runs the request's callbacks there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <curl/curl.h>
#include <deque>
#include <string>
#include <vector>

#include "common/util/FastDelegate.h"
#include "common/util/tthread.h"

namespace net {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = fastdelegate::FastDelegate<void(HttpClient*, HttpResponse*)>;
using HttpResponseEvent = Final<Event<void(HttpClient*, HttpResponse*)>>;

// Created with new by the caller; owned by the client from send() on, then by
// its response.
class HttpRequest {
public:
    enum RequestType { kHttpGet = 0, kHttpPost = 1, kHttpUnknown = 2 };

    HttpRequest() = default;
    virtual ~HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A new response bound to (and owning) this request.
    virtual HttpResponse* createResponse();
    // Adds options to the handle before a GET; false stops the transfer.
    // The client keeps the progress callback for itself (see onProgress).
    virtual bool configureCURL(CURL* handle);
    // The transfer's progress (worker thread, about once a second while
    // nothing arrives); anything but 0 aborts the transfer.
    virtual int onProgress(curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                           curl_off_t uploaded);

    void setRequestType(RequestType type) { m_type = type; }
    RequestType getRequestType() const { return m_type; }
    void setUrl(const char* url) { m_url = url ? url : ""; }
    const char* getUrl() const { return m_url.c_str(); }
    void setTag(const char* tag) { m_tag = tag ? tag : ""; }
    const char* getTag() const { return m_tag.c_str(); }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Copies the bytes (the POST body).
    void setRequestData(const char* data, size_t size);
    // The first byte, or null when there is no data.
    const char* getRequestData() const { return m_requestData.empty() ? nullptr : m_requestData.data(); }
    size_t getRequestDataSize() const { return m_requestData.size(); }

    // Run when the response is delivered.
    HttpResponseEvent responseEvent;
    // Run at delivery only when responseEvent is empty.
    HttpResponseEvent finalResponseEvent;

protected:
    RequestType m_type = kHttpUnknown;
    std::string m_url;
    std::string m_tag;
    void* m_userData = nullptr;
    std::vector<char> m_requestData;
};

// Created by the worker; deleted (with its request) right after delivery.
class HttpResponse {
public:
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}
    virtual ~HttpResponse();
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    // One chunk of the body (worker thread); the bytes consumed. Anything but
    // size aborts the transfer.
    virtual size_t onReceiveData(const char* data, size_t size);
    virtual bool onFinalize() { return true; }

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool succeed) { m_succeed = succeed; }
    int getResponseCode() const { return m_responseCode; }
    void setResponseCode(int code) { m_responseCode = code; }
    const char* getErrorBuffer() const { return m_errorText.c_str(); }
    void setErrorBuffer(const char* text) { m_errorText = text ? text : ""; }
    std::vector<char>* getResponseData() { return &m_responseData; }

protected:
    HttpRequest* m_request;
    bool m_succeed = false;
    int32_t m_responseCode = -1;
    std::string m_errorText;
    std::vector<char> m_responseData;
};

class HttpClient {
public:
    HttpClient();
    // Stops the worker, aborting a transfer in progress at its next progress
    // call (within about a second, whatever the time-outs), then deletes
    // undelivered responses and waiting requests without running callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request (a GET or POST), starting the worker on first use.
    void send(HttpRequest* request);
    // Delivers at most one finished response on the calling thread.
    void update();
    // True while a request waits, is being transferred or has an undelivered response.
    bool isWorking() const;
    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }

    // The length of a remote resource from a HEAD request (blocking, any
    // thread); -1 when the request fails, the status is not 200 or no length is known.
    static int getURLFileSize(const char* url);

private:
    using WriteFunction = size_t (*)(char*, size_t, size_t, void*);

    bool configureCURL(CURL* handle);
    static bool setTransferOptions(CURL* handle, HttpRequest* request, bool followRedirects, WriteFunction write,
                                   void* target);
    bool processGetTask(HttpRequest* request, WriteFunction write, void* target, int32_t* responseCode);
    bool processPostTask(HttpRequest* request, WriteFunction write, void* target, int32_t* responseCode);
    bool finishTask(CURL* handle, int32_t* responseCode);
    void doWork();
    static void networkThread(void* client);
    static int progressOf(void* transfer, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);

    static constexpr uint32_t kQuit = 0xFFFFFFFFu;

    tthread::thread* m_worker = nullptr;
    mutable tthread::mutex m_requestLock;
    mutable tthread::mutex m_responseLock;
    tthread::condition_variable m_wakeCondition;
    tthread::mutex m_wakeLock;
    uint32_t m_wakeCount = 0;
    std::deque<HttpRequest*> m_requests;
    std::deque<HttpResponse*> m_responses;
    std::vector<char> m_errorBuffer;
    std::atomic<int32_t> m_connectTimeout{60};
    std::atomic<int32_t> m_readTimeout{60};
    std::atomic<int> m_inTransfer{0};
    std::atomic<bool> m_cancelled{false};  // set by the destructor: the running transfer stops
    HttpRequest* m_current = nullptr;      // the request in transfer (worker thread only)
};

}  // namespace net
