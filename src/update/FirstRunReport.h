// The new-install report of the update screens: one signed GET to the
// statistics endpoint, sent without waiting; its answer is only logged.
//
// The endpoint's base address and the signing key it shares are settings of
// the engine's key-value store (no report while either is empty).
#pragma once

#include <memory>
#include <string>

#include "common/HttpClient/XHttpClient.h"

class FirstRunReport {
public:
    static constexpr const char* kHostKey = "FirstRunReportHost";
    static constexpr const char* kSignKey = "FirstRunSignKey";

    // The report's address: base + "/phonegame/tj/?sign=...&sn=...&fid=...&type=2&t=...&v=v1",
    // the sign being the MD5 of sn, fid, the key, t and the type joined.
    static std::string url(const std::string& base, const std::string& key, const std::string& sn,
                           const std::string& fid, long t);

    // Sends the report of this device; false (nothing sent) without settings.
    bool send(const std::string& sn, const std::string& fid);
    // Delivers the answer once it came (main thread, each frame).
    void update();
    bool isWorking() const { return m_client && m_client->isWorking(); }

private:
    void onResponse(net::HttpClient* client, net::HttpResponse* response);

    std::unique_ptr<net::HttpClient> m_client;
};
