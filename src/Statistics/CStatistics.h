// Usage statistics: timed moments of the client's life (launch and background
// time, the resource update, the login screen, the server list, character
// creation), each reported at once to the statistics collector.
//
//     CStatistics::instance()->begin(5, 51);   // starts timing
//     CStatistics::instance()->end(5, 51);     // the seconds since begin, sent
//
// Safe to call from the main thread and the resource updater's thread, also
// once the program is ending (the object is never destroyed); the responses
// are delivered on the main thread by update().
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/LazyInstance.h"

class CStatSynchroProtocol;

class CStatisticsParam {
public:
    int m_mainType = 0;
    int m_subType = 0;
    std::string m_value;
    int m_startTime = 0;  // seconds since 1970 of the last begin, 0 when never begun
    int m_endTime = 0;    // seconds since 1970 of the last end
};

class CStatistics {
public:
    static CStatistics* instance();
    ~CStatistics();

    // gid and os become 2 and the request object is made (main thread, once
    // the settings store is ready).
    void init();

    // Main types 1 to 10 only: other numbers do nothing.
    void begin(int mainType, int subType);
    void setValue(int mainType, int subType, const char* text);
    void setValue(int mainType, int subType, int value);
    void setValue(int mainType, int subType, long long value);
    // Stores the seconds since begin as the value and sends the report.
    void end(int mainType, int subType);

    // Main thread, once a frame: delivers finished responses.
    void update();

    void generate_new_mark();
    void sendStatistics(int mainType, int subType);

    // For tests and diagnostics.
    std::string getMark() const;
    std::string getVersion() const;

private:
    CStatistics();
    friend class eng::LazyInstance<CStatistics>;
    CStatistics(const CStatistics&) = delete;
    CStatistics& operator=(const CStatistics&) = delete;

    // The entry of the key, made at the front of the list for main types 1
    // to 10; null otherwise. Called under the lock.
    CStatisticsParam* getParam(int mainType, int subType);
    // The app version: asked on the main thread, the last known one elsewhere.
    std::string appVersion();

    mutable std::recursive_mutex m_mutex;
    int m_gid = 0;
    int m_os = 0;
    std::string m_imei;
    std::string m_version;
    std::string m_platform;
    std::string m_mark;
    std::vector<CStatisticsParam> m_params;
    std::unique_ptr<CStatSynchroProtocol> m_protocol;
    int m_lastMainType = 0;
    std::thread::id m_mainThread;
    std::string m_mainThreadAppVersion;
};
