#include "update/FirstRunReport.h"

#include <ctime>

#include "common/HttpClient/UrlEscape.h"
#include "common/util/Log.h"
#include "common/util/MD5_2.h"
#include "engine/SettingsStore.h"

std::string FirstRunReport::url(const std::string& base, const std::string& key, const std::string& sn,
                                const std::string& fid, long t)
{
    const std::string type = "2";
    const std::string sign = MD5_2(sn + fid + key + std::to_string(t) + type).toString();
    return base + "/phonegame/tj/?sign=" + sign + "&sn=" + net::urlEscape(sn) + "&fid=" + net::urlEscape(fid) +
           "&type=" + type + "&t=" + std::to_string(t) + "&v=v1";
}

bool FirstRunReport::send(const std::string& sn, const std::string& fid)
{
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    const std::string base = store->getStringForKey(kHostKey, "");
    const std::string key = store->getStringForKey(kSignKey, "");
    if (base.empty() || key.empty()) {
        Log::GetInstance()->info_out("first-run report: no statistics endpoint or key set, nothing sent");
        return false;
    }
    const std::string address = url(base, key, sn, fid, static_cast<long>(std::time(nullptr)));
    auto* request = new net::HttpRequest();
    request->setUrl(address.c_str());
    request->setRequestType(net::HttpRequest::kHttpGet);
    request->setRequestData(address.c_str(), address.size());
    request->responseEvent += net::HttpResponseCallback(this, &FirstRunReport::onResponse);
    if (!m_client) {
        m_client = std::make_unique<net::HttpClient>();
        m_client->setTimeoutForConnect(10);
        m_client->setTimeoutForRead(2);
    }
    m_client->send(request);
    Log::GetInstance()->info_out("CUpdateState::fisrtRun urlchar:%s", address.c_str());
    return true;
}

void FirstRunReport::update()
{
    if (m_client)
        m_client->update();
}

void FirstRunReport::onResponse(net::HttpClient*, net::HttpResponse* response)
{
    if (response == nullptr || !response->isSucceed())
        return;
    const std::vector<char>* body = response->getResponseData();
    Log::GetInstance()->info_out("--- firstRun() return %s", std::string(body->begin(), body->end()).c_str());
}
