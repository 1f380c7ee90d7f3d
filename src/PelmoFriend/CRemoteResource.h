// Avatar pictures fetched over HTTP into the texture cache, kept in memory
// only. Requests, arrivals and callbacks run on the main thread; the HTTP
// client's worker does the transfers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PelmoFriend/AvatarImage.h"
#include "common/util/Singleton.h"

namespace net {
class HttpClient;
class HttpResponse;
}  // namespace net

class CRemoteResource {
public:
    using Callback = void (*)(const char* url);

    // Largest picture body taken (what the decoder takes); a longer one fails the transfer.
    static constexpr size_t kMaxBodyBytes = pelmo::kMaxAvatarBytes;

    static CRemoteResource* instance();
    ~CRemoteResource();

    void requestRemoteImage(const char* url, Callback callback);
    int startDown(const char* url);
    // Delivers at most one finished transfer.
    void update(float dt);
    void onDownloadedImg(const char* url, const uint8_t* bytes, size_t count);
    void notify(const char* url);
    // Removes every texture made here from the texture cache.
    void releaseAllRTRes();

    const std::map<std::string, std::vector<Callback>>& waiters() const { return m_waiters; }
    const std::vector<std::string>& addedKeys() const { return m_addedKeys; }
    // True while a transfer waits, runs or is not yet delivered.
    bool isWorking() const;

private:
    friend class Singleton<CRemoteResource>;
    CRemoteResource();
    CRemoteResource(const CRemoteResource&) = delete;
    CRemoteResource& operator=(const CRemoteResource&) = delete;

    std::map<std::string, std::vector<Callback>> m_waiters;
    std::unique_ptr<net::HttpClient> m_client;
    std::vector<std::string> m_addedKeys;
};

void on_remote_image_response(net::HttpClient* client, net::HttpResponse* response);
