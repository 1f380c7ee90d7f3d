/*
 * Times events by main and sub type and sends each as one report through the protocol object.
 * begin() stores the start in the entry of its key; end() turns it into seconds, makes a new mark
 * and calls sendStatistics(). The entries, mark, version and protocol pointer are shared between
 * threads under m_mutex. That mutex is recursive because the public methods call each other while
 * holding it. Until init() has run, entries are kept but nothing is sent.
 */
#include "Statistics/CStatistics.h"

#include <cstdio>
#include <cstdlib>

#include "Statistics/CStatSynchroProtocol.h"
#include "engine/Console.h"
#include "engine/LazyInstance.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace {

int now() { return static_cast<int>(eng::Time::currentSeconds()); }

}  // namespace

// Never destroyed: the resource updater's worker is detached and may report the
// end of its flow while the statics are destroyed at exit.
CStatistics* CStatistics::instance() { return eng::leakedInstance<CStatistics>(); }

// Constructor and destructor are defined here because the header only declares
// CStatSynchroProtocol, which unique_ptr must know in full to delete.
CStatistics::CStatistics() = default;

CStatistics::~CStatistics() = default;

void CStatistics::init()
{
    const std::string base = eng::SettingsStore::getInstance()->getStringForKey(
        CStatSynchroProtocol::kBaseAddressKey, CStatSynchroProtocol::kDefaultBaseAddress);
    // Made before the lock is taken, so other threads wait only for the swap.
    auto protocol = std::make_unique<CStatSynchroProtocol_Android>(base);
    std::unique_ptr<CStatSynchroProtocol> old;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_gid = 2;
        m_os = 2;
        // The calling thread becomes the one that may ask for the app version, so init() must run
        // on the main thread.
        m_mainThread = std::this_thread::get_id();
        // The old object is moved out and destroyed when the function ends, after the lock is
        // released.
        old = std::move(m_protocol);
        m_protocol = std::move(protocol);
    }
}

// Finds the entry or makes an empty one. A new entry goes to the front and shifts the others, so a
// pointer from an earlier call is no longer valid after an insertion: use it before the next
// getParam().
CStatisticsParam* CStatistics::getParam(int mainType, int subType)
{
    for (CStatisticsParam& param : m_params)
        if (param.m_mainType == mainType && param.m_subType == subType)
            return &param;
    if (mainType < 1 || mainType > 10)
        return nullptr;
    CStatisticsParam param;
    param.m_mainType = mainType;
    param.m_subType = subType;
    m_params.insert(m_params.begin(), param);
    return &m_params.front();
}

void CStatistics::begin(int mainType, int subType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CStatisticsParam* param = getParam(mainType, subType);
    if (!param)
        return;
    param->m_startTime = now();
    // Consecutive begins of one main type do not change the mark, so begin(5, 51) and then
    // begin(5, 52) make at most one. The last type starts at 0, so the first begin always makes a
    // mark.
    if (param->m_mainType != m_lastMainType) {
        m_lastMainType = param->m_mainType;
        generate_new_mark();
    }
}

void CStatistics::setValue(int mainType, int subType, const char* text)
{
    // A null text keeps the old value, while an empty one replaces it and makes sendStatistics()
    // leave out the entry.
    if (!text)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (CStatisticsParam* param = getParam(mainType, subType))
        param->m_value = text;
}

void CStatistics::setValue(int mainType, int subType, int value)
{
    setValue(mainType, subType, std::to_string(value).c_str());
}

void CStatistics::setValue(int mainType, int subType, long long value)
{
    setValue(mainType, subType, std::to_string(value).c_str());
}

// The lock is held to the end, so no other thread can change the value or the mark before they are
// sent.
void CStatistics::end(int mainType, int subType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CStatisticsParam* param = getParam(mainType, subType);
    if (!param)
        return;
    // A timed entry gets its seconds as the value, replacing one from setValue(): begun at 100 and
    // ended at 130 gives "30". An entry that was never begun keeps the value it was given.
    if (param->m_startTime > 0) {
        param->m_endTime = now();
        param->m_value = std::to_string(param->m_endTime - param->m_startTime);
    }
    generate_new_mark();
    eng::Console::log("SYNC Start:[%d--%d]", mainType, subType);
    sendStatistics(mainType, subType);
    eng::Console::log("SYNC End:[%d--%d]", mainType, subType);
}

void CStatistics::update()
{
    CStatSynchroProtocol* protocol = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        protocol = m_protocol.get();
        // Refreshes the stored version on the main thread, so that appVersion() has a recent one
        // to give to other threads.
        if (protocol && std::this_thread::get_id() == m_mainThread)
            m_mainThreadAppVersion = protocol->get_app_version();
    }
    // Only the main thread replaces the protocol object (init), so it stays
    // valid here; the client delivers under its own lock.
    if (protocol)
        protocol->update();
}

// Call it under the lock, as sendStatistics() does, because it reads the protocol pointer and
// writes the stored version.
std::string CStatistics::appVersion()
{
    if (std::this_thread::get_id() == m_mainThread && m_protocol)
        m_mainThreadAppVersion = m_protocol->get_app_version();
    return m_mainThreadAppVersion;
}

void CStatistics::generate_new_mark()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const long long seconds = static_cast<long long>(eng::Time::currentSeconds());
    srand48(static_cast<long>(seconds));
    const long number = lrand48();
    char mark[64];
    // The mark is 32 digits: the seconds padded to 16, then the random number padded to 16. Second
    // 1700000000 starts it with 0000001700000000. lrand48() stays below 2^31, so the cast to int
    // loses nothing.
    std::snprintf(mark, sizeof mark, "%016lld%016d", seconds, static_cast<int>(number));
    m_mark = mark;
}

void CStatistics::sendStatistics(int mainType, int subType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_protocol)
        return;
    // Asked again on each report until a real version is known, then kept for all later ones.
    if (m_version.empty() || m_version == "0")
        m_version = appVersion();
    m_protocol->begin();
    m_protocol->setValue("gid", m_gid);
    m_protocol->setValue("os", m_os);
    m_protocol->setValue("imei", m_imei.c_str());
    m_protocol->setValue("version", m_version.c_str());
    m_protocol->setValue("platform", m_platform.c_str());
    m_protocol->setValue("mark", m_mark.c_str());
    for (const CStatisticsParam& param : m_params) {
        // There is one entry per key, so the three pairs are written at most once. With an empty
        // value they are left out and the report carries only the common pairs.
        if (param.m_mainType == mainType && param.m_subType == subType && !param.m_value.empty()) {
            m_protocol->setValue("mainType", param.m_mainType);
            m_protocol->setValue("subType", param.m_subType);
            m_protocol->setValue("value", param.m_value.c_str());
        }
    }
    m_protocol->end_and_send();
}

// Returns a copy made under the lock, which stays valid when another thread makes a new mark.
std::string CStatistics::getMark() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_mark;
}

std::string CStatistics::getVersion() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_version;
}
