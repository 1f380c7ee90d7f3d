#include "common/util/Log.h"

#include <cstring>
#include <ctime>
#include <string>

#include "common/util/Utf8Cut.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "platform/bridge/JavaBridge.h"

namespace {

const char* const kStartLine = "-------------------------started-------------------------------------------";
const char* const kClosedLine = "--------------------------closed---------------------------------";

struct ChannelRow {
    int platformId;
    const char* suffix;
};

// Channel builds with a folder of their own. Ids 0 and 3 and every id
// without a row use the plain "quorvel" folder.
const ChannelRow kChannelRows[] = {
    {1, "_Orvik"}, {2, "_Zyq"}, {4, "_Tesma"}, {5, "_Brunn"}, {6, "_Kelto"}, {7, "_Wadrin"},
};

void writeAndroidError(const char* tag, const char* text)
{
    eng::TimeVal now;
    eng::Time::getTimeOfDay(&now);
    std::string line = text ? text : "";
    line += " ; time: ";
    line += std::to_string(static_cast<int>(now.tv_sec));
    eng::Console::androidError(tag ? tag : Log::kAndroidTag, line.c_str());
}

}  // namespace

const char* logChannelSuffix(int platformId)
{
    for (const ChannelRow& row : kChannelRows)
        if (row.platformId == platformId)
            return row.suffix;
    return "";
}

Log Log::s_instance;

Log::Log() : m_file(nullptr) { m_path[0] = '\0'; }

Log::~Log()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

Log* Log::GetInstance() { return &s_instance; }

bool Log::createLogFile()
{
    {
        tthread::lock_guard<tthread::mutex> guard(m_lock);
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        m_path[0] = '\0';
    }

    int platformId = 0;
    int answered = 0;
    if (bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", answered)) {
        platformId = answered;
        if (m_device)
            m_device->setLogPlatformId(platformId);
    }
    const char* suffix = logChannelSuffix(platformId);
    if (m_device)
        m_device->setLogChannelSuffix(suffix);

    std::string folder = (m_device ? m_device->get_sdCardPath_android() : std::string()) + "/quorvel" + suffix;

    tthread::lock_guard<tthread::mutex> guard(m_lock);
    int n = std::snprintf(m_path, sizeof m_path, "%s/quorvel_log.txt", folder.c_str());
    if (n < 0 || static_cast<size_t>(n) >= sizeof m_path) {
        // A cut path would name some other file.
        m_path[0] = '\0';
        return false;
    }
    m_file = std::fopen(m_path, "wt");
    if (!m_file)
        return false;
    writeLineLocked("I", kStartLine);
    return true;
}

void Log::write_logfile(const char* level, const char* text)
{
    if (!level || !text)
        return;
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file)
        writeLineLocked(level, text);
}

void Log::writeLineLocked(const char* level, const char* text)
{
    eng::TimeVal tv;
    eng::Time::getTimeOfDay(&tv);
    // The stamp changes once a second; the lock guards the cached one.
    static time_t stampSecond = -1;
    static char when[64];
    if (tv.tv_sec != stampSecond) {
        time_t seconds = static_cast<time_t>(tv.tv_sec);
        struct tm local;
        localtime_r(&seconds, &local);
        std::snprintf(when, sizeof when, "%04d_%02d_%02d-%02d_%02d_%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        stampSecond = seconds;
    }

    char line[kLineSize];
    int head = std::snprintf(line, sizeof line, "[%.32s]\t[%s]\t", level, when);
    if (head < 0)
        return;
    size_t room = sizeof line - static_cast<size_t>(head) - 2;  // newline and terminator
    size_t len = Misc::utf8CutLength(text, std::strlen(text), room);
    std::memcpy(line + head, text, len);
    size_t total = static_cast<size_t>(head) + len;
    line[total++] = '\n';
    line[total] = '\0';
    std::fwrite(line, 1, total, m_file);
    std::fflush(m_file);
}

void Log::vout(const char* level, const char* format, va_list args)
{
    bool ready;
    {
        tthread::lock_guard<tthread::mutex> guard(m_lock);
        ready = format && m_file;
    }
    if (!ready)
        return;
    char text[kLineSize];
    int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) >= sizeof text)
        text[Misc::utf8CompleteLength(text, sizeof text - 1)] = '\0';
    write_logfile(level, text);
}

void Log::debug_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("D", format, args);
    va_end(args);
}

void Log::info_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("I", format, args);
    va_end(args);
}

void Log::error_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("E", format, args);
    va_end(args);
}

bool Log::flushLog()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file)
        std::fflush(m_file);
    return true;
}

bool Log::closeLogFile()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file) {
        writeLineLocked("I", kClosedLine);
        std::fclose(m_file);
        m_file = nullptr;
    }
    return true;
}

void Log::PrintAndroidErrorLog(const char* text, const char* tag, ...) { writeAndroidError(tag, text); }

void Log::PrintAndroidErrorLog(const char* text, ...) { writeAndroidError(kAndroidTag, text); }
