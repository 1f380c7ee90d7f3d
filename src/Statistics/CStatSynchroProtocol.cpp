/*
 * Builds the URL of a statistics report pair by pair and posts it, and supplies the device facts
 * for Android and Win32. A report needs begin(), then any number of setValue() calls, then
 * end_and_send(), since all three work on the one m_url. The number overloads of setValue() turn
 * into text and end in the text overload, the only place that writes pairs. The answer arrives
 * later, when update() drives the HTTP client, and ends in http_response().
 */
#include "Statistics/CStatSynchroProtocol.h"

#include <cstdio>

#include "app/GameScene.h"
#include "common/AppUpdater/AppUpdater.h"
#include "common/HttpClient/UrlEscape.h"
#include "common/HttpClient/XHttpClient.h"
#include "common/util/CCMemoryMonitor.h"
#include "common/util/Log.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "platform/bridge/JavaBridge.h"
#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

namespace {

// The value as the collector reads it: blanks become "_", then URL encoding.
std::string encodeValue(const char* value)
{
    // Blanks are replaced before the encoding, so "a b" is sent as "a_b" and no escaped blank
    // appears. The value must not be null; setValue() checks that.
    std::string text(value);
    for (char& c : text)
        if (c == ' ')
            c = '_';
    return net::urlEscape(text);
}

// Joins the device items into one comma-separated text. The parameters stand in output order, not
// by item number, with the free memory after the first and the window size after the third:
// "unknown,512.00M,0,0,(1280x720),Win32,PC". Without a director the default Size is printed.
std::string deviceText(const std::string& state1, const std::string& state4, const std::string& state5,
                       const std::string& state2, const std::string& state3)
{
    eng::Size size;
    if (eng::Director* director = eng::Director::getInstanceIfCreated())
        size = director->getWinSize();
    char text[1024];
    // snprintf cuts a text longer than the buffer instead of writing past its end.
    std::snprintf(text, sizeof text, "%s,%.2fM,%s,%s,(%.0fx%.0f),%s,%s", state1.c_str(),
                  CCMemoryMonitor::sharedMemoryMonitor()->availableMemory(), state4.c_str(), state5.c_str(),
                  static_cast<double>(size.width), static_cast<double>(size.height), state2.c_str(), state3.c_str());
    return text;
}

}  // namespace

// The signature string must match the Java method: one int in, a String out. A failed call gives
// an empty text, so the caller's list keeps its commas and the other items keep their places.
std::string getPhoneState(int item)
{
    std::string text;
    if (!bridge::callStaticString("com/velqomart/quorvel/C2Java", "getPhoneState", "(I)Ljava/lang/String;", text,
                                  {item})) {
        Log::GetInstance()->error_out("CUpdateState::fisrtRun %s %d: error to get methodInfo", __FILE__, __LINE__);
        return std::string();
    }
    return text;
}

void http_response(net::HttpClient*, net::HttpResponse* response)
{
    if (!response)
        return;
    eng::Console::log("RESPONSE:%s", response->getHttpRequest()->getUrl());
    // The body is raw bytes without a closing zero, so it is copied into a string before it is
    // printed as text.
    std::vector<char>* data = response->getResponseData();
    if (data->empty())
        eng::Console::log("curl response nothing");
    else
        eng::Console::log("curl response:%s", std::string(data->begin(), data->end()).c_str());
}

// ---- the request ---------------------------------------------------------------------------

CStatSynchroProtocol::CStatSynchroProtocol(std::string baseAddress)
    : m_baseAddress(std::move(baseAddress)), m_client(std::make_unique<net::HttpClient>())
{
}

// Defined here, where HttpClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CStatSynchroProtocol::~CStatSynchroProtocol() = default;

// Discards the previous URL and resets the pair flag, so the next pair is written without a
// leading "&".
void CStatSynchroProtocol::begin()
{
    m_url = m_baseAddress + "?";
    m_firstPair = true;
}

void CStatSynchroProtocol::setValue(const char* name, const char* value)
{
    // A null name or value leaves the URL and the pair flag as they are, so no stray "&" appears.
    if (!name || !value)
        return;
    eng::Console::log("%s=%s", name, value);
    // Only pairs after the first get a separator: "?gid=2" and then "&os=2".
    if (!m_firstPair)
        m_url += "&";
    m_firstPair = false;
    m_url += name;
    m_url += "=";
    m_url += encodeValue(value);
}

void CStatSynchroProtocol::setValue(const char* name, int value) { setValue(name, static_cast<long long>(value)); }

void CStatSynchroProtocol::setValue(const char* name, long long value)
{
    // A long long needs at most 20 characters and the closing zero, so the buffer has room to
    // spare.
    char text[64];
    std::snprintf(text, sizeof text, "%lld", value);
    // The cast names the text overload, the one that writes the pair.
    setValue(name, static_cast<const char*>(text));
}

// The pairs travel in the URL and no body is set. The callback is attached before the request is
// handed over, so it is in place when the answer comes.
void CStatSynchroProtocol::end_and_send()
{
    eng::Console::log("CURL HTTP POST:%s", m_url.c_str());
    auto* request = new net::HttpRequest();
    request->setRequestType(net::HttpRequest::kHttpPost);
    request->responseEvent += net::HttpResponseCallback(&http_response);
    request->setUrl(m_url.c_str());
    m_client->send(request);
}

// Has to be called regularly, or finished requests are not reported to http_response().
void CStatSynchroProtocol::update()
{
    if (m_client)
        m_client->update();
}

// ---- Android --------------------------------------------------------------------------------

std::string CStatSynchroProtocol_Android::get_imei() { return updateGlobal::getInstance()->getimei(); }

// Without a scene the version is "0", which CStatistics::sendStatistics() takes as not yet known
// and asks for again. With the app updater enabled its version counts; otherwise the one of the
// scene's update process, or an empty text when there is none.
std::string CStatSynchroProtocol_Android::get_app_version()
{
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return "0";
    if (UpdateTool::AppUpdater::isEnabled())
        return std::to_string(UpdateTool::AppUpdater::loadAppVersion());
    CupdateProcess* updater = scene->getUpdateProcess();
    return updater ? updater->get_local_app_version() : std::string();
}

std::string CStatSynchroProtocol_Android::get_platform()
{
    static const char* const kNames[] = {"orvik", "zyq", "fenlo", "tesma", "brunn", "kelto", "seven", "halcor"};
    const int platform = updateGlobal::getInstance()->m_platformId;
    // Ids start at 1 and the table at 0, so id 4 gives the entry at index 3, "tesma". An id
    // outside 1 to 8 gives an empty text.
    return platform >= 1 && platform <= 8 ? kNames[platform - 1] : "";
}

std::string CStatSynchroProtocol_Android::get_device_info()
{
    // Items 1, 4, 5, 2, 3 in the order in which deviceText() prints them.
    return deviceText(getPhoneState(1), getPhoneState(4), getPhoneState(5), getPhoneState(2), getPhoneState(3));
}

std::string CStatSynchroProtocol_Android::get_net_use() { return "TODO_win32_net"; }

std::string CStatSynchroProtocol_Android::get_carrier() { return "WIFI"; }

// ---- Win32 ----------------------------------------------------------------------------------

std::string CStatSynchroProtocol_Win32::get_imei() { return "win32_debug"; }

// Gives "0" without a scene, with the same meaning as in the Android class.
std::string CStatSynchroProtocol_Win32::get_app_version()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getLocalAppVersion() : "0";
}

std::string CStatSynchroProtocol_Win32::get_platform() { return "tesma"; }

// Fixed texts stand in for the phone items; memory and window size are still the real ones.
std::string CStatSynchroProtocol_Win32::get_device_info() { return deviceText("unknown", "0", "0", "Win32", "PC"); }

std::string CStatSynchroProtocol_Win32::get_net_use() { return "TODO_win32_net"; }

std::string CStatSynchroProtocol_Win32::get_carrier() { return "WIFI"; }
