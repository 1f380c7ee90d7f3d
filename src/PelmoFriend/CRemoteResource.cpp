/*
 * Downloads avatar pictures, decodes them into cached textures and tells the callbacks waiting for
 * each address. A request records its callback under the address and sends a GET; update later
 * hands the finished response to on_remote_image_response, which passes a successful body to
 * onDownloadedImg. The texture enters the cache before notify runs, so a callback can already find
 * it there. Without regular calls to update no arrival is delivered.
 */
#include "PelmoFriend/CRemoteResource.h"

#include <algorithm>
#include <utility>

#include "PelmoFriend/AvatarImage.h"
#include "common/HttpClient/XHttpClient.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

void refresh_rt_res_ui();

namespace {

// A picture body: capped, and taken only over http or https, redirects
// included (never to file: or another scheme).
class AvatarResponse : public net::HttpResponse {
public:
    using net::HttpResponse::HttpResponse;
    size_t onReceiveData(const char* data, size_t size) override
    {
        // The inner min keeps the unsigned subtraction from wrapping below zero. With a cap of 100
        // and 90 bytes held, 10 more pass and 11 return 0, a short count that libcurl takes as a
        // write error.
        if (size > CRemoteResource::kMaxBodyBytes - std::min(m_responseData.size(), CRemoteResource::kMaxBodyBytes))
            return 0;
        return net::HttpResponse::onReceiveData(data, size);
    }
};

class AvatarRequest : public net::HttpRequest {
public:
    net::HttpResponse* createResponse() override { return new AvatarResponse(this); }
    bool configureCURL(CURL* handle) override
    {
        // The size option can turn down a length the server announces; onReceiveData still counts
        // what really arrives, since a length need not be announced.
        return curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(CRemoteResource::kMaxBodyBytes)) == CURLE_OK;
    }
};

std::string cacheKey(const char* url) { return eng::FileUtils::getInstance()->fullPathForFilename(url); }

}  // namespace

CRemoteResource* CRemoteResource::instance() { return &Singleton<CRemoteResource>::instance(); }

CRemoteResource::CRemoteResource() : m_client(std::make_unique<net::HttpClient>()) {}

CRemoteResource::~CRemoteResource() = default;

bool CRemoteResource::isWorking() const { return m_client->isWorking(); }

void CRemoteResource::requestRemoteImage(const char* url, Callback callback)
{
    if (url == nullptr)
        return;
    std::vector<Callback>& waiting = m_waiters[url];
    // A callback is kept once per address, however often it asks, so one arrival calls it once.
    if (std::find(waiting.begin(), waiting.end(), callback) == waiting.end())
        waiting.push_back(callback);
    startDown(url);
}

int CRemoteResource::startDown(const char* url)
{
    auto* request = new AvatarRequest;
    request->setRequestType(net::HttpRequest::kHttpGet);
    request->setUrl(url);
    request->responseEvent += net::HttpResponseCallback(&on_remote_image_response);
    m_client->send(request);
    return 1;
}

void CRemoteResource::update(float) { m_client->update(); }

void on_remote_image_response(net::HttpClient*, net::HttpResponse* response)
{
    // A failed transfer stops here without notify, so its callbacks stay in m_waiters.
    if (response == nullptr || !response->isSucceed() || response->getHttpRequest() == nullptr)
        return;
    const std::vector<char> body = *response->getResponseData();
    CRemoteResource::instance()->onDownloadedImg(response->getHttpRequest()->getUrl(),
                                                 reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

void CRemoteResource::onDownloadedImg(const char* url, const uint8_t* bytes, size_t count)
{
    if (url == nullptr)
        return;
    // The copy keeps the address valid through notify, which erases the map entry that url might
    // point into.
    const std::string address = url;
    pelmo::AvatarPixels pixels;
    pelmo::AvatarDecodeReport report;
    const bool decoded = bytes != nullptr && pelmo::decodeAvatar(bytes, count, pixels, &report);
    if (bytes != nullptr && !decoded)
        Log::GetInstance()->error_out("remote image %s: %zu bytes refused, %s (%d scans)", address.c_str(), count,
                                      pelmo::refusalText(report.refusal), report.scans);
    if (decoded) {
        const std::string key = cacheKey(address.c_str());
        if (eng::Texture2D* texture = pelmo::avatarTexture(std::move(pixels))) {
            eng::TextureCache* cache = eng::TextureCache::getInstance();
            // Each request starts its own transfer, so one address can arrive twice; the texture
            // already cached then stays.
            if (cache->textureForKey(key) == nullptr)
                cache->addTexture(texture, key);
            m_addedKeys.push_back(key);
            texture->release();
        } else {
            Log::GetInstance()->debug_out("remote image %s: no texture", address.c_str());
        }
    }
    // Callbacks run for a refused picture too, which ends their wait.
    notify(address.c_str());
    // Each arrival requests the first address, in string order, that still has waiters, which
    // gives one that failed earlier another try.
    if (!m_waiters.empty())
        startDown(m_waiters.begin()->first.c_str());
}

void CRemoteResource::notify(const char* url)
{
    auto it = m_waiters.find(url);
    if (it == m_waiters.end())
        return;
    // The list is moved out and its entry erased before any callback runs, so a callback may
    // request the same address again without disturbing this loop or losing its new entry.
    const std::vector<Callback> callbacks = std::move(it->second);
    m_waiters.erase(it);
    for (Callback callback : callbacks) {
        if (callback)
            callback(url);
    }
}

void CRemoteResource::releaseAllRTRes()
{
    for (const std::string& key : m_addedKeys)
        eng::TextureCache::getInstance()->removeTextureForKey(key);
    m_addedKeys.clear();
    refresh_rt_res_ui();
}
